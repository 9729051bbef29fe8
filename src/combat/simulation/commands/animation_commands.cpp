/*
 * Works out, when a command is bound to its entities, the values that depend on them: how far to
 * turn the aim, which way to face and which animation event to wait for. Where modifiers are at
 * hand, SetModInstance runs first; then SetExecutorAndSource gets the entity to aim from and the
 * one that plays, either of which may be null. The results stay in the command's own fields until
 * another binding replaces them. AimDirectionOf does the angle work for the three commands that
 * aim.
 */
#include "combat/simulation/commands/animation_commands.h"

#include "combat/grid/grid_utilities.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/generators/korvex_ce_effect_instance.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

void CESCPlayAnimation::Describe(Engine::Type<CESCPlayAnimation>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("AnimTrigger", &CESCPlayAnimation::AnimTrigger);
    type.Field("SetAimDirection", &CESCPlayAnimation::SetAimDirection);
    // The authored value stands unless SetAimDirection is on and both entities are known; then the
    // binding replaces it.
    type.Field("AimDirection", &CESCPlayAnimation::AimDirection);
    type.Field("PlayAnimationOnChildren", &CESCPlayAnimation::PlayAnimationOnChildren);
}

void CESCWaitForAnimation::Describe(Engine::Type<CESCWaitForAnimation>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("AnimTrigger", &CESCWaitForAnimation::AnimTrigger);
    type.Field("SetAimDirection", &CESCWaitForAnimation::SetAimDirection);
    type.Field("DoNotQueueWait", &CESCWaitForAnimation::DoNotQueueWait);
    type.Field("PlayAnimationOnChildren", &CESCWaitForAnimation::PlayAnimationOnChildren);
    type.Field("SkipIfOutOfSimulation", &CESCWaitForAnimation::SkipIfOutOfSimulation);
}

void CESCWaitForAnimEvent::Describe(Engine::Type<CESCWaitForAnimEvent>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("AnimTrigger", &CESCWaitForAnimEvent::AnimTrigger);
    type.Field("PlayAssociatedAnim", &CESCWaitForAnimEvent::PlayAssociatedAnim);
    type.Field("AnimationEventIndex", &CESCWaitForAnimEvent::AnimationEventIndex);
    type.Field("SetAimDirection", &CESCWaitForAnimEvent::SetAimDirection);
    type.Field("DoNotQueueWait", &CESCWaitForAnimEvent::DoNotQueueWait);
    type.Field("PlayAnimationOnChildren", &CESCWaitForAnimEvent::PlayAnimationOnChildren);
}

void CESCWaitForAttackAnimEvent::Describe(Engine::Type<CESCWaitForAttackAnimEvent>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("DoNotQueueWait", &CESCWaitForAttackAnimEvent::DoNotQueueWait);
}

void CESCSetAnimationBool::Describe(Engine::Type<CESCSetAnimationBool>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("ParamName", &CESCSetAnimationBool::ParamName);
    type.Field("Value", &CESCSetAnimationBool::Value);
}

void CESCSetAnimationRootMotion::Describe(Engine::Type<CESCSetAnimationRootMotion>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("Value", &CESCSetAnimationRootMotion::Value);
}

void CESCPlaySoundOneShot::Describe(Engine::Type<CESCPlaySoundOneShot>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("SoundEvent", &CESCPlaySoundOneShot::SoundEvent);
}

float AimDirectionOf(const KorvexEntityBase& from, Engine::Vec3 towards) {
    const Engine::Vec2 direction(towards.x, towards.z);
    const Engine::Vec2 forward(from.ForwardVector());
    // A point straight above or below gives no way to turn and counts as straight ahead.
    if (direction == Engine::Vec2(0.0f)) return 0.0f;
    // The vectors need no unit length, as atan2 goes by the ratio and the signs of cross and dot.
    // With forward (0, 1), `towards` with x 1 and z 1 gives cross 1 and dot 1, so 45 degrees and a
    // result of 1; x -1 gives -1.
    const float cross = direction.x * forward.y - direction.y * forward.x;
    const float degrees = glm::degrees(std::atan2(cross, glm::dot(direction, forward)));
    // Anything further round, even straight behind, stays at the limit: 90 degrees gives 1, while
    // 22.5 gives 0.5.
    return std::clamp(degrees, -45.0f, 45.0f) / 45.0f;
}

void CESCPlayAnimation::SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                                             KorvexEntityBase&) {
    if (SetAimDirection && source && executor) {
        AimDirection = AimDirectionOf(*executor, source->Owner().Position() - executor->Owner().Position());
    }
}

void CESCWaitForAnimation::SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                                                KorvexEntityBase&) {
    if (SetAimDirection && source && executor) {
        AimDirection = AimDirectionOf(*executor, source->Owner().Position() - executor->Owner().Position());
    }
}

void CESCWaitForAnimEvent::SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                                                KorvexEntityBase&) {
    if (SetAimDirection && source && executor) {
        // Points from the source to the executor, the reverse of the other two commands, so a
        // source straight behind the executor gives 0.
        const Engine::Vec3 away = executor->Owner().Position() - source->Owner().Position();
        // A zero vector has no length to divide by, so it goes past Normalized to the zero check
        // in AimDirectionOf.
        AimDirection = AimDirectionOf(*executor, away == Engine::Vec3(0.0f) ? away : Engine::Normalized(away));
    }
}

void CESCWaitForAnimEvent::SetModInstance(ModInstance& mod) {
    // A modifier of another class leaves the index alone. When several are offered, the last
    // KorvexCEModInstance decides.
    if (auto* hit = dynamic_cast<KorvexCEModInstance*>(&mod)) AnimationEventIndex = hit->AnimationHandleIndex;
}

void CESCFace::SetExecutorAndSource(KorvexEntityBase* source, KorvexEntityBase* executor, KorvexEntityBase&,
                                    KorvexEntityBase&) {
    if (!source || !executor) {
        TargetDirection = {0, 0};
    } else if (source == executor) {
        // The difference of the centres would be zero here and give no direction, so the entity
        // keeps its own forward.
        TargetDirection = executor->ForwardVector();
    } else {
        // GridCenterOffset moves the point from the entity's cell to its centre. An entity without
        // a cell counts as being at (0, 0).
        const auto centre = [](const KorvexEntityBase& entity) {
            const Engine::Vec2i cell = entity.CurrentCell ? entity.CurrentCell->GridCoordinates() : Engine::Vec2i(0);
            return Engine::Vec2(cell) + entity.GridCenterOffset;
        };
        TargetDirection = ArenaGrid::GridUtilities::Normalise(centre(*source) - centre(*executor));
    }
}

}  // namespace Korvex::Combat
