/*
 * Hides covered screens through alpha and touch blocking, leaving them active so that the next
 * frame can still tell which are up.
 */
#include "online/accounts/account_screen_stack.h"

#include "engine/reflect/type.h"
#include "engine/ui/canvas_group.h"

namespace Studio::Accounts {

void AccountScreenStack::Describe(Engine::Type<AccountScreenStack>&) {}

void AccountScreenStack::OnLateUpdate() {
    Engine::SceneObject* front = nullptr;
    // The last active child wins; front stays null when none is shown.
    for (const auto& screen : Owner().Children())
        if (screen->ActiveSelf()) front = screen.get();
    for (const auto& screen : Owner().Children()) {
        const bool covered = screen->ActiveSelf() && screen.get() != front;
        auto* group = screen->GetComponent<Engine::CanvasGroup>();
        // A screen gains a group only when first covered; later frames reuse it to show the screen
        // again.
        if (!group && !covered) continue;
        if (!group) group = &screen->AddComponent<Engine::CanvasGroup>();
        group->Alpha = covered ? 0.0f : 1.0f;
        group->BlocksRaycasts = !covered;
    }
}

}  // namespace Studio::Accounts
