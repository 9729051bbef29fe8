#include "dialogue/refused_tap_word.h"

#include "core/feature_controller.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"

namespace Korvex::Dialogue {

void RefusedTapWord::Describe(Engine::Type<RefusedTapWord>& type) {
    type.Field("Word", &RefusedTapWord::Word_, Engine::Required | Engine::NameIn("Text"));
    type.Field("WordOrClose", &RefusedTapWord::WordOrClose, Engine::Required | Engine::NameIn("Text"));
    type.Field("Until", &RefusedTapWord::Until);
}

const RefusedTapWord* RefusedTapWord::For(const Engine::SceneObject& touched) {
    for (const Engine::SceneObject* at = &touched; at; at = at->Parent()) {
        const auto* word = at->GetComponent<RefusedTapWord>();
        if (!word || !word->Enabled()) continue;
        // A feature that no rule names is always open, so a word without one is never said.
        if (word->Until == Feature::None || FeatureController::IsFeatureUnlocked(word->Until)) return nullptr;
        return word;
    }
    return nullptr;
}

}  // namespace Korvex::Dialogue
