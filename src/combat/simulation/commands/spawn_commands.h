// The commands of effects that stay on an entity, and the one that shows a reinforcement arriving.
#pragma once

#include "combat/simulation/commands/ce_visual_command_base.h"
#include "engine/assets/asset_reference.h"

namespace Korvex::Combat {

class IEntityVisual;

/// An effect template whose root has a `PersistentVisualEffectControllerBase`.
using AssetReferencePersistenVisualEffectController = Engine::TemplateReference;

/// Acts on an effect that lingers on the executor.
class PersistentVisualEffectCommand : public CEVisualCommandBase {
public:
    static void Describe(Engine::Type<PersistentVisualEffectCommand>& type);

    AssetReferencePersistenVisualEffectController AssetReference;
};

class CESCStorePersistentVisualEffect
    : public VisualCommand<CESCStorePersistentVisualEffect, PersistentVisualEffectCommand> {};
class CESCActivatePersistentVisualEffect
    : public VisualCommand<CESCActivatePersistentVisualEffect, PersistentVisualEffectCommand> {};
class CESCExpirePersistentVisualEffect
    : public VisualCommand<CESCExpirePersistentVisualEffect, PersistentVisualEffectCommand> {};

/// Reveals a summon at its place in the presentation; until then it stays hidden.
class CESCSummonCombatantVisual : public VisualCommand<CESCSummonCombatantVisual, CEVisualCommandBase> {
public:
    CESCSummonCombatantVisual() { CommandExecutorEntityUID = SceneExecutorUID; }

    void SetModInstance(ModInstance& mod) override;

    Engine::Ref<IEntityVisual> EntityVisual;

protected:
    void SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase*, KorvexEntityBase&, KorvexEntityBase&) override {
        CommandExecutorEntityUID = SceneExecutorUID;
    }
};

}  // namespace Korvex::Combat
