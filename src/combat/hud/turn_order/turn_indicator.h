// The strip of the battle HUD that shows who acts now and who acts next: one large entry for the acting combatant and
// a row of fixed slots, slot 0 being the next to act. It mirrors the simulation's turn order and animates each change
// of it; one operation owns the strip at a time, and the battle never waits for it. The presenter owns it.
#pragma once

#include <optional>

#include "combat/hud/turn_order/turn_indicator_entry.h"
#include "combat/visuals/commands/scene_commands.h"

namespace Engine {
class LineLayout;
class Text;
class Material;
}  // namespace Engine

namespace Korvex::Combat {

class CombatSimulator;

class TurnIndicator : public Engine::Component {
public:
    static void Describe(Engine::Type<TurnIndicator>& type);

    // What the battle uses.
    void Load();
    /// At every room's set-up: refills every slot without animation.
    Engine::Task<> ResetTurnIndicatorAsyncVoid();
    /// A change is played as the battle stood when it was written down (`order`), or as it stands now when not given.
    Engine::Task<> TurnStartAsync(std::optional<TurnOrderAtChange> order = std::nullopt);
    Engine::Task<> FindAndAddAsync(std::optional<TurnOrderAtChange> order = std::nullopt);
    Engine::Task<> FindAndRemoveAsync();
    /// True when any slot's record changed.
    bool GenerateTurnOrder(const TurnOrderAtChange* order = nullptr);

    // Moves over the slots from `fromIndex` to `toIndex` (-1 for the last).
    Engine::Task<> FadeInAsync(int fromIndex, int toIndex);
    Engine::Task<> FadeOutAsync(int fromIndex, int toIndex);
    Engine::Task<> AnimateUpAsync(int fromIndex, int toIndex, int multiple, int newIndex);
    Engine::Task<> AnimateDownAsync(int fromIndex, int toIndex, int multiple, int newIndex);
    Engine::Task<> AnimateLeftAsync(int fromIndex, int toIndex, int multiple, bool forceRefresh, bool skip);
    Engine::Task<> AnimateRightAsync(int fromIndex, int toIndex, int multiple, bool forceRefresh);
    /// Binds every entry to the slot it has arrived at, and shows that slot's record.
    void ReassignRoots();

    Engine::Task<> InsertMultipleAsync(std::vector<int> indices);
    Engine::Task<> InsertSingleAsync(int index);
    Engine::Task<> InsertAsync(int fromIndex, int toIndex);
    Engine::Task<> RemoveMultipleAsync(std::vector<int> indices);
    Engine::Task<> RemoveSingleAsync(int index, int removeCount, bool fillGap);
    Engine::Task<> RemoveAsync(int fromIndex, int toIndex);
    Engine::Task<> ShiftAsync(int fromIndex, int toIndex);
    Engine::Task<> SwapAsync(int indexA, int indexB);
    Engine::Task<> OpenAsync();
    Engine::Task<> CloseAsync();

    Engine::Ref<Engine::RectTransform> CombatCanvasFullRect;
    Engine::Ref<Engine::RectTransform> CombatCanvasSafeRect;
    Engine::Ref<Engine::RectTransform> CurrentEntryRoot;
    Engine::Ref<Engine::RectTransform> ViewportTransform;
    Engine::Ref<Engine::RectTransform> ScrollTransform;
    Engine::Ref<Combat::CombatSimulator> CombatSimulator;
    Engine::Ref<Engine::LineLayout> ContentLayoutGroup;
    Engine::Ref<TurnIndicatorEntry> CurrentEntry;
    Engine::Ref<Engine::RectTransform> CurrentEntryHealthBarRoot;
    std::vector<Engine::Ref<TurnIndicatorEntryRoot>> EntryRoots;
    /// The current entry's picture, on a screen whose safe area is inset.
    std::shared_ptr<Engine::Material> TurnIndicatorCurrentSafeMaterial;
    float OpenWidth = 0;
    float OpenTime = 0.2f;
    int OpenStayTimeMs = 1000;
    Engine::Curve OpenCurve = Engine::Curve::EaseInOut();
    float ClosedWidth = 0;
    float CloseTime = 0.2f;
    Engine::Curve CloseCure = Engine::Curve::EaseInOut();
    /// Says how many fighters of the round the slots cannot hold, on the mark that shows only when there are any. The
    /// mark is a child of the viewport, and stands at the lower right corner of the last face shown, moved by
    /// `MoreMarkOffset` in the row's units.
    Engine::Ref<Engine::SceneObject> MoreMark;
    Engine::Vec2 MoreMarkOffset{0};
    Engine::Ref<Engine::Text> MoreText;
    std::string MoreTextFormat;
    /// The note that says once what the rounds' numbers mean, as the first of them is seen after a room's first turn.
    std::string RoundsNote;
    std::vector<TurnOrderEntry> PreviousTurnOrder;
    std::vector<TurnOrderEntry> CurrentTurnOrder;
    bool InMotion = false;

    /// The fighters of the round that no slot shows, in the order that the row shows.
    int UnshownCount() const;

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void PlaceMoreMark();
    void LetGoOfAFallenActingOne();
    int SlotCount() const { return static_cast<int>(EntryRoots.size()); }
    bool IsSlot(int index) const { return index >= 0 && index < SlotCount(); }
    TurnIndicatorEntry* EntryAt(int index) const;
    const TurnOrderEntry* RecordAt(int index) const;
    bool Destroyed() const { return IsDestroyed(); }
    Engine::Task<> WaitForStrip();
    /// Names that hero as acting now, at once, when another hero is named: whatever the row is doing meanwhile.
    bool ShowActingAtOnce(const Engine::Ref<KorvexEntityBase>& entity);
    /// Counts the turns named at once, so that one that waited for the row knows whether a later one has come.
    int NamedAtOnce_ = 0;
    /// The entry animations over a range, started together.
    std::vector<Engine::Task<>> OverRange(int fromIndex, int toIndex, bool includeDetached,
                                          const std::function<Engine::Task<>(TurnIndicatorEntry&)>& animation);
    void PrepareInsert(int index, int gapIndex);
    Engine::Task<> FinaliseInsert(int gapIndex);
    Engine::Task<> CreateGaps(std::vector<int> indices);
    /// Drops an entry out of the row and fades it; the row counts its slot as empty from the start.
    Engine::Task<> LiftOutAsync(int index, int removeCount);
    /// Slides the entries behind the row's empty slots over them, leaving the re-binding to the caller.
    Engine::Task<> FillGaps();
    Engine::Task<> WidthAsync(float target, float duration, Engine::Curve curve);
    void SwitchToStandard(const Combat::Combatant* combatant);
    void ExchangeEntries(int a, int b);

    /// Where each record of `CurrentTurnOrder` stands in the rounds, as the battle stood when they were made.
    struct RecordRound {
        bool Later = false;
        /// The number of the round that it begins, or 0.
        int Starts = 0;
    };
    TurnOrderAtChange OrderNow() const;
    /// The order of a change written down earlier, without those whose fall the row has already shown.
    TurnOrderAtChange StillStanding(const TurnOrderAtChange& order) const;
    void PlaceInRounds(const TurnOrderAtChange& order);
    void MarkRounds();
    /// Gives an entry the mark of the slot whose record it has just been given. The row may not come to rest between
    /// turns that follow quickly, and a face that comes round to the row's end would otherwise keep the number of the
    /// round that it opened, after the number of the next.
    void MarkRound(TurnIndicatorEntry& entry, int slot);

    int MoreShown_ = -1;
    /// The order that the row was last made from, which the count of those beyond it reads.
    TurnOrderAtChange ShownOrder_;
    /// The corner of the face that the count's mark was put on last, in the row's units.
    std::optional<Engine::Vec2> MorePlacedAt_;
    std::vector<RecordRound> Rounds_;
    bool RoundsNoteAsked_ = false;
    void ExplainTheRounds();
    /// The fallen whom a removal has lifted out of the row in this room.
    std::vector<Engine::Ref<Combat::Combatant>> Lifted_;
};

}  // namespace Korvex::Combat
