#include "presentation/ui/server_wait.h"

#include "engine/application/globals.h"
#include "engine/reflect/type.h"

namespace Studio::Presentation {
namespace {

struct Current {
    Engine::Ref<ServerWait> Instance;
};

}  // namespace

void ServerWait::Describe(Engine::Type<ServerWait>& type) {
    type.Field("Overlay", &ServerWait::Overlay, Engine::Required);
}

void ServerWait::OnWake() {
    Engine::Global<Current>().Instance = this;
    Overlay->SetActive(false);
}

void ServerWait::Show() {
    if (ServerWait* wait = Engine::Global<Current>().Instance.Get()) wait->Overlay->SetActive(true);
}

void ServerWait::Hide() {
    if (ServerWait* wait = Engine::Global<Current>().Instance.Get()) wait->Overlay->SetActive(false);
}

bool ServerWait::IsShowing() {
    const ServerWait* wait = Engine::Global<Current>().Instance.Get();
    return wait && wait->Overlay->ActiveSelf();
}

}  // namespace Studio::Presentation
