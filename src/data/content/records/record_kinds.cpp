/*
 * Registers the fields that the simpler kinds of content row add to the shared ones, so that the
 * reader can fill them by name; it has no state or other behaviour.
 */
#include "data/content/records/record_kinds.h"

#include "engine/reflect/type.h"

namespace Studio::Data::Content {

void ContentPremiumData::Describe(Engine::Type<ContentPremiumData>& type) {
    // Brings in the shared fields, such as the ID that lookups hash; the lines after it add only
    // what is special to this kind.
    type.Extends<ContentDataObject>();
    type.Field("ProductID", &ContentPremiumData::ProductID);
    type.Field("CostString", &ContentPremiumData::CostString);
}

void ContentSubscriptionData::Describe(Engine::Type<ContentSubscriptionData>& type) {
    type.Extends<ContentDataObject>();
    type.Field("ProductID", &ContentSubscriptionData::ProductID);
}

}  // namespace Studio::Data::Content

namespace Korvex::Content {

// A member without a line here is unknown to the reader and keeps its default, so a new column
// needs both the member and its line.
void ContentGachaData::Describe(Engine::Type<ContentGachaData>& type) {
    type.Extends<ContentDataObject>();
    type.Field("Type", &ContentGachaData::Type);
    type.Field("ClassTable", &ContentGachaData::ClassTable);
    type.Field("QualityTable", &ContentGachaData::QualityTable);
    type.Field("ContractID", &ContentGachaData::ContractID, Engine::NameIn("ContentID"));
    type.Field("AdditionalCostPerRecruit", &ContentGachaData::AdditionalCostPerRecruit);
}

void ContentFactionBadgeData::Describe(Engine::Type<ContentFactionBadgeData>& type) {
    type.Extends<ContentDataObject>();
    type.Field("FactionID", &ContentFactionBadgeData::FactionID);
}

void ContentHeroShardData::Describe(Engine::Type<ContentHeroShardData>& type) {
    type.Extends<ContentDataObject>();
    type.Field("ClassID", &ContentHeroShardData::ClassID);
}

void ContentEssenceData::Describe(Engine::Type<ContentEssenceData>& type) {
    type.Extends<ContentDataObject>();
    type.Field("Alignment", &ContentEssenceData::Alignment);
}

}  // namespace Korvex::Content
