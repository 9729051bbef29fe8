#include "dialogue/hints/drag_hints.h"

#include "combat/hud/controls/ability_card.h"
#include "core/core_manager.h"
#include "core/studio_debug.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/hints/hint_cover.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/hint_point.h"
#include "engine/animation/animator.h"
#include "engine/application/application.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Studio::Dialogue {

namespace {

constexpr double PressSeconds = 0.3;

Engine::Camera* CurrentCamera() {
    auto* system = Core::CoreManager::Dialogue();
    return system ? system->GetCurrentCamera() : nullptr;
}

bool IsBlank(std::string_view text) {
    return Engine::Trim(text).empty();
}

void Place(Engine::SceneObject& object, Engine::Vec3 position) {
    object.SetPosition(position);
}

/// Turns the hint, authored at `rotation` degrees, so that its hand, pressing where the drag starts, lies off what the
/// player reads there: the start's labels, or its icon.
void TurnToPress(Engine::SceneObject& hint, int rotation, const Engine::SceneObject& start) {
    hint.SetRotation(Engine::FromEuler({0.0f, 0.0f, static_cast<float>(rotation)}));
    auto* transform = hint.GetComponent<Engine::RectTransform>();
    if (!transform) return;
    transform->RebuildLayout();
    // As the tap hint's: the picture's margin beyond the fingertip is empty, and the hand lies right of and below it.
    const Engine::Vec2 tip(hint.Position());
    Engine::Rect hand = transform->ScreenRect();
    hand.Min -= tip;
    const Engine::Vec2 high{hand.Max().x, std::min(hand.Max().y, 0.0f)};
    hand.Min.x = std::max(hand.Min.x, 0.0f);
    hand.Size = glm::max(high - hand.Min, Engine::Vec2(0));
    std::vector<InSight> keep;
    for (const Engine::Rect& label : TargetLabels(start, CurrentCamera())) keep.push_back({label, InSight::Target});
    const float turn = PressTurn(tip, hand, Engine::Vec2(Engine::App().ScreenSize()), keep);
    hint.SetRotation(Engine::FromEuler({0.0f, 0.0f, static_cast<float>(rotation) + turn}));
}

}  // namespace

template <class T>
void DragHintAction::DescribeDrag(Engine::Type<T>& type) {
    type.template Extends<DialogueAction>();
    type.Field("DestinationObjectName", &DragHintAction::DestinationObjectName);
    type.Field("Scale", &DragHintAction::Scale);
    type.Field("Rotation", &DragHintAction::Rotation);
    type.Field("WaitForObject", &DragHintAction::WaitForObject);
    type.Field("AnimateTime", &DragHintAction::AnimateTime);
    type.Field("MovementCurve", &DragHintAction::MovementCurve);
    type.Field("AnimatorComponent", &DragHintAction::AnimatorComponent);
}

Engine::SceneObject* DragHintAction::Hint() {
    DialogueSystem* system = System();
    DialogueBox* box = system ? system->Box() : nullptr;
    return box ? box->DragHere.Get() : nullptr;
}

void DragHintAction::FillAnimator() {
    if (AnimatorComponent) return;
    if (Engine::SceneObject* hint = Hint()) AnimatorComponent = hint->GetComponent<Engine::Animator>();
}

void DragHintAction::Trigger(const std::string& name) const {
    if (AnimatorComponent) AnimatorComponent->SetTrigger(name);
}

Engine::Task<Engine::Ref<Engine::SceneObject>> DragHintAction::FindObject(std::string path, std::string message) {
    if (IsBlank(path)) co_return nullptr;
    Engine::Ref<Engine::SceneObject> found(Engine::Scenes().FindObject(path));
    while (!found && WaitForObject) {
        Core::StudioDebug::Log("DragHereAction waiting for object to load: {}", message);
        co_await Engine::DelayFrames(10);
        found = Engine::Scenes().FindObject(path);
    }
    co_return found;
}

bool DragHintAction::Running() const {
    const Engine::SceneObject* hint = Hint();
    return !DestroyCancellationToken.IsCancellationRequested() && hint && hint->ActiveSelf();
}

float DragHintAction::Factor(float timer) const {
    const float share = AnimateTime > 0 ? timer / AnimateTime : 1.0f;
    return std::clamp(MovementCurve.Evaluate(share), 0.0f, 1.0f);
}

void DragHereAction::Describe(Engine::Type<DragHereAction>& type) {
    DescribeDrag(type);
    type.Field("SceneObjectPath", &DragHereAction::SceneObjectPath);
    type.Field("Offset", &DragHereAction::Offset);
    type.Field("ReferenceResolution", &DragHereAction::ReferenceResolution);
}

Engine::Task<> DragHereAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    DestroyCancellationToken = DestroyToken();
    FillAnimator();
    const Engine::Vec3 offset = ScaledOffset(Offset, ReferenceResolution);
    const Engine::Ref<Engine::Camera> cam(CurrentCamera());
    const Engine::Ref<Engine::SceneObject> start = co_await FindObject(SceneObjectPath, SceneObjectPath);
    const Engine::Ref<Engine::SceneObject> destination =
        co_await FindObject(DestinationObjectName, DestinationObjectName);
    Engine::SceneObject* hint = Hint();
    if (!start || !cam || !hint) co_return;
    if (auto* cover = hint->GetComponent<HintCover>()) cover->Target = start;
    // Shown first: an interface object places itself by its anchors when it first wakes.
    hint->SetActive(true);
    Place(*hint, HintPoint(*start, cam.Get()) + offset);
    hint->SetLocalScale(Scale);
    TurnToPress(*hint, Rotation, *start);
    LoopAsync(Engine::Ref<DragHereAction>(this), start, destination, offset).Forget();
}

std::optional<DragHereAction::Gesture> DragHereAction::ShownGesture() const {
    const Engine::SceneObject* start =
        IsBlank(SceneObjectPath) ? nullptr : Engine::Scenes().FindObject(SceneObjectPath);
    if (!start) return std::nullopt;
    const Engine::Ref<Engine::SceneObject> destination(
        IsBlank(DestinationObjectName) ? nullptr : Engine::Scenes().FindObject(DestinationObjectName));
    return Gesture{HintPoint(*start, CurrentCamera()) + ScaledOffset(Offset, ReferenceResolution),
                   EndPoint(destination)};
}

Engine::Vec3 DragHereAction::EndPoint(const Engine::Ref<Engine::SceneObject>& destination) const {
    Engine::Camera* cam = CurrentCamera();
    if (destination) return HintPoint(*destination, cam);
    // No destination: the middle of the screen.
    if (cam) return cam->ViewportToScreenPoint({0.5f, 0.5f, 0.0f});
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    return {screen.x / 2, screen.y / 2, 0.0f};
}

Engine::Task<> DragHereAction::LoopAsync(Engine::Ref<DragHereAction> self, Engine::Ref<Engine::SceneObject> start,
                                         Engine::Ref<Engine::SceneObject> destination, Engine::Vec3 offset) {
    while (true) {
        co_await Engine::Delay(0);
        if (!self || !start) co_return;
        self->FillAnimator();
        const auto startPoint = [&] { return HintPoint(*start, CurrentCamera()) + offset; };
        Engine::Ref<Engine::SceneObject> hint(Hint());
        if (!hint) co_return;
        Place(*hint, startPoint());

        co_await Engine::Delay(PressSeconds);
        if (!self) co_return;
        self->Trigger("Down");
        co_await Engine::Delay(PressSeconds);

        bool slid = false;
        for (float timer = 0;; timer += Engine::Time().DeltaTime()) {
            if (timer > (self ? self->AnimateTime : 0.0f)) {
                slid = true;
                break;
            }
            if (!self || !self->Running() || !start || !hint) break;
            Place(*hint, glm::mix(startPoint(), self->EndPoint(destination), self->Factor(timer)));
            co_await Engine::NextUpdate();
        }
        if (!slid || !self || !self->Running() || !hint) co_return;
        Place(*hint, self->EndPoint(destination));
        self->Trigger("Up");
        co_await Engine::Delay(PressSeconds);
    }
}

void DragAbilityHereAction::Describe(Engine::Type<DragAbilityHereAction>& type) {
    DescribeDrag(type);
}

Engine::Task<> DragAbilityHereAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    DestroyCancellationToken = DestroyToken();
    FillAnimator();
    const Engine::Ref<Engine::Camera> cam(CurrentCamera());
    const Engine::Ref<Engine::SceneObject> destination =
        co_await FindObject(DestinationObjectName, DestinationObjectName);
    Engine::Ref<Korvex::Combat::AbilityCard> card(Engine::Scenes().FindComponent<Korvex::Combat::AbilityCard>());
    while (!card && WaitForObject) {
        Core::StudioDebug::Log("DragHereAction waiting for ability card");
        co_await Engine::DelayFrames(10);
        card = Engine::Scenes().FindComponent<Korvex::Combat::AbilityCard>();
    }
    Engine::SceneObject* hint = Hint();
    // Without a destination the hint ends at the middle of the screen, as the plain drag hint does.
    if (!card || !cam || (!destination && !IsBlank(DestinationObjectName)) || !hint ||
        !card->GhostAbilityCardTransform || !card->GhostCursorTransform) {
        co_return;
    }
    if (card->GhostCursorImage) card->GhostCursorImage->SetEnabled(true);
    if (auto* cover = hint->GetComponent<HintCover>()) cover->Target = Engine::Ref<Engine::SceneObject>(&card->Owner());
    hint->SetActive(true);
    Place(*hint, HintPoint(card->Owner(), cam.Get()));
    hint->SetLocalScale(Scale);
    TurnToPress(*hint, Rotation, card->Owner());
    Place(*hint, card->GhostAbilityCardTransform->Position());
    const Engine::Vec3 endOffset = card->GhostAbilityCardTransform->Position() - card->GhostCursorTransform->Position();
    LoopAsync(Engine::Ref<DragAbilityHereAction>(this), card, destination, endOffset).Forget();
}

std::optional<DragHereAction::Gesture> DragAbilityHereAction::ShownGesture() const {
    const auto* card = Engine::Scenes().FindComponent<Korvex::Combat::AbilityCard>();
    const Engine::SceneObject* destination =
        IsBlank(DestinationObjectName) ? nullptr : Engine::Scenes().FindObject(DestinationObjectName);
    Engine::Camera* cam = CurrentCamera();
    if (!card || !destination || !cam || !card->GhostAbilityCardTransform || !card->GhostCursorTransform)
        return std::nullopt;
    // The ghost follows the finger, and the battle reads the cell under the ghost's cursor.
    const Engine::Vec3 offset = card->GhostAbilityCardTransform->Position() - card->GhostCursorTransform->Position();
    return DragHereAction::Gesture{HintPoint(card->Owner(), cam), HintPoint(*destination, cam) + offset};
}

Engine::Task<> DragAbilityHereAction::LoopAsync(Engine::Ref<DragAbilityHereAction> self,
                                                Engine::Ref<Korvex::Combat::AbilityCard> card,
                                                Engine::Ref<Engine::SceneObject> destination, Engine::Vec3 endOffset) {
    const auto stop = [&card] {
        if (!card) return;
        if (card->GhostCursorImage) card->GhostCursorImage->SetEnabled(false);
        // The ghost goes back onto its card, where the card's own drag starts from, unless the player holds it.
        if (!card->PickedUp && card->GhostAbilityCardTransform) card->GhostAbilityCardTransform->SetLocalPosition({});
    };
    while (true) {
        co_await Engine::Delay(0);
        Engine::Ref<Engine::SceneObject> hint(Hint());
        const bool lost = !destination && !IsBlank(self ? self->DestinationObjectName : std::string());
        if (!self || !card || lost || !hint || !card->GhostAbilityCardTransform) {
            stop();
            co_return;
        }
        self->FillAnimator();
        const Engine::Ref<Engine::SceneObject> ghost = card->GhostAbilityCardTransform;
        const auto startPoint = [&card] { return HintPoint(card->Owner(), CurrentCamera()); };
        const auto endPoint = [&destination, endOffset] {
            Engine::Camera* cam = CurrentCamera();
            if (!destination && cam) return cam->ViewportToScreenPoint({0.5f, 0.5f, 0.0f}) + endOffset;
            return destination && cam ? HintPoint(*destination, cam) + endOffset : endOffset;
        };
        // The ghost that the player holds follows the finger, which aims it with its cross; the hand shows on.
        const auto placeBoth = [&](Engine::Vec3 point) {
            Place(*hint, point);
            if (ghost && card && !card->PickedUp) Place(*ghost, point);
        };
        placeBoth(startPoint());
        if (self->AnimatorComponent) {
            self->AnimatorComponent->ResetTrigger("Up");
            self->AnimatorComponent->ResetTrigger("Down");
        }
        co_await Engine::Delay(PressSeconds);
        if (!self) {
            stop();
            co_return;
        }
        self->Trigger("Down");
        co_await Engine::Delay(PressSeconds);

        bool slid = false;
        for (float timer = 0;; timer += Engine::Time().SmoothDeltaTime()) {
            if (timer > (self ? self->AnimateTime : 0.0f)) {
                slid = true;
                break;
            }
            if (!self || !self->Running() || !card || !hint) break;
            placeBoth(glm::mix(startPoint(), endPoint(), self->Factor(timer)));
            co_await Engine::NextUpdate();
        }
        if (!slid || !self || !self->Running() || !card || !hint) {
            stop();
            co_return;
        }
        placeBoth(endPoint());
        if (!card->PickedUp) self->Trigger("Up");
        co_await Engine::Delay(PressSeconds);
    }
}

void HideDragHereAction::Describe(Engine::Type<HideDragHereAction>& type) {
    type.Extends<DialogueAction>();
}

Engine::Task<> HideDragHereAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    co_await DialogueAction::Do(dialogueCancellationToken);
    DialogueSystem* system = System();
    DialogueBox* box = system ? system->Box() : nullptr;
    if (box && box->DragHere) box->DragHere->SetActive(false);
}

}  // namespace Studio::Dialogue
