/*
 * Fills the dungeon screen from a fixed set of cards, found on waking, by giving them the player's
 * branches in sorted order. Populate joins the player's records with their content records and the
 * definitions in Master, then starts a repeating timer; after that RefreshOrder only moves or
 * clears cards, while each card refreshes its own look by its own timer. A click goes from the
 * card through Parent to BranchClicked, which stores the branch id in DungeonSystem and fills the
 * panel. Populate reads that id to reopen the branch. Backgrounds come from DungeonSystem, so they
 * must be loaded before the cards are filled.
 */
#include "world/map/dungeons/dungeon_content.h"

#include "core/services/i_localisation_manager.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/content_dungeon_branch_data.h"
#include "data/save/i_database_manager.h"
#include "engine/base/log.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/map/dungeons/branch_data.h"
#include "world/map/dungeons/dungeon_branch.h"
#include "world/map/dungeons/dungeon_branch_content.h"
#include "world/map/dungeons/dungeon_system.h"

namespace Korvex::Map {

using Content::ContentDungeonBranchData;
using Studio::Core::CoreManager;
using Studio::Presentation::Localised;
namespace Timers = Studio::Core::TimerManager;

// Null stands for a missing content layer as well as for an id without a record, so a caller
// cannot tell the two apart.
std::shared_ptr<ContentDungeonBranchData> BranchRecord(const std::string& id) {
    const auto* content = CoreManager::ContentLayer();
    const auto ref = content ? content->GetDataRef<ContentDungeonBranchData>(id) : std::nullopt;
    return ref ? ref->Get() : nullptr;
}

// Reads the save at each call, so code that keeps only the id sees the record as it is now. No
// database, no dungeon data and a branch the player does not hold all give null.
std::shared_ptr<BranchData> PlayerBranchRecord(const std::string& id) {
    const auto* db = CoreManager::DB();
    const auto dungeons = db ? db->Get<PlayerDungeonData>() : nullptr;
    return dungeons ? dungeons->Branches.TryGetValue(id) : nullptr;
}

void DungeonContent::Describe(Engine::Type<DungeonContent>& type) {
    type.Extends<StateContentComponent>();
    type.Field("Master", &DungeonContent::Master, Engine::Required);
    type.Field("BranchContent", &DungeonContent::BranchContent, Engine::Required);
    type.Action("CheatSkip", &DungeonContent::CheatSkip);
}

void DungeonContent::OnWake() {
    // Emptied first so that a second wake would not list the cards twice. The order found here is
    // the order in which Populate hands the cards out.
    BranchItems.clear();
    for (auto* item : Owner().GetComponentsInChildren<DungeonBranchItem>()) BranchItems.emplace_back(item);
}

// Searches by the definition that a card holds, because the index of a card says nothing once
// RefreshOrder has sorted the list again.
DungeonBranchItem* DungeonContent::ItemOf(const std::string& id) const {
    for (const auto& item : BranchItems) {
        if (item && item->BranchSO && item->BranchSO->ID == id) return item.Get();
    }
    return nullptr;
}

void DungeonContent::SortBranches(std::vector<std::shared_ptr<ContentDungeonBranchData>>& records,
                                  const DungeonMaster& master, const PlayerDungeonData* dungeons) {
    // A branch that Master does not define counts as not completed. Without a player record the
    // decision is left to IsCompleted, which then gets null.
    auto completed = [&](const ContentDungeonBranchData& record) {
        const auto branch = master.GetBranch(record.ID);
        const auto player = dungeons ? dungeons->Branches.TryGetValue(record.ID) : nullptr;
        return branch && branch->IsCompleted(player.get());
    };
    // Two different clocks, but they are not compared with each other: the sort reaches this key
    // only when both branches are available or both are not.
    auto time = [](const ContentDungeonBranchData& record) {
        return record.Available() ? record.TimeRemaining() : record.TimeUntilUnlock();
    };
    // A later key counts only when all earlier ones tie. Of two branches neither completed nor
    // expired, an available one with Priority 1 precedes an unavailable one with Priority 5; if
    // both are available, the 5 comes first. The sort is stable, so full ties keep their incoming
    // order and cards do not swap places from one refresh to the next.
    std::ranges::stable_sort(records, [&](const auto& a, const auto& b) {
        if (completed(*a) != completed(*b)) return !completed(*a);
        if (a->Expired() != b->Expired()) return !a->Expired();
        if (a->Available() != b->Available()) return a->Available();
        if (a->Priority != b->Priority) return a->Priority > b->Priority;
        return time(*a) < time(*b);
    });
}

void DungeonContent::Populate() {
    for (const auto& item : BranchItems) {
        if (item) item->Clear();
    }
    BranchContentIDs.clear();
    const auto* db = CoreManager::DB();
    const auto dungeons = db ? db->Get<PlayerDungeonData>() : nullptr;
    std::vector<std::shared_ptr<ContentDungeonBranchData>> records;
    if (dungeons && Master) {
        for (const auto& [id, record] : dungeons->Branches.Entries()) {
            const auto content = BranchRecord(id);
            // A branch needs all four: a player record, a content record, a definition in Master
            // and visibility. Testing the definition here means that the card loop below can look
            // it up again for the ids that passed.
            if (!record || !content || !Master->GetBranch(id) || !content->Visible()) continue;
            BranchContentIDs.push_back(id);
            records.push_back(content);
        }
        SortBranches(records, *Master, dungeons.get());
    }
    // With 8 records and 6 cards, the first six are shown and the error is logged once, as the
    // loop ends at index 6. The records are sorted by now, so those left out are the lowest
    // ranked.
    for (size_t i = 0; i < records.size(); ++i) {
        if (i >= BranchItems.size()) {
            Engine::Log::Error("Insufficient branch items for Content");
            break;
        }
        if (!BranchItems[i]) continue;
        BranchItems[i]->Populate(this, Master->GetBranch(records[i]->ID));
        // Moving each card to the end in turn leaves the siblings in the order of the records,
        // after the cards that were not used.
        BranchItems[i]->Owner().SetAsLastSibling();
    }
    // The list opens at its first card, whatever the layout does with a row that is shorter or longer than the view.
    if (auto* scroll = BranchItems.empty() || !BranchItems[0]
                           ? nullptr
                           : BranchItems[0]->Owner().GetComponentInParent<Engine::ScrollRect>()) {
        scroll->SetHorizontalNormalizedPosition(0);
    }
    // The handle holds one timer, so the old one has to go first; otherwise a second Populate
    // would leave a timer running that nothing could stop.
    Timers::ClearTimer(RefreshHandle);
    RefreshHandle = Timers::AddTimer(1, 0, this, [this] { RefreshOrder(); });
    if (BranchContent) BranchContent->HideInsufficientHeroes();

    // Has to follow the card loop, because Status is what each card's Refresh has just worked out,
    // and None is the status of an open branch. The call goes to BranchClicked and not to Click,
    // so reopening does not clear the branch's New flag.
    const auto* dungeonSystem = CoreManager::Get<DungeonSystem>();
    const auto current = dungeonSystem ? dungeonSystem->CurrentBranchSO() : nullptr;
    // A branch that was open when the player left for a battle is open again on the way back.
    if (auto* item = current ? ItemOf(current->ID) : nullptr; item && item->Status == BranchStatus::None)
        BranchClicked(*item);
}

// Starts from the ids kept by Populate, so a branch unlocked since then waits for the next
// Populate. Only the sibling order changes; BranchItems keeps its own.
void DungeonContent::RefreshOrder() {
    const auto* db = CoreManager::DB();
    const auto dungeons = db ? db->Get<PlayerDungeonData>() : nullptr;
    std::vector<std::shared_ptr<ContentDungeonBranchData>> records;
    for (const std::string& id : BranchContentIDs) {
        if (auto content = BranchRecord(id)) records.push_back(std::move(content));
    }
    if (!Master) return;
    SortBranches(records, *Master, dungeons.get());
    for (const auto& record : records) {
        auto* item = ItemOf(record->ID);
        if (!item) continue;
        item->Owner().SetAsLastSibling();
        // Clear hides the card and stops its timer. Nothing in this method shows it again, even if
        // the branch becomes visible later.
        if (!record->Visible()) item->Clear();
    }
}

// Stops the list's timer and, through Clear, those of the cards. This method does not itself touch
// the current branch id in DungeonSystem, which the next Populate reads.
void DungeonContent::Depopulate() {
    for (const auto& item : BranchItems) {
        if (item) item->Clear();
    }
    BranchContentIDs.clear();
    Timers::ClearTimer(RefreshHandle);
    if (BranchContent) BranchContent->Close();
}

// The id is stored before the panel fills, so whatever asks DungeonSystem for the current branch
// meanwhile gets this one. Status is not tested here: the card of a locked branch leads to the
// panel too.
void DungeonContent::BranchClicked(DungeonBranchItem& item) {
    if (auto* dungeons = CoreManager::Get<DungeonSystem>()) dungeons->CurrentBranchID = item.PlayerBranchID;
    if (BranchContent)
        BranchContent->Populate(this, item.PlayerBranch(), BranchRecord(item.PlayerBranchID), item.BranchSO);
}

void DungeonBranchItem::Describe(Engine::Type<DungeonBranchItem>& type) {
    type.Field("StatusIconTable", &DungeonBranchItem::StatusIconTable);
    type.Field("Title", &DungeonBranchItem::Title, Engine::Required);
    type.Field("FloorInfo", &DungeonBranchItem::FloorInfo);
    type.Field("Restriction", &DungeonBranchItem::Restriction);
    type.Field("NewObject", &DungeonBranchItem::NewObject);
    type.Field("Notification", &DungeonBranchItem::Notification);
    type.Field("AllHeroesObject", &DungeonBranchItem::AllHeroesObject);
    type.Field("NotificationText", &DungeonBranchItem::NotificationText);
    type.Field("BG", &DungeonBranchItem::BG);
    type.Field("Border", &DungeonBranchItem::Border);
    type.Field("RestrictionIcon", &DungeonBranchItem::RestrictionIcon);
    type.Field("StatusIcon", &DungeonBranchItem::StatusIcon);
    type.Field("Button", &DungeonBranchItem::Button);
    type.Field("BaseTimerTransform", &DungeonBranchItem::BaseTimerTransform);
    type.Field("LockedTimerTransform", &DungeonBranchItem::LockedTimerTransform);
    type.Field("TimerText", &DungeonBranchItem::TimerText);
    type.Field("TimerIcon", &DungeonBranchItem::TimerIcon);
    type.Field("ValidTimerColor", &DungeonBranchItem::ValidTimerColor);
    type.Field("ExpiredTimerColor", &DungeonBranchItem::ExpiredTimerColor);
    type.Field("AvailableArtColor", &DungeonBranchItem::AvailableArtColor);
    type.Field("AvailableBorderColor", &DungeonBranchItem::AvailableBorderColor);
    type.Field("AvailableTextColor", &DungeonBranchItem::AvailableTextColor);
    type.Field("UnavailableArtColor", &DungeonBranchItem::UnavailableArtColor);
    type.Field("UnavailableBorderColor", &DungeonBranchItem::UnavailableBorderColor);
    type.Field("UnavailableTextColor", &DungeonBranchItem::UnavailableTextColor);
    type.Action("Click", &DungeonBranchItem::Click);
}

std::shared_ptr<BranchData> DungeonBranchItem::PlayerBranch() const {
    return PlayerBranchRecord(PlayerBranchID);
}

void DungeonBranchItem::Populate(DungeonContent* parent, std::shared_ptr<DungeonBranch> branchSO) {
    Parent = parent;
    BranchSO = std::move(branchSO);
    PlayerBranchID = BranchSO ? BranchSO->ID : std::string();
    const auto content = BranchRecord(PlayerBranchID);
    // The three members above are set even when the card stops here. It then stays hidden, as
    // Clear left it, and starts no timer.
    if (!BranchSO || !content) return;
    const auto* dungeons = CoreManager::Get<DungeonSystem>();
    if (BG) BG->Sprite = dungeons ? dungeons->GetBGSprite(PlayerBranchID) : nullptr;
    if (Title) Title->SetText(content->InterfaceName);
    const auto record = PlayerBranch();
    if (FloorInfo) {
        // Replayable is tested first, so such a branch shows neither a floor nor the completed
        // text. Otherwise the index counts from 0 and the text from 1: index 4 reads as floor 5,
        // and a branch without a record as floor 1.
        if (BranchSO->Replayable) {
            FloorInfo->SetText("");
        } else if (BranchSO->IsCompleted(record.get())) {
            FloorInfo->SetText(BranchWord(PlayerBranchID, "DUNGEON_STATE_COMPLETED"));
        } else {
            FloorInfo->SetText(Localised("DUNGEON_FLOOR", (record ? record->FloorIndex.Value() : 0) + 1));
        }
    }
    ShowBranchRequirement(*BranchSO, BranchSO->RequirementStringShort, Restriction.Get(), RestrictionIcon.Get());
    if (AllHeroesObject) AllHeroesObject->SetActive(BranchSO->Requirements.empty());
    // Run once by hand before the card is shown, so that it does not appear with the colours and
    // badge of its previous branch until the timer ticks.
    Refresh();
    Timers::ClearTimer(RefreshTimer);
    RefreshTimer = Timers::AddTimer(1, 0, this, [this] { Refresh(); });
    Owner().SetActive(true);
}

// Works everything out again from the records, so a branch whose time comes changes its look
// without a new Populate. Title, floor and requirement texts are not renewed here.
void DungeonBranchItem::Refresh() {
    const auto content = BranchRecord(PlayerBranchID);
    if (!BranchSO || !content) return;
    const auto record = PlayerBranch();
    Status = GetBranchStatus(*BranchSO, record.get(), *content);

    // Locked wins over new: a locked branch with its New flag set gets the upcoming badge, and
    // NewObject stays off. An empty text hides the badge.
    std::string badge = Status == BranchStatus::Locked ? Localised("DUNGEON_NOTIFICATION_UPCOMING") : std::string();
    const bool fresh = badge.empty() && record && record->New.Value();
    if (fresh) badge = BranchWord(PlayerBranchID, "DUNGEON_NOTIFICATION_NEW");
    if (NewObject) NewObject->SetActive(fresh);
    if (NotificationText) NotificationText->SetText(badge);
    if (Notification) Notification->SetActive(!badge.empty());

    if (StatusIcon) {
        StatusIcon->Sprite = StatusIconTable ? StatusIconTable->Get(Status) : nullptr;
        // A status without a sprite in the table hides the icon, which would otherwise be drawn as
        // a blank image.
        StatusIcon->Owner().SetActive(StatusIcon->Sprite != nullptr);
    }

    const bool open = Status == BranchStatus::None;
    if (BG) BG->Color = open ? AvailableArtColor : UnavailableArtColor;
    if (Title) Title->Color = open ? AvailableTextColor : UnavailableTextColor;
    if (FloorInfo) FloorInfo->Color = open ? AvailableTextColor : UnavailableTextColor;
    if (Border) Border->Color = open ? AvailableBorderColor : UnavailableBorderColor;

    // Put back under the base parent at every refresh, because only a locked card with a running
    // countdown moves it below. Without this step the text would stay at the locked place after
    // the branch opened.
    if (TimerText && BaseTimerTransform) TimerText->Owner().SetParent(&BaseTimerTransform->Owner());
    const bool counting =
        ShowBranchCountdown(Status, *content, TimerText.Get(), TimerIcon.Get(), ValidTimerColor, ExpiredTimerColor);
    if (counting && Status == BranchStatus::Locked && TimerText && LockedTimerTransform)
        TimerText->Owner().SetParent(&LockedTimerTransform->Owner());
}

// Drops the sprites so that a hidden card does not keep them in memory. BranchSO, the id and
// Status stay, so ItemOf can still find the card under its last branch.
void DungeonBranchItem::Clear() {
    if (BG) BG->Sprite = nullptr;
    if (RestrictionIcon) RestrictionIcon->Sprite = nullptr;
    Timers::ClearTimer(RefreshTimer);
    Owner().SetActive(false);
}

void DungeonBranchItem::Click() {
    // Changes the player's record and not the card; the badge follows at the next Refresh.
    if (const auto record = PlayerBranch()) record->New.SetValue(false);
    if (Parent) Parent->BranchClicked(*this);
}

}  // namespace Korvex::Map
