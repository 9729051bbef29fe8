/*
 * Pulses its object's scale once: `Call` stamps the real-time clock, `OnUpdate` turns the time
 * since into half a sine wave, and a negative `Since_` means at rest.
 */
#include "combat/scene/note_call.h"

#include <cmath>
#include <numbers>

#include "engine/async/clock.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"

namespace Korvex::Combat {

void NoteCall::Describe(Engine::Type<NoteCall>& type) {
    type.Field("Seconds", &NoteCall::Seconds);
    type.Field("Swell", &NoteCall::Swell);
}

void NoteCall::Call() {
    Since_ = Engine::Time().UnscaledTime();
}

void NoteCall::OnUpdate() {
    if (Since_ < 0) return;
    // A length of zero or less ends at once, without a division by it.
    const double share = Seconds > 0 ? (Engine::Time().UnscaledTime() - Since_) / Seconds : 1.0;
    if (share >= 1.0) {
        Since_ = -1;
        Owner().SetLocalScale({1, 1, 1});
        return;
    }
    // Halfway, a `Swell` of 0.14 gives 1.14.
    const float scale = 1.0f + Swell * static_cast<float>(std::sin(share * std::numbers::pi));
    Owner().SetLocalScale({scale, scale, 1});
}

void NoteCall::OnDisable() {
    Since_ = -1;
    Owner().SetLocalScale({1, 1, 1});
}

}  // namespace Korvex::Combat
