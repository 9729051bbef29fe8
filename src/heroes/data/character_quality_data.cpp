/*
 * Looks up what a hero's quality and level are worth, and rebuilds the tables behind those answers
 * from a few curve parameters. Lookups search small lists by quality and fall back to a fixed
 * answer when nothing matches, so callers get a usable value instead of a failure; only a missing
 * tier or level is logged. Generate drives the authoring side: it fills the experience table and
 * then has each tier fill its own stat curve. Tiers reach the shared level cap through a pointer
 * back to the table that holds them.
 */
#include "heroes/data/character_quality_data.h"

#include <limits>

#include "engine/base/log.h"
#include "engine/reflect/type.h"

namespace Korvex::Characters {

// Owner is left out of the described fields: it is a pointer that OnLoaded and Generate set.
void CharacterQualityTierData::Describe(Engine::Type<CharacterQualityTierData>& type) {
    type.Field("Quality", &CharacterQualityTierData::Quality, Engine::Required);
    type.Field("BaseAverageStatsBaseValue", &CharacterQualityTierData::BaseAverageStatsBaseValue);
    type.Field("BaseAverageStatsPerLevel", &CharacterQualityTierData::BaseAverageStatsPerLevel);
    type.Field("BaseAverageStatsExponent", &CharacterQualityTierData::BaseAverageStatsExponent);
    type.Field("StatsPerLevel", &CharacterQualityTierData::StatsPerLevel);
}

float CharacterQualityTierData::GetBaseAverageStats(int level) const {
    // Levels count from 1 and the table from 0: level 1 reads entry 0, and with 50 entries level
    // 50 reads entry 49. Level 0, level 51 and a table that was never filled end in the error
    // line.
    if (level >= 1 && level - 1 < std::ssize(StatsPerLevel)) return StatsPerLevel[static_cast<size_t>(level - 1)];
    Engine::Log::Error("Error: No stats for level {}", level);
    return 1.0f;
}

void CharacterQualityTierData::GenerateStats() {
    StatsPerLevel.clear();
    // Without an owner the level cap is unknown, so the table is left empty.
    const int levels = Owner ? Owner->GlobalMaxLevel : 0;
    for (int index = 0; index < levels; ++index) {
        // The curve multiplies by its exponent; the authored tables were made this way.
        const float value = BaseAverageStatsBaseValue +
                            BaseAverageStatsPerLevel * (BaseAverageStatsExponent * static_cast<float>(index) + 1);
        // The cast drops the fraction, so stats are whole numbers kept as floats. With a base of
        // 10, 10 per level and an exponent of 1.25, levels 1 to 3 come to 20, 32.5 and 45, stored
        // as 20, 32 and 45.
        StatsPerLevel.push_back(static_cast<float>(static_cast<int>(value)));
    }
}

void AscensionCost::Describe(Engine::Type<AscensionCost>& type) {
    type.Field("Quality", &AscensionCost::Quality, Engine::Required);
    type.Field("SoulStones", &AscensionCost::SoulStones);
    type.Field("HeroAshes", &AscensionCost::HeroAshes);
}

void QualityColour::Describe(Engine::Type<QualityColour>& type) {
    type.Field("Quality", &QualityColour::Quality, Engine::Required);
    type.Field("Color", &QualityColour::Color);
}

void CharacterQualityData::Describe(Engine::Type<CharacterQualityData>& type) {
    type.Field("GlobalMaxLevel", &CharacterQualityData::GlobalMaxLevel);
    type.Field("MaxLevelByQuality", &CharacterQualityData::MaxLevelByQuality);
    type.Field("XPRequiredBaseValue", &CharacterQualityData::XPRequiredBaseValue);
    type.Field("XPRequiredExponent", &CharacterQualityData::XPRequiredExponent);
    type.Field("XPRequiredByLevel", &CharacterQualityData::XPRequiredByLevel);
    type.Field("Tiers", &CharacterQualityData::Tiers);
    type.Field("AscensionCosts", &CharacterQualityData::AscensionCosts);
    type.Field("QualityColours", &CharacterQualityData::QualityColours);
    type.Field("QualityTextColours", &CharacterQualityData::QualityTextColours);
}

void CharacterQualityData::OnLoaded() {
    // The tiers point back at this very object, so a tier must not be used after the table that
    // owns it is gone.
    for (CharacterQualityTierData& tier : Tiers) tier.Owner = this;
}

// The first tier of a quality counts. The pointer leads into Tiers and is good only while that
// list is unchanged.
const CharacterQualityTierData* CharacterQualityData::GetTier(Quality quality) const {
    const auto found = std::ranges::find(Tiers, quality, &CharacterQualityTierData::Quality);
    if (found != Tiers.end()) return &*found;
    Engine::Log::Error("Quality data for quality {} does not exist.", Engine::EnumName(quality));
    return nullptr;
}

// The same search as GetTier without the error line, for callers to whom a missing tier is an
// ordinary answer.
bool CharacterQualityData::HasTier(Quality quality) const {
    return (std::ranges::find(Tiers, quality, &CharacterQualityTierData::Quality) != std::ranges::end(Tiers));
}

float CharacterQualityData::GetBaseAverageStats(Quality quality, int level) const {
    const CharacterQualityTierData* tier = GetTier(quality);
    // A missing tier and a level outside the tier's table both give 1.
    return tier ? tier->GetBaseAverageStats(level) : 1.0f;
}

AscensionCost CharacterQualityData::GetAscensionCost(Quality targetQuality) const {
    const auto found = std::ranges::find(AscensionCosts, targetQuality, &AscensionCost::Quality);
    if (found != AscensionCosts.end()) return *found;
    // The largest int stands for a price out of reach. Compare against it only: adding to it
    // overflows.
    constexpr int Unaffordable = std::numeric_limits<int>::max();
    return {targetQuality, Unaffordable, Unaffordable};
}

namespace {

Engine::Color ColourIn(const std::vector<QualityColour>& colours, Quality quality) {
    const auto found = std::ranges::find(colours, quality, &QualityColour::Quality);
    return found == colours.end() ? Engine::Color(1, 1, 1, 1) : found->Color;
}

}  // namespace

Engine::Color CharacterQualityData::GetColourByQuality(Quality quality) const {
    return ColourIn(QualityColours, quality);
}

Engine::Color CharacterQualityData::GetTextColourByQuality(Quality quality) const {
    return ColourIn(QualityTextColours, quality);
}

int CharacterQualityData::MaxLevel(Quality quality) const {
    // The cap's position in the list is the numeric value of the quality, so the order of
    // MaxLevelByQuality must follow the enumeration. A negative value would become a huge index
    // and also give 0.
    const auto index = static_cast<size_t>(quality);
    return index < MaxLevelByQuality.size() ? MaxLevelByQuality[index] : 0;
}

void CharacterQualityData::Generate() {
    XPRequiredByLevel.clear();
    // Linear in the level and cut to a whole number: a base of 10 and an exponent of 1.5 give 0,
    // 15, 30 and so on. The last entry, GlobalMaxLevel - 1, is the step up to the cap.
    for (int index = 0; index < GlobalMaxLevel; ++index)
        XPRequiredByLevel.push_back(
            static_cast<int>(XPRequiredBaseValue * (XPRequiredExponent * static_cast<float>(index))));
    for (CharacterQualityTierData& tier : Tiers) {
        // Must come before GenerateStats, which reads the level cap through the owner.
        tier.Owner = this;
        tier.GenerateStats();
    }
}

void CharacterFactoryConfig::Describe(Engine::Type<CharacterFactoryConfig>& type) {
    type.Field("BaseRating", &CharacterFactoryConfig::BaseRating);
    type.Field("BoostedStatMultiplier", &CharacterFactoryConfig::BoostedStatMultiplier);
    type.Field("BoostedStatAddition", &CharacterFactoryConfig::BoostedStatAddition);
    type.Field("StatToRatingMultiplier", &CharacterFactoryConfig::StatToRatingMultiplier);
}

}  // namespace Korvex::Characters
