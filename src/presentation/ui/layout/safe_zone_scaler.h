// Scales the interface to the device's safe area, and fits a rectangle to that area, so that nothing important lies
// under a notch or a rounded corner. In place of the canvas scaler of a screen's canvas.
#pragma once

#include "engine/ui/canvas.h"

namespace Studio::Presentation {

class SafeZoneScaler : public Engine::CanvasScaler {
public:
    static void Describe(Engine::Type<SafeZoneScaler>& type);

    /// Scales again now.
    void SetSafeArea() { ScaleCanvasInternal(); }

    Engine::Ref<Engine::Canvas> ScaledCanvas;
    Engine::Ref<Engine::RectTransform> SafeRectTransform;
    bool IncludeHorizontalSafeArea = true;
    bool SymmetricalHorizontalSafeArea = false;
    bool IncludeVerticalSafeArea = true;
    bool SymmetricalVerticalSafeArea = false;

protected:
    void HandleScaleWithScreenSize() override { ScaleCanvasInternal(); }

private:
    void ScaleCanvasInternal();
};

}  // namespace Studio::Presentation
