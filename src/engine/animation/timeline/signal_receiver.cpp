#include "engine/animation/timeline/signal_receiver.h"

#include "engine/reflect/type.h"

namespace Engine {

void SignalEmitter::Describe(Type<SignalEmitter>& type) {
    type.Extends<Marker>();
    type.Field("Signal", &SignalEmitter::Signal, Required);
}

void SignalReceiver::Describe(Type<SignalReceiver>& type) {
    type.Field("Bindings", &SignalReceiver::Bindings);
}

void SignalReceiver::OnNotify(const Marker& marker) {
    const auto* emitter = dynamic_cast<const SignalEmitter*>(&marker);
    if (!emitter || !Enabled()) return;
    // A call may change the bindings, so the calls are taken first.
    if (const ActionList* calls = Bindings.Find(emitter->Signal)) {
        const ActionList taken = *calls;
        taken.Invoke();
    }
}

}  // namespace Engine
