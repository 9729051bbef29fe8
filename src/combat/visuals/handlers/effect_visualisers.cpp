/*
 * Plays visual effects for simulation commands, using instances borrowed from the command
 * visualiser's pool. Passing effects go through PlayPooledAsync, which loads, starts, waits for
 * arrival and gives back. Persistent effects are held in StoredPersistentEffects between their
 * store, activate and expire commands, and go back to the pool on expiry or reset. Impacts, fades
 * and static tile effects use components already on the visual and need no pool. An instance has
 * to be returned under the key and uids it was taken with, so these travel with it through every
 * wait.
 */
#include "combat/visuals/handlers/effect_visualisers.h"

#include "combat/visuals/effects/character_local_vfx.h"
#include "combat/visuals/effects/line_vfx.h"
#include "combat/visuals/effects/local_vfx.h"
#include "combat/visuals/effects/vfx_controllers.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

using Engine::CancellationToken;
using Engine::Ref;
using Engine::Task;

void CESCVVFX::Describe(Engine::Type<CESCVVFX>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
    type.Field("CharacterLocalVFX", &CESCVVFX::CharacterLocalVFX);
}

// The command is done when the effect arrives, not when it has faded. The key is taken by value
// because the coroutine still needs it after its caller's string is gone.
Task<> CESCVVFX::PlayPooledAsync(std::string key, int sourceUID, int targetUID, Ref<Engine::SceneObject> source,
                                 Ref<Engine::SceneObject> target, bool returnAtCompletion, CancellationToken token) {
    // Holds its own share of the visualiser, so the pool is still there when the instance is
    // returned after the waits.
    const std::shared_ptr<SimulationCommandVisualiser> pool = CommandVisualisation;
    const Ref<VFXControllerBase> effect =
        co_await CommandVisualisation->GetLoadedComponentAssetInstance<VFXControllerBase>(key, sourceUID, targetUID);
    // If no instance could be had, the command ends without an effect and without holding up the
    // sequence.
    if (!effect) co_return;
    effect->Owner().SetActive(true);
    // Started first, and the arrival wait registered at once: a raise that nobody waits for is lost.
    const Task<> playing = effect->PlayVFXAsync(source, target, token);
    // Waits without the token, so cancelling the command does not cancel the wait that brings the
    // instance back.
    const Task<> completion = returnAtCompletion ? effect->CompleteHandle.WaitAsync() : Task<>();
    static_cast<void>(playing);
    co_await effect->WaitHandle.WaitAsync(token);
    // Simple effects go back to the pool as soon as they arrive; the others stay out until they
    // report completion.
    if (!returnAtCompletion) {
        if (pool) pool->ReturnAssetInstance(key, effect->Owner(), sourceUID, targetUID);
        co_return;
    }
    // Everything is passed as a parameter and nothing captured: the lambda object dies at the end
    // of this statement, while parameters live in the coroutine's frame until it finishes.
    [](Task<> completion, std::shared_ptr<SimulationCommandVisualiser> pool, Ref<VFXControllerBase> effect,
       std::string key, int sourceUID, int targetUID) -> Task<> {
        co_await completion;
        // The effect is tested again because it may have been destroyed during the wait.
        if (pool && effect) pool->ReturnAssetInstance(key, effect->Owner(), sourceUID, targetUID);
    }(completion, pool, effect, key, sourceUID, targetUID)
                                                             .Forget();
}

Task<> CESCVVFX::RunVisualisation(std::shared_ptr<CESCWaitForVFX> command, CancellationToken token) {
    // The origin and target uids mark the instance while it is in use, which lets a later return
    // command find the same one.
    return PlayPooledAsync(command->VFXAssetReference.Address(), command->CommandOriginUID, command->VFXTargetUID,
                           command->SourceTransform, command->TargetTransform, true, std::move(token));
}

Task<> CESCVVFX::RunVisualisation(std::shared_ptr<CESCPlayReturnVFX> command, CancellationToken token) {
    if (!CommandVisualisation) return {};
    // The line that the delivery of the same origin and executor still holds.
    auto* line = CommandVisualisation->GetInUseAssetInstance<TwoWayLineVFXController>(
        command->VFXAssetReference.Address(), command->CommandOriginUID, command->ExecutorID);
    // The line was borrowed under origin and target uid, so it is found when that target was this
    // executor. Without such a line there is nothing to play back. The return trip is not waited
    // for.
    if (line) line->PlayReturnVFXAsync(std::move(token)).Forget();
    return {};
}

Task<> CESCVVFX::RunVisualisation(std::shared_ptr<CESCWaitForSimpleVFX> command, CancellationToken token) {
    // A simple effect belongs to no pair of entities, so -1 stands in for both uids when taking
    // and returning it.
    return PlayPooledAsync(command->VFXAssetReference.Address(), -1, -1, command->SourceTransform,
                           command->TargetTransform, false, std::move(token));
}

Task<> CESCVVFX::RunVisualisation(std::shared_ptr<CESCPlaySimpleVFX> command, CancellationToken token) {
    // The same path as the waiting command, but detached: the sequence moves on at once, while the
    // token still reaches the effect.
    PlayPooledAsync(command->VFXAssetReference.Address(), -1, -1, command->SourceTransform, command->TargetTransform,
                    false, std::move(token))
        .Forget();
    return {};
}

Task<> CESCVVFX::RunVisualisation(std::shared_ptr<CESCPlayAttackImpactVFX> command, CancellationToken) {
    if (CharacterLocalVFX) {
        CharacterLocalVFX
            ->PlayImpactVFX(false, command->Source, command->Target, command->DestinationLocalVFXComponent,
                            command->HideBloodEffects)
            .Forget();
    }
    return {};
}

Task<> CESCVVFX::RunVisualisation(std::shared_ptr<CESCPlayCriticalAttackImpactVFX> command, CancellationToken) {
    if (CharacterLocalVFX) {
        CharacterLocalVFX
            ->PlayImpactVFX(true, command->Source, command->Target, command->DestinationLocalVFXComponent,
                            command->HideBloodEffects)
            .Forget();
    }
    return {};
}

Task<> CESCVVFX::RunVisualisation(std::shared_ptr<CESCEntityFadeIn> command, CancellationToken) {
    // The fade is done by the owning visual, yet it is skipped for visuals without a
    // CharacterLocalVFX. The command's time is passed on as the override.
    if (CharacterLocalVFX && OwningVisualEntity) OwningVisualEntity->FadeIn(false, command->FadeTime);
    return {};
}

void CESCVStaticVisualEffect::Describe(Engine::Type<CESCVStaticVisualEffect>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
}

Task<> CESCVStaticVisualEffect::Initialise(int uid, Ref<CombatSimulator> simulator, Ref<ICombatVisualiser> visualiser,
                                           Ref<EntityVisualBase> visualEntity, bool allowMultipleVisualisers) {
    co_await SimulationCommandVisualiserGeneric::Initialise(uid, simulator, visualiser, visualEntity,
                                                            allowMultipleVisualisers);
    // A component on this object wins over one on a child. Inactive children are searched too,
    // because an effect may be switched off when the handler is set up.
    if (auto* own = Owner().GetComponent<Combat::StaticTileLocalVFX>()) {
        StaticTileLocalVFX = own;
    } else {
        StaticTileLocalVFX = Owner().GetComponentInChildren<Combat::StaticTileLocalVFX>(Engine::Inactive::Include);
    }
}

// A reset leaves the effect off until the next show command.
void CESCVStaticVisualEffect::ResetVisualiser() {
    if (StaticTileLocalVFX) StaticTileLocalVFX->ToggleVFX(false);
}

Task<> CESCVStaticVisualEffect::RunVisualisation(std::shared_ptr<CESCShowStaticVisualEffect>, CancellationToken) {
    if (StaticTileLocalVFX) StaticTileLocalVFX->ToggleVFX(true);
    return {};
}

Task<> CESCVStaticVisualEffect::RunVisualisation(std::shared_ptr<CESCHideStaticVisualEffect>, CancellationToken) {
    if (StaticTileLocalVFX) StaticTileLocalVFX->ToggleVFX(false);
    return {};
}

void CESCVPersistentVisualEffect::Describe(Engine::Type<CESCVPersistentVisualEffect>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
}

Task<> CESCVPersistentVisualEffect::RunVisualisation(std::shared_ptr<CESCStorePersistentVisualEffect> command,
                                                     CancellationToken token) {
    const std::string key = command->AssetReference.Address();
    // Storing a key that is already held does nothing, so one handler keeps at most one entry per
    // asset.
    if (StoredPersistentEffects.Contains(key)) co_return;
    const Ref<PersistentVisualEffectControllerBase> effect =
        co_await CommandVisualisation->GetLoadedComponentAssetInstance<PersistentVisualEffectControllerBase>(key, -1,
                                                                                                             -1);
    if (!effect) co_return;
    // Positioned before it is activated, so it does not appear for a moment where it was last
    // used.
    effect->Owner().SetPosition(Owner().Position());
    effect->Owner().SetActive(true);
    // Recorded before the store animation is awaited, so an activate, expire or reset that comes
    // during it can already find the effect.
    StoredPersistentEffects[key] = effect;
    co_await effect->StoreAsync(token);
}

Task<> CESCVPersistentVisualEffect::RunVisualisation(std::shared_ptr<CESCActivatePersistentVisualEffect> command,
                                                     CancellationToken token) {
    const Ref<PersistentVisualEffectControllerBase> effect =
        StoredPersistentEffects.ValueOr(command->AssetReference.Address());
    // An asset that was not stored gives an empty reference, and the command completes without
    // doing anything.
    if (effect) co_await effect->ActivateAsync(token);
}

Task<> CESCVPersistentVisualEffect::RunVisualisation(std::shared_ptr<CESCExpirePersistentVisualEffect> command,
                                                     CancellationToken token) {
    const std::string key = command->AssetReference.Address();
    const Ref<PersistentVisualEffectControllerBase> effect = StoredPersistentEffects.ValueOr(key);
    if (!effect) co_return;
    // The expiry plays to its end before the instance goes back, otherwise the pool could hand it
    // out in the middle of the animation.
    co_await effect->ExpireAsync(token);
    // Returned with the same -1 uids it was taken with in the store command.
    if (CommandVisualisation && effect) CommandVisualisation->ReturnAssetInstance(key, effect->Owner(), -1, -1);
    StoredPersistentEffects.Remove(key);
}

void CESCVPersistentVisualEffect::ResetVisualiser() {
    for (const auto& [key, effect] : StoredPersistentEffects) {
        // Effects that have been destroyed are not returned; their entries go with the clear
        // below.
        if (!effect) continue;
        // Reset while still held, so the next borrower does not get an instance in the middle of
        // its old state. Unlike expiry, no animation is played.
        effect->ResetController();
        if (CommandVisualisation) CommandVisualisation->ReturnAssetInstance(key, effect->Owner(), -1, -1);
    }
    StoredPersistentEffects.clear();
}

}  // namespace Korvex::Combat
