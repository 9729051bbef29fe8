// The kinds of content record that add only columns. Bundles and dungeon branches have files of their own.
#pragma once

#include "core/hero_traits.h"
#include "data/content/records/content_data_object.h"

namespace Studio::Data::Content {

/// An offer of soft currency.
struct ContentFreemiumData : ContentDataObject {};

/// A pack of hard currency, for real money.
struct ContentPremiumData : ContentDataObject {
    static void Describe(Engine::Type<ContentPremiumData>& type);

    std::string ProductID;
    /// The shop replaces it with the store's own price text.
    std::string CostString;
};

struct ContentSubscriptionData : ContentDataObject {
    static void Describe(Engine::Type<ContentSubscriptionData>& type);

    std::string ProductID;
};

}  // namespace Studio::Data::Content

namespace Korvex::Content {

ENGINE_ENUM(GachaType, Daily, Premium);

/// A recruitment contract.
struct ContentGachaContractData : Studio::Data::Content::ContentDataObject {};

/// A recruitment banner.
struct ContentGachaData : Studio::Data::Content::ContentDataObject {
    static void Describe(Engine::Type<ContentGachaData>& type);

    GachaType Type = GachaType::Daily;
    std::string ClassTable;
    std::string QualityTable;
    /// The contract that one recruitment uses up.
    std::string ContractID;
    /// The hard-currency prices of the recruitments after the first, separated by "|".
    std::string AdditionalCostPerRecruit;
};

struct ContentFactionBadgeData : Studio::Data::Content::ContentDataObject {
    static void Describe(Engine::Type<ContentFactionBadgeData>& type);

    std::string FactionID;
};

/// Shards that summon a hero of the record's quality.
struct ContentHeroShardData : Studio::Data::Content::ContentDataObject {
    static void Describe(Engine::Type<ContentHeroShardData>& type);

    /// Empty when the class is rolled at the summoning.
    std::string ClassID;
};

struct ContentEssenceData : Studio::Data::Content::ContentDataObject {
    static void Describe(Engine::Type<ContentEssenceData>& type);

    /// Of the heroes who yield it.
    CharacterAlignment Alignment = CharacterAlignment::None;
};

}  // namespace Korvex::Content
