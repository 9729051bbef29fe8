// The animator, which plays a controller's state machine on its object. It belongs to that object.
#pragma once

#include "engine/animation/animator_controller.h"
#include "engine/scene/component.h"

namespace Engine {

class PoseMixer;

/// A component on an animator's object that applies root motion in the animator's place.
class IRootMotionHandler {
public:
    virtual ~IRootMotionHandler() = default;

    /// The root should move by `DeltaPosition` and take on `RootRotation`. May be called several times in a frame.
    virtual void OnAnimatorMove(Animator& animator) = 0;
};

/// Plays a controller's state machine on its object and those below it.
///
/// Parameters and `Play` take effect in the animation pass of the frame, never inside the call. A frame is cut at every
/// state's end, so events and callbacks come once each and in order however long it is. A change of state is instant
/// (exit, then enter); only the pose cross-fades. Deactivating the object returns the animator to its first state.
class Animator : public Component {
public:
    static void Describe(Type<Animator>& type);

    Animator();
    ~Animator() override;

    // Parameters. Names that the controller does not use are ignored.

    /// The trigger stays set until a transition consumes it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name) { Triggers_.Remove(name); }
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const { return Bools_.ValueOr(name); }
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetLayerWeight(int layer, float weight);
    /// 0 for a layer that it does not have, or before it has started.
    float GetLayerWeight(int layer) const;
    /// The first layer of that name, or -1.
    int GetLayerIndex(std::string_view name) const;

    // States

    /// Goes to the start of that state without a fade.
    void Play(const std::string& state);

    AnimatorStateInfo CurrentState(int layer = 0) const;
    const AnimationClip* CurrentClip(int layer = 0) const;

    /// True while the pose is fading into the current state, but not yet inside its enter callbacks.
    bool IsInTransition(int layer = 0) const;

    /// Every clip that it can play, once each.
    std::vector<const AnimationClip*> AnimationClips() const;

    bool IsInitialized() const { return !Layers_.empty(); }

    /// Starts afresh, without exit callbacks, and looks for the animated objects again.
    void Rebind();

    /// Advances by `seconds` at once.
    void Update(float seconds);

    // Root motion. The root's pose is that of this object, so whoever moves the object has moved the root.

    /// In place of the clip's own motion, brings the root to that pose exactly as the current state's clip ends.
    /// Leaving the state earlier interrupts it.
    void MatchTarget(Vec3 position, Quat rotation) { Match_ = {position, rotation}; }
    void InterruptMatchTarget() { Match_.reset(); }

    Vec3 DeltaPosition() const { return DeltaPosition_; }
    Quat RootRotation() const { return RootRotation_; }

    std::shared_ptr<AnimatorController> Controller;
    /// Clips that replace the controller's, by the name of their state.
    OrderedMap<std::string, std::shared_ptr<AnimationClip>> Clips;
    /// Floats that start at other values than the controller's.
    OrderedMap<std::string, float> Floats;
    float Speed = 1.0f;
    bool UnscaledTime = false;
    bool ApplyRootMotion = true;

private:
    using Callback = void (StateBehaviour::*)(Animator&, const AnimatorStateInfo&);

    struct PlayingLayer {
        size_t Index = 0;
        size_t State = 0;
        const AnimationClip* Clip = nullptr;
        /// Whether the state's enter callbacks have run.
        bool Entered = false;
        float Time = 0.0f;
        int Laps = 0;
        size_t NextEvent = 0;
        float FadeLength = 0.0f;
        float FadeLeft = 0.0f;
        float Weight = 1.0f;
        bool PoseIsStale = true;
        std::vector<size_t> Requested;

        float Length() const { return Clip ? Clip->Length() : 0.0f; }
    };

    struct Pose {
        Vec3 Position;
        Quat Rotation;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnAnimate() override;
    void Check(Problems& problems) const;
    void SetTrue(const std::string& name) { SetBool(name, true); }
    void SetFalse(const std::string& name) { SetBool(name, false); }

    bool Initialize();
    void Restart();
    const AnimatorState& StateOf(const PlayingLayer& layer) const;
    const AnimationClip* ClipOf(size_t layer, size_t state) const;

    void Run(PlayingLayer& layer, float seconds);
    bool ChangeStateIfDue(PlayingLayer& layer);
    bool IsOpen(const AnimatorTransition& transition, const PlayingLayer& layer) const;
    void Leave(PlayingLayer& layer);
    void Enter(PlayingLayer& layer, size_t state, float fade);
    float NextStop(const PlayingLayer& layer) const;
    float Advance(PlayingLayer& layer, float seconds);
    void SendDueEvents(PlayingLayer& layer);
    void Notify(const PlayingLayer& layer, Callback callback);

    void MoveRoot(const AnimationClip& clip, float from, float to);
    void SamplePose(PlayingLayer& layer);
    void ShowPose();

    OrderedMap<std::string, int> Triggers_;
    OrderedMap<std::string, bool> Bools_;
    std::vector<PlayingLayer> Layers_;
    std::unique_ptr<PoseMixer> Mixer_;
    /// This animator's copies of the controller's behaviours.
    std::unordered_map<const StateBehaviour*, std::shared_ptr<StateBehaviour>> Behaviours_;
    /// Callbacks may ask for a fresh start; it waits until the frame's work is no longer under way.
    bool IsUpdating_ = false;
    bool RestartIsDue_ = false;
    bool RebindIsDue_ = false;

    std::optional<Pose> Match_;
    Vec3 DeltaPosition_;
    Quat RootRotation_;
};

}  // namespace Engine
