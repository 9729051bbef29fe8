// The sandbox store's purchase sheet. A device's store draws its own dialog over the game before it takes money; this
// build's store takes none, and this sheet stands in for that dialog: the product's name and price, a line saying that
// nothing is charged, and Buy or Cancel. One component on the boot scene, which hands itself to the store as it wakes.
#pragma once

#include <optional>

#include "engine/scene/component.h"
#include "platform/device/store.h"

namespace Engine {
class Text;
}

namespace Studio::Shop {

class StoreSheet : public Engine::Component, public Platform::IPurchaseSheet {
public:
    static void Describe(Engine::Type<StoreSheet>& type);

    Engine::Task<bool> ConfirmAsync(Platform::Product product) override;

    /// The sheet's buttons and the back key; each answers the open question once.
    void Buy();
    void Cancel();

    bool Showing() const { return Question_.has_value(); }

    /// Inactive until asked.
    Engine::Ref<Engine::SceneObject> Content;
    Engine::Ref<Engine::Text> ProductName;
    Engine::Ref<Engine::Text> Price;

private:
    struct Question {
        std::optional<bool> Answer;
        /// The interface's input as the sheet found it: off, while the shop waits for the store.
        bool InputWasEnabled = true;
    };

    void OnWake() override;
    void OnDestroy() override;
    void Answer(bool buy);
    /// The product's name as the shop shows it (records hold their names in the player's language); the store's id when
    /// the shop does not sell it.
    static std::string NameOf(const Platform::Product& product);

    std::optional<Question> Question_;
};

}  // namespace Studio::Shop
