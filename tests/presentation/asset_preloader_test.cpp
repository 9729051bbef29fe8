/*
 * Checks the way of a preloaded picture from its label to the hero factory, and the order and
 * counting of whole preload runs. Free-standing tests fix the rules for names and sizes,
 * PreloaderTest runs single load handlers against a CharacterFactory, and PreloaderRun builds
 * preloaders in the hub with Start and steps them to their end with FinishRun. The memory level in
 * Core::Kernel is state that they share: it picks label suffixes, quality rows and the way remote
 * groups are fetched, so it is set before the code that reads it.
 */
#include "presentation/preloader/asset_preloader.h"

#include "core/core_manager.h"
#include "core/device/kernel.h"
#include "engine/assets/asset_store.h"
#include "engine/base/text.h"
#include "engine/render/resources/texture.h"
#include "heroes/character_factory.h"
#include "heroes/picture_load_handlers.h"
#include "support/game_fixture.h"
#include "support/hub_fixture.h"

namespace Studio::Assets {
namespace {

using Core::CoreManager;
using Core::DeviceMemoryLevel;
using Korvex::Characters::CharacterFactory;
using Korvex::Characters::CharacterSubObjectTypes;

/// Reaches the name rule that the handlers share.
struct NameRule : PreloadLabelLoadHandlerBase {
    using PreloadLabelLoadHandlerBase::ExtractName;
    Engine::Task<PreloadHandlePointer> LoadAsync(std::string) override { co_return nullptr; }
};

// A part that reads class or faction marks the part behind it, and the result joins the two with
// an underscore. A marker with nothing behind it gives an empty name, empty parts between doubled
// underscores are passed over, and a marker with a capital letter is not taken for one. Class and
// faction may come in either order.
TEST(PreloadNames, ClassAndFactionComeFromTheFirstMatchingParts) {
    struct Case {
        std::string Name, ClassName, FactionName;
    };
    for (const auto& [name, className, factionName] : std::vector<Case>{
             {"thumb_class_X_faction_Y", "class_X", "faction_Y"},
             {"battle_class_X", "class_X", ""},
             {"portrait_class_X_faction", "class_X", ""},
             {"a_class_X_class_Z", "class_X", ""},
             {"thumb__class__X", "class_X", ""},
             {"thumb_Class_X", "", ""},
             {"thumbnail_faction_vigil_class_paladin", "class_paladin", "faction_vigil"},
         }) {
        const ClassAndFaction parts = ClassAndFactionOf(name);
        EXPECT_EQ(parts.ClassName, className) << name;
        EXPECT_EQ(parts.FactionName, factionName) << name;
    }
}

// Letter case does not matter to this rule, unlike the one for class and faction. It keeps the
// prefix and the one part behind it, so ability_cleave_inspect loses its suffix and shares a name
// with ability_cleave. Without the prefix, or with nothing behind it, the result is empty.
TEST(PreloadNames, ExtractNameLowerCasesAndTakesOnePartAfterThePrefix) {
    EXPECT_EQ(NameRule::ExtractName("Perk_Fire_Perk_Ice", "perk"), "perk_fire");
    EXPECT_EQ(NameRule::ExtractName("ability_cleave_inspect", "ability"), "ability_cleave");
    EXPECT_EQ(NameRule::ExtractName("icon_perk", "perk"), "");
    EXPECT_EQ(NameRule::ExtractName("talent_grace", "perk"), "");
}

TEST(PreloadDownloadSize, WholeMegabytesRoundedUp) {
    EXPECT_EQ(AssetPreloader::MegabytesOf(0), 0);
    EXPECT_EQ(AssetPreloader::MegabytesOf(1), 1);
    EXPECT_EQ(AssetPreloader::MegabytesOf(1048576), 1);
    EXPECT_EQ(AssetPreloader::MegabytesOf(1048577), 2);
}

class PreloaderTest : public Testing::GameFixture {
protected:
    // The memory level is not part of the fixture and outlives it, so a level left low here would
    // change the labels and rows that later tests get.
    void TearDown() override {
        Core::Kernel::SetMemoryLevel(DeviceMemoryLevel::High);
        GameFixture::TearDown();
    }

    CharacterFactory& BuildFactory() {
        UseSource("combat/entities.yaml");
        Build(R"(CharacterFactory: {CharacterMaster: Heroes/Master, CombatGlobal: Combat/Globals,
                  Config: Heroes/FactoryConfig, QualityData: Heroes/Qualities})");
        return CoreManager::Require<CharacterFactory>();
    }

    std::shared_ptr<Engine::Sprite> Registered(CharacterFactory& factory, CharacterSubObjectTypes kind,
                                               const std::string& name, const std::string& faction = "") {
        return Await(factory.GetCharacterImage(kind, name, faction), 1);
    }
};

TEST_F(PreloaderTest, EachHandlerFilesTheLabelsPicturesByTheirNames) {
    // Every entry shows the same file, so the pictures cannot be told apart by their looks. The
    // checks below compare the sprite objects themselves with what the asset store gives for each
    // address.
    Define(R"(
Test/thumb_class_Seer_faction_Vigil: !Sprite {File: icons/gold.png, Labels: [TestThumbs]}
Test/thumb_class_Seer: !Sprite {File: icons/gold.png, Labels: [TestThumbs]}
Test/battle_class_Seer: !Sprite {File: icons/gold.png, Labels: [TestBattle]}
Test/ability_Gaze_inspect: !Sprite {File: icons/gold.png, Labels: [TestAbilities]}
Test/ability_Gaze: !Sprite {File: icons/gold.png, Labels: [TestAbilities]}
Test/Weapon_Staff: !Sprite {File: icons/gold.png, Labels: [TestWeapons]}
Test/Perk_Fire_Perk_Ice: !Sprite {File: icons/gold.png, Labels: [TestPerks]}
)");
    // Pictures that arrive before the hero factory wait for it.
    const PreloadHandlePointer thumbs = Await(ThumbnailLoadHandler().LoadAsync("TestThumbs"));
    Play("frames 3");
    CharacterFactory& factory = BuildFactory();
    // The handler is a temporary, which the language keeps alive to the end of the full
    // expression, so it still exists while Await steps its load to completion.
    Await(BattleImageLoadHandler().LoadAsync("TestBattle"));
    Await(AbilityImageLoadHandler().LoadAsync("TestAbilities"));
    Await(WeaponImageLoadHandler().LoadAsync("TestWeapons"));
    Await(PerkImageLoadHandler().LoadAsync("TestPerks"));
    Play("frames 3");

    using enum CharacterSubObjectTypes;
    const auto picture = [](const char* address) { return Engine::Assets().Get<Engine::Sprite>(address); };
    EXPECT_EQ(Registered(factory, Thumb, "Class_Seer", "Faction_Vigil"),
              picture("Test/thumb_class_Seer_faction_Vigil"));
    EXPECT_EQ(Registered(factory, Thumb, "class_seer"), picture("Test/thumb_class_Seer"));
    EXPECT_EQ(Registered(factory, BattleImage, "class_seer"), picture("Test/battle_class_Seer"));
    // Both gaze pictures come down to the name ability_gaze, so it is the _inspect suffix that
    // separates them: with it a picture is filed as Ability, without it as BattleAbility.
    EXPECT_EQ(Registered(factory, Ability, "Ability_Gaze"), picture("Test/ability_Gaze_inspect"));
    EXPECT_EQ(Registered(factory, BattleAbility, "Ability_Gaze"), picture("Test/ability_Gaze"));
    EXPECT_EQ(Registered(factory, Weapon, "Weapon_Staff"), picture("Test/Weapon_Staff"));
    EXPECT_EQ(Registered(factory, Perk, "perk_fire"), picture("Test/Perk_Fire_Perk_Ice"));
    // The holds stay with the handle until it is released.
    EXPECT_TRUE(thumbs->IsDone);
    EXPECT_EQ(Engine::Assets().HoldCount("Test/thumb_class_Seer"), 1);
    thumbs->Release();
    EXPECT_EQ(Engine::Assets().HoldCount("Test/thumb_class_Seer"), 0);
}

TEST_F(PreloaderTest, AMissingPictureGivesNoneOnceTheWaitIsOver) {
    CharacterFactory& factory = BuildFactory();
    // The error is announced before the call that leads to it. Its text carries the name in lower
    // case, although the request below says Class_Nobody.
    ExpectError("Failed to get image of type: Thumb with name: class_nobody");
    auto wait = factory.GetCharacterImage(CharacterSubObjectTypes::Thumb, "Class_Nobody", "");
    EXPECT_EQ(Await(std::move(wait), 310), nullptr);
}

TEST_F(PreloaderTest, AProfileDependentLabelFollowsTheMemoryLevel) {
    PreloadLabelEntry entry;
    entry.Label = "Art";
    for (const auto& [level, label] :
         std::vector<std::pair<DeviceMemoryLevel, std::string>>{{DeviceMemoryLevel::UltraLow, "Art_LD"},
                                                                {DeviceMemoryLevel::Low, "Art_LD"},
                                                                {DeviceMemoryLevel::Medium, "Art_MD"},
                                                                {DeviceMemoryLevel::High, "Art_HD"}}) {
        Core::Kernel::SetMemoryLevel(level);
        EXPECT_EQ(entry.GetLabelWithDeviceProfileAppended(), label);
    }
}

TEST_F(PreloaderTest, TheMasterSortsItsEntriesAndGivesEachARowPerDevice) {
    const auto master = Build(R"(
AssetPreloader:
  DisablePreload: true
  Master: !AssetPreloaderMaster
    Labels:
      - {EditorLabel: B, Priority: 0, Label: LB}
      - {EditorLabel: C, Priority: 2, Label: LC, QualityData: [{Level: Medium, LoadIntoMemory: true}]}
      - {EditorLabel: A, Priority: 0, Label: LA}
      - {EditorLabel: ab, Priority: 0, Label: Lab}
      - {EditorLabel: a, Priority: 0, Label: La}
)")
                            .GetComponent<AssetPreloader>()
                            ->Master;
    // Equal priorities go in the order of a word list, where letter case matters last.
    std::vector<std::string> order;
    // LC leads with its priority of 2. The others tie at 0 and go by EditorLabel, not by Label: a,
    // A, ab, B gives La, LA, Lab, LB. A comparison by character code would put A and B ahead of a
    // and ab.
    for (const PreloadLabelEntry& entry : master->Labels) order.push_back(entry.Label);
    EXPECT_THAT(order, testing::ElementsAre("LC", "La", "LA", "Lab", "LB"));
    // Index 0 is LC now that the list is sorted, not the first entry of the text above. It was
    // written with a row for Medium alone, and the master has filled in the other three levels.
    const auto& rows = master->Labels[0].QualityData;
    ASSERT_EQ(rows.size(), 4U);
    Core::Kernel::SetMemoryLevel(DeviceMemoryLevel::Medium);
    ASSERT_NE(master->Labels[0].DeviceQualityInfo(), nullptr);
    EXPECT_TRUE(master->Labels[0].DeviceQualityInfo()->LoadIntoMemory);
    Core::Kernel::SetMemoryLevel(DeviceMemoryLevel::Low);
    EXPECT_EQ(master->Labels[0].DeviceQualityInfo()->Level, DeviceMemoryLevel::Low);
    EXPECT_FALSE(master->Labels[0].DeviceQualityInfo()->LoadIntoMemory);
}

/// Preloaders of the test's own, in the hub of the real game, where preloading has been allowed.
class PreloaderRun : public Testing::HubFixture {
protected:
    void TearDown() override {
        Core::Kernel::SetMemoryLevel(DeviceMemoryLevel::High);
        HubFixture::TearDown();
    }

    /// Priorities 2, 1, 0 and -1, a locked feature, a label without content and a label in three forms. Each start has
    /// pictures of its own, as the hero factory takes a name once.
    AssetPreloader& Start(DeviceMemoryLevel level, bool disabled = false) {
        Core::Kernel::SetMemoryLevel(level);
        // The count goes up before Named is first used, so the names of the first start end in _1.
        // A test may start several preloaders, and the source is read for the first one alone.
        if (++Starts == 1) UseSource("presentation/preloader.yaml");
        Define(Named(R"(
Test/weapon_two@: !Sprite {File: icons/gold.png, Labels: [Test_Two@]}
Test/weapon_zero@: !Sprite {File: icons/gold.png, Labels: [Test_Zero@]}
Test/weapon_minus@: !Sprite {File: icons/gold.png, Labels: [Test_Minus@]}
Test/weapon_locked@: !Sprite {File: icons/gold.png, Labels: [Test_Locked@]}
Test/weapon_art_ld@: !Sprite {File: icons/gold.png, Labels: [Test_Art@_LD]}
Test/weapon_art_md@: !Sprite {File: icons/gold.png, Labels: [Test_Art@_MD]}
Test/weapon_art_hd@: !Sprite {File: icons/gold.png, Labels: [Test_Art@_HD]}
)"));
        auto& preloader = *Build(Named(R"(
AssetPreloader:
  DisablePreload: DISABLED
  Master: !AssetPreloaderMaster
    Labels:
      - {EditorLabel: Two, Priority: 2, Label: Test_Two@, LoadHandler: Preload/Weapons, QualityData: {Use: Preload/_EveryDevice}}
      - {EditorLabel: Zero, Priority: 0, Label: Test_Zero@, LoadHandler: Preload/Weapons, QualityData: {Use: Preload/_EveryDevice}}
      - {EditorLabel: Minus, Priority: -1, Label: Test_Minus@, LoadHandler: Preload/Weapons, QualityData: {Use: Preload/_EveryDevice}}
      - {EditorLabel: Locked, Priority: 0, Label: Test_Locked@, FeatureRequired: Dungeon, LoadHandler: Preload/Weapons, QualityData: {Use: Preload/_EveryDevice}}
      - {EditorLabel: Art, Priority: 1, Label: Test_Art@, DeviceProfileDependent: true, LoadHandler: Preload/Weapons, QualityData: {Use: Preload/_EveryDevice}}
      - {EditorLabel: Empty, Priority: 1, Label: Test_Nothing, QualityData: {Use: Preload/_EveryDevice}}
    RemoteGroupCount: 2
)",
                                       disabled))
                               .GetComponent<AssetPreloader>();
        EXPECT_EQ(Await(preloader.CachePreloaderDownloadData()), 0);
        return preloader;
    }

    // Each @ becomes the number of the current start: in the first one Test/weapon_two@ turns into
    // Test/weapon_two_1, and Test_Art@_LD into Test_Art_1_LD, which is what the preloader arrives
    // at when it appends _LD to the label Test_Art_1. Text without a mark comes back unchanged.
    std::string Named(const char* yaml, bool disabled = false) const {
        const std::string text = Engine::ReplaceAll(yaml, "@", "_" + std::to_string(Starts));
        return Engine::ReplaceAll(text, "DISABLED", disabled ? "true" : "false");
    }

    /// Steps until the run is over, and gives the frame at which each picture of the last start was first held.
    std::map<std::string, int> FinishRun(AssetPreloader& preloader) {
        std::map<std::string, int> firstHeld;
        // Holds are read before each step, so frame 0 is the state at the time of the call. The
        // limit of 100 frames turns a run that hangs into a failed expectation below instead of an
        // endless loop.
        for (int frame = 0; frame < 100 && !preloader.PreloaderWaitHandle().IsSet(); ++frame) {
            for (const char* name : {"two", "zero", "minus", "locked", "art_ld", "art_md", "art_hd"}) {
                if (Engine::Assets().HoldCount(Named("Test/weapon_") + name + Named("@")) > 0)
                    firstHeld.try_emplace(name, frame);
            }
            Step();
        }
        EXPECT_TRUE(preloader.PreloaderWaitHandle().IsSet());
        return firstHeld;
    }

    int Starts = 0;
};

TEST_F(PreloaderRun, WavesGoFromTheTopPriorityDownAndTheLabelFollowsTheDevice) {
    for (const auto& [level, art] : {std::pair(DeviceMemoryLevel::Low, "art_ld"),
                                     {DeviceMemoryLevel::Medium, "art_md"},
                                     {DeviceMemoryLevel::High, "art_hd"}}) {
        AssetPreloader& preloader = Start(level);
        const std::map<std::string, int> held = FinishRun(preloader);
        // The wait handle is set a little before the progress reaches 100, so a few more frames
        // pass before the counters are read.
        Step(3);

        // The -1 entry and the locked one never download; all but the locked one count.
        EXPECT_EQ(preloader.PreloadListTaskTotal, 5);
        EXPECT_EQ(preloader.PreloadListTaskCount, 4);
        // Each wave starts when the one above it has ended; only this device's form of the label is fetched.
        EXPECT_THAT(held, testing::ElementsAre(testing::Key(art), testing::Key("two"), testing::Key("zero")))
            << Engine::EnumName(level);
        // The matcher above sees the map in the order of its keys, which says nothing about time,
        // so the frames are compared here. The size is tested first because at() throws for a
        // missing key.
        if (held.size() == 3) {
            EXPECT_LT(held.at("two"), held.at(art));
            EXPECT_LT(held.at(art), held.at("zero"));
        }

        // Low memory fetches the remote groups one by one; the others fetch them whole.
        EXPECT_EQ(preloader.RemoteTaskCount, level == DeviceMemoryLevel::Low ? 2 : 0);
        EXPECT_EQ(preloader.RemoteDownloadHandle.IsValid, level != DeviceMemoryLevel::Low);
        // The remote groups are worth 50 points of progress and the priority list 40, whichever
        // way the groups were fetched. The overall figure still reaches 100 once the run is over.
        EXPECT_EQ(preloader.RemoteDownloadProgress() + preloader.RemotePreloadListProgress(), 50 + 40);
        EXPECT_EQ(preloader.DownloadProgress(), 100);
    }
}

TEST_F(PreloaderRun, APauseHoldsTheNextRemoteGroup) {
    AssetPreloader& preloader = Start(DeviceMemoryLevel::UltraLow);
    preloader.PausePreloader();
    Wait(5);
    EXPECT_EQ(preloader.PreloadListTaskCount, 4) << "the waves do not wait for the gate";
    EXPECT_EQ(preloader.RemoteTaskCount, 0);
    EXPECT_FALSE(preloader.PreloaderWaitHandle().IsSet());
    EXPECT_TRUE(preloader.IsPreloaderPaused());
    const int progress = preloader.DownloadProgress();
    // The priority list has earned its full 40, and the remote groups none of their 50.
    EXPECT_EQ(progress, 40);

    preloader.ResumePreloader();
    FinishRun(preloader);
    EXPECT_EQ(preloader.RemoteTaskCount, 2);
    // FinishRun returns as soon as the wait handle is set, and at that moment the overall figure
    // still has its value from the pause. It takes one more step to reach 100.
    EXPECT_EQ(preloader.DownloadProgress(), progress);
    Step();
    EXPECT_EQ(preloader.DownloadProgress(), 100);
}

// Test_Two has the highest priority, so when even its picture is not held, no wave has begun. The
// wait handle stays unset as well, and whoever awaits it goes on waiting.
TEST_F(PreloaderRun, ADisabledPreloaderNeverFinishes) {
    AssetPreloader& preloader = Start(DeviceMemoryLevel::High, true);
    Wait(5);
    EXPECT_FALSE(preloader.PreloaderWaitHandle().IsSet());
    EXPECT_EQ(preloader.DownloadProgress(), 0);
    EXPECT_EQ(Engine::Assets().HoldCount(Named("Test/weapon_two@")), 0);
}

}  // namespace
}  // namespace Studio::Assets
