// The commands that play effects: a delivery from source to target that the sequence waits on, simple effects, the
// impact of a hit on the struck body, and a body's fade-in.
#pragma once

#include "combat/simulation/commands/ce_visual_command_base.h"
#include "engine/assets/asset_reference.h"

namespace Korvex::Combat {

class CharacterLocalVFX;
class EntityVisualBase;
class VFXControllerBase;

/// An effect template whose root has a `VFXControllerBase`.
using AssetReferenceVFXController = Engine::TemplateReference;

class EffectCommand : public CEVisualCommandBase {
public:
    static void Describe(Engine::Type<EffectCommand>& type);

    bool UseImpactPoint = false;
    AssetReferenceVFXController VFXAssetReference;
    Engine::Ref<Engine::SceneObject> SourceTransform;
    Engine::Ref<Engine::SceneObject> TargetTransform;

protected:
    /// From the aiming source to the executor, or to the impact point facing the source.
    void SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                              KorvexEntityBase&) override;
};

class CESCPlaySimpleVFX : public VisualCommand<CESCPlaySimpleVFX, EffectCommand> {};
class CESCWaitForSimpleVFX : public VisualCommand<CESCWaitForSimpleVFX, EffectCommand> {};

/// Plays on the source and flies to the target; the sequence goes on at the impact.
class CESCWaitForVFX : public VisualCommand<CESCWaitForVFX, EffectCommand> {
public:
    int VFXTargetUID = -1;

protected:
    void SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase& originalSource,
                              KorvexEntityBase& orignalExecutor) override;
};

class CESCPlayReturnVFX : public VisualCommand<CESCPlayReturnVFX, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCPlayReturnVFX>& type);

    AssetReferenceVFXController VFXAssetReference;
    int ExecutorID = -1;

protected:
    void SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase*, KorvexEntityBase&,
                              KorvexEntityBase& orignalExecutor) override;
};

/// The impact of a hit, on the struck body's side that faces the blow.
class ImpactCommand : public CEVisualCommandBase {
public:
    static void Describe(Engine::Type<ImpactCommand>& type);

    bool UseImpactPoint = true;
    bool HideBloodEffects = false;
    Engine::Ref<Engine::SceneObject> Source;
    Engine::Ref<Engine::SceneObject> Target;
    Engine::Ref<CharacterLocalVFX> DestinationLocalVFXComponent;

protected:
    void SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                              KorvexEntityBase& orignalExecutor) override;
};

class CESCPlayAttackImpactVFX : public VisualCommand<CESCPlayAttackImpactVFX, ImpactCommand> {};
class CESCPlayCriticalAttackImpactVFX : public VisualCommand<CESCPlayCriticalAttackImpactVFX, ImpactCommand> {};

/// Switch the looping effects of a tile's visual on and off.
class CESCShowStaticVisualEffect : public VisualCommand<CESCShowStaticVisualEffect, CEVisualCommandBase> {};
class CESCHideStaticVisualEffect : public VisualCommand<CESCHideStaticVisualEffect, CEVisualCommandBase> {};

class CESCEntityFadeIn : public VisualCommand<CESCEntityFadeIn, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCEntityFadeIn>& type);

    float FadeTime = 0.0f;
};

/// A template of the visual of a body.
using AssetReferenceEntityVisual = Engine::ComponentReference<EntityVisualBase>;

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
