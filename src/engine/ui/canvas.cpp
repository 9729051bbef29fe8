/*
 * Sizes each topmost canvas to cover the screen and keeps the enabled canvases in one global list.
 * A CanvasScaler computes a factor on waking and on each update and passes it to SetScaleFactor,
 * which refits the canvas only when the factor changes. A nested canvas takes its factor from the
 * canvas above it.
 */
#include "engine/ui/canvas.h"

#include "engine/application/application.h"
#include "engine/reflect/type.h"

namespace Engine {
namespace {

struct EnabledCanvases {
    std::vector<Ref<Canvas>> List;
};

const Vec2 DefaultResolution{1920, 1080};

}  // namespace

void Canvas::Describe(Type<Canvas>& type) {
    type.Field("SortOrder", &Canvas::SortOrder);
    type.Field("OverrideSorting", &Canvas::OverrideSorting);
}

const std::vector<Ref<Canvas>>& Canvas::All() {
    return Global<EnabledCanvases>().List;
}

bool Canvas::IsRoot() const {
    return !Owner().Parent() || !Owner().Parent()->GetComponentInParent<Canvas>();
}

float Canvas::ScaleFactor() const {
    if (!IsRoot()) return Owner().Parent()->GetComponentInParent<Canvas>()->ScaleFactor();
    const Vec2 ratio = Vec2(App().ScreenSize()) / DefaultResolution;
    return ScaleFactor_.value_or(std::min(ratio.x, ratio.y));
}

// Zero, negative and NaN factors are ignored, as FitToScreen divides by the factor. The first
// accepted factor always refits, because an empty optional equals no number.
void Canvas::SetScaleFactor(float factor) {
    if (factor > 0 && std::exchange(ScaleFactor_, factor) != factor) FitToScreen();
}

void Canvas::FitToScreen() {
    RectTransform& rect = Transform();
    if (!IsRoot()) return;
    const Vec2 screen = App().ScreenSize();
    const Vec3 outerScale = Owner().Parent() ? Owner().Parent()->WorldScale() : Vec3(1.0f);
    rect.SetSize(screen / ScaleFactor());
    // Cancels the parent's world scale: a factor of 2 under a parent scaled by 4 gives a local
    // scale of 0.5.
    Owner().SetLocalScale(ScaleFactor() / outerScale);
    Owner().SetRotation({});
    Owner().SetPosition({screen * rect.Pivot(), 0});
}

void Canvas::OnEnable() {
    Global<EnabledCanvases>().List.emplace_back(this);
    FitToScreen();
}

void Canvas::OnDisable() {
    std::erase(Global<EnabledCanvases>().List, this);
}

void CanvasScaler::Describe(Type<CanvasScaler>& type) {
    type.Field("ReferenceResolution", &CanvasScaler::ReferenceResolution);
    type.Field("MatchMode", &CanvasScaler::MatchMode);
    type.Field("MatchWeight", &CanvasScaler::MatchWeight);
}

void CanvasScaler::HandleScaleWithScreenSize() {
    if (Canvas* canvas = Owner().GetComponent<Canvas>()) canvas->SetScaleFactor(FactorFor(App().ScreenSize()));
}

float CanvasScaler::FactorFor(Vec2 pixels) const {
    const Vec2 ratio = pixels / ReferenceResolution;
    if (MatchMode == ScreenMatchMode::Expand) return std::min(ratio.x, ratio.y);
    if (MatchMode == ScreenMatchMode::Shrink) return std::max(ratio.x, ratio.y);
    // Blending the logarithms weighs doubling and halving alike: ratios of 2 and 0.5 at weight 0.5
    // give 1, where a plain average would give 1.25.
    return std::exp2(Lerp(std::log2(ratio.x), std::log2(ratio.y), MatchWeight));
}

}  // namespace Engine
