// The town's people as their dialogues stage them: each speaker's picture shows the speaker's front, and the way that
// the speaker is said to face is the way the picture turns, so that the box mirrors the figure towards the middle of
// the screen rather than towards its edge.
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "dialogue/dialogue_box.h"
#include "engine/assets/asset_store.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "support/hub_fixture.h"
#include "support/portrait_sources.h"

namespace {

using Studio::Core::CoreManager;
using Studio::Dialogue::DialogueCharacterDatabase;
using Studio::Dialogue::FacingDirection;

/// How far each picture's figure is turned from facing the camera, towards the picture's right, as the content's
/// sources write it; the game keeps only the image. A picture that names no turn has the pack's, of -20 degrees.
const std::map<std::string, float>& PictureTurns() {
    static const std::map<std::string, float> turns = [] {
        std::map<std::string, float> found;
        for (const auto& [key, entry] : Testing::PortraitSources()) {
            const Engine::DataNode* turn = entry.Find("Turn");
            found[key] = turn ? std::stof(turn->Text) : -20.0f;
        }
        return found;
    }();
    return turns;
}

class Speakers : public Testing::HubFixture {};

TEST_F(Speakers, EachSpeakerShowsItsFrontAndFacesTheWayItsPictureTurns) {
    const auto speakers = Engine::Assets().Get<DialogueCharacterDatabase>("Dialogue/Speakers");
    ASSERT_TRUE(speakers);
    std::set<std::string> seen;
    for (const auto& speaker : speakers->Characters) {
        SCOPED_TRACE(speaker.EditorName);
        const auto picture = Await(CoreManager::Dialogue()->SpeakerPortraitAsync(speaker.EditorName));
        ASSERT_TRUE(picture) << "no picture";
        const auto turn = PictureTurns().find(picture->Address());
        ASSERT_NE(turn, PictureTurns().end()) << picture->Address() << " is rendered from no figure";
        EXPECT_LT(std::abs(turn->second), 90.0f) << picture->Address() << " shows the speaker's back";
        const FacingDirection faces = turn->second < 0 ? FacingDirection::Left : FacingDirection::Right;
        EXPECT_EQ(speaker.Direction, faces) << picture->Address() << " turns the other way";
        seen.insert(speaker.EditorName);
    }
    for (const char* person : {"Mayoress", "Mentor", "Priestess", "Blacksmith", "Barkeep"}) {
        EXPECT_TRUE(seen.contains(person)) << person << " is no speaker";
    }
}

// A speaker's small face, before the name in the battle's box, on the results and in the town, is framed as a hero's
// card frames its hero: head and shoulders, the face filling the frame. Drawn from further off, the figure stood small
// in its frame, and did not read as the person whose whole figure the town shows.
TEST_F(Speakers, EachSpeakersFaceIsFramedAsAHerosCard) {
    const auto framing = [](const Engine::DataNode& recipe) {
        std::string shown;
        for (const char* key : {"Frame", "Zoom", "Offset"})
            if (const Engine::DataNode* value = recipe.Find(key))
                shown += std::string(key) + ": " + value->Encode() + " ";
        return shown;
    };
    const auto hero = Testing::PortraitSources().find("thumbnail_class_mercenary");
    ASSERT_NE(hero, Testing::PortraitSources().end());
    const auto speakers = Engine::Assets().Get<DialogueCharacterDatabase>("Dialogue/Speakers");
    ASSERT_TRUE(speakers);
    for (const auto& speaker : speakers->Characters) {
        SCOPED_TRACE(speaker.EditorName);
        const auto face = Await(speaker.GetThumb());
        ASSERT_TRUE(face) << "no face";
        const auto recipe = Testing::PortraitSources().find(face->Address());
        ASSERT_NE(recipe, Testing::PortraitSources().end()) << face->Address() << " is rendered from no figure";
        EXPECT_EQ(framing(recipe->second), framing(hero->second)) << face->Address();
    }
}

// The town's header fades out while one of its people speaks. The speaker's panel stands at the head of the screen,
// where the header is: it shows only once the header has gone, with the line's first words, so that it never covers
// the player's face and level while they still show, and no word is written unseen behind it.
TEST_F(Speakers, ATownSpeakersPanelWaitsForTheTownsHeaderToGo) {
    auto& box = Find<Studio::Dialogue::DialogueBox>("Dialogue");
    const Engine::SceneObject* header = Engine::Scenes().FindObject("Overlay/Avatar/PlayerLevel");
    ASSERT_TRUE(header && box.HubBox);
    CoreManager::Dialogue()->RunDialogueManual("Town_Welcome");
    const auto panelShows = [&] {
        return box.HubBox->ActiveInHierarchy() && Engine::CanvasGroup::Opacity(*box.HubBox) > 0.05f;
    };
    bool waited = false;
    for (int frame = 0; frame < 300 && !panelShows(); ++frame) {
        Step(1);
        waited = waited || (box.HubBox->ActiveInHierarchy() && Engine::CanvasGroup::Opacity(*header) > 0.05f);
    }
    ASSERT_TRUE(panelShows()) << "the speaker's panel never shows";
    EXPECT_TRUE(waited) << "the header had gone before the box came: the case was not met";
    EXPECT_LT(Engine::CanvasGroup::Opacity(*header), 0.05f) << "the panel shows over the player's level";
    ASSERT_TRUE(box.BodyText);
    EXPECT_LE(box.BodyText->MaxVisibleCharacters, 3) << "words were written while the panel was hidden";
}

}  // namespace
