// What the player sees of a simulated entity: a component on the root of the entity's visual object. It links the
// visual to its entity and holds the parts that commands and the interface act on. The combat scene owns the visual;
// the presenter loads it and the simulation drives its life through the operations below.
#pragma once

#include <optional>

#include "combat/simulation/entities/i_entity_visual.h"
#include "engine/base/geometry.h"
#include "engine/reflect/enum_table.h"
#include "engine/scene/component.h"

namespace Engine {
struct Bounds;
class Camera;
class Collider;
struct Finger;
class Renderer;
}  // namespace Engine

namespace Korvex::Combat {

class AlignmentIconController;
class AnimationAccessor;
class CanvasHealthBarController;
class CESCVMove;
class FlyingTextGroup;
class ICombatVisualiser;
class KorvexEntityBase;
class StatusIconController;

ENGINE_FLAGS(EntityVisualFlag, None = 0, OutOfCombat = 1, DeathAnimPlaying = 2);

/// The render layers between which outlining moves a visual's renderers: the plain one, the target's outline, and a
/// thin edge in the colour of a fighter's side, which keeps a hero and a foe standing one behind the other two shapes.
inline const std::string NormalLayer = "Dynamic";
inline const std::string OutlinedLayer = "Outlined";
inline const std::string HeroSideLayer = "HeroSide";
inline const std::string FoeSideLayer = "FoeSide";

class EntityVisualBase : public Engine::Component, public IEntityVisual {
public:
    static void Describe(Engine::Type<EntityVisualBase>& type);

    EntityVisualBase();
    ~EntityVisualBase() override;

    /// Right after the visual is made: the status bar stays hidden until the entity enters.
    void Initialise();

    EntityVisualBase* ParentVisual() const { return ParentVisual_.Get(); }
    void SetParentVisual(EntityVisualBase* parent);
    void AddChildVisual(EntityVisualBase& child);

    void OutlineEntityVisual(bool show);
    /// Gives the figure the edge of its side, one of the side layers above, or takes it away with the plain layer.
    void ShowSide(const std::string& layer);
    /// Moves the renderers to the layer that the outline and the side call for, as after a fade that moved them.
    void RestoreLayer();
    void RemoveFromVisualisation() override;
    bool HasFlag(EntityVisualFlag flag) const { return Engine::HasAny(EntityVisualFlags, flag); }

    virtual std::vector<Engine::Renderer*> OpaqueRenderers() const { return {}; }
    /// The box on the screen that holds what the camera shows of the figure; none when nothing of it is drawn or it
    /// stands behind the camera.
    std::optional<Engine::Rect> OnScreen(const Engine::Camera& camera) const;
    /// The same, from the feet up: the box around the figure reaches in front of its feet, and on the screen below
    /// them, so a word placed under it would stand far off.
    std::optional<Engine::Rect> StandingOnScreen(const Engine::Camera& camera) const;
    Engine::SceneObject& VisualObject() const override { return Owner(); }
    bool HasStatusBar() const override { return static_cast<bool>(StatusbarObject); }
    bool CanReset() const override { return true; }
    void ResetVisualEntity() override;
    void ClearModifierVisuals() override;
    virtual void HandleSelected(const Engine::Finger& finger);
    void OccupyGridInitial() override {}
    void EnterVisualisation() override;
    virtual void FadeIn(bool instant, float fadeTimeOverride);
    void FadeOut(bool instant, float fadeTimeOverride) override;
    virtual void HighlightAsDanger() {}
    virtual void UnhighlightAsDanger() {}

    Engine::Ref<KorvexEntityBase> SimulationEntity;
    Engine::Ref<Combat::AnimationAccessor> AnimationAccessor;
    /// The touch gesture that selects the visual.
    Engine::Ref<Engine::Component> Selectable;
    Engine::Ref<Engine::Collider> Collider;
    Engine::Ref<Engine::SceneObject> StatusbarObject;
    Engine::Ref<Engine::Component> StatusbarCanvasGroup;
    /// Where the health bar and the floating texts are anchored.
    Engine::Ref<Engine::SceneObject> HealthbarWorldTransform;
    Engine::Ref<CanvasHealthBarController> HealthbarController;
    Engine::Ref<Combat::FlyingTextGroup> FlyingTextGroup;
    Engine::Ref<Combat::StatusIconController> StatusIconController;
    Engine::Ref<Combat::AlignmentIconController> AlignmentIconController;
    /// What child visuals aim their chains at.
    Engine::Ref<Engine::SceneObject> ChildIKRoot;
    Engine::Ref<CESCVMove> MoveVisualiser;
    std::vector<Engine::Ref<EntityVisualBase>> ChildVisuals;
    Engine::Ref<ICombatVisualiser> CombatVisualiser;
    EntityVisualFlag EntityVisualFlags = EntityVisualFlag::None;
    Engine::Ref<Engine::SceneObject> ExclamationRoot;

    /// Shows or hides the status bar above the entity, and with it the health bar that was moved into the interface.
    void ShowStatusbar(bool shown);

protected:
    /// A fade's length: none when instant, else the override, else `standard`.
    static float FadeTime(bool instant, float fadeTimeOverride, float standard);

private:
    /// A hidden figure leaves no bar hanging in the interface, as a reinforcement that has yet to arrive would.
    void OnDisable() override;
    Engine::Ref<EntityVisualBase> ParentVisual_;
    std::string SideLayer_ = NormalLayer;
    bool Outlined_ = false;
};

/// The box on the screen that holds what the camera shows of `bounds`; none when they are empty or reach behind the
/// camera.
std::optional<Engine::Rect> BoxOnScreen(const Engine::Bounds& bounds, const Engine::Camera& camera);

}  // namespace Korvex::Combat
