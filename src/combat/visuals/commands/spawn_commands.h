// The commands that announce a reinforcement and show it arriving.
// TODO: their authored fields, for use in command sets.
#pragma once

#include "combat/visuals/commands/ce_visual_command_base.h"
#include "engine/assets/asset_reference.h"

namespace Korvex::Combat {

class EntityVisualBase;

/// Acts on an effect that lingers on the executor.
class PersistentVisualEffectCommand : public CEVisualCommandBase {
public:
    Engine::AssetReference AssetReference;
};

class CESCStorePersistentVisualEffect
    : public VisualCommand<CESCStorePersistentVisualEffect, PersistentVisualEffectCommand> {};
class CESCActivatePersistentVisualEffect
    : public VisualCommand<CESCActivatePersistentVisualEffect, PersistentVisualEffectCommand> {};
class CESCExpirePersistentVisualEffect
    : public VisualCommand<CESCExpirePersistentVisualEffect, PersistentVisualEffectCommand> {};

class CESCSummonCombatantVisual : public VisualCommand<CESCSummonCombatantVisual, CEVisualCommandBase> {
public:
    CESCSummonCombatantVisual() { CommandExecutorEntityUID = SceneExecutorUID; }

    Engine::Ref<EntityVisualBase> EntityVisual;
};

}  // namespace Korvex::Combat
