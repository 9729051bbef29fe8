// The account screens stand in one canvas, the later in front, and several may be up at once: the start-up prompt
// under its account options, the in-game options under the small prompt that a link or an unlink brings.
#pragma once

#include "engine/scene/component.h"

namespace Studio::Accounts {

/// On the screens' common parent: of its children that are shown, only the frontmost is seen and takes touches. One
/// behind a smaller pop-up would show its banner and rows around that one's edges, so it waits unseen until the
/// pop-up goes, and comes back as it was.
class AccountScreenStack final : public Engine::Component {
public:
    static void Describe(Engine::Type<AccountScreenStack>& type);

private:
    // The service shows and hides the screens from its tasks, so the stack looks once a frame, before drawing.
    void OnLateUpdate() override;
};

}  // namespace Studio::Accounts
