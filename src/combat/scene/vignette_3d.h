// The 3D vignette of scripted moments: meshes placed in the arena, whose shader reads one global level from 0 (off) to
// 1 (full). The controller shows the shapes of one group and animates the level along its blend curve.
#pragma once

#include "engine/animation/curve.h"
#include "engine/async/task.h"
#include "engine/scene/component.h"

namespace Engine {
class Renderer;
}

namespace Korvex::Combat {

class Vignette3DShape : public Engine::Component {
public:
    static void Describe(Engine::Type<Vignette3DShape>& type);

    /// The group it belongs to.
    int VignetteIndex = -1;
    Engine::Ref<Engine::Renderer> Renderer;
};

class Vignette3DController : public Engine::Component {
public:
    static void Describe(Engine::Type<Vignette3DController>& type);

    /// The shapes on the scene's objects tagged "Vignette" become the known ones.
    void FindVignetteShapes();
    void ClearVignetteShapes();
    /// Fades the group of that index in or out; a group with no shape changes nothing.
    Engine::Task<> AnimateVignetteAsync(bool enable, float duration, int index);
    /// The same for the shapes whose objects carry the tag; does nothing while another animation runs.
    Engine::Task<> AnimateVignetteAsync(bool enable, float duration, std::string tag);

    std::vector<Engine::Ref<Engine::Renderer>> StaticVignetteRenderers;
    std::vector<Engine::Ref<Vignette3DShape>> DynamicVignetteShapes;
    std::vector<Engine::Ref<Vignette3DShape>> ActiveVignetteShapes;
    Engine::Curve VignetteBlendCurve = Engine::Curve::EaseInOut();
    float VignetteGlobal = 0.0f;
    float AnimationTimePosition = 0.0f;
    bool isAnimating = false;

private:
    void SetVignetteLevels(float level);
    void SetRenderersState(bool force);
    void HideAllShapes();
    void SetActiveVignetteShapes(int index);
    void SetActiveVignetteShapes(const std::string& tag);
    /// From choosing the group on.
    Engine::Task<> AnimateChosenAsync(bool enable, float duration);
};

}  // namespace Korvex::Combat
