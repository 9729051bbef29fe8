#include "dialogue/actions/barracks_actions.h"

#include "core/core_manager.h"
#include "core/input_gate.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "widgets/hero_thumbnail.h"

namespace Korvex::Dialogue {

namespace {

/// The shown cards under `path` that show a hero, in the order the player reads them; none until the screen has
/// filled them, or when the dialogue ends first.
std::vector<Engine::Ref<Widgets::HeroThumbnail>> ShownCards(const std::string& path) {
    std::vector<Engine::Ref<Widgets::HeroThumbnail>> cards;
    if (Engine::SceneObject* list = Engine::Scenes().FindObject(path)) {
        for (Widgets::HeroThumbnail* card : list->GetComponentsInChildren<Widgets::HeroThumbnail>()) {
            if (card->Character && card->Owner().ActiveInHierarchy()) cards.emplace_back(card);
        }
    }
    // A recycling grid keeps its items in any order among its children; they stand in the order of their slots.
    std::ranges::stable_sort(cards, {}, [](const auto& card) { return card->Index; });
    return cards;
}

/// The shown cards under `path` that show a hero, in the order the player reads them; none until the screen has
/// filled them, or when the dialogue ends first.
Engine::Task<std::vector<Engine::Ref<Widgets::HeroThumbnail>>> CardsAsync(std::string path,
                                                                          Engine::CancellationToken token) {
    for (;;) {
        auto cards = ShownCards(path);
        if (!cards.empty()) co_return cards;
        co_await Engine::DelayFrames(10);
        if (token.IsCancellationRequested()) co_return {};
    }
}

/// Of the cards, the first that wears its red arrow for a level, else the first, among the company's longest serving:
/// the choice does not hang on the order of heroes of equal rating, which may change from one launch to the next.
Widgets::HeroThumbnail* CardToLevel(std::vector<Engine::Ref<Widgets::HeroThumbnail>> cards) {
    if (cards.empty()) return nullptr;
    const auto served = [](const Engine::Ref<Widgets::HeroThumbnail>& card) {
        const auto& record = card && card->Character ? card->Character->InitData : nullptr;
        return record ? record->ID.Value() : std::numeric_limits<int>::max();
    };
    std::ranges::stable_sort(cards, {}, served);
    const auto marked = std::ranges::find_if(
        cards, [](const auto& card) { return card && PointAtHeroToLevelAction::MarkedToLevel(*card); });
    return (marked != cards.end() ? *marked : cards.front()).Get();
}

}  // namespace

bool PointAtHeroToLevelAction::MarkedToLevel(const Widgets::HeroThumbnail& card) {
    const auto* factory = Studio::Core::CoreManager::Get<Characters::CharacterFactory>();
    const Engine::SceneObject* mark = card.EnhanceMarker();
    return factory && card.Character && mark && mark->ActiveInHierarchy() &&
           factory->NotifyLevelCharacter(*card.Character);
}

void IfHeroToLevelAction::Describe(Engine::Type<IfHeroToLevelAction>& type) {
    type.Extends<Studio::Dialogue::IfAction>();
    type.Field("Cards", &IfHeroToLevelAction::Cards, Engine::Required);
    type.Field("Marked", &IfHeroToLevelAction::Marked);
}

Engine::Task<std::optional<bool>> IfHeroToLevelAction::HoldsAsync(Engine::CancellationToken dialogueCancellationToken) {
    const Engine::Ref<IfHeroToLevelAction> self(this);
    const auto cards = co_await CardsAsync(Cards, dialogueCancellationToken);
    if (!self || cards.empty()) co_return std::nullopt;
    const bool marked = std::ranges::any_of(
        cards, [](const auto& card) { return card && PointAtHeroToLevelAction::MarkedToLevel(*card); });
    co_return marked == Marked;
}

void PointAtHeroToLevelAction::Describe(Engine::Type<PointAtHeroToLevelAction>& type) {
    type.Extends<Studio::Dialogue::TapHereAction>();
    type.Field("InputGroup", &PointAtHeroToLevelAction::InputGroup, Engine::Required);
}

Engine::Task<> PointAtHeroToLevelAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Engine::Ref<PointAtHeroToLevelAction> self(this);
    auto cards = co_await CardsAsync(SceneObjectPath, dialogueCancellationToken);
    if (!self || cards.empty()) co_return;
    Widgets::HeroThumbnail* card = CardToLevel(std::move(cards));
    auto* system = System();
    Studio::Dialogue::DialogueBox* box = system ? system->Box() : nullptr;
    Engine::Camera* cam = system ? system->GetCurrentCamera() : nullptr;
    if (!card || !box || !box->TapHere || !cam) co_return;
    // The card is named after its hero, and the name moves with the hero when the list is drawn again in another
    // order; the finger follows it.
    Pointed_ = card;
    Joined_ = card->Owner().Name();
    Studio::Core::EventSystemSingleton::RegisterObjectToInputGroup(InputGroup, Joined_);
    box->TapHere->Clear();
    co_await box->TapHere->SetTransform(this, &card->Owner(), cam);
}

Engine::SceneObject* PointAtHeroToLevelAction::ComingTarget() const {
    Widgets::HeroThumbnail* card = CardToLevel(ShownCards(SceneObjectPath));
    return card ? &card->Owner() : nullptr;
}

Widgets::HeroThumbnail* PointAtHeroToLevelAction::PointedCard() const {
    // A recycled card that shows another hero by now is followed by the finger to the hero's own card.
    if (Pointed_ && Pointed_->Character && Pointed_->Owner().Name() == Joined_) return Pointed_.Get();
    return CardToLevel(ShownCards(SceneObjectPath));
}

void PointAtHeroToLevelAction::OnDestroy() {
    if (!Joined_.empty()) Studio::Core::EventSystemSingleton::DeregisterObjectFromInputGroup(InputGroup, Joined_);
}

void PointedHeroNameHandler::Describe(Engine::Type<PointedHeroNameHandler>& type) {
    type.Extends<Studio::Dialogue::DialogueDynamicStringHandler>();
    type.Field("Point", &PointedHeroNameHandler::Point, Engine::Required);
}

std::string PointedHeroNameHandler::Get() const {
    const Widgets::HeroThumbnail* card = Point ? Point->PointedCard() : nullptr;
    const auto* hero = card ? card->Character.get() : nullptr;
    if (!hero) return {};
    return hero->Name.empty() ? Characters::ClassNameOf(*hero) : hero->Name;
}

}  // namespace Korvex::Dialogue
