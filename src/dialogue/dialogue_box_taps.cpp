// How taps reach the dialogue: the box's full-screen tap target, which moves the words on, writes a typed line out, or
// passes a tap on to what the words ask for, and the moments after a line is written in which a tap does not go on.
#include <algorithm>

#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/touch/combat_touch_input.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "core/input_gate.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "dialogue/generic_actions.h"
#include "dialogue/hints/hint_cover.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/hints/tap_here.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/input/input_system.h"
#include "engine/input/world_picking.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "presentation/tooltips/tool_tip_components.h"
#include "presentation/ui/tweeners/simple_tweener.h"

namespace Studio::Dialogue {

using Core::CoreManager;

namespace {

/// As long as a hold button's own hold: a press that lasts so long is a hold, not a tap.
constexpr double HoldToExplain = 0.5;

/// Whether the object, or one that holds it, bears one of the names.
bool NamedIn(const std::vector<std::string>& names, const Engine::SceneObject& object) {
    for (const Engine::SceneObject* part = &object; part; part = part->Parent()) {
        if (std::ranges::find(names, part->Name()) != names.end()) return true;
    }
    return false;
}

/// Whether the object is the target, a part of it, or what holds it.
bool SameThing(const Engine::SceneObject& object, const Engine::SceneObject& target) {
    return &object == &target || object.IsChildOf(target) || target.IsChildOf(object);
}

/// Whether the box's finger rests on the object now.
bool FingerRestsOn(const DialogueBox& box, const Engine::SceneObject& object) {
    const TapHere* finger = box.TapHere.Get();
    return finger && finger->Owner().ActiveInHierarchy() && finger->Transform && SameThing(object, *finger->Transform);
}

/// Whether the running dialogue names the object as what the player is to tap next: the object that the finger points
/// at now or that its next hint points at, one that its next step that limits the taps lets through, or one that the
/// line shown asks for.
bool NamedNext(const DialogueSystem& system, const DialogueBox& box, const Engine::SceneObject& object) {
    const Dialogue* dialogue = system.CurrentDialogue();
    if (!dialogue) return false;
    // The finger laid on a marker before the words about it stays there while they are read: a tap on it is the tap
    // that the words lead to, and is not spent on closing them.
    if (FingerRestsOn(box, object)) return true;
    bool pointed = false, limited = false, read = false;
    for (size_t index = std::max(system.CurrentActionIdx(), 0); index < dialogue->Actions.size(); ++index) {
        const DialogueAction* step = dialogue->Actions[index].Get();
        if (const auto* line = dynamic_cast<const WaitForInputAction*>(step); line && !read) {
            read = true;
            if (NamedIn(line->PassOn, object)) return true;
        }
        if (const auto* tap = dynamic_cast<const TapHereAction*>(step); tap && !pointed) {
            pointed = true;
            const Engine::SceneObject* target = Engine::Scenes().FindObject(tap->SceneObjectPath);
            if (target && SameThing(object, *target)) return true;
        }
        if (const auto* wait = dynamic_cast<const EventWaitAction*>(step); wait && !limited) {
            if (wait->AllowedInputObjects.empty()) continue;
            limited = true;
            if (std::ranges::find(wait->AllowedInputObjects, object.Name()) != wait->AllowedInputObjects.end())
                return true;
        }
    }
    return false;
}

/// Whether a later step of the running dialogue, the first that holds the taps, lets the battlefield take a finger.
bool FieldTakenNext(const DialogueSystem& system) {
    const Dialogue* dialogue = system.CurrentDialogue();
    if (!dialogue) return false;
    for (size_t index = std::max(system.CurrentActionIdx(), 0); index < dialogue->Actions.size(); ++index) {
        const auto* wait = dynamic_cast<const EventWaitAction*>(dialogue->Actions[index].Get());
        if (!wait || wait->AllowedInputObjects.empty()) continue;
        return std::ranges::find(wait->AllowedInputObjects, Engine::InputSystem::GestureInput) !=
               wait->AllowedInputObjects.end();
    }
    return false;
}

/// The battle's note that is being read, when the point lies on it off the box's panel: a tap there puts the note
/// away, as it does with no box up, whether or not play waits for it.
Korvex::Combat::CombatVisualiser* NoteAt(const DialogueBox& box, Engine::Vec2 point) {
    auto* battle = Engine::Scenes().FindComponent<Korvex::Combat::CombatVisualiser>();
    if (!battle || !battle->NoteBeingRead() || !battle->InfoTextFader || box.IsOnPanel(point)) return nullptr;
    return Engine::RectTransform::Of(battle->InfoTextFader->Owner()).ScreenRect().Contains(point) ? battle : nullptr;
}

/// The battlefield's taps, when a battle is shown.
Korvex::Combat::CombatTouchSelect* FieldTaps() {
    return Engine::Scenes().FindComponent<Korvex::Combat::CombatTouchSelect>();
}

/// Presses what lies under the point, as a finger that finds it there would, if the input gate lets it through: a
/// button or control, or the battlefield's figure, which is tapped as the field's own finger taps it. `unseen`: the
/// press came before the box could be seen, and the field takes it unless a step of the dialogue keeps it from the
/// field: the box's own hold on the taps while it speaks is not one.
bool FieldTakes(Engine::Vec2 point, bool unseen) {
    Engine::InputSystem& input = Engine::Input();
    Korvex::Combat::CombatTouchSelect* field = FieldTaps();
    const auto* gate = dynamic_cast<const Studio::Core::EventSystemSingleton*>(input.Gate.Get());
    const bool taken = !input.Gate || input.Gate->PermitsNamed(Engine::InputSystem::GestureInput) ||
                       (unseen && gate && !gate->InputLimited);
    return input.Enabled && field && input.Fingers.Enabled && taken && field->FigureAt(point);
}

/// A figure of several cells is one figure, whichever of its cells a finger finds.
const Korvex::Combat::KorvexEntityBase& WholeFigure(const Korvex::Combat::KorvexEntityBase& entity) {
    return entity.ChildMode == Korvex::Combat::ChildEntityMode::Attached_Proxy && entity.Parent ? *entity.Parent
                                                                                                : entity;
}

/// The battlefield's figure under the point when a tap there would only show it, as a first tap on a figure shows the
/// way to it or says why it lies out of reach: not the figure already chosen, which a second tap acts on.
Engine::SceneObject* FigureToShow(Engine::Vec2 point) {
    Korvex::Combat::CombatTouchSelect* field = FieldTaps();
    Engine::SceneObject* figure = field ? field->FigureAt(point) : nullptr;
    const auto* visual = figure ? figure->GetComponent<Korvex::Combat::EntityVisualBase>() : nullptr;
    const Korvex::Combat::KorvexEntityBase* entity = visual ? visual->SimulationEntity.Get() : nullptr;
    const Korvex::Combat::KorvexEntityBase* acting =
        field && field->CombatSimulator ? field->CombatSimulator->CurrentCombatEntity.Get() : nullptr;
    const auto* control =
        acting ? dynamic_cast<const Korvex::Combat::BehaviourPlayerControl*>(acting->Behaviour.get()) : nullptr;
    if (!entity || !control) return nullptr;
    const Korvex::Combat::KorvexEntityBase* chosen = control->CurrentlySelectedEntity();
    return chosen && &WholeFigure(*chosen) == &WholeFigure(*entity) ? nullptr : figure;
}

void PressAt(Engine::PointerTarget under, Engine::Vec2 point, bool unseen = false) {
    Engine::InputSystem& input = Engine::Input();
    if (!input.Enabled) return;
    // The battlefield takes its fingers as gestures: a figure there is tapped as a finger taps it, if the field
    // takes a finger now. The town's ground and buildings are left alone.
    if (!under.IsInterface) {
        if (FieldTakes(point, unseen)) FieldTaps()->TapAt(point);
        return;
    }
    if (!under.Handler || (input.Gate && !input.Gate->PermitsPointer(under.Handler))) return;
    const Engine::PointerEvent event{point, point, {}, Engine::Ref<Engine::SceneObject>(under.Hit)};
    const Engine::Ref<Engine::SceneObject> handler(under.Handler);
    for (const auto call : {&Engine::IPointerHandler::OnPointerDown, &Engine::IPointerHandler::OnPointerUp,
                            &Engine::IPointerHandler::OnPointerClick}) {
        if (!handler) return;
        for (auto* component : handler->GetComponents<Engine::IPointerHandler>()) (component->*call)(event);
    }
}

/// Presses what only explains itself once the step that follows the written-out line lets it through, as that step
/// sets its limits a frame later; a step that keeps it back leaves it unpressed, as a finger on it then would be.
Engine::Task<> ExplainWhenLetThroughAsync(Engine::Ref<Engine::SceneObject> target, Engine::Vec2 point) {
    constexpr int Frames = 30;
    for (int frame = 0; frame < Frames; ++frame) {
        co_await Engine::NextUpdate();
        if (!target) co_return;
        const auto* system = dynamic_cast<const DialogueSystem*>(CoreManager::Dialogue());
        if (system && dynamic_cast<const TextAction*>(system->CurrentAction())) continue;
        if (!Studio::Core::EventSystemSingleton::PermitInput(target.Get())) continue;
        PressAt({target.Get(), target.Get(), true}, point);
        co_return;
    }
}

}  // namespace

bool LastHoldOnTheTaps(const DialogueSystem& system) {
    const Dialogue* dialogue = system.CurrentDialogue();
    if (!dialogue || !dynamic_cast<const WaitForInputAction*>(system.CurrentAction())) return false;
    for (size_t index = std::max(system.CurrentActionIdx(), 0) + 1; index < dialogue->Actions.size(); ++index) {
        const DialogueAction* step = dialogue->Actions[index].Get();
        if (!step || !step->Owner().ActiveInHierarchy()) continue;
        if (!dynamic_cast<const HideBoxAction*>(step) && !dynamic_cast<const HideTapHereAction*>(step) &&
            !dynamic_cast<const CompleteDialogueAction*>(step))
            return false;
    }
    return true;
}

bool DialogueTapRelay::LetsDragsThrough(Engine::Vec2 screenPoint) const {
    const auto* system = dynamic_cast<const DialogueSystem*>(CoreManager::Dialogue());
    const auto* box = Owner().GetComponentInParent<DialogueBox>();
    return system && box && FieldTaps() && !box->IsOnPanel(screenPoint) && FieldTakenNext(*system);
}

void DialogueTapRelay::OnPointerDown(const Engine::PointerEvent& event) {
    const auto* system = dynamic_cast<const DialogueSystem*>(CoreManager::Dialogue());
    const auto* box = Owner().GetComponentInParent<DialogueBox>();
    PressedOnTheNote_ = box && NoteAt(*box, event.Position);
    PressedAt_ = Engine::Time().UnscaledTime();
    // A finger that came down just as the box appeared was on its way to what the box now covers, when that takes
    // it: a button that the taps are let through to, or the battlefield's figure. Any other press is the box's own.
    // So is one that came while the dialogue held the taps with nothing of it in sight yet, as it does while its box
    // waits for the screen to settle.
    PressedAsTheBoxCame_ = false;
    const bool unshown = box && (!box->Content || !box->Content->ActiveInHierarchy());
    if (box && (unshown || box->JustAppeared())) {
        Engine::SceneObject* beneath = PointerHandlerBeneath(event.Position, box->Owner());
        PressedAsTheBoxCame_ =
            beneath ? TakesATapFromBefore(*box, *beneath, unshown) : FieldTakes(event.Position, true);
    }
    PressedWhileTyping_ = !PressedAsTheBoxCame_ && system && dynamic_cast<const TextAction*>(system->CurrentAction());
    // A finger on its way down as the last letters came meant to hurry the line, not to leave it unread.
    PressedAsTheLineEnded_ = !PressedWhileTyping_ && box && box->LineJustWritten();
}

void DialogueTapRelay::OnPointerClick(const Engine::PointerEvent& event) {
    const auto* box = Owner().GetComponentInParent<DialogueBox>();
    const auto* system = dynamic_cast<const DialogueSystem*>(CoreManager::Dialogue());
    if (!box || !system) return;
    // The battle's note lies under the words' tap target, and is put away by the tap, as anywhere.
    if (PressedOnTheNote_) {
        if (Korvex::Combat::CombatVisualiser* battle = NoteAt(*box, event.Position)) battle->PutTheNoteAway();
        return;
    }
    // A press that came before the player could see the box goes where it was aimed, as if the box had not come:
    // the box's line goes on typing, and the box takes the next tap as ever.
    if (PressedAsTheBoxCame_) {
        Engine::SceneObject* beneath = PointerHandlerBeneath(event.Position, box->Owner());
        AnswerATapFromBefore(beneath, event.Position);
        return;
    }
    if (box->IsOnPanel(event.Position)) return;
    // The words may tell the player to tap a foe while they are still typed, or a note may be read before they come,
    // with the field let through only at a later step: a tap on a figure then shows it at once, as it would at that
    // step, and leaves the words where they are (a tap while they type has written them out). Only the first tap on a
    // figure is passed on so early, which shows and does nothing, so no step that waits for an action is missed.
    if (const DialogueAction* step = system->CurrentAction();
        (PressedWhileTyping_ || !dynamic_cast<const WaitForInputAction*>(step)) &&
        !dynamic_cast<const EventWaitAction*>(step) && FieldTakenNext(*system) && FigureToShow(event.Position)) {
        FieldTaps()->TapAt(event.Position);
        return;
    }
    // A tap while a line is still being typed writes the line out and nothing more, wherever it lands: the player
    // who taps to read faster would otherwise lose the end of the line, and what it was about to ask. The line then
    // waits for a tap of its own, which this tap is not, though its last letters came before the finger was lifted.
    // A finger held on what only explains itself, as a trait's icon, asks what it is, and is answered as well: the
    // press has written the line out, and the bubble changes nothing of what the line waits for.
    if (PressedWhileTyping_ && Engine::Time().UnscaledTime() - PressedAt_ >= HoldToExplain) {
        Engine::SceneObject* beneath = PointerHandlerBeneath(event.Position, box->Owner());
        if (beneath && beneath->GetComponentInParent<Studio::Presentation::ExplainsOnly>())
            ExplainWhenLetThroughAsync(Engine::Ref<Engine::SceneObject>(beneath), event.Position).Forget();
        return;
    }
    if (PressedWhileTyping_ || dynamic_cast<const TextAction*>(system->CurrentAction())) return;
    Engine::SceneObject* button = PointerHandlerBeneath(event.Position, box->Owner());
    // The plain tip tells the player what to do next, and a tap beside it on a button or a figure was meant for that.
    // A speaker's words take a tap anywhere to go on, but a tap on what they ask for is that too: it goes through every
    // line up to the step that lets it through, and then presses it.
    const bool tip = box->TutorialBox && box->TutorialBox->ActiveInHierarchy();
    // So is a tap on a figure where the battlefield is let through next, as when the mentor tells how a foe is tapped.
    Korvex::Combat::CombatTouchSelect* field = button ? nullptr : FieldTaps();
    // After the dialogue's last line every button is let through, so a tap on one beside that line is the player's
    // next move: it closes the line and presses the button.
    if ((button && (NamedNext(*system, *box, *button) || LastHoldOnTheTaps(*system))) ||
        (field && FieldTakenNext(*system) && field->FigureAt(event.Position))) {
        PassOnAsync(Engine::Ref<Engine::SceneObject>(&Owner()), event.Position, Closing::UpToIt).Forget();
        return;
    }
    // A marker of the world that the finger shows while the words are read, as on the war map, is tapped through them
    // in the same way, and so is one that a later step lets the taps through to, as the first mission's marker on the
    // war map is while the mentor still speaks of the markers: the player who taps it meant to open it.
    Engine::SceneObject* marker = button ? nullptr : PointedInTheWorld(*box, event.Position);
    if (Engine::SceneObject* touched = button || marker ? nullptr : WorldHandlerAt(event.Position);
        touched && NamedNext(*system, *box, *touched))
        marker = touched;
    if (marker) {
        PassOnAsync(Engine::Ref<Engine::SceneObject>(&Owner()), event.Position, Closing::UpToIt,
                    Engine::Ref<Engine::SceneObject>(marker))
            .Forget();
        return;
    }
    if (!tip) return;
    PassOnAsync(Engine::Ref<Engine::SceneObject>(&Owner()), event.Position, Closing::None).Forget();
}

Engine::SceneObject* DialogueTapRelay::WorldHandlerAt(Engine::Vec2 point) {
    Engine::SceneObject* object = Engine::PickWorld(point);
    while (object && object->GetComponents<Engine::IPointerHandler>().empty()) object = object->Parent();
    return object;
}

// Once the box is up, though not yet seen, what its line asks for stays behind it: a tap there writes the line out,
// so that the words that lead to it are not passed over.
bool DialogueTapRelay::TakesATapFromBefore(const DialogueBox& box, Engine::SceneObject& beneath, bool unshown) {
    const auto* system = dynamic_cast<const DialogueSystem*>(CoreManager::Dialogue());
    return Studio::Core::EventSystemSingleton::PermitInput(&beneath) ||
           (unshown && system && NamedNext(*system, box, beneath));
}

void DialogueTapRelay::AnswerATapFromBefore(Engine::SceneObject* beneath, Engine::Vec2 point) {
    // What the dialogue asks for next is let through only at its own step: the tap goes there, as a tap on it once
    // the box is seen does, through the words up to that step.
    if (beneath && !Studio::Core::EventSystemSingleton::PermitInput(beneath)) {
        PassOnAsync(Engine::Ref<Engine::SceneObject>(&Owner()), point, Closing::UpToIt).Forget();
        return;
    }
    PressAt({beneath, beneath, beneath != nullptr}, point, true);
}

Engine::SceneObject* DialogueTapRelay::PointedInTheWorld(const DialogueBox& box, Engine::Vec2 point) {
    const TapHere* finger = box.TapHere.Get();
    if (!finger || !finger->Owner().ActiveInHierarchy() || !finger->Transform) return nullptr;
    Engine::SceneObject& target = *finger->Transform;
    if (IsInterfaceObject(target) || !PointedRect(target, finger->Cam.Get()).Contains(point)) return nullptr;
    return &target;
}

Engine::Task<> DialogueTapRelay::PassOnAsync(Engine::Ref<Engine::SceneObject> target, Engine::Vec2 point,
                                             Closing closing, Engine::Ref<Engine::SceneObject> marker) {
    // Long enough for the steps that a tap ends, and short enough that a tap is never answered out of the blue. The
    // count starts again whenever the tap moves the dialogue on.
    constexpr int Frames = 30;
    for (int frame = 0; frame < Frames; ++frame) {
        co_await Engine::NextUpdate();
        auto* system = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue());
        DialogueAction* step = system && target && target->ActiveInHierarchy() ? system->CurrentAction() : nullptr;
        const bool waits = dynamic_cast<WaitForInputAction*>(step);
        const bool types = dynamic_cast<TextAction*>(step);
        if (closing == Closing::UpToIt && (waits || types)) {
            system->OnInput();
            frame = 0;
        }
        if (target && target->ActiveInHierarchy()) continue;
        // The words may be put away a frame or two before their dialogue lets go of the screen, and a marker is only
        // pressed once it has, or once a step of it lets the taps through to the marker.
        if (marker && system && system->IsRunning() &&
            !Studio::Core::EventSystemSingleton::PermitCustom(marker->Name()))
            continue;
        Engine::PointerTarget under = Engine::InputSystem::Pick(point);
        // The finger's marker is pressed as the tap found it, on its drawn shape, which may reach past its collider.
        if (marker) {
            under = {marker.Get(), marker.Get(), true};
            while (under.Handler && under.Handler->GetComponents<Engine::IPointerHandler>().empty())
                under.Handler = under.Handler->Parent();
        }
        PressAt(under, point);
        co_return;
    }
}

void DialogueBox::LineWritten(bool atATap) {
    LineWrittenAt_ = Engine::Time().UnscaledTime();
    LineWrittenFrame_ = Engine::Time().FrameCount();
    LinePause_ = atATap ? RevealPause : ReadingPause;
}

bool DialogueBox::LineJustWritten() const {
    // The frame that wrote the last letters shows them only once it is drawn, at its end: a press that the next frame
    // finds was made while the player still saw the line being typed. On a slow machine that one frame alone can
    // outlast the pause.
    const Engine::Clock& clock = Engine::Time();
    return clock.UnscaledTime() - LineWrittenAt_ < LinePause_ || clock.FrameCount() - LineWrittenFrame_ <= 1;
}

bool DialogueBox::JustAppeared() const {
    return Engine::Time().UnscaledTime() - AppearedAt_ < UnseenPause;
}

void DialogueBox::OnInput() {
    auto* system = dynamic_cast<DialogueSystem*>(CoreManager::Dialogue());
    if (!system) return;
    // A tap pressed while the line was typed only writes it out: where the line came to its end before the finger was
    // lifted, the tap is spent, and the whole line stays for a tap of its own.
    const auto* relay = InputBlocker ? InputBlocker->GetComponent<DialogueTapRelay>() : nullptr;
    // One made before the box could be seen was not meant for it at all, nor one on the battle's note.
    if (relay && (relay->PressedAsTheBoxCame() || relay->PressedOnTheNote())) return;
    if (relay && relay->PressedWhileTyping() && !dynamic_cast<TextAction*>(system->CurrentAction())) {
        // To the player this tap wrote the line out, so a second one on its heels is not yet a tap to go on from it.
        LineWritten(true);
        return;
    }
    // Only going on from the line waits for it to be read: a tap beside it on what it names is passed on as ever.
    if (relay && relay->PressedAsTheLineEnded() && dynamic_cast<WaitForInputAction*>(system->CurrentAction())) return;
    system->OnInput();
}

}  // namespace Studio::Dialogue
