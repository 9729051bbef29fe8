// What the game says a weapon, an armour or a perk gives, against what it gives.
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/base/text.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "heroes/scriptable_character_init_data.h"
#include "support/hub_fixture.h"

namespace Korvex::Characters {
namespace {

using Studio::Core::CoreManager;
using Studio::Presentation::Language;

constexpr Language Languages[] = {Language::English, Language::German, Language::Spanish};

class ItemTexts : public Testing::HubFixture {
protected:
    void TearDown() override {
        if (auto* texts = CoreManager::Loc()) texts->SetLanguage(Language::English);
        HubFixture::TearDown();
    }
};

// The forge and the hero page say what each level of a weapon or armour gives by the figures of its tiers, and the
// battle's profile says it with the same figures: each level raised must add to the stat just what they say.
TEST_F(ItemTexts, EveryWeaponAndArmourGivesAtEachLevelWhatItsTextsSay) {
    ReachHub();
    auto& factory = CoreManager::Require<CharacterFactory>();
    int items = 0;
    const auto check = [&](const std::shared_ptr<CharacterInstanceData>& hero, const CharacterPerkData& item,
                           int CharacterInstanceData::* level, int CharacterInstanceData::* stat) {
        ++items;
        const std::vector<std::string> figures = item.TierFigures();
        ASSERT_EQ(figures.size(), item.Tiers.size()) << item.ID;
        std::vector<int> given;
        for (size_t tier = 0; tier < figures.size(); ++tier) {
            (*hero).*level = static_cast<int>(tier);
            Await(factory.AsyncCalculateStats(hero, hero->ScriptableData));
            given.push_back((*hero).*stat);
            const std::optional<int> shown = Engine::ParseInt(figures[tier]);
            const std::optional<int> shownFirst = Engine::ParseInt(figures[0]);
            ASSERT_TRUE(shown && shownFirst) << item.ID << " tier " << tier << ": " << figures[tier];
            EXPECT_EQ(given.back() - given.front(), *shown - *shownFirst) << item.ID << " at level " << tier + 1;
        }
        // At each level the line gives that level's figure first, then the next one's, if any.
        for (const Language language : Languages) {
            CoreManager::Loc()->SetLanguage(language);
            for (size_t tier = 0; tier < figures.size(); ++tier) {
                const std::string line = item.CombatInspectLine(static_cast<int>(tier));
                EXPECT_FALSE(Engine::Contains(line, "{")) << item.ID << ": " << line;
                const size_t now = line.find("+" + figures[tier]);
                EXPECT_EQ(now, line.find('+')) << item.ID << " at level " << tier + 1 << ": " << line;
                if (tier + 1 < figures.size()) {
                    const size_t next = line.find("+" + figures[tier + 1], now + 1);
                    EXPECT_NE(next, std::string::npos) << item.ID << " at level " << tier + 1 << ": " << line;
                } else {
                    EXPECT_EQ(std::ranges::count(line, '+'), 1) << item.ID << " at its last level: " << line;
                }
            }
        }
        CoreManager::Loc()->SetLanguage(Language::English);
    };
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (Engine::Assets().ClassAt(address) != "CharacterClassData") continue;
        const auto heroClass = Engine::Assets().Get<CharacterClassData>(address);
        if (!heroClass->WeaponData || !heroClass->ArmourData) continue;
        const std::string record = "Test/" + heroClass->ID;
        Define(record + ": !ScriptableCharacterInitData {Class: " + heroClass->ID + "}");
        const auto hero =
            Await(factory.AsyncGenerateInstanceData(Engine::Assets().Get<ScriptableCharacterInitData>(record), 0));
        ASSERT_TRUE(hero) << address;
        check(hero, *heroClass->WeaponData, &CharacterInstanceData::WeaponLevel, &CharacterInstanceData::Strength);
        check(hero, *heroClass->ArmourData, &CharacterInstanceData::ArmourLevel, &CharacterInstanceData::Defence);
    }
    EXPECT_GE(items, 18);
}

// Where a perk's tiers give figures, every figure of its profile line comes from them: a number written into the line's
// text would be a second copy that the next change to a tier leaves behind.
TEST_F(ItemTexts, TheProfilesLinesHoldNoFigureOfTheirOwn) {
    ReachHub();
    auto* texts = CoreManager::Loc();
    int lines = 0;
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (Engine::Assets().ClassAt(address) != "CharacterPerkData") continue;
        const auto perk = Engine::Assets().Get<CharacterPerkData>(address);
        const std::vector<std::string> figures = perk->TierFigures();
        if (!perk->IncludeInCombatInspect || figures.empty() || figures.front().empty()) continue;
        for (const Language language : Languages) {
            texts->SetLanguage(language);
            std::string outside = texts->LocaliseWithoutColourOrSize(perk->CombatInspectText).value_or("");
            const std::string text = outside;
            for (size_t at = outside.find('{'); at != std::string::npos; at = outside.find('{'))
                outside.erase(at, outside.find('}', at) - at + 1);
            EXPECT_FALSE(std::ranges::any_of(outside, [](char c) { return c >= '0' && c <= '9'; }))
                << address << ": " << text;
            ++lines;
        }
    }
    EXPECT_GE(lines, 3 * 24);
}

}  // namespace
}  // namespace Korvex::Characters
