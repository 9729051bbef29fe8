/*
 * Presents a fighter on the battlefield: its fades, its fall, its response to a long press and the
 * points where hits land on its body. Fades switch interaction first and then hand the look to
 * CharacterLocalVFX, while a reset runs the base's reset and ends in an instant fade that fixes
 * visibility. Removal makes up for a fall that has not been shown. The impact methods share
 * ImpactTransforms, and choose one side's point or blend several.
 */
#include "combat/visuals/entities/combatant_visual.h"

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/effects/character_local_vfx.h"
#include "core/input_gate.h"
#include "core/services/i_localisation_manager.h"
#include "engine/input/finger.h"
#include "engine/reflect/type.h"
#include "engine/render/collider.h"
#include "heroes/character_instance_data.h"

namespace Korvex::Combat {

using ArenaGrid::Direction;

void CombatantVisual::DirectionToImpactTransform::Describe(Engine::Type<DirectionToImpactTransform>& type) {
    type.Field("Direction", &DirectionToImpactTransform::Direction);
    type.Field("Transform", &DirectionToImpactTransform::Transform);
}

void CombatantVisual::Describe(Engine::Type<CombatantVisual>& type) {
    type.Extends<EntityVisualBase>();
    type.Field("DragMove", &CombatantVisual::DragMove);
    type.Field("Highlight", &CombatantVisual::Highlight);
    type.Field("EntityName", &CombatantVisual::EntityName);
    type.Field("EntityLevelAndClass", &CombatantVisual::EntityLevelAndClass);
    type.Field("AssinateTargetImageRoot", &CombatantVisual::AssinateTargetImageRoot);
    type.Field("CharacterLocalVFX", &CombatantVisual::CharacterLocalVFX);
    type.Field("ImpactTransforms", &CombatantVisual::ImpactTransforms);
    type.Action("ShowCombatantInspector", &CombatantVisual::ShowCombatantInspector);
}

// The four sides exist from the start with no points assigned; until they get them, the two
// lookups below return the figure's own object.
CombatantVisual::CombatantVisual()
    : ImpactTransforms{{Direction::Left, {}}, {Direction::Right, {}}, {Direction::Up, {}}, {Direction::Down, {}}} {}

std::vector<Engine::Renderer*> CombatantVisual::OpaqueRenderers() const {
    return CharacterLocalVFX ? CharacterLocalVFX->OpaqueRenderers() : std::vector<Engine::Renderer*>{};
}

// The eroding flag is also set during whole-body fades, so a figure in the middle of one is not
// ready for reset.
bool CombatantVisual::CanReset() const {
    return !CharacterLocalVFX || !CharacterLocalVFX->IsAlphaEroding();
}

void CombatantVisual::ResetVisualEntity() {
    EntityVisualBase::ResetVisualEntity();
    if (CharacterLocalVFX) CharacterLocalVFX->ResetLocalVFX();
    // An instant fade follows the effects' reset in both branches, so the figure's interaction and
    // fade match whether it begins in the battle. A figure that starts outside it is deactivated
    // as well.
    if (SimulationEntity && SimulationEntity->StartOutOfCombat) {
        Owner().SetActive(false);
        FadeOut(true, 0.0f);
    } else {
        FadeIn(true, 0.0f);
    }
}

// Shows the fall note if the fallen entity is a combatant listed among the battle's players; other
// combatants fall without one. The instance data is needed because the note carries the name.
void SayIfAHeroFell(const KorvexEntityBase& fallen, const CombatSimulator& battle, ICombatVisualiser& visualiser) {
    const auto* combatant = dynamic_cast<const Combatant*>(&fallen);
    if (!combatant || !combatant->CharacterInstanceData) return;
    const bool hero =
        std::ranges::any_of(battle.Players, [&](const auto& player) { return player.Get() == combatant; });
    if (hero)
        visualiser.ShowFallNote(
            Studio::Presentation::Localised("INFO_HERO_FALLEN", combatant->CharacterInstanceData->Name));
}

void CombatantVisual::RemoveFromVisualisation() {
    EntityVisualBase::RemoveFromVisualisation();
    // A death that no shown change played (an effect authored without visuals of its own) still ends in a fall, so
    // that no body is left standing on a cell that is already free. Her place in the turn strip goes with the fall, and
    // a hero's fall is said, as any other fall of hers is, or she would only be missed from the field and the strip:
    // said even of a figure that is out of sight, which has no fall to show.
    if (HasFlag(EntityVisualFlag::DeathAnimPlaying)) return;
    // Set before anything is played or announced, so a second removal returns at the check above
    // and the fall is neither replayed nor said twice.
    EntityVisualFlags |= EntityVisualFlag::DeathAnimPlaying;
    if (AnimationAccessor && Owner().ActiveInHierarchy())
        AnimationAccessor->PlayAnimation(AnimationStates::death, 0.0f);
    if (!CombatVisualiser) return;
    CombatVisualiser->TurnIndicatorRemove();
    if (SimulationEntity && SimulationEntity->CombatSimulator)
        SayIfAHeroFell(*SimulationEntity, *SimulationEntity->CombatSimulator, *CombatVisualiser);
}

void CombatantVisual::HandleSelected(const Engine::Finger& finger) {
    // A tap selects; only a long press inspects.
    if (!finger.IsOld() || !dynamic_cast<Combatant*>(SimulationEntity.Get())) return;
    if (Studio::Core::EventSystemSingleton::PermitCustom("CombatatantVisual")) ShowCombatantInspector();
}

void CombatantVisual::ShowCombatantInspector() {
    auto* combatant = dynamic_cast<Combatant*>(SimulationEntity.Get());
    if (combatant && CombatVisualiser) CombatVisualiser->ShowCombatantInspector(*combatant);
}

// Status bar, selection and collider change together and at once. A figure that is fading out
// therefore stops taking input while it is still partly visible, and one fading in takes it from
// the first frame.
void CombatantVisual::SetInteractive(bool interactive) {
    ShowStatusbar(interactive);
    if (Selectable) Selectable->SetEnabled(interactive);
    if (Collider) Collider->SetEnabled(interactive);
}

void CombatantVisual::FadeIn(bool instant, float fadeTimeOverride) {
    SetInteractive(true);
    if (CharacterLocalVFX) CharacterLocalVFX->AlphaClipFadeIn(FadeTime(instant, fadeTimeOverride, StandardFadeTime));
}

void CombatantVisual::FadeOut(bool instant, float fadeTimeOverride) {
    SetInteractive(false);
    if (CharacterLocalVFX) CharacterLocalVFX->AlphaClipFadeOut(FadeTime(instant, fadeTimeOverride, StandardFadeTime));
}

// Danger borrows the animator's overwatch state. It is a bool and not a trigger, so the pose holds
// until UnhighlightAsDanger clears it.
void CombatantVisual::HighlightAsDanger() {
    if (AnimationAccessor && AnimationAccessor->Animator) {
        AnimationAccessor->Animator->SetBool(StateName(AnimationStates::overwatch), true);
    }
}

void CombatantVisual::UnhighlightAsDanger() {
    if (AnimationAccessor && AnimationAccessor->Animator) {
        AnimationAccessor->Animator->SetBool(StateName(AnimationStates::overwatch), false);
    }
}

Engine::SceneObject& CombatantVisual::GetImpactTransformFromDirection(Direction direction) {
    for (const DirectionToImpactTransform& entry : ImpactTransforms) {
        // An entry without a point is passed over, so a direction with nothing assigned falls
        // through to the figure's own object and the caller still gets a valid reference.
        if (entry.Direction == direction && entry.Transform) return *entry.Transform;
    }
    return Owner();
}

// Picks the single point whose forward agrees best with the direction to the source. The vector's
// second component stands for world z, as in the flattened forward below.
Engine::SceneObject& CombatantVisual::GetImpactTransformFacing(Engine::Vec2 vectorToSource) {
    Engine::SceneObject* best = &Owner();
    float bestWeight = 0.0f;
    for (const DirectionToImpactTransform& entry : ImpactTransforms) {
        if (!entry.Transform) continue;
        const Engine::Vec3 forward = entry.Transform->Forward();
        const float weight = glm::dot(vectorToSource, Engine::Normalized(Engine::Vec2(forward.x, forward.z)));
        // The weight to beat starts at 0, so points at right angles to the source or facing away
        // cannot win. A zero vector therefore yields the figure itself, and on a tie the earlier
        // entry stays.
        if (weight > bestWeight) {
            bestWeight = weight;
            best = entry.Transform.Get();
        }
    }
    return *best;
}

// Blends the points of the sides that face the source and writes the result into
// resultantTransform, which the caller supplies and gets back. vectorToSource should have unit
// length: (0.6, 0.8) weighs sides facing +x and +z by 0.6 and 0.8, but (3, 4) would clamp both to
// 1 and turn the result to the diagonal.
Engine::SceneObject& CombatantVisual::SetImpactTransformFromVector(Engine::Vec2 vectorToSource,
                                                                   Engine::SceneObject& resultantTransform) {
    Engine::Vec3 positionSum{0.0f};
    Engine::Vec3 directionSum{0.0f};
    float heightSum = 0.0f;
    for (const DirectionToImpactTransform& entry : ImpactTransforms) {
        // Every side should have its point; one that lacks it only counts towards nothing.
        if (!entry.Transform) continue;
        const Engine::SceneObject& point = *entry.Transform;
        const Engine::Vec3 forward = point.Forward();
        const Engine::Vec2 flat = Engine::Normalized(Engine::Vec2(forward.x, forward.z));
        const float weight = std::clamp(glm::dot(vectorToSource, flat), 0.0f, 1.0f);
        // Sides facing away have weight 0 and add nothing. With points 0.5 out along +x and +z,
        // the vector (0.6, 0.8) gives x 0.3 and z 0.4, which is again 0.5 from the centre.
        positionSum += point.LocalPosition() * weight;
        directionSum += forward * weight;
        // Height is summed without the weight, so it does not change with the direction: four
        // points at 1.2 give 1.2 from every side.
        heightSum += point.LocalPosition().y;
    }
    const float height = ImpactTransforms.empty() ? 0.0f : heightSum / static_cast<float>(ImpactTransforms.size());
    // These are local coordinates taken from the points, so resultantTransform needs a parent with
    // the same frame as theirs for the result to lie among them.
    resultantTransform.SetLocalPosition({positionSum.x, height, positionSum.z});
    // Comes after the move because LookAt aims from the new world position. If no side faces the
    // source the sum is zero and gives no direction, so the old rotation is kept.
    if (directionSum != Engine::Vec3(0.0f)) resultantTransform.LookAt(resultantTransform.Position() + directionSum);
    return resultantTransform;
}

}  // namespace Korvex::Combat
