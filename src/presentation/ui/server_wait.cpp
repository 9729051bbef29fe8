/*
 * Static calls drive the one overlay that registered itself on waking. Showing and hiding switch
 * the interface's input first and then the content, if there is an overlay.
 */
#include "presentation/ui/server_wait.h"

#include "engine/application/globals.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"

namespace Studio::Presentation {
namespace {

struct Current {
    Engine::Ref<ServerWait> Instance;
};

}  // namespace

void ServerWait::Describe(Engine::Type<ServerWait>& type) {
    type.Field("Content", &ServerWait::Content, Engine::Required);
    type.Field("Indicator", &ServerWait::Indicator);
}

// The last overlay to wake becomes the current one and starts hidden.
void ServerWait::OnWake() {
    Engine::Global<Current>().Instance = this;
    if (Content) Content->SetActive(false);
}

void ServerWait::Show() {
    Engine::Input().Enabled = false;
    if (ServerWait* wait = Engine::Global<Current>().Instance.Get(); wait && wait->Content) {
        wait->Content->SetActive(true);
        wait->ShowIndicator();
    }
}

void ServerWait::Hide() {
    Engine::Input().Enabled = true;
    if (ServerWait* wait = Engine::Global<Current>().Instance.Get(); wait && wait->Content) {
        wait->Content->SetActive(false);
    }
}

Engine::Task<> ServerWait::ShowAsync(int minimumShowTimeMilliseconds) {
    Show();
    // Dividing by a floating-point 1000 keeps fractions: 1500 becomes 1.5 seconds.
    co_await Engine::Delay(minimumShowTimeMilliseconds / 1000.0);
}

// The flag is stored even while the overlay is hidden, and `Hide` does not clear it, so the caller
// must pass false once the question is gone.
void ServerWait::SetAskedAbove(bool asked) {
    if (ServerWait* wait = Engine::Global<Current>().Instance.Get()) {
        wait->AskedAbove_ = asked;
        wait->ShowIndicator();
    }
}

void ServerWait::ShowIndicator() const {
    if (Indicator) Indicator->SetActive(!AskedAbove_);
}

bool ServerWait::Showing() {
    const ServerWait* wait = Engine::Global<Current>().Instance.Get();
    return wait && wait->Content && wait->Content->ActiveSelf();
}

}  // namespace Studio::Presentation
