/*
 * Keeps one model's animator as the target of the viewer's buttons, and turns that model's
 * animation events into sounds. Stepping picks an animator from the list gathered at start, shows
 * its parent object and hides the others, then fades the model in. The first time a model is shown
 * it gets a sound listener, whose table is filled from a prefix taken from the model's parent. The
 * camera and the aiming layer run on their own, once per update.
 */
#include "app/dev/animation_viewer.h"

#include "combat/visuals/effects/character_local_vfx.h"
#include "engine/async/clock.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

using Korvex::Combat::CharacterLocalVFX;

void AnimationViewerCharacterDev::Describe(Engine::Type<AnimationViewerCharacterDev>& type) {
    type.Action("NextCharacter", &AnimationViewerCharacterDev::NextCharacter);
    type.Action("PreviousCharacter", &AnimationViewerCharacterDev::PreviousCharacter);
    type.Action("ResetErrosionRenderables", &AnimationViewerCharacterDev::ResetErrosionRenderables);
    type.Action("TriggerAnimation", &AnimationViewerCharacterDev::TriggerAnimation);
    type.Action("ToggleBool", &AnimationViewerCharacterDev::ToggleBool);
}

void AnimationViewerCharacterDev::OnStart() {
    m_AllAnimators.clear();
    // Inactive models count too, since a scene may start with some switched off and `ShowCurrent`
    // can only show what is in this list.
    for (auto* animator : Owner().GetComponentsInChildren<Engine::Animator>(Engine::Inactive::Include))
        m_AllAnimators.emplace_back(animator);
    NumCharacters = static_cast<int>(m_AllAnimators.size());
    CurrentCharacter = 0;
    m_Anim = m_AllAnimators.empty() ? Engine::Ref<Engine::Animator>() : m_AllAnimators.front();
    ShowCurrent();
}

void AnimationViewerCharacterDev::NextCharacter() {
    Step(1);
}

void AnimationViewerCharacterDev::PreviousCharacter() {
    Step(-1);
}

void AnimationViewerCharacterDev::Step(int by) {
    if (NumCharacters <= 0) return;
    // Adding the count keeps the left side of `%` from going negative: with 5 models, back from 0
    // gives (0 - 1 + 5) % 5 = 4, and on from 4 gives 5 % 5 = 0. This holds for the single steps
    // the buttons make.
    CurrentCharacter = (CurrentCharacter + by + NumCharacters) % NumCharacters;
    m_Anim = m_AllAnimators[static_cast<size_t>(CurrentCharacter)];
    ShowCurrent();
    ResetErrosionRenderables();
}

void AnimationViewerCharacterDev::ShowCurrent() {
    for (const auto& animator : m_AllAnimators) {
        if (!animator) continue;
        // The parent is switched, not the animator's own object, so whatever else hangs under that
        // parent appears and vanishes with the model.
        if (Engine::SceneObject* parent = animator->Owner().Parent()) parent->SetActive(animator == m_Anim);
    }
    if (!m_Anim) return;
    Engine::SceneObject& model = m_Anim->Owner();
    // A model seen before keeps its listener; a second one would play each cue twice.
    if (model.GetComponent<AnimationViewerAudioListenerDev>()) return;
    // A model's parent is named after its class first, such as "Paladin_Model", which gives "sfx_paladin".
    const Engine::SceneObject* parent = model.Parent();
    const std::string name = parent ? parent->Name() : std::string();
    // Without an underscore `find` gives `npos` and the whole name is used; without a parent the
    // prefix is just "sfx_".
    model.AddComponent<AnimationViewerAudioListenerDev>().SoundNamePrefix =
        "sfx_" + Engine::ToLower(name.substr(0, name.find('_')));
}

void AnimationViewerCharacterDev::ResetErrosionRenderables() {
    // Looked up afresh at each call, because the current model may have changed; a model without
    // the component leaves `m_VFX` null and is not faded.
    m_VFX = m_Anim ? m_Anim->Owner().GetComponent<CharacterLocalVFX>() : nullptr;
    if (m_VFX) m_VFX->AlphaClipFadeIn(0.25f);
}

void AnimationViewerCharacterDev::TriggerAnimation(std::string TriggerName) {
    if (m_Anim) m_Anim->SetTrigger(TriggerName);
}

void AnimationViewerCharacterDev::ToggleBool(std::string BoolName) {
    if (m_Anim) m_Anim->SetBool(BoolName, !m_Anim->GetBool(BoolName));
}

void AnimationViewerAudioListenerDev::Describe(Engine::Type<AnimationViewerAudioListenerDev>& type) {
    type.Field("SoundNamePrefix", &AnimationViewerAudioListenerDev::SoundNamePrefix);
    type.Action("HandleSoundEvent", &AnimationViewerAudioListenerDev::HandleSoundEvent);
    type.Action("ReInitialize", &AnimationViewerAudioListenerDev::ReInitialize);
}

void AnimationViewerAudioListenerDev::HandleSoundEvent(Engine::AnimationEvent animationEvent) {
    Engine::Log::Info("HandleSoundEvent: {} hitCount: {} target{}", animationEvent.Text, animationEvent.Float,
                      animationEvent.Int);
    // The event's text is hashed to find the table entry, and its integer becomes the suffix: an
    // entry "x" with 2 asks for "x_2". Text without an entry is logged as "Invalid" and plays
    // nothing.
    const std::optional<std::string> entry = AnimStateToSoundEvents.Find(Engine::StateHash(animationEvent.Text));
    const std::string sound = entry ? fmt::format("{}_{}", *entry, animationEvent.Int) : "Invalid";
    Engine::Log::Info("Attempting to play sound: {}", sound);
    if (entry) Korvex::Combat::PlaySound(sound);
}

void AnimationViewerAudioListenerDev::ReInitialize() {
    // Adding to a table that start has filled would meet its own entries, so it starts empty.
    AnimStateToSoundEvents = {};
    AnimStateToSoundEvents.Fill(SoundNamePrefix);
}

void AnimationViewerCameraDev::Describe(Engine::Type<AnimationViewerCameraDev>& type) {
    type.Field("m_CameraSpeed", &AnimationViewerCameraDev::m_CameraSpeed);
    type.Field("m_Text", &AnimationViewerCameraDev::m_Text);
    type.Action("AdjustCameraSpeed", &AnimationViewerCameraDev::AdjustCameraSpeed);
}

void AnimationViewerCameraDev::OnUpdate() {
    // Scaled by the frame's time, so the turn keeps its pace at any frame rate: at speed 90, a
    // frame of 0.02 s turns 1.8 degrees.
    const float degrees = m_CameraSpeed * Engine::Time().DeltaTime();
    Owner().SetLocalRotation(Owner().LocalRotation() * glm::angleAxis(glm::radians(degrees), Engine::Axis::Up));
    if (m_Text) m_Text->SetText(fmt::format("Camera Speed: {}", m_CameraSpeed));
}

void Dev_Aim::OnStart() {
    animator = Owner().GetComponent<Engine::Animator>();
    if (animator) AimLayer = animator->GetLayerIndex("Aiming Layer");
}

void Dev_Aim::OnUpdate() {
    if (!animator) return;
    // Layer 0 decides whether an attack is playing, by its state's tag. The weight is written
    // every update, so it falls back to zero once the attack state ends.
    const bool attacking = animator->CurrentState(0).Tag == "attack";
    animator->SetLayerWeight(AimLayer, attacking ? animator->GetFloat("Aim") : 0.0f);
}
