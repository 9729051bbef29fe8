// What the hero page's lock keeps a hero from, or lets happen, is read before the switch is turned, in words that speak
// of the state the switch shows, at 4:3, 16:9 and 21:9 and in each language: the words stand over the switch, whole on
// the screen and clear of the figure, the icons and the switch.
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "screens/heroes/inspect_content.h"
#include "support/screen_boxes.h"
#include "support/screen_shapes.h"

namespace {

using Engine::Rect;
using Testing::Overlap;
using Testing::Show;
using Testing::Within;

constexpr const char* Controls = "InspectRoot/InspectScreen/Body/Controls/";

Rect ScreenRect(const std::string& path) {
    Engine::SceneObject* object = Engine::Scenes().FindObject(path);
    if (!object) throw std::runtime_error("no " + path);
    return Engine::RectTransform::Of(*object).ScreenRect();
}

class HeroLockMeaning : public Testing::ShapedHubFixture {};

TEST_P(HeroLockMeaning, StandsOverTheSwitchWholeAndClearOfTheFigureAndTheIcons) {
    Play("start from known_town\nwait state Hub\nwait no object LoadingScreen within 30");
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        Play(fmt::format("language {}\nrelaunch\nwait state Hub\nwait no object LoadingScreen within 30", language));
        auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
        roster.PendingInspectCharacter = roster.GetCharacterInstanceData(0);
        Play("go to state Inspect\nwait 2");
        auto& page = Find<Korvex::HeroScreens::InspectContent>("InspectRoot");
        ASSERT_TRUE(page.Model && page.LockToggle);
        // The words speak of the state that the switch shows, before and after it is turned.
        for (int turn = 0; turn < 2; ++turn) {
            if (turn == 1) Play(fmt::format("tap {}Lock\nwait 0.5", Controls));
            const bool locked = page.LockToggle->IsOn();
            SCOPED_TRACE(locked ? "locked" : "unlocked");
            const Engine::SceneObject* meaning = Engine::Scenes().FindObject(std::string(Controls) + "Lock/Meaning");
            ASSERT_TRUE(meaning && meaning->ActiveInHierarchy());
            EXPECT_EQ(
                meaning->GetComponent<Engine::Text>()->GetText(),
                Studio::Presentation::Localised(locked ? "INSPECT_LOCK_HINT_LOCKED" : "INSPECT_LOCK_HINT_UNLOCKED"));
            EXPECT_EQ(Engine::Scenes()
                          .FindObject(std::string(Controls) + "Lock/Label")
                          ->GetComponent<Engine::Text>()
                          ->GetText(),
                      Studio::Presentation::Localised(locked ? "INSPECT_LOCK" : "INSPECT_UNLOCKED"));

            const Engine::Camera& camera =
                *Engine::Scenes().FindObject("InspectStage/View/Camera")->GetComponent<Engine::Camera>();
            const std::vector<std::pair<std::string, Rect>> kept{
                {"the figure", Testing::MeshesOnScreen(*page.Model, camera)},
                {"the icons", ScreenRect("InspectRoot/InspectScreen/Body/Identity/Icons")},
                {"the switch", ScreenRect(std::string(Controls) + "Lock")}};
            const Rect screen{{0, 0}, Engine::Vec2(GetParam())}, toggle = ScreenRect(std::string(Controls) + "Lock");
            for (const Rect& ink : Studio::Dialogue::TargetLabels(*meaning, nullptr)) {
                EXPECT_TRUE(Within(ink, screen)) << Show(ink);
                EXPECT_LT(ink.Min.y - toggle.Max().y, toggle.Size.y)
                    << "the words " << Show(ink) << " stand right over the switch " << Show(toggle);
                for (const auto& [what, rect] : kept)
                    EXPECT_FALSE(Overlap(ink, rect))
                        << "the words " << Show(ink) << " cover " << what << " " << Show(rect);
            }
        }
    }
}

// A page opened from the team leaves the switch out: in its place the page says how the lock stands, locked or not,
// and that the barracks is where it is turned, so that the lock is not read as coming and going. The words stand whole
// on the screen, clear of the figure and the icons; the barracks' page, which has the switch, does not say them.
TEST_P(HeroLockMeaning, APageWithoutTheSwitchSaysHowTheLockStandsAndWhereItIsTurned) {
    Play("start from known_town\nwait state Hub\nwait no object LoadingScreen within 30");
    const std::string state = std::string(Controls) + "LockState";
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        Play(fmt::format("language {}\nrelaunch\nwait state Hub\nwait no object LoadingScreen within 30", language));
        auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
        for (const bool locked : {true, false}) {
            SCOPED_TRACE(locked ? "locked" : "unlocked");
            roster.GetCharacterInstanceData(0)->InitData->IsLocked.SetValue(locked);
            roster.PendingInspectCharacter = roster.GetCharacterInstanceData(0);
            roster.PendingInspectType = Korvex::Characters::InspectType::Lite;
            Play("go to state Inspect\nwait 2");
            auto& page = Find<Korvex::HeroScreens::InspectContent>("InspectRoot");
            ASSERT_TRUE(page.Model && page.LockToggle);
            EXPECT_FALSE(page.LockToggle->Owner().ActiveInHierarchy());
            const Engine::SceneObject* words = Engine::Scenes().FindObject(state + "/Text");
            ASSERT_TRUE(words && words->ActiveInHierarchy()) << "the page says nothing of the lock";
            EXPECT_EQ(
                words->GetComponent<Engine::Text>()->GetText(),
                Studio::Presentation::Localised(locked ? "INSPECT_LOCK_STATE_LOCKED" : "INSPECT_LOCK_STATE_UNLOCKED"));
            const Engine::Camera& camera =
                *Engine::Scenes().FindObject("InspectStage/View/Camera")->GetComponent<Engine::Camera>();
            const std::vector<std::pair<std::string, Rect>> kept{
                {"the figure", Testing::MeshesOnScreen(*page.Model, camera)},
                {"the icons", ScreenRect("InspectRoot/InspectScreen/Body/Identity/Icons")}};
            const Rect screen{{0, 0}, Engine::Vec2(GetParam())};
            for (const Rect& ink : Studio::Dialogue::TargetLabels(*words, nullptr)) {
                EXPECT_TRUE(Within(ink, screen)) << Show(ink);
                for (const auto& [what, rect] : kept)
                    EXPECT_FALSE(Overlap(ink, rect))
                        << "the words " << Show(ink) << " cover " << what << " " << Show(rect);
            }
            Play("go to state Hub\nwait 0.5");
        }
        roster.PendingInspectType = Korvex::Characters::InspectType::Full;
        Play("go to state Inspect\nwait 1");
        EXPECT_TRUE(Engine::Scenes().FindObject(std::string(Controls) + "Lock"));
        EXPECT_FALSE(Engine::Scenes().FindObject(state)) << "the page with the switch says it twice";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, HeroLockMeaning, Testing::ScreenShapes, Testing::ShapeName);

}  // namespace
