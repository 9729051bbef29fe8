// The quality table (level caps, experience, stat curves, ascension costs, colours) and the factory's constants.
// Read-only assets, held by the hero factory and the roster.
#pragma once

#include "engine/assets/asset.h"
#include "engine/base/geometry.h"
#include "engine/reflect/type_info.h"
#include "heroes/data/character_enums.h"

namespace Korvex::Characters {

class CharacterQualityData;

struct CharacterQualityTierData {
    static void Describe(Engine::Type<CharacterQualityTierData>& type);

    /// The average base stat at a level; 1 for a level beyond the table, which is logged.
    float GetBaseAverageStats(int level) const;
    void GenerateStats();

    /// Set when the table is loaded or generated.
    const CharacterQualityData* Owner = nullptr;
    Quality Quality = Quality::OneStar;
    float BaseAverageStatsBaseValue = 10;
    float BaseAverageStatsPerLevel = 10;
    float BaseAverageStatsExponent = 1.1f;
    /// Index level - 1.
    std::vector<float> StatsPerLevel;
};

struct AscensionCost {
    static void Describe(Engine::Type<AscensionCost>& type);

    /// The quality reached.
    Korvex::Quality Quality = Quality::OneStar;
    int SoulStones = 0;
    int HeroAshes = 0;
};

struct QualityColour {
    static void Describe(Engine::Type<QualityColour>& type);

    Korvex::Quality Quality = Quality::OneStar;
    Engine::Color Color{1, 1, 1, 1};
};

class CharacterQualityData : public Engine::Asset {
public:
    static void Describe(Engine::Type<CharacterQualityData>& type);

    /// Null, after an error line, for a quality without a tier.
    const CharacterQualityTierData* GetTier(Quality quality) const;
    bool HasTier(Quality quality) const;
    float GetBaseAverageStats(Quality quality, int level) const;
    /// A cost that nobody can pay when the quality has none.
    AscensionCost GetAscensionCost(Quality targetQuality) const;
    /// White when the quality has no colour.
    Engine::Color GetColourByQuality(Quality quality) const;
    Engine::Color GetTextColourByQuality(Quality quality) const;
    /// The level cap of a quality; 0 when the table has none.
    int MaxLevel(Quality quality) const;

    /// Rebuilds the experience table and the stat curves from their parameters. For authoring.
    void Generate();

    int GlobalMaxLevel = 50;
    /// By quality.
    std::vector<int> MaxLevelByQuality;
    float XPRequiredBaseValue = 10;
    float XPRequiredExponent = 1.1f;
    /// Entry L is what it takes from level L to L + 1; entry 0 is never used.
    std::vector<int> XPRequiredByLevel;
    std::vector<CharacterQualityTierData> Tiers;
    std::vector<AscensionCost> AscensionCosts;
    std::vector<QualityColour> QualityColours;
    std::vector<QualityColour> QualityTextColours;

private:
    void OnLoaded() override;
};

/// The rating and boosted-stat constants of the hero factory.
class CharacterFactoryConfig : public Engine::Asset {
public:
    static void Describe(Engine::Type<CharacterFactoryConfig>& type);

    int BaseRating = 10;
    /// By boost step.
    std::vector<float> BoostedStatMultiplier;
    std::vector<int> BoostedStatAddition;
    float StatToRatingMultiplier = 1;
};

}  // namespace Korvex::Characters
