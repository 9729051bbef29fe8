#pragma once

#include "engine/application/globals.h"
#include "engine/assets/asset.h"

namespace Korvex::Combat {

/// The authored commands that show one combat effect.
/// TODO: the command lists, and their expansion into the command buffer.
class CEVisualCommandSet : public Engine::Asset {
public:
    /// A key of the command buffer that nobody else uses.
    static int NextID() { return Engine::Global<Counter>().Next++; }

    int UID = NextID();
    bool RunInParallel = false;

private:
    struct Counter {
        /// 0 is the buffer's shared set.
        int Next = 1;
    };
};

}  // namespace Korvex::Combat
