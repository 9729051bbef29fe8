/*
 * Turns each bone above the tip, from the nearest up to the owner, so that the tip swings towards
 * the goal, and repeats this until it is close or the passes run out.
 */
#include "engine/animation/ik_chain.h"

#include "engine/reflect/type.h"

namespace Engine {
namespace {

constexpr float CloseEnough = 0.005f;

void TurnTowards(SceneObject& bone, Vec3 tip, Vec3 goal) {
    const Vec3 from = Normalized(tip - bone.Position()), to = Normalized(goal - bone.Position());
    if (from != Vec3() && to != Vec3()) bone.SetRotation(glm::normalize(Quat(from, to) * bone.Rotation()));
}

}  // namespace

void IKChain::Describe(Type<IKChain>& type) {
    type.Field("Tip", &IKChain::Tip, Required);
    type.Field("Target", &IKChain::Target);
    type.Field("Iterations", &IKChain::Iterations);
}

void IKChain::OnLateUpdate() {
    // The walk below stops only at the owner, so the tip must lie beneath it.
    if (!Tip || !Target || !Tip->IsChildOf(Owner())) return;
    const Vec3 goal = Target->Position();
    for (int pass = 0; pass < Iterations && glm::distance(Tip->Position(), goal) > CloseEnough; ++pass) {
        for (SceneObject* bone = Tip.Get(); bone != &Owner();) {
            bone = bone->Parent();
            // The tip's position is read afresh, since every turn moves it.
            TurnTowards(*bone, Tip->Position(), goal);
        }
    }
}

}  // namespace Engine
