/*
 * Turns hit events on an entity's animations into a number of extra repeats: one hit needs none,
 * so both criteria subtract one. The first counts events in the animator's clips, the second reads
 * a count already kept on the accessor.
 */
#include "combat/visuals/animation/attack_event_counts.h"

#include <algorithm>

#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/animation/animation_clip.h"

namespace Korvex::Combat {

namespace {

const AnimationAccessor* AccessorOf(const KorvexEntityBase* entity) {
    // Both criteria read a null accessor as no repeats, so an entity without a visual yields 0.
    if (!entity || !entity->VisualEntity) return nullptr;
    return entity->VisualEntity.As<EntityVisualBase>()->AnimationAccessor.Get();
}

}  // namespace

int CEVCDuplicateAttackAnimationEventCount::GetDuplicationCount(const KorvexEntityBase* entity) const {
    const AnimationAccessor* accessor = AccessorOf(entity);
    if (!accessor || !accessor->Animator) return 0;
    for (const Engine::AnimationClip* clip : accessor->Animator->AnimationClips()) {
        if (!clip->Name().ends_with("_attack")) continue;
        // Only the first matching clip is counted, and other receivers are ignored: three
        // "HandleEvent" events give 2.
        return static_cast<int>(std::ranges::count_if(
                   clip->Events(),
                   [](const Engine::AnimationEvent& event) { return event.Receiver == "HandleEvent"; })) -
               1;
    }
    return 0;
}

int CEVCDuplicateCriticalAnimationEventCount::GetDuplicationCount(const KorvexEntityBase* entity) const {
    const AnimationAccessor* accessor = AccessorOf(entity);
    return accessor ? accessor->CriticalAttackEventCount - 1 : 0;
}

}  // namespace Korvex::Combat
