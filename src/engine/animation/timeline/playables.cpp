/*
 * Supplies the behaviours behind two kinds of clip: one samples an animation clip onto a target,
 * the other shows an object and drives its director. The asset classes hold what was authored and
 * create a new behaviour for each run. A behaviour finds its target in `OnPlayableCreate` and does
 * nothing to a target it cannot find. It refers back to its asset, which must therefore outlive
 * it; the director's `RunningClip` sees to that.
 */
#include "engine/animation/timeline/playables.h"

#include "engine/animation/pose_mixer.h"
#include "engine/animation/timeline/playable_director.h"
#include "engine/reflect/type.h"

namespace Engine {
namespace {

class AnimationBehaviour final : public PlayableBehaviour {
public:
    explicit AnimationBehaviour(const AnimationPlayable& source) : Source_(source) {}

    void OnPlayableCreate(const Playable& playable) override {
        SceneObject* target = playable.Director.Owner().FindNearest(Source_.Target);
        if (!target || !Source_.Clip) return;
        Mixer_.emplace(*target, 1, false);
        Mixer_->Bind(*Source_.Clip);
    }

    void ProcessFrame(const Playable& playable) override {
        if (!Mixer_) return;
        const AnimationClip& clip = *Source_.Clip;
        const auto time = static_cast<float>(playable.Time);
        // A looping clip starts over within a longer timeline clip: at time 5, one of length 2
        // shows its pose at 1.
        Mixer_->Sample(0, &clip, clip.Loops() ? std::fmod(time, clip.Length()) : time);
        Mixer_->Apply();
    }

    // The object keeps the last pose, so a jump past the clip must still write that pose.
    bool RunsWhenSkipped() const override { return true; }

private:
    const AnimationPlayable& Source_;
    std::optional<PoseMixer> Mixer_;
};

class ControlBehaviour final : public PlayableBehaviour {
public:
    explicit ControlBehaviour(const ControlPlayable& source) : Source_(source) {}

    void OnPlayableCreate(const Playable& playable) override {
        Object_ = Source_.Target.empty() ? Source_.Controlled : playable.Director.Owner().FindNearest(Source_.Target);
        // On the director's own object, `Inner_` stays empty; otherwise the director would be
        // driving itself from within its own pass.
        if (!Object_ || Object_ == &playable.Director.Owner()) return;
        Inner_ = Object_->GetComponent<PlayableDirector>();
        // Hides the object until its clip begins. A clip that starts at 0 skips this, as it is
        // shown straight away.
        if (Source_.Start > 0.0) Show(false);
    }

    void OnBehaviourPlay(const Playable&) override {
        Show(true);
        if (!Inner_) return;
        Inner_->Stop();
        Inner_->SetTime(0.0);
    }

    void ProcessFrame(const Playable& playable) override {
        if (!Inner_) return;
        // A gap longer than the frame is a jump of the outer timeline, which the inner one makes too.
        const double frameStart = playable.Time - playable.DeltaTime;
        // At time 2.5 with a delta of 0.5 the inner director should stand at 2. If it stands at
        // 0.3 it jumps to 2 first, leaving out the signals between, and then plays the last half
        // second.
        if (std::abs(frameStart - Inner_->Time()) > JumpTolerance) Inner_->SetTime(frameStart);
        // `PlayUpTo` does not look at the director's state, so the inner one need not be playing.
        Inner_->PlayUpTo(playable.Time);
    }

    void OnBehaviourPause(const Playable&) override {
        // Stopped before the object is hidden, so the inner clips get their pause first.
        if (Inner_) Inner_->Stop();
        Show(false);
    }

private:
    static constexpr double JumpTolerance = 0.001;

    void Show(bool shown) const {
        if (Object_ && Source_.ControlsActivation) Object_->SetActive(shown);
    }

    const ControlPlayable& Source_;
    Ref<SceneObject> Object_;
    Ref<PlayableDirector> Inner_;
};

}  // namespace

void AnimationPlayable::Describe(Type<AnimationPlayable>& type) {
    type.Extends<PlayableAsset>();
    type.Field("Target", &AnimationPlayable::Target);
    type.Field("Clip", &AnimationPlayable::Clip, Required);
    type.Check(&AnimationPlayable::Check);
}

void AnimationPlayable::Check(Problems& problems) const {
    if (!Clip->Events().empty()) problems.emplace_back("a timeline sends no clip events: write them as its Signals");
}

std::shared_ptr<PlayableBehaviour> AnimationPlayable::CreatePlayable() const {
    return std::make_shared<AnimationBehaviour>(*this);
}

double AnimationPlayable::Length() const {
    // A `Duration` of 0 counts as not given.
    return Duration > 0.0 || !Clip ? Duration : Clip->Length();
}

void ControlPlayable::Describe(Type<ControlPlayable>& type) {
    type.Extends<PlayableAsset>();
    type.Field("Target", &ControlPlayable::Target, Required);
    type.Field("ControlsActivation", &ControlPlayable::ControlsActivation);
}

std::shared_ptr<PlayableBehaviour> ControlPlayable::CreatePlayable() const {
    return std::make_shared<ControlBehaviour>(*this);
}

}  // namespace Engine
