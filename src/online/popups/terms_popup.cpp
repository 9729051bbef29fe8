/*
 * Accepting tells the game's core first, then deactivates the owning object, which takes the
 * pop-up off the screen.
 */
#include "online/popups/terms_popup.h"

#include "core/core_manager.h"
#include "engine/reflect/type.h"

namespace Studio::Accounts {

void TermsPopup::Describe(Engine::Type<TermsPopup>& type) {
    type.Action("Accept", &TermsPopup::Accept);
}

void TermsPopup::Accept() {
    Core::CoreManager::Instance()->AcceptTerms();
    Owner().SetActive(false);
}

}  // namespace Studio::Accounts
