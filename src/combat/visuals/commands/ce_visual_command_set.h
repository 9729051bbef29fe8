#pragma once

#include "combat/effects/generation_set.h"
#include "engine/application/globals.h"
#include "engine/assets/asset.h"
#include "engine/async/task.h"

namespace Korvex::Combat {

class KorvexEntityBase;

/// The authored commands that show one combat effect.
/// TODO: the command lists, and their expansion into the command buffer.
class CEVisualCommandSet : public Engine::Asset {
public:
    /// A key of the command buffer that nobody else uses.
    static int NextID() { return Engine::Global<Counter>().Next++; }

    void Initialise() { UID = NextID(); }
    Engine::Task<> PreloadAddressableAssets() { return {}; }
    void ProcessGenerationSet(CombatEffects::GenerationSet<KorvexEntityBase>&, bool, bool) {}

    int UID = NextID();
    bool RunInParallel = false;

private:
    struct Counter {
        /// 0 is the buffer's shared set.
        int Next = 1;
    };
};

}  // namespace Korvex::Combat
