/*
 * Works out the usable part of the screen as fractions from 0 to 1, sets the canvas scale from the
 * size of that part, and anchors a rectangle to it. The size event of the base scaler and
 * SetSafeArea both lead to the same method, which recomputes everything from the current screen.
 */
#include "presentation/ui/layout/safe_zone_scaler.h"

#include <cmath>

#include "engine/application/application.h"
#include "engine/reflect/type.h"

namespace Studio::Presentation {

void SafeZoneScaler::Describe(Engine::Type<SafeZoneScaler>& type) {
    type.Extends<Engine::CanvasScaler>();
    type.Field("ScaledCanvas", &SafeZoneScaler::ScaledCanvas);
    type.Field("SafeRectTransform", &SafeZoneScaler::SafeRectTransform);
    type.Field("IncludeHorizontalSafeArea", &SafeZoneScaler::IncludeHorizontalSafeArea);
    type.Field("SymmetricalHorizontalSafeArea", &SafeZoneScaler::SymmetricalHorizontalSafeArea);
    type.Field("IncludeVerticalSafeArea", &SafeZoneScaler::IncludeVerticalSafeArea);
    type.Field("SymmetricalVerticalSafeArea", &SafeZoneScaler::SymmetricalVerticalSafeArea);
}

void SafeZoneScaler::ScaleCanvasInternal() {
    Engine::Canvas* canvas = Owner().GetComponent<Engine::Canvas>();
    if (!canvas) return;
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    const Engine::Rect safe = Engine::App().SafeArea();
    Engine::Vec2 low = safe.Min / screen, high = safe.Max() / screen;
    // An axis left out counts as fully usable, 0 to 1. This comes before the symmetry step, which
    // then finds an inset of 0 and changes nothing.
    if (!IncludeHorizontalSafeArea) low.x = 0, high.x = 1;
    if (!IncludeVerticalSafeArea) low.y = 0, high.y = 1;
    if (SymmetricalHorizontalSafeArea) {
        // The larger inset goes to both sides: on a width of 2000 with a safe range of 100 to
        // 1950, low 0.05 and high 0.975 become 0.05 and 0.95, and the size below is 1800.
        const float inset = std::max(low.x, 1 - high.x);
        low.x = inset, high.x = 1 - inset;
    }
    if (SymmetricalVerticalSafeArea) {
        const float inset = std::max(low.y, 1 - high.y);
        low.y = inset, high.y = 1 - inset;
    }
    const Engine::Vec2 size = screen - (low + 1.0f - high) * screen;
    const float factor = FactorFor(size);
    // A screen size of zero can make the fractions 0 / 0, which is NaN; the canvas then keeps its
    // former factor.
    if (std::isnan(factor)) return;
    canvas->SetScaleFactor(factor);
    // ScaledCanvas is only tested, as the canvas being scaled is the owner's. Without it the
    // component switches itself off after this one scaling.
    if (!ScaledCanvas) {
        SetEnabled(false);
        return;
    }
    if (SafeRectTransform && !std::isnan(low.x) && !std::isnan(low.y) && !std::isnan(high.x) && !std::isnan(high.y)) {
        SafeRectTransform->SetAnchorMin(low);
        SafeRectTransform->SetAnchorMax(high);
    }
}

}  // namespace Studio::Presentation
