// The commands of effects that stay on an entity, and the one that shows a reinforcement arriving.
#pragma once

#include "combat/simulation/commands/ce_visual_command_base.h"
#include "engine/assets/asset_reference.h"

namespace Korvex::Combat {

class EntityVisualBase;

/// An effect template whose root has a `PersistentVisualEffectControllerBase`.
using AssetReferencePersistenVisualEffectController = Engine::TemplateReference;
/// A template of the visual of a body.
using AssetReferenceEntityVisual = Engine::ComponentReference<EntityVisualBase>;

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

    Engine::Ref<EntityVisualBase> EntityVisual;

protected:
    void SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase*, KorvexEntityBase&, KorvexEntityBase&) override {
        CommandExecutorEntityUID = SceneExecutorUID;
    }
};

/// Names the visual of a summoned part of the aiming body, and which of its children that part is. Nothing plays it.
class CESCSummonChildVisual : public VisualCommand<CESCSummonChildVisual, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCSummonChildVisual>& type);

    CESCSummonChildVisual() { CommandExecutorEntityUID = SceneExecutorUID; }

    AssetReferenceEntityVisual VisualAssetRef;
    bool IsEnemySummon = false;
    int ChildIndex = 0;
    /// The child's UID; a child index outside the children keeps the one of the previous binding.
    int SimulationEntityUID = 0;

protected:
    void SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase*, KorvexEntityBase&,
                              KorvexEntityBase&) override;
};

}  // namespace Korvex::Combat
