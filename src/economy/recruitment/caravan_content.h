// The caravan: the screen of the state `Caravan`, listing the recruitment draws with their prices and the quality
// rates of the two standard draws. Choosing a draw checks the roster's room and the player's means, and opens the
// gacha screen; nothing is paid here.
#pragma once

#include "core/items/content_hash_id.h"
#include "data/content/i_content_layer.h"
#include "data/save/model/database_node.h"
#include "economy/recruitment/i_upgrade_panel.h"
#include "state/components/state_content_component.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Korvex::Characters {
class CharacterQualityData;
}

namespace Korvex::Content {
struct ContentGachaData;
}

namespace Korvex::Economy {

class CaravanContent;

/// One recruitment draw of the caravan, with its current price.
class GachaItem : public Engine::Component {
public:
    static void Describe(Engine::Type<GachaItem>& type);

    void Init();
    void RefreshPrice();
    /// The offer's button.
    void Click();

    std::shared_ptr<Content::ContentGachaData> Record() const;

    Studio::Core::ContentHashID ContentID;
    std::optional<Studio::Data::Content::ContentDataRef<Content::ContentGachaData>> DataRef;
    /// The item type id and amount of the price shown.
    int CostType = 0;
    int Cost = 0;
    /// The paying contract's hash id; 0 when no contract pays.
    int ContractID = 0;

private:
    Engine::Ref<CaravanContent> CaravanContent_;
    Engine::Ref<Engine::Image> CurrencyIcon;
    Engine::Ref<Engine::Text> CostText;
    Engine::Ref<Engine::SceneObject> FreeOrContractNotification;
    /// While a contract pays, what the draw costs without one, so that "instead of gems" has its gems to compare.
    Engine::Ref<Engine::SceneObject> UsualPrice;
    Engine::Ref<Engine::Text> UsualPriceText;
    Engine::Ref<Engine::Image> UsualPriceIcon;

    void ShowUsualPrice(const Content::ContentGachaData& record, bool contractPays) const;
};

class CaravanContent : public Studio::StateManagement::StateContentComponent,
                       public Studio::Data::Database::INotifyDatabaseVariableChangedReceiver {
public:
    static void Describe(Engine::Type<CaravanContent>& type);

    void Populate() override;
    void Depopulate() override;

    void TryDoGacha(GachaItem& offer);
    void DoGacha();
    void PopulateRateInfo();
    void PopulateRateForGacha(const Content::ContentGachaData& record, Engine::Text& text) const;
    /// Seconds from now to the next UTC midnight of the synchronised clock.
    static double TimeUntilDailyRefresh();
    /// The lines of the quality rates of the draw's quality table, one per quality, rarest last.
    static std::string RatesText(const Content::ContentGachaData& record,
                                 const Characters::CharacterQualityData* qualities);
    /// Each weight's share of the sum in whole percent, halves to even; the shares need not add up to 100.
    static std::vector<int> Percentages(const std::vector<float>& weights);

    void HandleVariableChangedEvent(Studio::Data::Database::INotifyDatabaseVariableChanged&,
                                    Studio::Data::Database::DatabaseVariableChangeEventArgs&) override;

    /// The offer last chosen; null each time the screen is shown.
    GachaItem* PendingGachaItem() const { return PendingGachaItem_.Get(); }

private:
    Engine::Task<> SetupCurrencyBar();
    void Watch(bool watch);

    std::vector<Engine::Ref<GachaItem>> GachaItems;
    Engine::Ref<Engine::Text> FreeFolkRates;
    Engine::Ref<Engine::Text> LivingLegendsRates;
    Engine::Ref<IUpgradePanel> UpgradePanel;
    const Characters::CharacterQualityData* Qualities() const;

    std::shared_ptr<Characters::CharacterQualityData> QualityData;
    Engine::Ref<GachaItem> PendingGachaItem_;
    bool Watching = false;
};

/// The kinds that the caravan's prices use, by their tags.
bool IsFreeKind(int kind);
bool IsAdKind(int kind);
bool IsContractKind(int kind);
/// The player's count of that contract record.
int HeldContracts(const std::string& contractID);
/// The prices of a draw's recruits: the base cost, then each whole number of the additional costs.
std::vector<int> RecruitPrices(const Content::ContentGachaData& record);

}  // namespace Korvex::Economy
