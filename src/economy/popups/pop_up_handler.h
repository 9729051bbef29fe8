// The stack of modal pop-ups. Each kind is a template, made the first time it shows and reused for the run. Showing
// one hides the one on top; closing the top shows the one beneath, and the canvas hides when the last one closes.
// One scene component on the boot scene, reached as `CoreManager::Get<PopUpHandler>()`.
#pragma once

#include "core/core_manager.h"
#include "engine/async/event.h"

namespace Engine {
class Template;
}

namespace Studio::Data::Database {
struct RewardData;
}

namespace Studio::Core::ProjectSpecific {
ENGINE_ENUM(PopUpType, BasicConfirmation, ConfirmationPopupEx, ShopPurchaseConfirmation, NECConvert, NECPurchase,
            MapRefresh, Results, BarracksFull, HeroResults, BundleLastChance);
}

namespace Studio::Shop {

class PurchaseConfirmation;

class PopUpHandler : public Engine::Component, public Core::ICoreSystem<PopUpHandler> {
public:
    /// One kind of the catalogue.
    struct PopUpData {
        static void Describe(Engine::Type<PopUpData>& type);

        bool Initialised() const { return Instance.IsSet(); }

        Core::ProjectSpecific::PopUpType PopUpType = Core::ProjectSpecific::PopUpType::BasicConfirmation;
        std::shared_ptr<Engine::Template> PopUp;
        /// Made at the first show.
        Engine::Ref<Engine::SceneObject> Instance;
    };

    static void Describe(Engine::Type<PopUpHandler>& type);

    /// For a currency of that type id, `typeDeficit` short: the conversion from hard currency when that covers it,
    /// otherwise the offer of hard-currency packs.
    void ShowNEC(int typeRequired, int typeDeficit);

    /// A confirmation whose buttons do nothing until the caller adds its actions; null when the catalogue has no such
    /// kind. The caller closes it with `RemovePopUp`. `costType` -1 names no currency.
    PurchaseConfirmation* RequestPopUp(Core::ProjectSpecific::PopUpType type, std::string_view title,
                                       std::string_view body, std::string_view buttonText, int costType = -1);

    /// The instance; null when the template is missing.
    Engine::SceneObject* ShowPopUp(PopUpData& data, bool isActive);
    void HidePopUp();
    /// Closes the top one, whichever it is.
    void RemovePopUp();
    /// Closes the topmost entry of that kind, leaving the others as they are.
    void RemovePopUp(const PopUpData& data);
    void CloseAllPopUps();
    bool IsOnStack(const PopUpData& data) const;
    /// Null when nothing shows.
    const PopUpData* Top() const;
    /// The entry whose instance that is; null for any other object.
    const PopUpData* FindInstance(const Engine::SceneObject& instance) const;

    virtual void ShowRewards(const std::vector<Data::Database::RewardData>&) {}

    /// Raised by a not-enough-currency pop-up once the currency is there. Callers subscribe just before `ShowNEC`;
    /// both events are emptied when the pop-up closes.
    Engine::Event<> OnCurrencyConversionSuccessEvent;
    Engine::Event<> OnCancelEvent;
    Engine::Event<> OnShowPopupEvent;

    /// The first of that kind; null when there is none.
    PopUpData* Find(Core::ProjectSpecific::PopUpType type);

protected:
    virtual Engine::Task<> InitialiseAsync();
    /// Hides the top and shows the first entry of the kind. Null when there is none.
    Engine::SceneObject* ShowKind(Core::ProjectSpecific::PopUpType type);

private:
    void OnWake() override { InitialiseAsync().Forget(); }

    std::vector<PopUpData> PopUpList;
    Engine::Ref<Engine::SceneObject> BaseCanvas;
    Engine::Ref<Engine::SceneObject> BaseTransform;
    /// Indices into `PopUpList`; the last is on top. One kind may stand more than once.
    std::vector<size_t> ActivePopUps;
};

}  // namespace Studio::Shop
