// What an ability's text says in figures, against the figures of its effect: a percentage that the words give is one
// that the effect applies, in every language.
#include <regex>
#include <set>

#include "combat/simulation/generators/korvex_ce_generator_data.h"
#include "combat/simulation/modifiers/state_modifiers.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/assets/asset_store.h"
#include "heroes/data/character_static_data.h"
#include "support/hub_fixture.h"

namespace Korvex::Characters {
namespace {

using Studio::Core::CoreManager;
using Studio::Presentation::Language;

/// The values of every modifier of the generator, and of the generators that its modifiers grant in turn.
void CollectValues(const Combat::KorvexCEGeneratorData* generator, std::set<int>& values, int depth = 0) {
    if (!generator || !generator->EffectAssetRef || depth > 3) return;
    for (const auto& instance : generator->EffectAssetRef->ModInstances) {
        values.insert(static_cast<int>(instance.Value));
        if (const auto* granted =
                dynamic_cast<const Combat::EffectGeneratorReferenceModifier*>(instance.ModifierData.get()))
            CollectValues(granted->GeneratorData.get(), values, depth + 1);
    }
}

/// The whole percentages written in the text, with or without a space before the sign.
std::set<int> PercentagesIn(const std::string& text) {
    static const std::regex percentage(R"((\d+)(?:\s|\xC2\xA0)?%)");
    std::set<int> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), percentage); it != std::sregex_iterator(); ++it)
        found.insert(std::stoi((*it)[1].str()));
    return found;
}

class AbilityFigures : public Testing::HubFixture {
protected:
    /// Every hero ability of the content that has a tier, by its address.
    static std::vector<std::pair<std::string, std::shared_ptr<const CharacterAbilityData>>> HerosAbilities() {
        std::vector<std::pair<std::string, std::shared_ptr<const CharacterAbilityData>>> found;
        for (const std::string& address : Engine::Assets().Addresses()) {
            if (!address.starts_with("Heroes/Abilities/")) continue;
            const auto ability = Engine::Assets().Get<CharacterAbilityData>(address);
            if (ability && !ability->Tiers.empty()) found.emplace_back(address, ability);
        }
        return found;
    }

    void TearDown() override {
        if (auto* texts = CoreManager::Loc()) texts->SetLanguage(Language::English);
        HubFixture::TearDown();
    }
};

TEST(AbilityFigureReading, FindsPercentagesWrittenInEachLanguagesWay) {
    EXPECT_EQ(PercentagesIn("Raises own defence by 60% for two turns."), (std::set<int>{60}));
    EXPECT_EQ(PercentagesIn("Erhöht sie um 60\u00a0%; heilt 5\u00a0% der maximalen Lebenspunkte."),
              (std::set<int>{5, 60}));
    EXPECT_EQ(PercentagesIn("Un golpe con el 120 % de la fuerza, 3 casillas."), (std::set<int>{120}));
    EXPECT_TRUE(PercentagesIn("Hits the target and every foe beside it.").empty());
}

// A hero's ability text that names a figure gives the effect's own, and says the same in all three languages.
TEST_F(AbilityFigures, EveryPercentageOfAHerosAbilityTextIsOneThatItsEffectApplies) {
    ReachHub();
    auto* texts = CoreManager::Loc();
    ASSERT_TRUE(texts);
    int withFigures = 0;
    for (const auto& [address, ability] : HerosAbilities()) {
        SCOPED_TRACE(address);
        const CharacterAbilityTierData& tier = ability->Tiers.front();
        std::set<int> applied;
        for (const auto& wrapper : tier.AbilityEffectGeneratorWrappers)
            CollectValues(wrapper.AssetReference.get(), applied);
        for (const auto& description : tier.AbilityEffectDescriptions) {
            if (!description) continue;
            std::optional<std::set<int>> english;
            for (const Language language : {Language::English, Language::German, Language::Spanish}) {
                texts->SetLanguage(language);
                const std::set<int> written =
                    PercentagesIn(texts->LocaliseWithoutColourOrSize(description->LocString).value_or(""));
                if (!english) english = written;
                EXPECT_EQ(written, *english) << description->LocString << " gives other figures in another language";
                for (const int figure : written)
                    EXPECT_TRUE(applied.contains(figure))
                        << description->LocString << " says " << figure << "%, which its effect does not apply";
            }
            if (!english->empty()) ++withFigures;
        }
    }
    EXPECT_GE(withFigures, 5) << "the abilities' texts give fewer figures than expected";
}

// A blow is critical by the striker's dexterity against the target's, shots as well: an ability's text that tells when
// it is critical names that stat, in each language, and not a speed that no rule weighs.
TEST_F(AbilityFigures, AnAbilityTextOnCriticalsNamesDexterity) {
    ReachHub();
    auto* texts = CoreManager::Loc();
    ASSERT_TRUE(texts);
    struct Words {
        Language In;
        const char* Critical;
        const char* Dexterity;
    } words[] = {{Language::English, "critical", "dexterity"},
                 {Language::German, "kritisch", "Geschick"},
                 {Language::Spanish, "crítico", "destreza"}};
    int onCriticals = 0;
    for (const auto& [address, ability] : HerosAbilities()) {
        SCOPED_TRACE(address);
        for (const auto& description : ability->Tiers.front().AbilityEffectDescriptions) {
            if (!description) continue;
            for (const Words& language : words) {
                texts->SetLanguage(language.In);
                const std::string text = texts->LocaliseWithoutColourOrSize(description->LocString).value_or("");
                if (text.find(language.Critical) == std::string::npos) continue;
                onCriticals += language.In == Language::English;
                EXPECT_NE(text.find(language.Dexterity), std::string::npos)
                    << description->LocString
                    << " tells of criticals without the dexterity that decides them: " << text;
            }
        }
    }
    EXPECT_GE(onCriticals, 1) << "no ability's text tells of criticals";
}

}  // namespace
}  // namespace Korvex::Characters
