// Tweeners animate an interface element between two authored states along an easing curve, forwards or back, and can
// ping-pong a set number of times. Screens play them as they are shown and hidden. Each run is a task continued once
// a frame; nothing stops a second run on the same element from running beside the first.
#pragma once

#include <optional>

#include "engine/animation/curve.h"
#include "engine/async/cancellation.h"
#include "engine/ui/rect_transform.h"
#include "state/components/i_content_tweener.h"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace Engine

namespace Studio::Presentation {

class SimpleTweener : public Engine::Component {
public:
    static void Describe(Engine::Type<SimpleTweener>& type);

    /// `valueThreshold` below 0 is none; it keeps a fade from going back past where it stands.
    virtual Engine::Task<> TweenAsync(bool reverse, std::optional<Engine::CancellationSource> cancellationSource,
                                      float valueThreshold) = 0;

    void Tween() { static_cast<void>(TweenAsync(false, std::nullopt, -1)); }
    void ReverseTween() { static_cast<void>(TweenAsync(true, std::nullopt, -1)); }
    /// Ends the running run at its next step. An idle tweener's next run is ended too, as is a restart that waits.
    void Stop();
    /// Whether a run is under way.
    bool Running() const { return Runs_ > 0; }
    void ResetCancellationSource() { CancellationSource.reset(); }

    /// Seconds of one run.
    float TweenTime = 1;
    bool TweenOnEnabled = false;
    /// Ping-pong after a run.
    bool Loop = false;
    /// Forward-and-back cycles; -1 for ever.
    int LoopCount = -1;
    Engine::Curve Curve = Engine::Curve::Linear();
    /// Cycles left.
    int CurrentLoopCount = 0;
    std::optional<Engine::CancellationSource> CancellationSource;

protected:
    void OnEnable() override;
    void OnDisable() override;

    /// Counts a run as under way for as long as it is kept, however the run ends.
    class Run {
    public:
        explicit Run(SimpleTweener& tweener) : Tweener_(tweener) { ++Tweener_.Runs_; }
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;
        ~Run() { --Tweener_.Runs_; }

    private:
        SimpleTweener& Tweener_;
    };

    /// Sets the cycle count at the start of a forward run, and makes a cancellation source when there is none. The
    /// run counts as under way while what it returns is kept.
    [[nodiscard]] Run BeginRun(bool reverse);
    /// Starts the next run of a ping-pong, not awaited, when one is due.
    void ContinueLoop(bool reverse);

    /// How often it was stopped, so that a run that waits to begin can tell whether a stop came meanwhile.
    int Stops_ = 0;

private:
    int Runs_ = 0;
};

/// Fades a canvas group, an image and a label on its object together.
class AlphaFader : public SimpleTweener {
public:
    static void Describe(Engine::Type<AlphaFader>& type);

    Engine::Task<> TweenAsync(bool reverse, std::optional<Engine::CancellationSource> cancellationSource,
                              float valueThreshold) override;
    /// Back to the authored colour, with the canvas group transparent.
    void Clear();
    /// Clears, and fades in again five frames later. Not awaited.
    void Restart();

    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    Engine::Ref<Engine::Image> Image;
    Engine::Ref<Engine::Text> Text;
    Engine::Color StartColor{1.0f}, StartTextColor{1.0f};
    Engine::Color InitialColor{1.0f}, InitialTextColor{1.0f};
    Engine::Color FinalColor{1.0f}, FinalTextColor{1.0f};

protected:
    void OnStart() override;

private:
    Engine::Task<> RestartAsync();
    void Apply(float value);
};

/// Moves, turns, scales and resizes an interface rectangle between a start pose and an end pose.
class RectTransformTweener : public SimpleTweener, public StateManagement::IContentTweener {
public:
    static void Describe(Engine::Type<RectTransformTweener>& type);

    Engine::Task<> TweenAsync(bool reverse, std::optional<Engine::CancellationSource> cancellationSource,
                              float valueThreshold) override;
    void Tween() override { SimpleTweener::Tween(); }
    bool InMotion() const override { return Posed_ || Running(); }

    /// Record the element's current pose as the start or the end.
    void SetBegin();
    void SetEnd();
    /// Put the element in the start or end pose.
    void ShowBegin() override;
    void ShowEnd();
    /// Places the element at that end and gives its anchored position.
    Engine::Vec2 GetStartPosition();
    Engine::Vec2 GetEndPosition();

    Engine::Vec2 StartPos{0}, EndPos{0};
    Engine::Quat StartRot{1, 0, 0, 0}, EndRot{1, 0, 0, 0};
    Engine::Vec3 StartScale{1}, EndScale{1};
    Engine::Vec2 StartSizeDelta{0}, EndSizeDelta{0};
    Engine::Vec3 StartWorldPosition{0}, EndWorldPosition{0};
    /// Its local scale turns the world positions into the canvas's.
    Engine::Ref<Engine::RectTransform> CanvasTransform;
    bool StartInWorldPosition = false;
    bool EndInWorldPosition = false;

protected:
    void OnDisable() override;

private:
    Engine::Vec2 PlaceAt(Engine::Vec2 anchored, bool inWorld, Engine::Vec3 world);
    void Pose(Engine::Vec2 position, Engine::Quat rotation, Engine::Vec3 scale, Engine::Vec2 size);

    /// Put at its start by `ShowBegin`, and not yet set off.
    bool Posed_ = false;
};

}  // namespace Studio::Presentation
