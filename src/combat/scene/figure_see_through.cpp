#include "combat/scene/figure_see_through.h"

#include <algorithm>
#include <optional>

#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "engine/base/numbers.h"
#include "engine/base/rectangles.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/world.h"

namespace Korvex::Combat {

namespace {

/// How much nearer the camera a figure must stand to count as standing before another, in world units: less than a
/// cell, more than two figures of one row differ.
constexpr float BeforeBy = 0.5f;
/// How much of the acting one's box a figure must cover to be seen through; a neighbour's elbow is not enough.
constexpr float HidesShare = 0.12f;
/// How near a figure's feet stand to the ring to be the one it marks, in world units, across the ground.
constexpr float OnRing = 0.75f;

float Area(const Engine::Rect& rect) {
    return std::max(rect.Size.x, 0.0f) * std::max(rect.Size.y, 0.0f);
}

/// The box on the screen of what the renderers under `object` draw; none when nothing is drawn or it is behind the eye.
std::optional<Engine::Rect> DrawnOnScreen(const Engine::SceneObject& object, const Engine::Camera& camera) {
    Engine::Bounds bounds;
    for (const Engine::Renderer* renderer : object.GetComponentsInChildren<Engine::Renderer>())
        if (renderer->IsActiveAndEnabled()) bounds.Include(renderer->WorldBounds());
    return BoxOnScreen(bounds, camera);
}

}  // namespace

std::vector<bool> FiguresHidingFocus(const FigureInView& focus, std::span<const FigureInView> others) {
    std::vector<bool> hiding;
    hiding.reserve(others.size());
    const float least = Area(focus.OnScreen) * HidesShare;
    for (const FigureInView& other : others)
        hiding.push_back(other.Depth + BeforeBy < focus.Depth && least > 0.0f &&
                         Engine::SharedArea(other.OnScreen, focus.OnScreen) >= least);
    return hiding;
}

void FigureSeeThrough::Update(const Engine::Camera& camera, const Engine::SceneObject* ring, float deltaTime) {
    const Engine::SceneObject& eye = camera.Owner();
    const auto depthOf = [&](const Engine::SceneObject& object) {
        return glm::dot(object.Position() - eye.Position(), eye.Forward());
    };

    // The figures that stand in the battle now, and among them the one on the ring.
    std::vector<CombatantVisual*> figures;
    std::vector<FigureInView> seen;
    std::optional<size_t> acting;
    float nearest = OnRing * OnRing;
    const bool marked = ring && ring->ActiveInHierarchy();
    for (CombatantVisual* figure : Engine::Scenes().FindComponents<CombatantVisual>()) {
        const KorvexEntityBase* entity = figure->SimulationEntity.Get();
        if (!entity || !entity->InSimulation()) continue;
        const std::optional<Engine::Rect> box = figure->OnScreen(camera);
        if (!box) continue;
        if (marked) {
            const Engine::Vec3 apart = figure->Owner().Position() - ring->Position();
            if (const float distance = apart.x * apart.x + apart.z * apart.z; distance < nearest) {
                nearest = distance;
                acting = figures.size();
            }
        }
        figures.push_back(figure);
        seen.push_back({*box, depthOf(figure->Owner())});
    }

    std::vector<bool> hiding(figures.size(), false);
    if (acting) {
        FigureInView focus = seen[*acting];
        if (const std::optional<Engine::Rect> mark = DrawnOnScreen(*ring, camera))
            focus.OnScreen = Engine::Union(focus.OnScreen, *mark);
        hiding = FiguresHidingFocus(focus, seen);
    }

    // Each eases towards whole or see-through; one whole again is forgotten.
    const float step = Engine::Clamp01(deltaTime * Speed);
    const auto sideOf = [&](size_t index) {
        const KorvexEntityBase* entity = figures[index]->SimulationEntity.Get();
        return entity && entity->HasCategory(GridEntityCategory::Player);
    };
    for (size_t i = 0; i < figures.size(); ++i) {
        if (!hiding[i]) continue;
        const bool foe = acting && sideOf(i) != sideOf(*acting);
        const auto known = std::ranges::find_if(Faded_, [&](const Faded& faded) { return faded.Figure == figures[i]; });
        if (known == Faded_.end())
            Faded_.push_back({Engine::Ref<EntityVisualBase>(figures[i]), 0.0f, foe});
        else
            known->Foe = foe;
    }
    std::erase_if(Faded_, [&](Faded& faded) {
        if (!faded.Figure) return true;
        const auto index = std::ranges::find(figures, faded.Figure.Get()) - figures.begin();
        const bool before = index < std::ssize(figures) && hiding[static_cast<size_t>(index)];
        faded.Amount += ((before ? 1.0f : 0.0f) - faded.Amount) * step;
        if (!before && faded.Amount < 0.02f) faded.Amount = 0.0f;
        Apply(*faded.Figure, faded.Amount * (faded.Foe ? FoeSieve : Sieve));
        return faded.Amount == 0.0f;
    });
}

void FigureSeeThrough::Reset() {
    for (Faded& faded : Faded_)
        if (faded.Figure) Apply(*faded.Figure, 0.0f);
    Faded_.clear();
}

float FigureSeeThrough::ShareOf(const EntityVisualBase& figure) const {
    const auto known = std::ranges::find_if(Faded_, [&](const Faded& faded) { return faded.Figure == &figure; });
    return known == Faded_.end() || (known->Foe ? FoeSieve : Sieve) <= 0.0f ? 0.0f : known->Amount;
}

void FigureSeeThrough::Apply(EntityVisualBase& figure, float sieve) {
    for (Engine::Renderer* renderer : figure.OpaqueRenderers()) {
        if (!renderer) continue;
        Engine::Material& material = renderer->OwnMaterial();
        material.SetKeyword("SEE_THROUGH", sieve > 0.0f);
        material.SetFloat("_SeeThrough", sieve);
    }
}

}  // namespace Korvex::Combat
