// On the line under a held note that says how to go on: a tap that the note swallows elsewhere, on a dim button or on
// the field, has the line swell and settle once, so that the eye finds what the battle waits for. The scene owns it
// with the note's band.
#pragma once

#include "engine/scene/component.h"

namespace Korvex::Combat {

class NoteCall : public Engine::Component {
public:
    static void Describe(Engine::Type<NoteCall>& type);

    /// How long one swell lasts, in real seconds: auto-play speeds the battle's clock.
    float Seconds = 0.45f;
    /// How much larger the line stands at the swell's height.
    float Swell = 0.14f;

    /// Starts a swell, or starts it again from its beginning.
    void Call();
    /// Whether a swell is under way.
    bool Calling() const { return Since_ >= 0; }

private:
    void OnUpdate() override;
    void OnDisable() override;

    double Since_ = -1;
};

}  // namespace Korvex::Combat
