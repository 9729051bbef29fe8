/*
 * Decides whether a touch, a key or a named input may go through, from state held in one gate: the
 * input system's on/off switch, the current limits and the group memberships. A touch on an object
 * runs through Judge, which tells a closed gate from a limit, because only a limit is reported as
 * a refused press. Named inputs run through PermitCustom, to which taps and keys add a report of
 * their own. A running dialogue restricts input just as explicit limits do, and the allowed names
 * count under either.
 */
#include "core/input_gate.h"

#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_information_banner.h"
#include "core/services/i_tool_tip_manager.h"
#include "engine/reflect/type.h"
#include "engine/ui/controls/control.h"

namespace Studio::Core {
namespace {

using Names = EventSystemSingleton::Names;

bool Holds(const Names* names, const std::string& name) {
    return names && std::ranges::find(*names, name) != names->end();
}

// A button is often a part of the object that the limits name (an icon disc inside its frame), so a name held by
// the touched object or by any object above it lets the touch through.
bool HoldsSelfOrAncestor(const Names* names, const Engine::SceneObject* object) {
    // With "Frame" allowed, a touch on "Disc" inside it fails on its own name, moves up to the
    // parent and passes. A null list matches nothing.
    for (; names && object; object = object->Parent())
        if (Holds(names, object->Name())) return true;
    return false;
}

bool InReadingWindow(const Engine::SceneObject& object) {
    return object.GetComponentInParent<ReadingWindow>() != nullptr;
}

bool ToolTipPermits(Engine::SceneObject* object) {
    auto* toolTips = CoreManager::ToolTip();
    return !toolTips || toolTips->PermitInput(object);
}

// A button that the player sees, which shows it is pressed. A tap on the bare screen, or on a catcher that nobody
// sees, as the dialogue's, means only to put a tooltip away.
bool IsSeenControl(const Engine::SceneObject* object) {
    const auto* control = object ? object->GetComponent<Engine::Control>() : nullptr;
    return control && control->ShowsState && control->IsInteractable();
}

bool ToolTipPermitsPress(Engine::SceneObject* object) {
    auto* toolTips = CoreManager::ToolTip();
    return !toolTips || (IsSeenControl(object) ? toolTips->PermitPress(object) : toolTips->PermitInput(object));
}

}  // namespace

EventSystemSingleton* EventSystemSingleton::Existing() {
    // Null while the application quits, even if the gate still stands, so late calls such as a
    // component's OnDisable take the callers' path for a missing gate.
    return ApplicationIsQuitting() ? nullptr : GlobalEventSystem().Gate.As<EventSystemSingleton>();
}

void EventSystemSingleton::OnWake() {
    // From here on Existing finds this gate; until then the static operations behave as if there
    // were none.
    GlobalEventSystem().Gate = this;
}

void EventSystemSingleton::LimitInputByGroups(std::shared_ptr<const Names> groups) {
    if (EventSystemSingleton* gate = Existing()) {
        // Groups and objects are separate lists: setting one leaves the other in force, and a
        // touch passes by either. A null list still limits, with nothing allowed through it.
        gate->InputLimited = true;
        gate->AllowedGroups = std::move(groups);
    }
}

void EventSystemSingleton::LimitInputByObjects(std::shared_ptr<const Names> objects) {
    if (EventSystemSingleton* gate = Existing()) {
        gate->InputLimited = true;
        gate->AllowedObjects = std::move(objects);
    }
}

void EventSystemSingleton::LimitInputByGroups(Names groups) {
    LimitInputByGroups(std::make_shared<const Names>(std::move(groups)));
}

void EventSystemSingleton::LimitInputByObjects(Names objects) {
    LimitInputByObjects(std::make_shared<const Names>(std::move(objects)));
}

void EventSystemSingleton::AllowInput() {
    if (EventSystemSingleton* gate = Existing()) {
        // Lifts the explicit limits only. A dialogue that is running keeps input restricted, now
        // with no names let through by either list.
        gate->InputLimited = false;
        gate->AllowedGroups = gate->AllowedObjects = nullptr;
    }
}

bool EventSystemSingleton::IsRestricted() const {
    const auto* dialogue = CoreManager::Dialogue();
    return InputLimited || (dialogue && dialogue->IsRunning());
}

bool EventSystemSingleton::IsInAllowedGroup(const std::string& name) const {
    // Only the touched object's own name counts here, not the names above it as with
    // AllowedObjects. A group without an entry has no members and matches nothing.
    return AllowedGroups && std::ranges::any_of(*AllowedGroups, [&](const std::string& group) {
               return Holds(GroupToObjectMapping.Find(group), name);
           });
}

EventSystemSingleton::Verdict EventSystemSingleton::Judge(Engine::SceneObject* object, bool pressOnInterface) {
    // A touch on nothing is left to the tooltip alone, before the gate or its switch is looked at.
    if (!object) return ToolTipPermits(nullptr) ? Verdict::Permitted : Verdict::Closed;
    const EventSystemSingleton* gate = Existing();
    if (!gate || !gate->IsEnabled()) return Verdict::Closed;
    const std::string name = object->Name();
    // Permission goes by name, so an object without one passes here, ahead of the banner and the
    // tooltip.
    if (name.empty()) return Verdict::Permitted;

    // The banner goes away even when the verdict below turns out to be a refusal.
    if (auto* banner = CoreManager::InfoBanner()) banner->Cancel();
    // The tooltip is asked before the limits, and its refusal counts as Closed, so a press that it
    // holds back is not reported as refused.
    if (!(pressOnInterface ? ToolTipPermitsPress(object) : ToolTipPermits(object))) return Verdict::Closed;
    // One of these is enough. With the objects limited to "Fight", "DebugMenu" passes by its
    // prefix and "Fight" by the list, while "Shop" is Limited unless a reading window, an allowed
    // ancestor or an allowed group lets it through.
    return InputAlwaysAllowed(name) || !gate->IsRestricted() || InReadingWindow(*object) ||
                   HoldsSelfOrAncestor(gate->AllowedObjects.get(), object) || gate->IsInAllowedGroup(name)
               ? Verdict::Permitted
               : Verdict::Limited;
}

bool EventSystemSingleton::PermitInput(Engine::SceneObject* object) {
    return Judge(object) == Verdict::Permitted;
}

bool EventSystemSingleton::PermitsPointer(Engine::SceneObject* target) {
    const Verdict verdict = Judge(target, true);
    // Judge gives Limited only for a real object, so the target can be dereferenced here.
    if (verdict == Verdict::Limited) PressRefused_.Raise(*target);
    return verdict == Verdict::Permitted;
}

bool EventSystemSingleton::PermitsWorldPointer(Engine::SceneObject* hit) {
    return ToolTipPermits(hit);
}

Engine::Event<Engine::SceneObject&>* EventSystemSingleton::PressRefused() {
    EventSystemSingleton* gate = Existing();
    // The pointer leads into the gate itself, so it must not be kept beyond the gate's life.
    return gate ? &gate->PressRefused_ : nullptr;
}

bool EventSystemSingleton::PermitInput(const std::vector<Engine::SceneObject*>& objects) {
    if (!Existing() || !Existing()->IsEnabled()) return false;
    // The search stops at the first permitted object, so the effects of asking do not run for
    // those after it. An empty list passes once the gate is on.
    return objects.empty() ||
           std::ranges::any_of(objects, [](Engine::SceneObject* object) { return PermitInput(object); });
}

bool EventSystemSingleton::PermitCustom(const std::string& inputName) {
    const EventSystemSingleton* gate = Existing();
    // The name must be on the object list exactly; there is no object here whose ancestors could
    // be tried.
    return gate && gate->IsEnabled() && (!gate->IsRestricted() || Holds(gate->AllowedObjects.get(), inputName));
}

bool EventSystemSingleton::PermitTap(const std::string& inputName, Engine::SceneObject& touched) {
    if (PermitCustom(inputName)) return true;
    // PermitCustom also fails when the gate is missing or switched off; the conditions are asked
    // again so that only a refusal by the limits is reported.
    if (EventSystemSingleton* gate = Existing(); gate && gate->IsEnabled() && gate->IsRestricted())
        gate->PressRefused_.Raise(touched);
    return false;
}

bool EventSystemSingleton::PermitKey(const std::string& inputName) {
    if (PermitCustom(inputName)) return true;
    // As for taps, a missing or disabled gate refuses without a report.
    if (EventSystemSingleton* gate = Existing(); gate && gate->IsEnabled() && gate->IsRestricted())
        gate->KeyRefused_.Raise(inputName);
    return false;
}

bool EventSystemSingleton::PermitKeyInReadingWindow(const Engine::SceneObject& target) {
    const EventSystemSingleton* gate = Existing();
    return gate && gate->IsEnabled() && InReadingWindow(target);
}

Engine::Event<const std::string&>* EventSystemSingleton::KeyRefused() {
    EventSystemSingleton* gate = Existing();
    return gate ? &gate->KeyRefused_ : nullptr;
}

bool EventSystemSingleton::InputAlwaysAllowed(const std::string& name) {
    // Prefixes admit whole families: "NoteGoOn2" passes, but "NoteBand2" does not, as that name
    // must match in full.
    return Existing() && (name.starts_with("Debug") || name == "DialogueBoxInput" || name == "SkipDialogue" ||
                          name.starts_with("NoteGoOn") || name == "NoteBand");
}

void EventSystemSingleton::RegisterObjectToInputGroup(const std::string& groupName, const std::string& objectName) {
    if (!Existing()) return;
    Names& members = Existing()->GroupToObjectMapping[groupName];
    // Names are kept once and not counted: objects that share a name share one entry, and the
    // first to deregister removes it.
    if (!Holds(&members, objectName)) members.push_back(objectName);
}

void EventSystemSingleton::DeregisterObjectFromInputGroup(const std::string& groupName, const std::string& objectName) {
    if (Names* members = Existing() ? Existing()->GroupToObjectMapping.Find(groupName) : nullptr)
        std::erase(*members, objectName);
}

void InputGroupComponent::Describe(Engine::Type<InputGroupComponent>& type) {
    type.Field("Groups", &InputGroupComponent::Groups);
}

void InputGroupComponent::OnEnable() {
    for (const std::string& group : Groups) EventSystemSingleton::RegisterObjectToInputGroup(group, Owner().Name());
}

void InputGroupComponent::OnDisable() {
    // The name is read again here, so it must be the one registered on enabling; after a rename in
    // between, the old name would stay in the group.
    for (const std::string& group : Groups) EventSystemSingleton::DeregisterObjectFromInputGroup(group, Owner().Name());
}

// There is nothing to author: InReadingWindow looks only for the component's presence.
void ReadingWindow::Describe(Engine::Type<ReadingWindow>&) {}

void InputGroups::Describe(Engine::Type<InputGroups>& type) {
    type.Field("GroupNames", &InputGroups::GroupNames);
}

}  // namespace Studio::Core
