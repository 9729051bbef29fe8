#include "presentation/preloader/asset_preloader.h"

#include "core/core_manager.h"
#include "core/device/kernel.h"
#include "engine/assets/asset_store.h"
#include "engine/render/resources/texture.h"
#include "heroes/character_factory.h"
#include "support/game_fixture.h"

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
)")
                            .GetComponent<AssetPreloader>()
                            ->Master;
    ASSERT_EQ(master->Labels.size(), 3U);
    EXPECT_EQ(master->Labels[0].Label, "LC");
    EXPECT_EQ(master->Labels[1].Label, "LA");
    EXPECT_EQ(master->Labels[2].Label, "LB");
    const auto& rows = master->Labels[0].QualityData;
    ASSERT_EQ(rows.size(), 4U);
    Core::Kernel::SetMemoryLevel(DeviceMemoryLevel::Medium);
    ASSERT_NE(master->Labels[0].DeviceQualityInfo(), nullptr);
    EXPECT_TRUE(master->Labels[0].DeviceQualityInfo()->LoadIntoMemory);
    Core::Kernel::SetMemoryLevel(DeviceMemoryLevel::Low);
    EXPECT_EQ(master->Labels[0].DeviceQualityInfo()->Level, DeviceMemoryLevel::Low);
    EXPECT_FALSE(master->Labels[0].DeviceQualityInfo()->LoadIntoMemory);
}

}  // namespace
}  // namespace Studio::Assets
