/*
 * Looks for the first empty place in a row of team slots, and either decides by it whether a
 * dialogue's nested steps run or points at it. Both steps wait in PlacesAsync for the row to
 * appear and then ask FirstEmptyPlace, so they agree on what empty means. The row is judged once,
 * and later changes to the team are not followed.
 */
#include "dialogue/actions/team_actions.h"

#include "dialogue/dialogue_box.h"
#include "dialogue/dialogue_system.h"
#include "engine/async/waits.h"
#include "engine/reflect/type.h"
#include "engine/scene/world.h"
#include "world/map/embark/korvex_slot.h"

namespace Korvex::Dialogue {

namespace {

/// The first shown place under `row` with no hero in it.
Engine::SceneObject* FirstEmptyPlace(Engine::SceneObject& row) {
    // Only direct children count, in child order, and hidden ones are passed over: for hidden,
    // filled, empty, the third is returned.
    for (int index = 0; index < row.ChildCount(); ++index) {
        Engine::SceneObject& place = row.Child(index);
        const auto* slot = place.GetComponent<Map::KorvexSlot>();
        if (slot && place.ActiveInHierarchy() && !slot->Character()) return &place;
    }
    return nullptr;
}

/// The row of places at that path, once the screen shows it; null when the dialogue ends first.
Engine::Task<Engine::Ref<Engine::SceneObject>> PlacesAsync(std::string path, Engine::CancellationToken token) {
    // The row is tried before any delay, so one already on screen is returned at once, even if the
    // token is cancelled. After that it is tried every ten frames, and a cancellation is noticed
    // at the end of a delay.
    for (;;) {
        if (Engine::SceneObject* row = Engine::Scenes().FindObject(path))
            co_return Engine::Ref<Engine::SceneObject>(row);
        co_await Engine::DelayFrames(10);
        if (token.IsCancellationRequested()) co_return nullptr;
    }
}

}  // namespace

void IfTeamPlacesAction::Describe(Engine::Type<IfTeamPlacesAction>& type) {
    type.Extends<Studio::Dialogue::IfAction>();
    type.Field("Places", &IfTeamPlacesAction::Places);
    type.Field("AnyEmpty", &IfTeamPlacesAction::AnyEmpty);
}

Engine::Task<std::optional<bool>> IfTeamPlacesAction::HoldsAsync(Engine::CancellationToken dialogueCancellationToken) {
    // The step may be destroyed during the wait; this reference shows that before AnyEmpty is
    // read.
    const Engine::Ref<IfTeamPlacesAction> self(this);
    const Engine::Ref<Engine::SceneObject> row = co_await PlacesAsync(Places, dialogueCancellationToken);
    if (!self || !row) co_return std::nullopt;
    // With AnyEmpty false and a full team this compares false with false and holds; one empty
    // place makes it true against false, and it does not.
    co_return (FirstEmptyPlace(*row) != nullptr) == AnyEmpty;
}

void PointAtEmptyPlaceAction::Describe(Engine::Type<PointAtEmptyPlaceAction>& type) {
    type.Extends<Studio::Dialogue::TapHereAction>();
}

Engine::Task<> PointAtEmptyPlaceAction::Do(Engine::CancellationToken dialogueCancellationToken) {
    // TapHereAction's own Do is passed over, since SceneObjectPath names the row here and the
    // target has yet to be found in it.
    co_await DialogueAction::Do(dialogueCancellationToken);
    const Engine::Ref<PointAtEmptyPlaceAction> self(this);
    const Engine::Ref<Engine::SceneObject> row = co_await PlacesAsync(SceneObjectPath, dialogueCancellationToken);
    if (!self || !row) co_return;
    Engine::SceneObject* target = FirstEmptyPlace(*row);
    auto* system = System();
    Studio::Dialogue::DialogueBox* box = system ? system->Box() : nullptr;
    Engine::Camera* cam = system ? system->GetCurrentCamera() : nullptr;
    if (!target || !box || !box->TapHere || !cam) co_return;
    // Cleared only after the tests above, so a step that finds no empty place leaves the pointer
    // as it was.
    box->TapHere->Clear();
    co_await box->TapHere->SetTransform(this, target, cam);
}

}  // namespace Korvex::Dialogue
