// A recruitment draw: the screen of the state `Gacha`. It rolls three heroes onto three cards, lets the player recruit
// one by tapping it, pays for it, adds the hero to the roster and shows it on the new-hero screen; back here, the other
// cards of the same roll can be bought at the next prices. Only the recruited heroes and the payments are saved.
#pragma once

#include "heroes/character_data.h"
#include "state/components/state_content_component.h"

namespace Engine {
class Text;
}

namespace Korvex::Content {
struct ContentGachaData;
}

namespace Korvex::Widgets {
class CharacterDataInspect;
}

namespace Korvex::Economy {

class GachaCardController;
class GachaItem;
class GachaRevealButton;

class GachaContent : public Studio::StateManagement::StateContentComponent {
public:
    static void Describe(Engine::Type<GachaContent>& type);

    void Populate() override;
    void Depopulate() override;

    void SetupCurrencyBar();
    void UpdatePurchaseCost(bool updateCards);
    void ResetGacha();
    Engine::Task<> DoGacha();
    Engine::Task<> Reveal(Engine::Ref<GachaCardController> card);
    Engine::Task<> TakePayment();
    Engine::Task<> AsyncAddCharacter(std::shared_ptr<Characters::CharacterInitData> record);
    bool CanRecruit() const { return Recruited == 0; }
    void Recruit(GachaCardController& card);
    void TryPurchase(GachaCardController& card);
    void DoPurchase();
    /// The continue button.
    void FinishGacha();
    /// The ability and perk panel that the cards open.
    Widgets::CharacterDataInspect* CharacterInspect() const { return CharacterInspect_.Get(); }

    /// The price of a recruit: a held contract first; else, for the first recruit of a draw chosen on the caravan,
    /// the price that the caravan showed; else the draw's list of premium-currency prices by the number recruited.
    struct Price {
        int CostType = 0;
        int Cost = 0;
        int ObjectID = 0;
    };
    static Price PurchaseCostOf(const Content::ContentGachaData& record, int heldContracts, int contractHashID,
                                int recruited, const GachaItem* pendingOffer, bool isPreset);

    std::vector<std::string> PresetCharacterTables;
    Quality PresetCharacterQuality = Quality::OneStar;
    std::vector<std::string> PresetCharacterNames;
    bool IsPreset = false;
    bool IsRunning = false;
    int Recruited = 0;
    /// Whether a contract paid for a hire of this draw.
    bool ContractPaid = false;
    int PurchaseCostType = 0;
    int PurchaseCost = 0;
    int PurchaseCostObjectID = 0;

private:
    Engine::Task<> RestoreCards();
    void ShowFurtherHireNote();
    /// The line under the face-down cards says what their signs mean, and why, when all three bear one, that is no
    /// fault.
    void ShowSignsNote() const;
    /// The record of the draw on the cards: the offer chosen at the caravan, else the free folk's.
    std::shared_ptr<Content::ContentGachaData> DrawRecord() const;
    /// Chooses a card that the player tapped as it was dealt, since that frame, while the draw took no taps.
    void AnswerTapDuringDeal(int64_t since) const;
    /// Shows what a recruit past the barracks' room means; false when no confirmation could be shown.
    bool AskToRecruitPastCapacity();
    /// Pays for the pending card, through the offer of gems when they are short.
    void PurchasePendingCard();

    Engine::Ref<Engine::SceneObject> GachaMasterObject;
    Engine::Ref<Engine::SceneObject> GachaHeroSelectionObject;
    Engine::Ref<Engine::SceneObject> ContinueButtonObject;
    /// Says, while a further hire is offered for gems, why it costs more than a new draw.
    Engine::Ref<Engine::SceneObject> FurtherHireNote;
    Engine::Ref<Engine::Text> SignsNote;
    std::string SignsText;
    std::string AlikeSignsText;
    std::vector<Engine::Ref<GachaCardController>> GachaHeroCards;
    Engine::Ref<Widgets::CharacterDataInspect> CharacterInspect_;
    std::vector<Engine::Ref<GachaRevealButton>> RevealButtons;
    Engine::Ref<GachaItem> PendingGachaItem;
    Engine::Ref<GachaCardController> PendingPurchaseCard;
};

}  // namespace Korvex::Economy
