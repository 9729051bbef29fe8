#pragma once

#include "combat/behaviours/behaviour_base.h"
#include "combat/simulation/references.h"
#include "engine/reflect/type.h"

namespace Korvex::Characters {

/// An authored hero or enemy.
/// TODO: only the fields that a battle reads.
class ScriptableCharacterInitData : public Engine::Asset {
public:
    static void Describe(Engine::Type<ScriptableCharacterInitData>& type) {
        type.Field("BehaviourOverride", &ScriptableCharacterInitData::BehaviourOverride);
        type.Field("InitiallyOutOfCombat", &ScriptableCharacterInitData::InitiallyOutOfCombat);
    }

    Combat::AssetReferenceBehaviour BehaviourOverride;
    bool InitiallyOutOfCombat = false;
};

}  // namespace Korvex::Characters
