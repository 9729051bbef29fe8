#pragma once

#include <limits>

#include "core/items/game_object_type.h"
#include "engine/async/task.h"

namespace Studio::Data::Content {

/// One row of a content table, looked up by the hash of its `ID`. Records are values: every lookup gives a copy.
/// Times are seconds since 0001-01-01 UTC, like `TimerManager::GetTime`.
class ContentDataObject {
public:
    static constexpr double Never = std::numeric_limits<double>::max();

    static void Describe(Engine::Type<ContentDataObject>& type);
    virtual ~ContentDataObject() = default;

    /// Works out the hash and the cost kinds of a row that has just been read.
    void OnDeserialized();

    /// Localises the texts, in the language of this moment, and parses the dates and cohort groups. The record must
    /// stay where it is until the task ends.
    Engine::Task<> PreProcess();

    virtual int GetCostValue() const { return PromotionActive ? PromotionCostValue : CostValue; }
    int GetCostType() const { return PromotionActive ? PromotionCostType_ : CostType_; }

    /// Strictly inside the availability window.
    virtual bool Available() const;
    virtual double TimeRemaining() const;

    std::string ID;
    int HashID = 0;
    /// Text keys in the file, and the texts themselves once prepared.
    std::string InterfaceName;
    std::string InterfaceDescription;
    Korvex::Quality Quality = Korvex::Quality::OneStar;

    // Carried with the record for other readers of the tables.
    std::string AssetBundleName;
    std::string PrefabResourcePath;
    std::string InterfaceImageName;
    std::string BackgroundImageName;
    std::string ImageBundleName;
    bool ExcludeFromRollables = false;
    int PromotionDiscount = 0;

    std::string AvailableFrom;
    std::string AvailableUntil;
    double AvailableBegin_ = 0;
    double AvailableEnd_ = Never;

    /// Set on a row that replaces the ordinary one of the same id for some groups of that experiment.
    std::string CohortName;
    std::string CohortGroups;
    std::vector<std::string> CohortGroups_;

    bool AvailableShop = false;
    int Quantity = 1;
    int CostValue = 0;
    int PromotionCostValue = 0;
    bool PromotionActive = false;
    std::string CostType;
    std::string PromotionCostType;
    int CostType_ = Core::InvalidGameObjectType::TypeID;
    int PromotionCostType_ = Core::InvalidGameObjectType::TypeID;

    bool New = false;
    bool BestValue = false;
    int PercentOff = 0;
    int PercentMore = 0;
    int XValue = 0;

protected:
    virtual Engine::Task<> OnPreProcess() { return {}; }
};

/// An ISO 8601 date, with or without a time. With no zone it is the device's local time.
std::optional<double> ParseDateTime(std::string_view text);

}  // namespace Studio::Data::Content
