/*
 * Checks the settings menu: the account id and the volume as it shows them, the choices it keeps
 * in the preferences, and the renaming of the player. The first two tests call plain functions;
 * the rest open the settings screen in the hub and work on the menu that the fixture finds there.
 * Stored choices are checked by their keys as well as by their effect, since a default leaves no
 * key. A rename goes from the input field through its check to the profile and, after the first,
 * to the currency.
 */
#include "screens/settings/settings_menu.h"
#include "core/core_manager.h"
#include "core/device/kernel.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/player_data.h"
#include "engine/application/preferences.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/input_field.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "screens/settings/profile_name_input.h"
#include "support/hub_fixture.h"
#include "world/hub/hub_ui.h"

namespace Studio::Presentation {
namespace {

using Core::DeviceGraphicsLevel;
using Core::DevicePowerProfile;
using Core::Kernel;

// Reversed, abc is cba; its halves are c and ba, the shorter one first when the length is odd, and
// swapped they read bac. In the same way abcdefg turns to gfedcba, then dcba goes before gfe.
TEST(SettingsMenuFormsTest, AccountIdIsReversedWithItsHalvesSwapped) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""}, {"a", "a"}, {"abc", "bac"}, {"abcd", "badc"}, {"abcdefg", "dcbagfe"}};
    for (const auto& [id, shown] : cases) EXPECT_EQ(SettingsMenu::EncryptID(id), shown) << id;
}

TEST(SettingsMenuFormsTest, VolumeShowsAWholePercentWithHalvesToEven) {
    // 0.125 is 12.5 percent and goes down to the even 12, while 0.375 is 37.5 and goes up to 38. A
    // float holds both exactly, so they are true halves.
    const std::pair<float, int> cases[] = {{0.456f, 46}, {0.125f, 12}, {0.375f, 38}, {0.0f, 0}, {1.0f, 100}};
    for (const auto& [value, shown] : cases) EXPECT_EQ(SettingsMenu::VolumePercent(value), shown) << value;
}

class SettingsMenuTest : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // The screen that the town's cog opens.
        const auto overlays = Engine::Scenes().FindComponents<Korvex::Buildings::HubUI>();
        ASSERT_EQ(overlays.size(), 1u);
        Engine::SceneObject* screen = overlays.front()->Owner().FindDescendant("SettingsScreen");
        ASSERT_NE(screen, nullptr);
        screen->SetActive(true);
        Menu = screen->GetComponent<SettingsMenu>();
        ASSERT_NE(Menu, nullptr);
        // IsOn takes a level as the index into these toggles, so they must stand in the order of
        // the levels.
        ASSERT_EQ(Menu->GraphicsGroup->Toggles.size(), 3u);
    }

    bool IsOn(DeviceGraphicsLevel level) const {
        return Menu->GraphicsGroup->Toggles[static_cast<size_t>(level)]->Toggle->IsOn();
    }

    SettingsMenu* Menu = nullptr;
};

TEST_F(SettingsMenuTest, GraphicsLevelAtOrBelowTheDeviceDefaultIsStoredUnlessItIsTheDefault) {
    const DeviceGraphicsLevel device = Kernel::DefaultGraphicsLevel();
    ASSERT_NE(device, DeviceGraphicsLevel::Low) << "the test needs a level below the default";
    EXPECT_TRUE(IsOn(Kernel::GraphicsLevel()));

    Menu->OnGraphicsLevelChanged(DeviceGraphicsLevel::Low);
    EXPECT_EQ(Kernel::GraphicsLevel(), DeviceGraphicsLevel::Low);
    // Low is stored as 0; the fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(Engine::Prefs().GetInt(SettingsMenu::GraphicsOverridePref, -1), 0);

    Menu->OnGraphicsLevelChanged(device);
    EXPECT_EQ(Kernel::GraphicsLevel(), device);
    EXPECT_FALSE(Engine::Prefs().HasKey(SettingsMenu::GraphicsOverridePref));
}

TEST_F(SettingsMenuTest, PowerProfileEqualToTheDefaultLeavesNothingStored) {
    // This needs a device whose default profile is not Low, since a default leaves no key and the
    // read below would give -1.
    Menu->OnPowerLevelChanged(DevicePowerProfile::Low);
    EXPECT_EQ(Kernel::PowerProfile(), DevicePowerProfile::Low);
    EXPECT_EQ(Engine::Prefs().GetInt(SettingsMenu::PowerOverridePref, -1), 0);
    Menu->OnPowerLevelChanged(Kernel::DefaultPowerProfile());
    EXPECT_EQ(Kernel::PowerProfile(), Kernel::DefaultPowerProfile());
    EXPECT_FALSE(Engine::Prefs().HasKey(SettingsMenu::PowerOverridePref));
}

TEST_F(SettingsMenuTest, CombatSwitchesAreOnUntilTurnedOff) {
    EXPECT_TRUE(Menu->CombatBloodEffectsToggle->IsOn());
    EXPECT_TRUE(Menu->CombatAttackRangeToggle->IsOn());
    Menu->CombatAttackRangeToggle->SetIsOn(false);
    EXPECT_EQ(Engine::Prefs().GetInt(SettingsMenu::CombatBAttackRangePref, -1), 0);
    // The untouched switch is on without a key, so a missing key reads as on.
    EXPECT_FALSE(Engine::Prefs().HasKey(SettingsMenu::CombatBloodEffectsPref));
}

TEST_F(SettingsMenuTest, ANameKeepsToItsRulesInOrder) {
    auto* rename = Menu->Owner().FindDescendant("Rename");
    ASSERT_NE(rename, nullptr);
    rename->SetActive(true);
    auto* input = rename->GetComponent<ProfileNameInput>();
    ASSERT_NE(input, nullptr);
    const std::string current = Core::CoreManager::DB()->Get<Data::Database::ProfileData>()->GetName();
    // Dots and spaces do not count towards the length: "a. b c" has three letters and is too
    // short, "ab cd" has four and passes. Zoë is three characters but four bytes and gets the
    // length's error, so the length is not counted in bytes and is checked before the characters.
    // Four bars are long enough and fail on their characters alone.
    const std::pair<std::string, std::string> cases[] = {
        {current, "RENAME_ERROR_SAME_H"},        {"", "RENAME_ERROR_LENGTH_H"},
        {"a. b c", "RENAME_ERROR_LENGTH_H"},     {"ab cd", ""},
        {"Ana-Lu", "RENAME_ERROR_CHARACTERS_H"}, {"Jos\xc3\xa9 Luis", "RENAME_ERROR_CHARACTERS_H"},
        {"||||", "RENAME_ERROR_CHARACTERS_H"},   {"Iron Wolf 2.0", ""},
        {"Zo\xc3\xab", "RENAME_ERROR_LENGTH_H"},
    };
    for (const auto& [name, error] : cases) {
        input->Input->SetText(name);
        const bool valid = Await(input->VerifyInput());
        EXPECT_EQ(valid, error.empty()) << name;
        // A valid name must also clear the error of the one refused before it, as "ab cd" does
        // here.
        EXPECT_EQ(input->ErrorH, error) << name;
    }
}

TEST_F(SettingsMenuTest, OnlyRenamesAfterTheFirstCostAndEachCostsOnce) {
    auto* rename = Menu->Owner().FindDescendant("Rename");
    ASSERT_NE(rename, nullptr);
    auto* input = rename->GetComponent<ProfileNameInput>();
    ASSERT_NE(input, nullptr);
    const int cost = Menu->Config->PlayerRenameCost;
    ASSERT_GT(cost, 0);
    constexpr int hard = Core::HardCurrencyGameObjectType::TypeID;
    auto* database = Core::CoreManager::DB();
    const auto currency = database->Get<Data::Database::CurrencyData>();
    // Three times the cost is more than the two paid renames need, so none fails for want of
    // currency. The balance is read after this gift, so what the player had before does not
    // matter.
    currency->AddCurrency(hard, 3 * cost);
    const int held = currency->GetCurrency(hard);
    const auto profile = database->Get<Data::Database::ProfileData>();

    // The number counts the renames paid for so far: the first is free, so after the third the
    // balance is down by twice the cost. A rename that succeeds closes the panel, so each round
    // opens it again.
    for (const auto& [name, paid] : {std::pair{"Iron Wolf", 0}, {"Grey Hawk", 1}, {"Old Bear", 2}}) {
        rename->SetActive(true);
        input->Input->SetText(name);
        input->Confirm();
        Play("wait 1");
        EXPECT_FALSE(rename->ActiveSelf()) << name;
        EXPECT_EQ(profile->GetName(), name);
        EXPECT_EQ(currency->GetCurrency(hard), held - paid * cost) << name;
    }
}

// A refused name stays in the field with its reason, to be mended; the field's next tap selects it whole, so that a new
// name takes its place instead of being added to its end, and the tap after that puts the caret back for mending.
TEST_F(SettingsMenuTest, ARefusedNameStaysWithItsReasonAndANewOneTakesItsPlace) {
    const std::string panel = "Overlay/SettingsScreen/Rename/Window/";
    auto* rename = Menu->Owner().FindDescendant("Rename");
    ASSERT_NE(rename, nullptr);
    auto* input = rename->GetComponent<ProfileNameInput>();
    ASSERT_TRUE(input && input->Reason);
    const auto profile = Core::CoreManager::DB()->Get<Data::Database::ProfileData>();
    const std::string before = profile->GetName();

    rename->SetActive(true);
    Play("wait 0.5\ntap " + panel + "Body/Field\ntype \"A. b c\"\ntap " + panel + "Buttons/Confirm\nwait 1");
    ASSERT_TRUE(rename->ActiveSelf());
    EXPECT_EQ(input->Input->GetText(), "A. b c");
    EXPECT_EQ(input->Reason->GetText(), Localised("RENAME_ERROR_LENGTH_B"));
    EXPECT_EQ(profile->GetName(), before);

    Play("tap " + panel + "Body/Field");
    EXPECT_TRUE(input->Input->IsAllSelected());
    EXPECT_TRUE(input->Input->Selection->Owner().ActiveSelf()) << "the player does not see what typing will replace";
    // The first typing replaces the selected name. The tap after it must leave nothing selected
    // and the caret at the end: with the text still selected, the last letter would replace it all
    // and leave "f" instead of "Iron Wolf".
    Play("type \"Iron Wol\"\ntap " + panel + "Body/Field\ntype f");
    EXPECT_EQ(input->Input->GetText(), "Iron Wolf");
    EXPECT_EQ(input->Reason->GetText(), "") << "the reason outlives the name it was given for";

    Play("tap " + panel + "Buttons/Confirm\nwait 1");
    EXPECT_FALSE(rename->ActiveSelf());
    EXPECT_EQ(profile->GetName(), "Iron Wolf");
}

}  // namespace
}  // namespace Studio::Presentation
