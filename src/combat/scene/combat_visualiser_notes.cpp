// The battle's notes told once by their key: what the save records as told, what a battle leaves owed to the next,
// when a note cut short has been read all the same, and the note that play waits for, which the player may put away
// with a tap.
#include <algorithm>
#include <deque>
#include <utility>

#include "combat/hud/combat_ui_input_system.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/records/shown_records.h"
#include "engine/async/clock.h"
#include "engine/input/input_system.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "presentation/ui/tweeners/simple_tweener.h"

namespace Korvex::Combat {

using Studio::Data::Database::ShownKind;
namespace ShownRecords = Studio::Data::Database::ShownRecords;

void CombatVisualiser::ExplainOnce(const std::string& noteKey) {
    Explain(noteKey, false);
}

void CombatVisualiser::ExplainBeforeItHappens(const std::string& noteKey) {
    Explain(noteKey, true);
}

void CombatVisualiser::ExplainWhatStaysInSight(const std::string& noteKey, Engine::SceneObject* subject) {
    NeverOwed_.insert(noteKey);
    const std::string note = Studio::Presentation::Localised(noteKey);
    if (subject) NoteSubjects_[note] = Engine::Ref<Engine::SceneObject>(subject);
    // What it speaks of stays in sight, so the note need not cut in: said beside a guide's box, it stood over the
    // field that the box speaks of, the two read at once. It waits for room, as once the box has gone, and for what
    // it speaks of to be in sight.
    auto* dialogue = Studio::Core::CoreManager::IsNull() ? nullptr : Studio::Core::CoreManager::Dialogue();
    Explain(noteKey, !(dialogue && dialogue->ShownPanelRect()) && !SubjectOutOfSight(note));
}

void CombatVisualiser::Explain(const std::string& noteKey, bool atOnce) {
    // The results or the last words follow the blow that decides the battle at once, and a note would be read under
    // them, if at all: it waits, untold, for a later battle.
    if (BattleDecided()) return;
    // The ground's note that is being said is told once it has been read.
    if (!SaidGroundText_.empty() && SaidGround_.Key == noteKey) return;
    if (!ExplainedNotes_.insert(noteKey).second) return;
    const std::string note = Studio::Presentation::Localised(noteKey);
    if (note.empty()) return;
    // Read once, a note is noise in every battle after: the save keeps those the player has been told, from the
    // tutorial's on.
    if (!ShownRecords::Record(ShownKind::Note, noteKey)) return;
    NoteNoLongerOwed(noteKey);
    NoteKeys_[note] = noteKey;
    atOnce ? ShowNoteAtOnce(note) : ShowNote(note);
}

bool CombatVisualiser::SubjectOutOfSight(const std::string& note) const {
    const auto subject = NoteSubjects_.find(note);
    if (subject == NoteSubjects_.end()) return false;
    return !subject->second || !subject->second->ActiveInHierarchy() ||
           Engine::CanvasGroup::Opacity(*subject->second) < 0.5f;
}

// A note stands on the screen twice at the most: its first telling, and one more if the first was taken away before
// it could be read, later in the battle or in the next one. The second telling is the last, and nothing waits for
// it: taken away unread again, it counts as told. A note that came at the start of fight after fight, and held the
// first turns each time until it was tapped away, was told too often to be a help.
bool CombatVisualiser::MayTellAgain(const std::string& note) {
    if (!ToldAgain_.insert(note).second) return false;
    const auto key = NoteKeys_.find(note);
    // Kept with the player's progress, so that a restart does not make a note told twice new again.
    return key == NoteKeys_.end() || ShownRecords::Record(ShownKind::NoteToldTwice, key->second);
}

bool CombatVisualiser::ToldForTheLastTime(const std::string& note) const {
    const auto key = NoteKeys_.find(note);
    if (key == NoteKeys_.end()) return false;
    // Its second telling is given once it is owed or put back for later; until it comes, it is still the first.
    return ShownRecords::IsShown(ShownKind::NoteToldTwice, key->second) && !NoteLeftUnread(key->second) &&
           std::ranges::none_of(WaitingTexts_, [&](const WaitingText& waiting) { return waiting.Text == note; });
}

void CombatVisualiser::TellNoMore(const std::string& note) {
    if (const auto key = NoteKeys_.find(note); key != NoteKeys_.end()) RecordTold(key->second);
    std::erase_if(WaitingTexts_, [&](const WaitingText& waiting) { return waiting.Note && waiting.Text == note; });
}

void CombatVisualiser::LeaveUnread(const std::string& note, bool stillOwed) {
    const auto key = NoteKeys_.find(note);
    if (key == NoteKeys_.end()) return;
    // Read, though the battle's end took it away, it is owed to nobody.
    if (KeptAsRead(note)) return;
    // What is always in sight was seen as the note spoke of it: owed to a later battle, the note came back to hold its
    // first turns over a strip that the player knew by then. It counts as told, once it has stood on the screen: one
    // that still waited its turn, as a note waits behind the one being read on auto-play, was never said.
    const bool shown = !stillOwed || SecondsSeen_.contains(note);
    if (NeverOwed_.contains(key->second) && shown) return;
    // One that waits still for the telling that it was given is owed it; one on its last telling is done with.
    if (!stillOwed && !MayTellAgain(note)) return TellNoMore(note);
    // The battle itself does not tell it again; the save, which the next battles read, no longer counts it as told.
    ShownRecords::Forget(ShownKind::Note, key->second);
    if (std::ranges::find(LeftUnread_, key->second) == LeftUnread_.end()) LeftUnread_.push_back(key->second);
}

void CombatVisualiser::LeaveTheBattlesNotesUnread() {
    if (const std::optional<std::string> unread = NoteBeingRead()) LeaveUnread(*unread, false);
    const std::deque<WaitingText> waiting = std::exchange(WaitingTexts_, {});
    for (const WaitingText& each : waiting)
        if (each.Note) LeaveUnread(each.Text, true);
    // Untold in the save, each is said again by what says it in the first place, the blow, the mark or the preview
    // that it speaks of, and not at a quiet moment when nothing that it names is in sight.
    for (const std::string& key : LeftUnread_) ShownRecords::Record(ShownKind::NoteOwed, key);
    LeftUnread_.clear();
}

// A note comes again only if it was not read: one cut short once it has stood long enough to be read, or by the
// player's own act, is done with, in this battle and the later ones. Only a note taken away before its reader could
// have read it is told again, once (see `MayTellAgain`).
namespace {

bool PressedOnNow() {
    // A paused battle's clock stands still: a press on the pause menu's buttons is no act of the battle's.
    const Engine::InputSystem& input = Engine::Input();
    return input.WasPressed() && input.IsPointerDown() && Engine::Time().DeltaTime() > 0;
}

double Characters(const std::string& text) {
    return static_cast<double>(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
}

}  // namespace

void CombatVisualiser::SeeTheNote() {
    if (!NoteHeld_ || !NoteHeld_->SeenInFull) return;
    const std::optional<std::string> note = NoteBeingRead();
    if (!note || Engine::Time().DeltaTime() <= 0) return;
    double& seen = SecondsSeen_[*note];
    // In the player's seconds, which a faster clock of the battle's does not shorten.
    seen += Engine::Time().UnscaledDeltaTime();
    // A press at the moment a note comes up was meant for what was there before it; one after a glance at it goes on
    // past it.
    if (PressedOnNow() && seen >= ShortestReadingSeconds) ActedUnder_.insert(*note);
}

bool CombatVisualiser::NoteRead(const std::string& note) const {
    if (ActedUnder_.contains(note)) return true;
    const auto seen = SecondsSeen_.find(note);
    if (seen == SecondsSeen_.end()) return false;
    // The press that cuts the note short in this very frame, before the frame's end has counted it.
    const bool shown = note == ShownNote_ || (ShownIsRefusal_ && note == NoteUnderRefusal_);
    if (shown && PressedOnNow() && seen->second >= ShortestReadingSeconds) return true;
    if (BriskCharactersPerSecond <= 0) return false;
    return seen->second >=
           std::max(Characters(note) / BriskCharactersPerSecond, static_cast<double>(ShortestReadingSeconds));
}

bool CombatVisualiser::KeptAsRead(const std::string& note) {
    if (!NoteRead(note)) return false;
    if (const auto key = NoteKeys_.find(note); key != NoteKeys_.end()) RecordTold(key->second);
    ToldAgain_.insert(note);
    std::erase_if(WaitingTexts_, [&](const WaitingText& waiting) { return waiting.Note && waiting.Text == note; });
    return true;
}

bool CombatVisualiser::NoteHoldsPlay() const {
    const std::optional<std::string> note = NoteBeingRead();
    if (!note) return false;
    // A lesson's box that waits for the note holds the tutorial until the note has been read, in whatever form it
    // came: left passing, a long note stood out its reading time with nothing on the screen that said why the tutorial
    // waited, nor that a tap would go on.
    if (ReadersOfAnyTelling_ > 0) return true;
    if (ShownPassing_ || AutoPlayPassesTheNotes()) return false;
    // The note that the battle is to hold for, on a turn that passed by itself, is waited for before the next turn
    // comes to wait: it says how to go on from its first moment.
    const bool awaited = ReadersWaiting_ > 0 || (!HeldForNote_.empty() && HeldForNote_ == *note);
    return awaited && !ToldForTheLastTime(*note);
}

bool CombatVisualiser::NoteToWaitFor() const {
    const std::optional<std::string> note = NoteBeingRead();
    // Hands off, the heroes fight on under a note, as a player who reads it while they do; but who fell is read
    // before the next blow, since a hero missed from the field with no word is taken for a fault.
    if (AutoPlayPassesTheNotes() && !(note && FallNotes_.contains(*note))) return false;
    return note && *note != HeldNote_ && !ToldForTheLastTime(*note);
}

bool CombatVisualiser::NotePasses() const {
    return PlayedByHand() && NoteBeingRead() && !NoteHoldsPlay();
}

bool CombatVisualiser::PlayedByHand() const {
    return !(CombatSimulator && CombatSimulator->CombatInput && CombatSimulator->CombatInput->AutoPlay);
}

void CombatVisualiser::HoldTheNoteInSight() {
    if (!NoteHeld_) return;
    if (!InfoTextFader || !InfoText || InfoText->GetText() != ShownNote_) {
        NoteHeld_.reset();
        return;
    }
    const double now = Engine::Time().ScaledTime();
    if (!NoteHeld_->SeenInFull) {
        // Its fade-in begins some frames after it is shown, when the fader has cleared what was there before.
        const Engine::CanvasGroup* group = InfoTextFader->CanvasGroup.Get();
        if (InfoTextFader->Running() || (group && group->Alpha < 1.0f)) return;
        NoteHeld_->SeenInFull = true;
        FormSettlesBy_ = now + FormSettlingSeconds;
        NoteReadBy_ = std::max(NoteReadBy_, now + NoteHeld_->Reading);
        NoteFadesBy_ = NoteReadBy_ + NoteHeld_->FadeOut;
        if (!SaidGroundText_.empty() && ShowsNote(SaidGroundText_)) SaidGroundReadBy_ = NoteReadBy_;
        return;
    }
    SettleTheNotesForm();
    // A note that says to tap waits for the tap, however long it has stood: gone by itself, it said what was untrue,
    // and the player who was reading it, or looking at what it names, lost it. On auto-play the hands are off, and it
    // goes on by itself once its reading time is over.
    if (PlayedByHand() && NoteAsksForATap()) {
        NoteReadBy_ = std::max(NoteReadBy_, now + TapAwaitedSeconds);
        NoteFadesBy_ = NoteReadBy_ + NoteHeld_->FadeOut;
        return;
    }
    if (now < NoteReadBy_) return;
    // Read, and nothing waiting took its place this frame: it fades out.
    InfoTextFader->TweenTime = static_cast<float>(NoteHeld_->FadeOut);
    InfoTextFader->Curve = Engine::Curve{{0.0f, 1.0f}, {1.0f, 0.0f}};
    InfoTextFader->Tween();
    NoteFadesBy_ = now + NoteHeld_->FadeOut;
    NoteHeld_.reset();
}

void CombatVisualiser::SettleTheNotesForm() {
    if (FormSettlesBy_ < 0) return;
    const std::optional<std::string> note = NoteBeingRead();
    if (!note) return;
    // Told again, a note that passed passes again; else what waits for it by now, such as the guide's words that come
    // once it has been read, makes it held.
    const bool passedBefore = PassingNotes_.contains(*note);
    if (!passedBefore && Engine::Time().ScaledTime() < FormSettlesBy_) return;
    FormSettlesBy_ = -1;
    ShownPassing_ = passedBefore || !NoteHoldsPlay();
    if (ShownPassing_) PassingNotes_.insert(*note);
}

bool CombatVisualiser::AutoPlayPassesTheNotes() const {
    return !PlayedByHand() && !(CombatSimulator && CombatSimulator->FTUECombatController);
}

bool CombatVisualiser::ReadUnderTheBlows(const std::string& note, const std::string& next) const {
    // Hands off, the battle goes on under a note, and the note of each blow would cut the one before it short, to be
    // told again on its last telling turns later: it waits its turn instead. Who fell is said at once all the same, and
    // what a hold asked for gives way as it does by hand.
    return AutoPlayPassesTheNotes() && note != HeldNote_ && !FallNotes_.contains(next) && !NoteRead(note);
}

bool CombatVisualiser::NoteOnItsLastTelling() const {
    const std::optional<std::string> note = NoteBeingRead();
    return note && ToldForTheLastTime(*note);
}

bool CombatVisualiser::PutTheNoteAway() {
    const std::optional<std::string> note = NoteBeingRead();
    if (!note) return false;
    // Put away by the player, it has been read: no later moment tells it again, in this battle or another.
    if (const auto key = NoteKeys_.find(*note); key != NoteKeys_.end()) RecordTold(key->second);
    // A ground's note cut short by an answer to the player comes back behind it, and waits for its cells too: read now,
    // it is not said again from there.
    std::erase_if(GroundNotesToSay_, [&](const GroundNote& ground) {
        if (Studio::Presentation::Localised(ground.Key) != *note) return false;
        RecordTold(ground.Key);
        return true;
    });
    ToldAgain_.insert(*note);
    std::erase_if(WaitingTexts_, [&](const WaitingText& waiting) { return waiting.Note && waiting.Text == *note; });
    NoteReadBy_ = Engine::Time().ScaledTime();
    // A note on the ground is told as it is put away, not only once its reading time has passed.
    if (!SaidGroundText_.empty() && ShowsNote(SaidGroundText_)) SaidGroundReadBy_ = NoteReadBy_;
    if (!NoteHeld_) NoteHeld_ = NoteHold{0, std::max(0.0, static_cast<double>(NoteFadeOutSeconds))};
    NoteHeld_->SeenInFull = true;
    HoldTheNoteInSight();
    ShowHowToGoOn();
    return true;
}

bool CombatVisualiser::NoteAsksForATap() const {
    if (!NoteHoldsPlay()) return false;
    // A guide's box asks for its own tap, or for the gesture that it shows: a second call for a tap beside it leaves
    // the player to guess which is meant. Beside it the note holds play for its reading time only, and says nothing
    // of a tap.
    auto* dialogue = Studio::Core::CoreManager::IsNull() ? nullptr : Studio::Core::CoreManager::Dialogue();
    return !(dialogue && dialogue->IsBoxShown());
}

void CombatVisualiser::ShowHowToGoOn() {
    const bool held = NoteAsksForATap();
    if (NoteGoOn && NoteGoOn->ActiveSelf() != held) NoteGoOn->SetActive(held);
    // A note being read takes a tap, held or not, which puts it away; any other text on the band leaves the field
    // under it the finger.
    if (Engine::CanvasGroup* group = InfoTextFader ? InfoTextFader->CanvasGroup.Get() : nullptr)
        group->BlocksRaycasts = held || NoteBeingRead().has_value();
}

bool CombatVisualiser::TitleToRead() const {
    if (std::ranges::any_of(WaitingTexts_,
                            [&](const WaitingText& waiting) { return waiting.Title && !IsPast(waiting); }))
        return true;
    // Until it has faded: a box that came up under it while it fades would be covered by it.
    return ShownIsTitle_ && InfoText && InfoText->GetText() == ShownTitle_ && InfoTextFader &&
           Engine::CanvasGroup::Opacity(InfoTextFader->Owner()) >= 0.05f;
}

bool CombatVisualiser::NoteLeftUnread(const std::string& noteKey) const {
    return std::ranges::find(LeftUnread_, noteKey) != LeftUnread_.end() ||
           ShownRecords::IsShown(ShownKind::NoteOwed, noteKey);
}

bool CombatVisualiser::NoteTold(const std::string& noteKey) const {
    return ExplainedNotes_.contains(noteKey) || ShownRecords::IsShown(ShownKind::Note, noteKey);
}

void CombatVisualiser::ForgetTold(const std::string& noteKey) {
    ExplainedNotes_.erase(noteKey);
    ShownRecords::Forget(ShownKind::Note, noteKey);
}

void CombatVisualiser::RecordTold(const std::string& noteKey) {
    ExplainedNotes_.insert(noteKey);
    ShownRecords::Record(ShownKind::Note, noteKey);
    NoteNoLongerOwed(noteKey);
}

void CombatVisualiser::NoteNoLongerOwed(const std::string& noteKey) {
    std::erase(LeftUnread_, noteKey);
    ShownRecords::Forget(ShownKind::NoteOwed, noteKey);
}

std::optional<double> CombatVisualiser::ExplainMarkOnce(const std::string& noteKey, const std::string& who) {
    if (BattleDecided() || NoteTold(noteKey)) return std::nullopt;
    const double now = Engine::Time().ScaledTime();
    const std::string note =
        who.empty() ? Studio::Presentation::Localised(noteKey) : Studio::Presentation::Localised(noteKey, who);
    if (note.empty()) return std::nullopt;
    RecordTold(noteKey);
    NoteKeys_[note] = noteKey;
    // Beside a speaker's box that leaves it room only over the field, it waits for the box to go, ahead of the texts
    // that wait, as every other note does: dropped, a mark that might not rise again went unexplained for good.
    if (!NoteHasRoom(note)) {
        WaitForRoom(note);
        if (!std::exchange(ShowingWaitingTexts_, true)) ShowWaitingTextsAsync().Forget();
        return std::nullopt;
    }
    ShowNoteAtOnce(note);
    // Behind a note that would be lost if cut, such as another mark's, it comes next, as a note that waits.
    if (ShownNote_ != note || !InfoText || InfoText->GetText() != note) return std::nullopt;
    ShownIsMark_ = true;
    ShownMarkKey_ = noteKey;
    return std::max(0.0, NoteReadBy_ - now);
}

}  // namespace Korvex::Combat
