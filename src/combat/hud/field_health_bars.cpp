#include "combat/hud/field_health_bars.h"

#include "combat/hud/canvas_health_bar_controller.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace Korvex::Combat {

namespace {

struct Standing {
    Engine::SceneObject* Root = nullptr;
    Engine::RectTransform* Rect = nullptr;
    /// How far ahead of the camera its figure's anchor is.
    float Depth = 0;
};

/// Whether two screen rectangles come nearer than the gap on both axes.
bool TooNear(const Engine::Rect& a, const Engine::Rect& b, float gap) {
    return a.Min.x < b.Max().x + gap && b.Min.x < a.Max().x + gap && a.Min.y < b.Max().y + gap &&
           b.Min.y < a.Max().y + gap;
}

}  // namespace

void FieldHealthBars::Describe(Engine::Type<FieldHealthBars>& type) {
    type.Field("Gap", &FieldHealthBars::Gap);
}

void FieldHealthBars::OnStart() {
    ArrangeEveryFrameAsync().Forget();
}

Engine::Task<> FieldHealthBars::ArrangeEveryFrameAsync() {
    const Engine::CancellationToken token = DestroyToken();
    // After the late updates, where every bar has gone to its figure, and before the picture is drawn.
    while (!token.IsCancellationRequested()) {
        co_await Engine::NextPostLateUpdate(token);
        if (!token.IsCancellationRequested() && Owner().ActiveInHierarchy()) Arrange();
    }
}

void FieldHealthBars::Arrange() {
    std::vector<Standing> bars;
    for (const auto& child : Owner().Children()) {
        if (!child->ActiveInHierarchy()) continue;
        const auto* bar = child->GetComponent<CanvasHealthBarController>();
        if (!bar || bar->HealthBarType != CanvasHealthBarController::HealthBarDisplayType::Standard ||
            !bar->WorldSpaceAnchor || !bar->HealthbarRoot || &bar->HealthbarRoot->Owner() != child.get())
            continue;
        const Engine::Camera* camera = bar->FollowedCamera();
        if (!camera) continue;
        const Engine::SceneObject& eye = camera->Owner();
        bars.push_back({child.get(), bar->HealthbarRoot.Get(),
                        glm::dot(bar->WorldSpaceAnchor->Position() - eye.Position(), eye.Forward())});
    }
    // The farthest first, so that a nearer figure's bar is drawn over it.
    std::ranges::stable_sort(bars, std::ranges::greater{}, &Standing::Depth);
    // Drawn in child order: when the depths no longer follow it, the bars go to the end of the list in their order.
    std::vector<Engine::SceneObject*> drawn;
    for (const auto& child : Owner().Children())
        if (std::ranges::any_of(bars, [&](const Standing& bar) { return bar.Root == child.get(); }))
            drawn.push_back(child.get());
    if (!std::ranges::equal(drawn, bars, {}, {}, &Standing::Root))
        for (const Standing& bar : bars) bar.Root->SetAsLastSibling();

    // From the nearest back: each bar rises above every nearer one that it would touch.
    const float gap = Gap * std::abs(Owner().WorldScale().y);
    std::vector<Engine::Rect> placed;
    for (auto bar = bars.rbegin(); bar != bars.rend(); ++bar) {
        Engine::Rect rect = bar->Rect->ScreenRect();
        const float start = rect.Min.y;
        for (size_t pass = 0; pass <= placed.size(); ++pass) {
            const auto blocking =
                std::ranges::find_if(placed, [&](const Engine::Rect& other) { return TooNear(rect, other, gap); });
            if (blocking == placed.end()) break;
            rect.Min.y = blocking->Max().y + gap;
        }
        if (rect.Min.y != start) {
            Engine::Vec3 position = bar->Root->Position();
            position.y += rect.Min.y - start;
            bar->Root->SetPosition(position);
        }
        placed.push_back(rect);
    }
}

}  // namespace Korvex::Combat
