// One portrait of the turn-order strip: the large current entry, or one of the small entries in the row of slots, and
// the slot holder that owns an entry at rest. The strip only ever moves entries with the operations here.
#pragma once

#include <climits>

#include "combat/simulation/battle/turn_order_entry.h"
#include "core/time/timer_manager.h"
#include "engine/animation/curve.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "engine/ui/rect_transform.h"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
struct Finger;
}  // namespace Engine

namespace Korvex::Combat {

class TurnIndicator;
class TurnIndicatorEntry;

/// One fixed slot of the row.
class TurnIndicatorEntryRoot : public Engine::Component {
public:
    static void Describe(Engine::Type<TurnIndicatorEntryRoot>& type);

    /// Binds an entry here, keeping its place on screen unless `clearLocal` puts it at the slot's origin.
    void SetEntry(TurnIndicatorEntry& newEntry, bool clearLocal);

    int RootIndex = 0;
    Engine::Ref<TurnIndicator> OwningIndicator;
    /// Kept while the entry is detached or moving.
    Engine::Ref<TurnIndicatorEntry> Entry;
};

class TurnIndicatorEntry : public Engine::Component, public Engine::IPointerHandler {
public:
    /// A move's slot number when the move should not change it.
    static constexpr int NoIndexChange = INT_MAX;

    static void Describe(Engine::Type<TurnIndicatorEntry>& type);

    /// The combatant last shown as the acting one, by any entry.
    static Engine::Ref<Combat::Combatant>& CurrentCombatant();

    void DetachFromRoot();
    /// Marks a portrait of the row that acts in a later round than the acting one, dimmed, and the first of each such
    /// round with a divider and that round's number (0 for none).
    void ShowRound(bool later, int startsRound);
    /// Without a record only the combatant is forgotten; the picture stays.
    void SetTurnOrderEntry(const TurnOrderEntry* entry, bool currentEntity);
    /// The acting one's entry forgets a fallen one at once: its face, its name's plate, and its being the acting one.
    void LetGoOfTheFallen();

    Engine::Task<> AnimateUpAsync(int multiple, bool skip, int newIndex);
    Engine::Task<> AnimateDownAsync(int multiple, bool skip, int newIndex);
    Engine::Task<> AnimateLeftAsync(int multiple, bool skip, bool fadeOut);
    Engine::Task<> AnimateRightAsync(int multiple, bool skip);
    Engine::Task<> FadeIn(bool skip);
    Engine::Task<> FadeOut(bool skip);

    /// A touch lights the combatant's cell for a second; holding keeps it lit and opens the inspector.
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void ShowEntityInfo(const Engine::Finger& finger);
    void ShowEntityHighlight(const Engine::Finger& finger);
    void HideEntityHighlight(bool forced);

    Engine::Ref<TurnIndicatorEntryRoot> Root;
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    /// Eases every move, whichever way.
    Engine::Curve VerticalCurve = Engine::Curve::EaseInOut();
    Engine::Curve HorizontalCurve = Engine::Curve::EaseInOut();
    Engine::Curve FadeCurve = Engine::Curve::Linear();
    Engine::Ref<Engine::Image> ThumbnailImage;
    /// Of one move, and of one fade.
    float TimeToMove = 0.25f;
    Engine::Ref<Engine::Image> PlayerBackground;
    Engine::Ref<Engine::Image> EnemyBackground;
    Engine::Ref<Engine::Image> PlayerArrow;
    Engine::Ref<Engine::Image> EnemyArrow;
    /// The crown on the portrait of a leader whose fall wins the room, as the field shows over its figure.
    Engine::Ref<Engine::SceneObject> LeaderMark;
    /// The plate under the acting one's name, level and bar, shown only while they stand on it: a boss's stay in its
    /// own bar, and an empty plate would read as a fault.
    Engine::Ref<Engine::SceneObject> NamePlate;
    /// The veil over a portrait of a later round, and the divider with its number before the first of a round.
    Engine::Ref<Engine::SceneObject> LaterRound;
    Engine::Ref<Engine::SceneObject> RoundMark;
    Engine::Ref<Engine::Text> RoundNumber;
    /// From the strip: the top is the vertical gap, the spacing the gap between slots.
    Engine::Edges Padding;
    float Spacing = 0;
    Engine::Vec2 Size;
    int RootIndex = 0;
    Engine::Ref<Combat::Combatant> Combatant;
    Engine::Ref<Engine::RectTransform> RectTransform;
    Studio::Core::TimerHandle UnhighlightCharacterTimerHandle;

protected:
    void OnStart() override;

private:
    void OnUpdate() override;
    Engine::Task<> MoveAsync(Engine::Vec2 delta, bool skip);
    Engine::Task<> FadeAsync(bool in, bool skip);

    bool Pressed_ = false;
    bool HoldShown_ = false;
    /// Counts the fades begun, so that one overtaken by a later fade stops.
    int Fades_ = 0;
};

}  // namespace Korvex::Combat
