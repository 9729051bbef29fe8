#include "combat/simulation/encounters/encounter.h"
#include "core/core_manager.h"
#include "core/services/i_information_banner.h"
#include "core/services/i_localisation_manager.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/animation/timeline/timeline_asset.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/text.h"
#include "engine/ui/world_text.h"
#include "heroes/character_data.h"
#include "heroes/character_instance_data.h"
#include "presentation/ui/filters/filter_menu.h"
#include "support/save_fixture.h"
#include "world/map/embark/embark_refusal.h"
#include "world/map/embark/korvex_slot.h"
#include "world/map/embark/map_korvex_select.h"
#include "world/map/screen/boss_mask_visual.h"
#include "world/map/screen/encounter_nodes.h"
#include "world/map/screen/map_node_visual.h"
#include "world/map/screen/map_region_visual.h"

namespace Korvex::Map {
namespace {

using testing::ElementsAre;

Hero MakeHero(int id) {
    auto hero = std::make_shared<Characters::CharacterInstanceData>();
    hero->InitData = std::make_shared<Characters::CharacterInitData>();
    hero->InitData->ID.SetValue(id);
    hero->Name = "Hero " + std::to_string(id);
    return hero;
}

std::shared_ptr<Combat::Encounter> Needing(int heroes) {
    auto encounter = std::make_shared<Combat::Encounter>();
    encounter->ID = "Test";
    encounter->CharacterCount = heroes;
    return encounter;
}

/// The team selection with three slots, and no roster behind it.
class EmbarkTest : public Testing::SaveFixture {
protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Load();
        Engine::SceneObject& root = Build(R"(
            MapKorvexSelect: {Slots: [S0, S1, S2], EmbarkButton: Go, PlacesFilled: Why, HeroTray: Tray}
            Children:
              S0: {KorvexSlot: {Empty: E, Populated: P, Parent: .., SelectedObject: Mark}, Children: {E: , P: , Mark: }}
              S1: {KorvexSlot: {Empty: E, Populated: P, Parent: .., SelectedObject: Mark}, Children: {E: , P: , Mark: }}
              S2: {KorvexSlot: {Empty: E, Populated: P, Parent: .., SelectedObject: Mark}, Children: {E: , P: , Mark: }}
              Go: {Rect: {}, Button: {}}
              Why: {Rect: {}, Text: {}}
              Tray: {Active: false}
        )");
        Screen = root.GetComponent<MapKorvexSelect>();
        for (const auto& slot : Screen->Slots) Slot.push_back(slot.Get());
        Map = Build("MapSystem: {}").GetComponent<MapSystem>();
        Step();
    }

    /// As the screen's entry does, after it has emptied every slot.
    void Open(int heroes) {
        for (KorvexSlot* slot : Slot) slot->Cleanup();
        Screen->Populate(Needing(heroes));
        Step();
    }

    std::vector<int> Team() const { return {Screen->Team.begin(), Screen->Team.end()}; }
    bool CanEmbark() const { return Screen->EmbarkButton->IsInteractable(); }

    MapKorvexSelect* Screen = nullptr;
    MapSystem* Map = nullptr;
    std::vector<KorvexSlot*> Slot;
};

TEST_F(EmbarkTest, TheEncounterSaysHowManyHeroesGo) {
    Open(2);
    EXPECT_TRUE(Slot[0]->Owner().ActiveSelf());
    EXPECT_TRUE(Slot[1]->Owner().ActiveSelf());
    EXPECT_FALSE(Slot[2]->Owner().ActiveSelf());

    Slot[0]->Click();
    EXPECT_TRUE(Screen->HeroTray->ActiveSelf());
    EXPECT_TRUE(Slot[0]->SelectedObject->ActiveSelf());
    const Hero ann = MakeHero(5), bo = MakeHero(9);
    Screen->CharacterClicked(ann);
    // The pick moves on to the next empty slot, and the button waits for the whole team.
    EXPECT_EQ(Screen->SelectedSlot(), Slot[1]);
    EXPECT_FALSE(CanEmbark());
    Screen->Embark();
    EXPECT_TRUE(Map->TeamIDs.empty());

    Screen->CharacterClicked(bo);
    EXPECT_THAT(Team(), ElementsAre(5, 9, -1));
    EXPECT_FALSE(Screen->HeroTray->ActiveSelf());
    EXPECT_TRUE(CanEmbark());
    Screen->Embark();
    EXPECT_THAT(Map->TeamIDs, ElementsAre(5, 9, -1));
    EXPECT_THAT(DB->Get<Characters::CharacterData>()->GetTeam(), ElementsAre(5, 9, -1));
}

// While the button is dark, the line beside it says how many places hold a hero; it goes once every place does, and
// comes back when a hero is taken out again.
TEST_F(EmbarkTest, TheDarkButtonSaysHowManyPlacesHoldAHero) {
    Open(3);
    const Engine::Text& why = *Screen->PlacesFilled;
    const auto shown = [&] { return why.Owner().ActiveSelf() ? why.GetText() : std::string("(hidden)"); };
    const auto filled = [](int chosen) { return Studio::Presentation::Localised("EMBARK_PLACES_FILLED", chosen, 3); };
    EXPECT_EQ(shown(), filled(0));
    Slot[0]->Click();
    const Hero first = MakeHero(1);
    Screen->CharacterClicked(first);
    Screen->CharacterClicked(MakeHero(2));
    EXPECT_EQ(shown(), filled(2));
    EXPECT_FALSE(CanEmbark());
    Screen->CharacterClicked(MakeHero(3));
    ASSERT_TRUE(CanEmbark());
    EXPECT_EQ(shown(), "(hidden)");
    Slot[0]->Click();
    Screen->CharacterClicked(first);
    EXPECT_FALSE(CanEmbark());
    EXPECT_EQ(shown(), filled(2));
}

/// Keeps the last message shown.
struct HeardBanner : Engine::Object, Studio::Presentation::IInformationBanner {
    void ShowInfoPopUp(const std::string&, const std::string& message, Studio::Presentation::InformationType, float,
                       float) override {
        Said = message;
    }
    void Cancel() override {}
    bool KeepClearOf(const std::vector<Engine::Rect>&, std::optional<float>) override { return false; }

    std::string Said;
};

// A tap on the dark button says what the team still lacks; once it is lit, the tap embarks and says nothing.
TEST_F(EmbarkTest, ATapOnTheDarkButtonSaysWhatTheTeamLacks) {
    HeardBanner banner;
    Studio::Core::CoreManager::Provide<Studio::Presentation::IInformationBanner>(&banner);
    auto& refusal = Screen->EmbarkButton->Owner().AddComponent<EmbarkRefusal>();
    Open(3);
    const auto tap = [&] {
        banner.Said.clear();
        refusal.OnPointerClick({});
        return banner.Said;
    };
    EXPECT_EQ(tap(), Studio::Presentation::Localised("EMBARK_SOME_EMPTY", 3));
    Slot[0]->Click();
    Screen->CharacterClicked(MakeHero(1));
    Screen->CharacterClicked(MakeHero(2));
    EXPECT_EQ(tap(), Studio::Presentation::Localised("EMBARK_ONE_EMPTY"));
    Screen->CharacterClicked(MakeHero(3));
    ASSERT_TRUE(CanEmbark());
    EXPECT_EQ(tap(), "");
    Studio::Core::CoreManager::Provide<Studio::Presentation::IInformationBanner>(nullptr);
}

TEST_F(EmbarkTest, APickedHeroIsTakenOutSwappedOrMoved) {
    Open(3);
    const Hero ann = MakeHero(1), bo = MakeHero(2);
    Slot[0]->Click();
    Screen->CharacterClicked(ann);
    Screen->CharacterClicked(bo);
    EXPECT_THAT(Team(), ElementsAre(1, 2, -1));

    // Into a filled slot, a hero of another slot swaps places with the one there.
    Slot[0]->Click();
    Screen->CharacterClicked(bo);
    EXPECT_THAT(Team(), ElementsAre(2, 1, -1));
    EXPECT_EQ(Slot[1]->Character(), ann);

    // Into an empty slot, it moves.
    Slot[2]->Click();
    Screen->CharacterClicked(ann);
    EXPECT_THAT(Team(), ElementsAre(2, -1, 1));

    // Tapped again where it is, it leaves.
    Slot[2]->Click();
    Screen->CharacterClicked(ann);
    EXPECT_THAT(Team(), ElementsAre(2, -1, -1));
    EXPECT_FALSE(Slot[2]->Character());
}

TEST_F(EmbarkTest, ASlotChosenForABiggerTeamIsForgottenWhenItIsHidden) {
    Open(3);
    Slot[2]->Click();
    Open(2);
    EXPECT_EQ(Screen->SelectedSlot(), nullptr);
    EXPECT_FALSE(Screen->HeroTray->ActiveSelf());
    // Without that, this pick would fill a third place for a battle of two.
    Screen->CharacterClicked(MakeHero(4));
    EXPECT_THAT(Team(), ElementsAre(-1, -1, -1));
}

TEST_F(EmbarkTest, ALeftSlotNoLongerShowsItsHero) {
    Open(3);
    Slot[0]->Click();
    Screen->CharacterClicked(MakeHero(3));
    Slot[0]->Cleanup();
    EXPECT_FALSE(Slot[0]->Character());
    EXPECT_FALSE(Slot[0]->Owner().ActiveSelf());
}

TEST_F(EmbarkTest, ABranchRequirementLeavesOnlyItsAlignmentAndTheAllOption) {
    auto& panel = *Build(R"(
        FilterPanel: {Toggles: [T0, T1, T2, T3, T4]}
        Children: {T0: {FilterToggle: {}}, T1: {FilterToggle: {}}, T2: {FilterToggle: {}}, T3: {FilterToggle: {}}, T4: {FilterToggle: {}}}
    )")
                       .GetComponent<Studio::Presentation::FilterPanel>();
    const std::vector<int> values{11, 22, 33, -1, 0};
    for (size_t i = 0; i < values.size(); ++i) panel.Toggles[i]->Value = values[i];
    // An option already switched off stays off: it is not flipped back on.
    panel.Toggles[2]->IsActive = false;
    MapKorvexSelect::FilterForRestriction(&panel, {.ParamType = "Alignment", .ParamValue = "Order"}, 22);
    std::vector<bool> active;
    for (const auto& toggle : panel.Toggles) active.push_back(toggle->IsActive);
    EXPECT_THAT(active, ElementsAre(false, true, false, true, true));
    MapKorvexSelect::FilterForRestriction(nullptr, {}, 22);
}

TEST(EncounterNodes, TextKeysNameRegionSegmentAndNumber) {
    MapEncounterNode node;
    node.Segment = EncounterMapSegment::Left;
    node.NodeNumber = 3;
    EXPECT_EQ(node.GetNodeNameID(), "FOREST_LEFT_3_TITLE");
    EXPECT_EQ(node.GetNodeDescriptionID(), "FOREST_LEFT_3_DESC");
    MinibossEncounterNode miniboss;
    miniboss.Segment = EncounterMapSegment::Centre;
    EXPECT_EQ(miniboss.GetNodeNameID(), "FOREST_CENTRE_MINIBOSS_TITLE");
}

/// A mask of five pieces, each a locked and a won look.
class BossMaskTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        std::string yaml =
            "BossMaskVisual: {VisualRootBossMask: Mask, VisualRootPortal: Portal, FinalBossReadySupportingObjects: "
            "Ready";
        std::string pieces;
        for (const char* piece : {"1", "2", "3", "Face", "Full"}) {
            yaml += fmt::format(", FinalBossFragment_{0}_SpriteRenderers: [P{0}/L, P{0}/W]", piece);
            pieces += fmt::format(
                "        P{0}: {{Children: {{L: {{SpriteRenderer: {{Size: [1, 1]}}}}, W: {{SpriteRenderer: {{Size: [1, "
                "1]}}}}}}}}\n",
                piece);
        }
        yaml +=
            "}\nChildren:\n  Mask:\n    Children:\n" + pieces + "  Portal: {Active: false}\n  Ready: {Active: false}\n";
        Mask = Build(yaml).GetComponent<BossMaskVisual>();
        Step();
    }

    /// Which looks show: "1L" is piece 1 locked.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        const std::pair<const char*, const BossMaskVisual::Piece*> pieces[] = {
            {"1", &Mask->FinalBossFragment_1_SpriteRenderers},
            {"2", &Mask->FinalBossFragment_2_SpriteRenderers},
            {"3", &Mask->FinalBossFragment_3_SpriteRenderers},
            {"Face", &Mask->FinalBossFragment_Face_SpriteRenderers},
            {"Full", &Mask->FinalBossFragment_Full_SpriteRenderers}};
        for (const auto& [name, piece] : pieces) {
            if ((*piece)[0]->Enabled()) shown.push_back(std::string(name) + "L");
            if ((*piece)[1]->Enabled()) shown.push_back(std::string(name) + "W");
        }
        return shown;
    }

    void Draw(int regions, std::array<bool, 3> won) {
        Mask->NumRegionsUnlocked = regions;
        for (int region = 0; region < 3; ++region) Mask->SetRegionCompletion(region, won[region]);
        Mask->UpdateMaskGraphics();
    }

    BossMaskVisual* Mask = nullptr;
};

TEST_F(BossMaskTest, EachRegionCountHasItsPieces) {
    Draw(3, {false, true, false});
    EXPECT_THAT(Shown(), ElementsAre("1W", "2L", "3L"));
    EXPECT_FALSE(Mask->AllRegionsComplete);
    Draw(2, {true, false, false});
    EXPECT_THAT(Shown(), ElementsAre("2W", "FaceL"));
    Draw(1, {false, false, false});
    EXPECT_THAT(Shown(), ElementsAre("FullL"));

    // A ready boss shows the whole mask won, with its supporting objects.
    Draw(2, {true, true, false});
    EXPECT_THAT(Shown(), ElementsAre("FullW"));
    EXPECT_TRUE(Mask->FinalBossReadySupportingObjects->ActiveSelf());

    Mask->BossIconVisualMode = BossMaskVisual::MapLoopBossVisualMode::Portal;
    Draw(3, {false, false, false});
    EXPECT_TRUE(Mask->VisualRootPortal->ActiveSelf());
    EXPECT_FALSE(Mask->VisualRootBossMask->ActiveSelf());
}

TEST_F(BossMaskTest, EachRegionUnlocksByItsOwnTimelineNotByItsPiece) {
    auto& director = Mask->Owner().AddComponent<Engine::PlayableDirector>();
    Mask->MaskCollectionDirector = &director;
    const auto timeline = [] { return std::make_shared<Engine::TimelineAsset>(); };
    Mask->FinalBossFragment_1_Playable = timeline();
    Mask->FinalBossFragment_2_Playable = timeline();
    Mask->FinalBossFragment_3_Playable = timeline();
    Mask->FinalBossFragment_Face_Playable = timeline();
    Mask->FinalBossFragment_Full_Playable = timeline();
    const std::shared_ptr<Engine::TimelineAsset> none;
    const struct {
        int Regions, Region;
        const std::shared_ptr<Engine::TimelineAsset>& Played;
    } cases[] = {{3, 0, Mask->FinalBossFragment_1_Playable},
                 {3, 1, Mask->FinalBossFragment_2_Playable},
                 {3, 2, Mask->FinalBossFragment_3_Playable},
                 {2, 0, Mask->FinalBossFragment_1_Playable},
                 {2, 1, Mask->FinalBossFragment_Face_Playable},
                 {1, 0, Mask->FinalBossFragment_Full_Playable},
                 {2, 2, none},
                 {4, 0, none}};
    for (const auto& unlock : cases) {
        director.SetTimeline(nullptr);
        Mask->NumRegionsUnlocked = unlock.Regions;
        Mask->AnimateBossFragmentUnlock(unlock.Region);
        EXPECT_EQ(director.Timeline(), unlock.Played) << unlock.Regions << " regions, region " << unlock.Region;
    }
}

/// One node's drawing: an icon, a power icon, a background and no text.
class NodeVisualTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Visual = Build(R"(
            MapNodeVisual: {NodeSpriteRenderer: Icon, PowerIconSpriteRenderer: Power, BGSpriteRenderer: Plate}
            Children:
              Icon: {SpriteRenderer: {Size: [1, 1]}}
              Power: {SpriteRenderer: {Size: [1, 1]}}
              Plate: {SpriteRenderer: {Size: [1, 1]}}
        )")
                     .GetComponent<MapNodeVisual>();
        Step();
    }

    MapNodeVisual* Visual = nullptr;
};

TEST_F(NodeVisualTest, AnEmptyNodeStaysHiddenThroughFadesAndAWonOneErodes) {
    Visual->SetNodeMask(false);
    Await(Visual->SetChildrenAlpha(1, false));
    EXPECT_FALSE(Visual->NodeSpriteRenderer->Enabled());
    EXPECT_FALSE(Visual->BGSpriteRenderer->Enabled());

    Visual->SetNodeMask(true);
    Await(Visual->SetChildrenAlpha(0, false));
    EXPECT_FALSE(Visual->NodeSpriteRenderer->Enabled());
    Await(Visual->SetChildrenAlpha(1, false));
    EXPECT_TRUE(Visual->NodeSpriteRenderer->Enabled());
    EXPECT_FLOAT_EQ(Visual->BGSpriteRenderer->Color.a, 0.75f);

    const Engine::Task<> erosion = Visual->ErosionAsync();
    // A second request while it erodes starts nothing of its own.
    EXPECT_TRUE(Visual->ErosionAsync().IsCompleted());
    Await(erosion);
    EXPECT_FALSE(Visual->NodeSpriteRenderer->Enabled());
    EXPECT_EQ(Visual->NodeAlphaMask, 0);
    EXPECT_FALSE(Visual->isAnimatingErosion);
}

// A won marker comes back completed with its own drawing hidden for a while: a stand-in of its plate and laurel shows
// meanwhile, so that the mission never seems to have left the map.
class MapNodeReplay : public Testing::GameFixture {};

TEST_F(MapNodeReplay, AWonMarkerStaysInSightWhileItComesBackCompleted) {
    UseSource("map/map_world.yaml");
    auto& node = *Build("Use: Map/_Node").GetComponent<MapNodeVisual>();
    Step();
    const auto drawn = [&] {
        for (const Engine::SpriteRenderer* sprite : node.Owner().GetComponentsInChildren<Engine::SpriteRenderer>())
            if (sprite->IsActiveAndEnabled() && sprite->Sprite && sprite->Color.a > 0.5f) return true;
        return false;
    };
    ASSERT_TRUE(drawn());
    Engine::Task<> replay = node.AnimateReplayNodeAsync();
    int frames = 0;
    for (; !replay.IsCompleted() && frames < 600; ++frames) {
        ASSERT_TRUE(drawn()) << "nothing of the marker is drawn " << frames << " frames into its return";
        Step();
    }
    ASSERT_TRUE(replay.IsCompleted());
    // It took its time, and left the marker's own drawing, with nothing of the stand-in, at full strength.
    EXPECT_GT(frames, 30);
    EXPECT_FALSE(node.ReplayNodeRoot->ActiveInHierarchy());
    EXPECT_TRUE(node.NodeSpriteRenderer->Enabled());
    EXPECT_FLOAT_EQ(node.NodeSpriteRenderer->Color.a, 1);
}

// The mission just won erodes from its marker and comes back on it as a replay: through the whole return, its power
// stays written on the table at full strength, by the stand-in while the marker's own drawing is hidden or fading in,
// and after it by the marker, so that the number never blinks.
TEST_F(MapNodeReplay, AMarkerWonJustNowKeepsItsPowerInSightAsItComesBack) {
    UseSource("map/map_world.yaml");
    auto& node = *Build("Use: Map/_Node").GetComponent<MapNodeVisual>();
    Step();
    node.Text->SetText("50");
    node.SetNodeMask(true);
    Await(node.ErosionAsync());
    // The region takes the won marker away and lays the replay on it, as a new mission's record.
    node.SetNodeMask(false);
    node.Text->SetText("50");
    node.SetNodeMask(true);
    const auto written = [](const Engine::WorldText* text) {
        return text && text->IsActiveAndEnabled() && text->GetText() == "50" && text->Color.a > 0.99f;
    };
    Engine::Task<> replay = node.AnimateReplayNodeAsync();
    int frames = 0;
    for (; !replay.IsCompleted() && frames < 600; ++frames) {
        Step();
        ASSERT_TRUE(written(node.Text.Get()) || written(node.ReplayRating.Get()))
            << "the power is gone " << frames << " frames into the return";
    }
    ASSERT_TRUE(replay.IsCompleted());
    EXPECT_FALSE(node.ReplayNodeRoot->ActiveInHierarchy());
    EXPECT_TRUE(written(node.Text.Get()));
    EXPECT_FLOAT_EQ(node.Text->Color.a, 1);
}

/// A region of four nodes whose bar is fed by a line effect of some number of lines.
class RegionBarTest : public Testing::GameFixture {
protected:
    MapRegionVisual* MakeRegion(int lines) {
        std::string children = "S: {MeshRenderer: {Mesh: Primitives/Plane}}";
        for (int node = 0; node < 4; ++node)
            children += fmt::format(
                ", N{0}: {{MapNodeVisual: {{NodeSpriteRenderer: I{0}}}, Children: {{I{0}: "
                "{{SpriteRenderer: {{Size: [1, 1]}}}}}}}}",
                node);
        std::string lineObjects = "Start: {}, End: {Position: [4, 0, 0]}", lineNames;
        for (int line = 0; line < lines; ++line) {
            lineObjects += fmt::format(
                ", L{0}: {{LineVFXController: {{Line: T{0}, StartPoint: Start, EndPoint: End, "
                "Speed: 2, TransitionStartTime: 0}}, Children: {{T{0}: {{LineRenderer: {{}}}}}}}}",
                line);
            lineNames += fmt::format("{}L{}", line ? ", " : "", line);
        }
        children += fmt::format(
            ", Lines: {{MultiLineVFXController: {{StartPoint: Start, EndPoint: End, LineControllers: [{}], StartTimes: "
            "[0, 0.2, 0.4, 0.6], HorizontalSpread: [0, 0, 0, 0], DelayAfterAllArrivals: 0.2}}, Children: {{{}}}}}",
            lineNames, lineObjects);
        auto* region = Build(fmt::format("MapRegionVisual: {{BaseRegionRenderer: S, MapNodeVisuals: [N0, N1, N2, N3], "
                                         "MultiLineVFX: Lines}}\nChildren: {{{}}}",
                                         children))
                           .GetComponent<MapRegionVisual>();
        Step();
        return region;
    }
};

TEST_F(RegionBarTest, TheLinesOfAWonNodeTogetherCarryItsShareOfTheBar) {
    // One line per node carries the whole share; fewer lines carry that part of it.
    for (const auto& [lines, share] : {std::pair{4, 25.0f}, std::pair{2, 12.5f}}) {
        MapRegionVisual* region = MakeRegion(lines);
        region->ResetRegionBar(0, 100);
        Await(region->ProgressNodeCompleted(region->MapNodeVisuals[0].Get()));
        StepUntil("the lines have arrived", [&] { return region->NumAnimatingNodes == 0; }, 10);
        EXPECT_FLOAT_EQ(region->TargetProgressAmount, share) << lines << " lines";
        // The bar is not full, so its animation stops with the last arrival.
        Step(2);
        EXPECT_FALSE(region->AsyncProgressAnimationActive) << lines << " lines";
    }
}

}  // namespace
}  // namespace Korvex::Map
