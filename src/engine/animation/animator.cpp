/*
 * Keeps the playing state of a controller's layers and turns it into a pose. Setters and Play only
 * record what is wanted; Update passes each layer to Run and then shows the pose through the
 * mixer. Layers_ being filled is what marks the animator as initialized. A restart asked for
 * during an update is put off to its end, because the layers are in use until then.
 */
#include "engine/animation/animator.h"

#include "engine/animation/pose_mixer.h"
#include "engine/application/application.h"
#include "engine/reflect/type.h"

namespace Engine {

void Animator::Describe(Type<Animator>& type) {
    type.Field("Controller", &Animator::Controller, Required);
    type.Field("Clips", &Animator::Clips);
    type.Field("Floats", &Animator::Floats);
    type.Field("Speed", &Animator::Speed);
    type.Field("UnscaledTime", &Animator::UnscaledTime);
    type.Field("ApplyRootMotion", &Animator::ApplyRootMotion);
    type.Action("SetTrigger", &Animator::SetTrigger);
    type.Action("ResetTrigger", &Animator::ResetTrigger);
    // An action carries a single plain value here, the name, so true and false need an action
    // each.
    type.Action("SetBool", &Animator::SetTrue);
    type.Action("ClearBool", &Animator::SetFalse);
    type.Action("Play", &Animator::Play);
    type.Check(&Animator::Check);
}

Animator::Animator() = default;
// Defined here because the header only declares PoseMixer, and deleting it through the unique_ptr
// needs the full type.
Animator::~Animator() = default;

void Animator::Check(Problems& problems) const {
    for (const auto& [state, clip] : Clips) {
        bool found = false;
        for (size_t layer = 0; layer < Controller->LayerCount(); ++layer) {
            found = found || Controller->Layer(layer).FindState(state);
        }
        if (!found) problems.push_back(fmt::format("the controller has no state '{}'", state));
    }
    if (Controller->Skeletal) return;
    for (const AnimationClip* clip : AnimationClips()) CheckTracks(*clip, Owner(), problems);
}

void Animator::SetTrigger(const std::string& name) {
    if (!Controller || !Controller->UsesTrigger(name)) return;
    int& count = Triggers_[name];
    // Three calls before a transition leave a count of 3 if the controller queues triggers,
    // otherwise 1.
    count = Controller->QueueTriggers ? count + 1 : 1;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (Controller && Controller->UsesBool(name)) Bools_[name] = value;
}

void Animator::SetFloat(const std::string& name, float value) {
    // Goes into the same map as the authored starting values. Restart clears triggers and bools
    // but not this map, so a float keeps its last value.
    if (Controller && Controller->Floats.Contains(name)) Floats[name] = value;
}

float Animator::GetFloat(const std::string& name) const {
    return Floats.ValueOr(name, Controller ? Controller->Floats.ValueOr(name) : 0.0f);
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is refused and keeps the controller's weight.
    if (!Initialize() || layer < 1 || layer >= std::ssize(Layers_)) return;
    Layers_[layer].Weight = weight;
    // Makes the next ShowPose sample the layer again with the new weight.
    Layers_[layer].PoseIsStale = true;
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && layer < std::ssize(Layers_) ? Layers_[layer].Weight : 0.0f;
}

int Animator::GetLayerIndex(std::string_view name) const {
    if (!Controller) return -1;
    for (size_t layer = 0; layer < Controller->LayerCount(); ++layer) {
        if (Controller->Layer(layer).Name == name) return static_cast<int>(layer);
    }
    return -1;
}

void Animator::Play(const std::string& state) {
    if (!Initialize()) return;
    for (PlayingLayer& layer : Layers_) {
        // Every layer that has a state of this name gets the request.
        if (const auto found = Controller->Layer(layer.Index).FindState(state)) layer.Requested.push_back(*found);
    }
}

AnimatorStateInfo Animator::CurrentState(int index) const {
    if (!Controller || index < 0 || size_t(index) >= Controller->LayerCount()) return {};
    const AnimatorLayer& authored = Controller->Layer(index);
    if (authored.States.empty()) return {};

    // Before initialization a default layer is used: the first state, with no clip and no length.
    const PlayingLayer unstarted;
    const PlayingLayer& layer = IsInitialized() ? Layers_[index] : unstarted;
    const auto& [name, state] = authored.States.EntryAt(layer.State);
    const float length = layer.Length();
    // The last value counts laps plus the fraction of the current one: 2 laps and 0.3 s into a 0.5
    // s clip give 2.6. A state without length reports 1.
    return {name, state.Tag, StateHash(name), index, length, length > 0.0f ? layer.Laps + layer.Time / length : 1.0f};
}

const AnimationClip* Animator::CurrentClip(int layer) const {
    return layer >= 0 && layer < std::ssize(Layers_) ? Layers_[layer].Clip : nullptr;
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < std::ssize(Layers_) && Layers_[layer].FadeLeft > 0.0f;
}

std::vector<const AnimationClip*> Animator::AnimationClips() const {
    std::vector<const AnimationClip*> clips;
    for (size_t layer = 0; Controller && layer < Controller->LayerCount(); ++layer) {
        for (size_t state = 0; state < Controller->Layer(layer).States.size(); ++state) {
            const AnimationClip* clip = ClipOf(layer, state);
            if (clip && std::ranges::find(clips, clip) == clips.end()) clips.push_back(clip);
        }
    }
    return clips;
}

const AnimatorState& Animator::StateOf(const PlayingLayer& layer) const {
    return Controller->Layer(layer.Index).States.EntryAt(layer.State).second;
}

const AnimationClip* Animator::ClipOf(size_t layer, size_t state) const {
    const auto& [name, authored] = Controller->Layer(layer).States.EntryAt(state);
    // Replacements go by state name alone, so one entry applies to states of that name in all
    // layers. The result may be null.
    return Clips.ValueOr(name, authored.Clip).get();
}

bool Animator::Initialize() {
    if (IsInitialized()) return true;
    if (!Controller) return false;
    // All layers are checked before any is added; a partly filled Layers_ would pass for an
    // initialized animator.
    for (size_t index = 0; index < Controller->LayerCount(); ++index) {
        if (Controller->Layer(index).States.empty()) return false;
    }
    for (size_t index = 0; index < Controller->LayerCount(); ++index) {
        Layers_.push_back({.Index = index, .Weight = Controller->Layer(index).Weight});
    }
    return true;
}

void Animator::Rebind() {
    RebindIsDue_ = true;
    Restart();
}

void Animator::Restart() {
    // Update is looping over Layers_, so clearing it now would leave that loop with dangling
    // references. Outside an update this line also clears the pending flag.
    RestartIsDue_ = IsUpdating_;
    if (IsUpdating_) return;
    // Without a rebind the mixer survives, and with it the rest values noted before anything was
    // animated. After one, the next Update builds a new mixer.
    if (std::exchange(RebindIsDue_, false)) Mixer_ = nullptr;
    Layers_.clear();
    Triggers_.clear();
    Bools_.clear();
    Match_.reset();
    Initialize();
}

void Animator::OnEnable() {
    Initialize();
    App().BeforeDrawing.Subscribe(this, &Animator::ShowPose);
}

void Animator::OnDisable() {
    App().BeforeDrawing.UnsubscribeAll(this);
    // Disabling just the component keeps its state and time.
    if (!Owner().ActiveInHierarchy()) Restart();
}

void Animator::OnAnimate() {
    Update((UnscaledTime ? Time().UnscaledDeltaTime() : Time().DeltaTime()) * Speed);
}

void Animator::Update(float seconds) {
    // A callback that calls Update from inside an update has no effect.
    if (IsUpdating_ || !Initialize()) return;
    if (!Mixer_) {
        // Rest values are noted before anything has been animated.
        Mixer_ = std::make_unique<PoseMixer>(Owner(), Layers_.size(), Controller->Skeletal);
        for (const AnimationClip* clip : AnimationClips()) Mixer_->Bind(*clip);
    }

    IsUpdating_ = true;
    for (PlayingLayer& layer : Layers_) Run(layer, seconds);
    // Runs while IsUpdating_ is still set: a track may deactivate this very object, and the
    // Restart from OnDisable must wait until the pose is applied.
    if (!Controller->Skeletal || App().Options().Mode != WindowMode::Headless) ShowPose();
    // Has to be cleared before Restart, which would otherwise postpone itself again.
    IsUpdating_ = false;
    if (RestartIsDue_) Restart();
}

void Animator::SamplePose(PlayingLayer& layer) {
    // A pose is sampled once per change, however often ShowPose is called.
    if (!std::exchange(layer.PoseIsStale, false)) return;
    const std::string& scrub = StateOf(layer).Scrub;
    // A scrubbed state takes its time from a float between -1 and 1: with a 2 s clip, 0 shows the
    // pose at 1 s.
    const float time = scrub.empty() ? layer.Time : InverseLerp(-1.0f, 1.0f, GetFloat(scrub)) * layer.Length();
    // Rises from 0 at the start of a fade through 0.5 halfway to 1 at its end. The check on
    // FadeLeft also avoids dividing by a zero FadeLength.
    const float blend = layer.FadeLeft > 0.0f ? SmoothStep(1.0f, 0.0f, layer.FadeLeft / layer.FadeLength) : 1.0f;
    Mixer_->Sample(layer.Index, layer.Clip, time, blend, layer.Weight);
}

void Animator::ShowPose() {
    // With a restart due, these layers are about to be dropped, so their pose is not shown.
    if (!Mixer_ || RestartIsDue_) return;
    for (PlayingLayer& layer : Layers_) {
        if (layer.Entered) SamplePose(layer);
    }
    // Applied once, after all layers have been sampled, so that the result takes in every one of
    // them.
    Mixer_->Apply();
}

}  // namespace Engine
