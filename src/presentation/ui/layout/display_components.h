// Small pieces that designers place on screens and scene objects, with no caller in code.
#pragma once

#include "engine/assets/asset.h"
#include "engine/ui/canvas_group.h"

namespace Studio::Core::Utility {

/// Adapts its object's local pose to the screen's shape once, as it wakes, between authored stops.
class AspectRatioDependentTransform : public Engine::Component {
public:
    struct AspectRatioStop {
        static void Describe(Engine::Type<AspectRatioStop>& type);

        /// The long side over the short one.
        float AspectRatio = 1;
        Engine::Vec3 LocalPosition{0};
        Engine::Quat LocalRotation{1, 0, 0, 0};
        Engine::Vec3 LocalScale{1};
    };

    static void Describe(Engine::Type<AspectRatioDependentTransform>& type);

    void UpdateTransform();

    /// In ascending order of ratio.
    std::vector<AspectRatioStop> Stops;

private:
    void OnWake() override { UpdateTransform(); }
};

}  // namespace Studio::Core::Utility

namespace Studio::Presentation {

/// Switches the listed objects off while it is active, and gives them back the state they had.
class ObjectDisabler : public Engine::Component {
public:
    static void Describe(Engine::Type<ObjectDisabler>& type);

    std::vector<Engine::Ref<Engine::SceneObject>> ObjectsToDisable;
    std::vector<bool> ObjectsWereEnabled;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Hides a group for the moment its layout is rebuilt, so that nothing is seen in the wrong place.
class LayoutRebuildHider : public Engine::Component {
public:
    static void Describe(Engine::Type<LayoutRebuildHider>& type);

    Engine::Ref<Engine::CanvasGroup> CanvasGroup;

private:
    void OnEnable() override;
    Engine::Task<> ShowAsync();
};

/// One integer that objects share by naming the asset.
class ScriptableVariable_Int : public Engine::Asset {
public:
    static void Describe(Engine::Type<ScriptableVariable_Int>& type);

    int Value = 0;
};

}  // namespace Studio::Presentation
