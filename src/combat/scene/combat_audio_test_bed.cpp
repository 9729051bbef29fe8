/*
 * Once per update the code follows the chosen handler to its animator, takes the clip and state of
 * layer 0, and writes clip name, frame and figure name into whichever of the three texts are set.
 * The selection is the only state kept between updates; the frame and name helpers work from their
 * arguments alone.
 */
#include "combat/scene/combat_audio_test_bed.h"

#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/handlers/animation_visualisers.h"
#include "engine/animation/animation_clip.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {

void CombatAudioTestBed::Describe(Engine::Type<CombatAudioTestBed>& type) {
    type.Field("Animation", &CombatAudioTestBed::Animation);
    type.Field("Frame", &CombatAudioTestBed::Frame);
    type.Field("Character", &CombatAudioTestBed::Character);
}

CESCVAnim* CombatAudioTestBed::SelectedAnimVisualiser() const {
    return SelectedAnimVisualiser_.Get();
}

void CombatAudioTestBed::SetSelectedAnimVisualiser(CESCVAnim* visualiser) {
    SelectedAnimVisualiser_ = visualiser;
}

int CombatAudioTestBed::FrameAt(float clipLength, float normalizedTime) {
    // Whole laps are dropped: at 30 frames a second, a 2 second clip at 2.25 gives lap 0.25 and
    // frame 15. A time of exactly 1.0 gives frame 0, not the last one.
    const float lap = std::fmod(normalizedTime, 1.0f);
    return static_cast<int>(std::floor(Engine::AnimationClip::FrameRate * clipLength * lap));
}

std::string CombatAudioTestBed::CharacterName(const std::string& visualName) {
    // The figure's own wrapper, or else the suffixes that the presenter gives a loaded visual.
    size_t end = visualName.size();
    // A marker that is absent gives npos, the largest size, so the minimum ignores it. The
    // earliest match wins whatever the list order: "Knight_enemy__vis_3" is cut at 6, not at the
    // later "_vis_", leaving "Knight".
    for (const char* marker : {"_CombatWrapper", "_player__vis_", "_enemy__vis_", "_vis_"})
        end = std::min(end, visualName.find(marker));
    return visualName.substr(0, end);
}

void CombatAudioTestBed::OnUpdate() {
    const CESCVAnim* visualiser = SelectedAnimVisualiser_.Get();
    const Engine::Animator* animator =
        visualiser && visualiser->AnimationAccessor ? visualiser->AnimationAccessor->Animator.Get() : nullptr;
    const Engine::AnimationClip* clip = animator ? animator->CurrentClip(0) : nullptr;
    // With no clip the texts keep what they last showed. A clip also implies a non-null animator
    // and visualiser, which the lines below use unchecked.
    if (!clip) return;
    const Engine::AnimatorStateInfo state = animator->CurrentState(0);
    if (Animation) Animation->SetText(clip->Name());
    if (Frame) Frame->SetText(std::to_string(FrameAt(clip->Length(), state.NormalizedTime)));
    if (Character && visualiser->OwningVisualEntity)
        Character->SetText(CharacterName(visualiser->OwningVisualEntity->Owner().Name()));
}

}  // namespace Korvex::Combat
