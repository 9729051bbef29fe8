// The ribbon that hails a level bought on the hero's page, at 4:3, 16:9 and 21:9 and in each language: all the while
// it shows, it leaves the figure, the level's number, the bar's experience and the buttons in sight, and its words
// keep between its drawn ends. The level's own gain rises in a place of its own, clear of the stats' tiles, and the
// sparks that rise around the figure stay off the page's words and controls.
#include "core/core_manager.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_collection.h"
#include "screens/heroes/inspect_content.h"
#include "screens/heroes/inspect_vfx_controller.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace {

using Engine::Rect;

using Testing::Overlap;
using Testing::Show;
using Testing::Within;

constexpr const char* Page = "InspectRoot/InspectScreen/Body/Sheet/Progress/";

/// A player of the second act whose mercenary has the experience items for several levels.
class LevelUpRibbon : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    LevelUpRibbon() { Options.Application.Size = GetParam(); }
    void SetUp() override {
        HubFixture::SetUp();
        Play("start from hero_roster\nwait state Hub\nwait no object LoadingScreen within 30");
    }

    static Rect ScreenRect(const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object) throw std::runtime_error("no " + path);
        return Engine::RectTransform::Of(*object).ScreenRect();
    }

    /// What the ribbon must leave in sight: where the figure is drawn and the words and numbers around the bar.
    static std::vector<std::pair<std::string, Rect>> KeptInSight() {
        auto& page = Find<Korvex::HeroScreens::InspectContent>("InspectRoot");
        const Engine::Camera& camera =
            *Engine::Scenes().FindObject("InspectStage/View/Camera")->GetComponent<Engine::Camera>();
        std::vector<std::pair<std::string, Rect>> kept{
            {"the figure", Testing::MeshesOnScreen(*page.Model, camera)},
            {"the level up button", ScreenRect(std::string(Page) + "LevelUpRow/LevelUp")}};
        for (const char* label : {"XPBar/Amount", "LevelBadge/Level", "Caption"}) {
            for (const Rect& glyphs :
                 Studio::Dialogue::TargetLabels(*Engine::Scenes().FindObject(std::string(Page) + label), nullptr))
                kept.emplace_back(label, glyphs);
        }
        return kept;
    }
};

TEST_P(LevelUpRibbon, ItLeavesTheFigureTheLevelAndTheExperienceInSightAndItsWordsFit) {
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        Play(fmt::format("language {}\nrelaunch\nwait state Hub\nwait no object LoadingScreen within 30", language));
        auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
        roster.PendingInspectCharacter = roster.GetCharacterInstanceData(0);
        Play(fmt::format("go to state Inspect\nwait 2\ntap {}LevelUpRow/LevelUp", Page));
        const std::string ribbon = std::string(Page) + "Celebration/Ribbon";
        Play("wait object " + ribbon + " within 3");
        int frames = 0;
        // Every moment of its showing, from its first bounce, which swells it past its size, to its fading.
        for (; frames < 200 && Engine::Scenes().FindObject(ribbon); ++frames) {
            const Rect drawn = ScreenRect(ribbon);
            for (const auto& [what, rect] : KeptInSight())
                ASSERT_FALSE(Overlap(drawn, rect)) << "at frame " << frames << " the ribbon " << Show(drawn)
                                                   << " covers " << what << " " << Show(rect);
            const Rect middle = ScreenRect(ribbon + "/Title");
            for (const Rect& word :
                 Studio::Dialogue::TargetLabels(*Engine::Scenes().FindObject(ribbon + "/Title"), nullptr))
                ASSERT_TRUE(Within(word, middle))
                    << "the words " << Show(word) << " run onto the ribbon's ends " << Show(middle);
            Play("frames 1");
        }
        EXPECT_GT(frames, 10) << "the ribbon showed";
        EXPECT_LT(frames, 200) << "and went";
    }
}

// The level's "+1" rises from its badge, and all the while it shows it stays off the stats' tiles, whose own gains rise
// over them, leaves the badge's new number in sight, and stands by the badge, off the line under the stats: alone on
// that line it read as the gain of nothing in sight.
TEST_P(LevelUpRibbon, TheLevelsGainRisesClearOfTheStatsAndTheBadgesNumber) {
    Play("language German\nrelaunch\nwait state Hub\nwait no object LoadingScreen within 30");
    auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
    roster.PendingInspectCharacter = roster.GetCharacterInstanceData(0);
    Play(fmt::format("go to state Inspect\nwait 2\ntap {}LevelUpRow/LevelUp", Page));
    const Engine::SceneObject& rise = *Engine::Scenes().FindObject(std::string(Page) + "LevelBadge/Rise");
    const Engine::SceneObject& stats = *Engine::Scenes().FindObject("InspectRoot/InspectScreen/Body/Sheet/Stats");
    const Rect divider =
        Testing::ScreenRectOf(*Engine::Scenes().FindObject("InspectRoot/InspectScreen/Body/Sheet/Divider"));
    const Rect badge = Testing::ScreenRectOf(*Engine::Scenes().FindObject(std::string(Page) + "LevelBadge"));
    int seen = 0;
    for (int frame = 0; frame < 150; ++frame, Play("frames 1")) {
        for (const Engine::Text* text : rise.GetComponentsInChildren<Engine::Text>()) {
            if (!text->IsActiveAndEnabled() || text->Color.a < 0.05f || text->GetText().empty()) continue;
            ++seen;
            for (const Rect& glyphs : Studio::Dialogue::TargetLabels(text->Owner(), nullptr)) {
                for (const auto& tile : stats.Children())
                    ASSERT_FALSE(Overlap(glyphs, Testing::ScreenRectOf(*tile)))
                        << "at frame " << frame << " the level's " << text->GetText() << " " << Show(glyphs)
                        << " lies on the tile of " << tile->Name() << " " << Show(Testing::ScreenRectOf(*tile));
                ASSERT_FALSE(Overlap(glyphs, divider)) << "at frame " << frame << " the level's gain " << Show(glyphs)
                                                       << " lies on the line under the stats";
                ASSERT_TRUE(glyphs.Center().x > badge.Min.x && glyphs.Center().x < badge.Max().x)
                    << "at frame " << frame << " the level's gain " << Show(glyphs) << " stands off the badge "
                    << Show(badge);
                ASSERT_LT(Testing::EdgesApart(glyphs, badge), badge.Size.y * 0.4f)
                    << "at frame " << frame << " the level's gain " << Show(glyphs) << " stands far from the badge "
                    << Show(badge);
                for (const Rect& number : Studio::Dialogue::TargetLabels(
                         *Engine::Scenes().FindObject(std::string(Page) + "LevelBadge/Level"), nullptr))
                    ASSERT_FALSE(Overlap(glyphs, number))
                        << "at frame " << frame << " the level's gain " << Show(glyphs) << " covers its number";
            }
        }
    }
    EXPECT_GT(seen, 10) << "the level's gain rose";
}

// The badge's number swells as the new level comes in and settles at its own size, so that the level's change is seen
// where the level stands, not only in the gains that rise elsewhere.
TEST_P(LevelUpRibbon, TheLevelsNumberSwellsAsTheLevelComesInAndSettles) {
    auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
    roster.PendingInspectCharacter = roster.GetCharacterInstanceData(0);
    Play("go to state Inspect\nwait 2");
    const Engine::SceneObject& number = *Engine::Scenes().FindObject(std::string(Page) + "LevelBadge/Level");
    const auto height = [&number] {
        float tallest = 0;
        for (const Rect& glyphs : Studio::Dialogue::TargetLabels(number, nullptr))
            tallest = std::max(tallest, glyphs.Size.y);
        return tallest;
    };
    const float before = height();
    ASSERT_GT(before, 0);
    Play(fmt::format("tap {}LevelUpRow/LevelUp", Page));
    float largest = 0;
    for (int frame = 0; frame < 60; ++frame, Play("frames 1")) largest = std::max(largest, height());
    Play("wait 1");
    EXPECT_GT(largest, 1.25f * before) << "the number swelled";
    EXPECT_NEAR(height(), before, 0.5f) << "and settled at its size";
}

// The sparks of a level bought, and those of an ascension, rise over the figure and die there: from their burst to the
// last of them, none reaches the name and the lines under it, the icons, the lock and the lore, or the sheet.
TEST_P(LevelUpRibbon, TheSparksAroundTheFigureStayOffThePagesWordsAndControls) {
    auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
    roster.PendingInspectCharacter = roster.GetCharacterInstanceData(0);
    Play("go to state Inspect\nwait 2");
    const Engine::Camera& camera =
        *Engine::Scenes().FindObject("InspectStage/View/Camera")->GetComponent<Engine::Camera>();
    const std::string body = "InspectRoot/InspectScreen/Body/";
    std::vector<std::pair<std::string, Rect>> kept;
    for (const Rect& glyphs : Studio::Dialogue::TargetLabels(*Engine::Scenes().FindObject(body + "Identity"), nullptr))
        kept.emplace_back("the identity's words", glyphs);
    for (const char* part : {"Identity/Icons", "Controls/Lock", "Controls/Lore", "Sheet"}) {
        if (Engine::SceneObject* object = Engine::Scenes().FindObject(body + part);
            object && object->ActiveInHierarchy())
            kept.emplace_back(part, Testing::ScreenRectOf(*object));
    }
    for (const Rect& glyphs :
         Studio::Dialogue::TargetLabels(*Engine::Scenes().FindObject(body + "Controls/Lock/Meaning"), nullptr))
        kept.emplace_back("the lock's meaning", glyphs);
    auto& effects = Find<Korvex::HeroScreens::InspectVFXController>("InspectStage/Effects");
    ASSERT_FALSE(effects.AscendParticleSystems.empty());

    const auto expectSparksClear = [&](const char* celebration) {
        SCOPED_TRACE(celebration);
        int seen = 0;
        for (int frame = 0; frame < 240; ++frame, Play("frames 1")) {
            for (const auto& sparks : effects.AscendParticleSystems) {
                if (!sparks || sparks->ParticleCount() == 0) continue;
                ++seen;
                const Rect drawn = Testing::Projected(sparks->WorldBounds(), camera);
                for (const auto& [what, rect] : kept)
                    ASSERT_FALSE(Overlap(drawn, rect))
                        << "at frame " << frame << " the sparks of " << sparks->Owner().Name() << " " << Show(drawn)
                        << " reach " << what << " " << Show(rect);
            }
        }
        EXPECT_GT(seen, 10) << "sparks rose";
    };
    Play(fmt::format("tap {}LevelUpRow/LevelUp", Page));
    expectSparksClear("a level");
    effects.DebugPlayAscendVFX();
    expectSparksClear("an ascension");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelUpRibbon,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
