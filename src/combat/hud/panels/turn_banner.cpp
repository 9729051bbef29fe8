#include "combat/hud/panels/turn_banner.h"

#include "combat/hud/player_control/behaviour_player_control.h"
#include "combat/hud/turn_order/turn_indicator_entry.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "core/services/i_localisation_manager.h"
#include "engine/async/clock.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {

void TurnBanner::Describe(Engine::Type<TurnBanner>& type) {
    type.Field("Look", &TurnBanner::Look, Engine::Required);
    type.Field("GivesWay", &TurnBanner::GivesWay);
    type.Field("Words", &TurnBanner::Words, Engine::Required);
    type.Field("FoesTurnText", &TurnBanner::FoesTurnText, Engine::NameIn("Text"));
    type.Field("RoomWonText", &TurnBanner::RoomWonText, Engine::NameIn("Text"));
    type.Field("HeroCaption", &TurnBanner::HeroCaption);
    type.Field("FoeCaption", &TurnBanner::FoeCaption);
    type.Field("OwnTurnCaption", &TurnBanner::OwnTurnCaption);
    type.Field("CaptionPlate", &TurnBanner::CaptionPlate);
    type.Field("ShowSeconds", &TurnBanner::ShowSeconds);
    type.Field("RoomWonSeconds", &TurnBanner::RoomWonSeconds);
    type.Field("FadeSeconds", &TurnBanner::FadeSeconds);
}

bool TurnBanner::IsFoe(const Combatant* combatant) {
    return combatant && combatant->HasCategory(GridEntityCategory::Enemy) &&
           !combatant->HasCategory(GridEntityCategory::Player);
}

bool TurnBanner::PlaysItself(const Combatant* combatant) {
    return combatant && combatant->HasCategory(GridEntityCategory::Player) && !IsFoe(combatant) &&
           combatant->Behaviour && !dynamic_cast<const BehaviourPlayerControl*>(combatant->Behaviour.get());
}

void TurnBanner::ShowCaption(const Combatant* acting, bool foe) {
    const bool own = PlaysItself(acting);
    // Shown before the one it replaces goes, so that the plate under them is never bare for a frame.
    if (own && OwnTurnCaption) OwnTurnCaption->SetActive(true);
    if (HeroCaption) HeroCaption->SetActive(!foe && !(own && OwnTurnCaption));
    if (FoeCaption) FoeCaption->SetActive(foe);
    if (!own && OwnTurnCaption) OwnTurnCaption->SetActive(false);
    if (CaptionPlate) CaptionPlate->SetActive(true);
}

void TurnBanner::RingWhoPlaysItself(const Combatant* acting) {
    ICombatVisualiser* view = Simulator_ ? Simulator_->CombatVisualiser.Get() : nullptr;
    if (!view) return;
    KorvexGridCell* cell = PlaysItself(acting) && acting->InSimulation() ? acting->OccupiedCell() : nullptr;
    if (cell) {
        // Again only where it walks to: the ring is the field's one, which a touch on a portrait moves for a moment.
        if (cell != RingedCell_.Get()) view->HighlightCurrent(*cell);
        RingedCell_ = cell;
        Ringed_ = true;
        return;
    }
    RingedCell_ = nullptr;
    // A hero whom the player commands rings itself as its turn begins, perhaps before this sees the change.
    const bool commanded = acting && acting->Behaviour && !PlaysItself(acting) && !IsFoe(acting);
    if (Ringed_ && !commanded) view->UnhighlightCurrent();
    Ringed_ = false;
}

bool TurnBanner::CurrentRoomWon() const {
    const RoomInstance* room = Simulator_ ? Simulator_->CurrentRoomInstance.Get() : nullptr;
    return room && room->VictoryConditions && room->VictoryConditions->CheckForVictory();
}

void TurnBanner::OnWake() {
    if (Look) {
        Look->Alpha = 0;
        Look->BlocksRaycasts = false;
    }
}

void TurnBanner::Announce(const std::string& key) {
    if (Words) Words->SetText(Studio::Presentation::Localised(key));
    SayingFoesTurn_ = key == FoesTurnText;
    Until_ = Now_ + (SayingFoesTurn_ ? ShowSeconds : RoomWonSeconds);
}

void TurnBanner::Withdraw() {
    Until_ = std::min(Until_, Now_);
    // No fade: not a frame of it may say what no longer holds. The row comes back as usual.
    Stage_ = std::min(Stage_, 1.0f);
    SayingFoesTurn_ = false;
}

void TurnBanner::OnLateUpdate() {
    Now_ = Engine::Time().ScaledTime();
    // Looked for once: the HUD alone, as in its preview, has no battle behind it.
    if (!Searched_) Simulator_ = Engine::Scenes().FindComponent<CombatSimulator>();
    Searched_ = true;
    const bool decided = Simulator_ && Simulator_->IsRoomOver();
    const Combatant* acting = TurnIndicatorEntry::CurrentCombatant().Get();
    if (acting != Acting_.Get() && !acting) {
        // The acting one has fallen, and the strip has let go of it: nobody is said to act until the next turn.
        Acting_ = nullptr;
        for (const auto* caption : {&HeroCaption, &FoeCaption, &OwnTurnCaption, &CaptionPlate})
            if (*caption) (*caption)->SetActive(false);
    } else if (acting != Acting_.Get()) {
        Acting_ = TurnIndicatorEntry::CurrentCombatant();
        const bool foe = IsFoe(acting);
        // Said as the side changes, not for each foe in a row: the strip names each one as it acts.
        if (foe && !FoeActing_ && !decided) Announce(FoesTurnText);
        // A foes' turn can be shorter than the ribbon's stay: once a hero's portrait is the acting one, a ribbon that
        // still said the foes' turn would contradict it, so it goes at once.
        if (!foe && SayingFoesTurn_) Withdraw();
        FoeActing_ = foe;
        ShowCaption(acting, foe);
    }
    RingWhoPlaysItself(decided ? nullptr : acting);
    // Whose turn it is stops counting as soon as the room is decided.
    if (decided && SayingFoesTurn_) Withdraw();
    // The battle decides a room at the blow, well before the field has shown it, and moves on to the next room once the
    // blow, the fall and the room's end have played out: that is when the win is said, as the view leaves.
    const int room = Simulator_ ? Simulator_->CurrentRoomIndex : -1;
    if (room != RoomIndex_) {
        // Past the last room the battle is over, and the victory says so.
        const bool leadsOn = Simulator_ && room < static_cast<int>(Simulator_->Rooms.size());
        if (RoomIndex_ >= 0 && room > RoomIndex_ && leadsOn && RoomWon_ && !RoomWonText.empty()) Announce(RoomWonText);
        RoomIndex_ = room;
    }
    RoomWon_ = decided && CurrentRoomWon();
    const float step = FadeSeconds > 0 ? Engine::Time().DeltaTime() / FadeSeconds : 2.0f;
    // Where the row is away already, as between rooms, the banner does not wait for it to fade: it comes at once.
    const bool rowAway =
        !GivesWay || !GivesWay->Owner().ActiveInHierarchy() || Engine::CanvasGroup::Opacity(GivesWay->Owner()) <= 0.0f;
    if (Now_ < Until_ && rowAway) Stage_ = std::max(Stage_, 1.0f);
    Stage_ = std::clamp(Stage_ + (Now_ < Until_ ? step : -step), 0.0f, 2.0f);
    if (Look) Look->Alpha = std::clamp(Stage_ - 1.0f, 0.0f, 1.0f);
    if (GivesWay) {
        GivesWay->Alpha = std::clamp(1.0f - Stage_, 0.0f, 1.0f);
        GivesWay->BlocksRaycasts = GivesWay->Alpha > 0.0f;
    }
}

}  // namespace Korvex::Combat
