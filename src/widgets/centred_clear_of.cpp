/*
 * Each frame, Wanted works out a shift from the authored place, OnUpdate moves Shift_ towards it
 * by a limited step, and Shift applies it to the row and to what stands along with it. Positions
 * are always the authored place plus the shift, so rounding does not build up from frame to frame.
 * OnEnable has to record the authored places first; until then Wanted gives nothing and nothing
 * moves.
 */
#include "widgets/centred_clear_of.h"

#include <algorithm>

#include "engine/application/application.h"
#include "engine/async/clock.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace Korvex::Widgets {

void CentredClearOf::Describe(Engine::Type<CentredClearOf>& type) {
    type.Field("Clear", &CentredClearOf::Clear);
    type.Field("Gap", &CentredClearOf::Gap);
    type.Field("Along", &CentredClearOf::Along);
}

void CentredClearOf::OnEnable() {
    // Enabling again must not record anew: the row may be shifted by then, and AlongAuthored_
    // would grow a second set of entries.
    if (Authored_) return;
    Authored_ = Engine::RectTransform::Of(Owner()).AnchoredPosition();
    // An empty link still adds a zero, which keeps both lists matched by index.
    for (const auto& along : Along)
        AlongAuthored_.push_back(along ? Engine::RectTransform::Of(*along).AnchoredPosition() : Engine::Vec2(0));
}

std::optional<float> CentredClearOf::Wanted() const {
    // A row that stands centred as authored, or to the left, keeps its place.
    if (!Authored_ || !Clear || Authored_->x <= 0) return std::nullopt;
    const Engine::RectTransform& row = Engine::RectTransform::Of(Owner());
    const Engine::Rect rect = row.ScreenRect();
    // A row without width, as before layout, would make the scale below divide by zero or come out
    // as zero.
    if (row.Size().x <= 0 || rect.Size.x <= 0) return std::nullopt;
    // Pixels to the interface's unit, and the left edge of what the row shows as it would stand centred.
    const float unit = rect.Size.x / row.Size().x;
    const auto [left, right] = ShownSpan().value_or(std::pair{rect.Min.x, rect.Max().x});
    // Taking off the present offset makes the result the same wherever the glide has got to.
    const float centred = left - row.AnchoredPosition().x * unit;
    const float clear = Engine::RectTransform::Of(*Clear).ScreenRect().Max().x + Gap * unit;
    // With unit 2, centred 300 and clear 500, the row needs an offset of 100. If its authored x is
    // 300, the result is a shift of -200.
    float wanted = (clear - centred) / unit;
    if (Clear->ActiveInHierarchy()) {
        // In the middle of the room that the panel leaves.
        const float screen = static_cast<float>(Engine::App().ScreenSize().x);
        // Continuing that example with a screen of 1920 and items 800 wide, the room's middle is
        // 1210 and the items' is 700, so the offset grows to 255 and the shift is -45.
        wanted = std::max(wanted, ((clear + screen) * 0.5f - (centred + (right - left) * 0.5f)) / unit);
    }
    // The shift lies between -Authored_->x, which is centred, and 0, which is the authored place.
    return std::clamp(wanted, 0.0f, Authored_->x) - Authored_->x;
}

std::optional<std::pair<float, float>> CentredClearOf::ShownSpan() const {
    std::optional<std::pair<float, float>> span;
    for (int index = 0; index < Owner().ChildCount(); ++index) {
        Engine::SceneObject& item = Owner().Child(index);
        auto* transform = item.GetComponent<Engine::RectTransform>();
        if (!item.ActiveInHierarchy() || !transform || transform->IgnoreLayout) continue;
        const Engine::Rect rect = transform->ScreenRect();
        span = span ? std::pair{std::min(span->first, rect.Min.x), std::max(span->second, rect.Max().x)}
                    : std::pair{rect.Min.x, rect.Max().x};
    }
    return span;
}

void CentredClearOf::OnUpdate() {
    const std::optional<float> wanted = Wanted();
    // With nothing wanted, the row stays where it last stood and Shift_ is kept.
    if (!wanted) return;
    if (!Shift_) Shift_ = *wanted;
    // The first place is taken at once; a later one is glided to.
    const float step = Seconds > 0 ? Authored_->x * Engine::Time().DeltaTime() / Seconds : Authored_->x;
    // Crossing the full authored distance takes Seconds: for x 300, 0.25 seconds and a frame of
    // 0.05, the step is 60. Without a positive Seconds the step covers the whole range, so the
    // move is immediate.
    Shift_ = *Shift_ + std::clamp(*wanted - *Shift_, -step, step);
    Shift(*Shift_);
}

void CentredClearOf::Shift(float by) {
    Engine::RectTransform& row = Engine::RectTransform::Of(Owner());
    const Engine::Vec2 at = *Authored_ + Engine::Vec2{by, 0};
    // Writes only on a change, so a row at rest does not set its position every frame.
    if (row.AnchoredPosition() != at) row.SetAnchoredPosition(at);
    for (size_t index = 0; index < Along.size() && index < AlongAuthored_.size(); ++index) {
        if (!Along[index]) continue;
        Engine::RectTransform& along = Engine::RectTransform::Of(*Along[index]);
        const Engine::Vec2 place = AlongAuthored_[index] + Engine::Vec2{by, 0};
        if (along.AnchoredPosition() != place) along.SetAnchoredPosition(place);
    }
}

}  // namespace Korvex::Widgets
