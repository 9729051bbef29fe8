/*
 * Takes incoming messages into the save and runs the inbox window with its list, its open message
 * and the claiming and deleting. `InboxListener` waits for both message records, then parses each
 * added message and stores it once per key. When the window is enabled, `InboxPopup` copies due
 * broadcasts into the player's own inbox, sorts the messages into reusable `InboxMessage` rows and
 * opens the first. A row reports its click to the popup, which keeps the selected row in
 * `CurrentMessage`. The bulk actions work on the active rows, so a row must be deactivated when
 * its message goes.
 */
#include "economy/inbox/inbox.h"

#include <fmt/format.h>

#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/localised_formats.h"
#include "core/services/i_localisation_manager.h"
#include "core/time/timer_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/i_reward_receiver.h"
#include "data/save/records/player_data.h"
#include "economy/i_town_badges.h"
#include "economy/popups/pop_up_handler.h"
#include "engine/assets/template.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "online/badges/i_ig_notifications_system.h"
#include "presentation/audio/i_audio_manager.h"
#include "state/state_manager.h"
#include "widgets/item_thumbnail.h"

namespace Korvex::Economy {

using Studio::Core::CoreManager;
using Studio::Core::CoreUtilities::GetLocalisedDateOfUnixMilliseconds;
using Studio::Data::Database::GlobalInboxData;
using Studio::Data::Database::InboxData;
using Studio::Data::Database::MessageData;
using Studio::Data::Database::RewardData;
using Studio::InGameNotifications::IGNType;
using Messages = Studio::Data::Database::DatabaseObjectVariableDictionary<MessageData>;

namespace {

// A message that was read still counts while it holds rewards, so opening it does not hide that
// something is left to claim.
bool NeedsAttention(const MessageData& message) {
    return !message.Read.Value() || message.RewardCount() > 0;
}

/// A title or a text that the game writes itself is a text key; one from the makers' tool is shown as it stands.
std::string Shown(const std::string& text) {
    const auto* localisation = CoreManager::Loc();
    std::string localised;
    return localisation && localisation->Localise(text, localised) ? localised : text;
}

/// The game clock's seconds of a message's milliseconds since 1970, truncated to whole milliseconds.
double ClockTimeOf(double timestamp) {
    // For example, 1500.7 becomes 1500 whole milliseconds and adds 1.5 seconds to the epoch.
    return Studio::Core::TimerManager::UnixEpoch + std::trunc(timestamp) / 1000.0;
}

/// Adds `message` under `key`, or logs and skips it when the save's dictionaries refuse the key.
bool TryAdd(Messages& target, const std::string& key, const std::shared_ptr<MessageData>& message) {
    // Only the refusal of a key is caught here; other exceptions pass on to the caller.
    try {
        target.Add(key, message);
        return true;
    } catch (const std::invalid_argument& error) {
        Engine::Log::Warning("The inbox skips the message '{}': {}", key, error.what());
        return false;
    }
}

}  // namespace

// Registers for new messages only after both records have been awaited, since `UpdateInbox`
// compares each key with what they hold. The database is fetched again after the waits, because it
// may have gone while this was suspended.
Engine::Task<> InboxListener::InitialiseAsync() {
    auto* database = CoreManager::DB();
    if (!database) co_return;
    co_await database->LoadDataWaitHandle().WaitAsync();
    database = CoreManager::DB();
    if (!database) co_return;
    co_await database->Await<InboxData>();
    co_await database->Await<GlobalInboxData>();
    database = CoreManager::DB();
    if (!database) co_return;

    // Builds the callback for either record; `broadcast` chooses which one it fills. The callback
    // looks the database up when it runs and captures no pointer to it.
    const auto added = [](bool broadcast) {
        return [broadcast](const std::string& key, const std::string& rawJson) {
            auto* db = CoreManager::DB();
            if (!db) return;
            bool changed = false;
            if (broadcast) {
                if (const auto global = db->Get<GlobalInboxData>())
                    changed = UpdateInbox(global->Messages, key, rawJson);
            } else if (const auto inbox = db->Get<InboxData>()) {
                changed = UpdateInbox(inbox->Messages, key, rawJson);
            }
            // The badge is touched only for a message that was really added, and only while the
            // player is in the town.
            if (!changed || !Studio::StateManagement::StateManager::CurrentState().Is<State::Hub>()) return;
            if (auto* town = CoreManager::Get<ITownBadges>()) town->MessagesArrived();
        };
    };
    database->RegisterForExternalDBAdds<InboxData>(added(false), "/Messages/");
    database->RegisterForExternalDBAdds<GlobalInboxData>(added(true), "/Messages/");
}

// Returns true only when a message was added. A key that is already present keeps its stored
// message, so a repeated delivery cannot undo its read mark or bring back rewards that were taken.
bool InboxListener::UpdateInbox(Messages& target, const std::string& key, const std::string& rawJson) {
    if (key.empty() || rawJson.empty() || rawJson == "null" || target.ContainsKey(key)) return false;
    auto message = std::make_shared<MessageData>();
    try {
        // The message joins the dictionary only after it has parsed completely, so a text that
        // fails leaves no half-filled entry behind.
        message->LoadJson(rawJson);
    } catch (const std::exception&) {
        return false;
    }
    return TryAdd(target, key, message);
}

void InboxMessage::Describe(Engine::Type<InboxMessage>& type) {
    type.Field("Icon", &InboxMessage::Icon);
    type.Field("BGImage", &InboxMessage::BGImage);
    type.Field("UnreadIcon", &InboxMessage::UnreadIcon);
    type.Field("UnreadRewardIcon", &InboxMessage::UnreadRewardIcon);
    type.Field("ReadIcon", &InboxMessage::ReadIcon);
    type.Field("ReadRewardIcon", &InboxMessage::ReadRewardIcon);
    type.Field("ReadBGIcon", &InboxMessage::ReadBGIcon);
    type.Field("UnreadBGIcon", &InboxMessage::UnreadBGIcon);
    type.Field("SelectedBGIcon", &InboxMessage::SelectedBGIcon);
    type.Field("Unread", &InboxMessage::Unread);
    type.Field("Subject", &InboxMessage::Subject);
    type.Field("DateTimeText", &InboxMessage::DateTimeText);
    type.Field("SelectedTextColor", &InboxMessage::SelectedTextColor);
    type.Field("UnreadTextColor", &InboxMessage::UnreadTextColor);
    type.Field("ReadTextColor", &InboxMessage::ReadTextColor);
    type.Action("Click", &InboxMessage::Click);
}

// Expects a message that is not null; `InboxPopup::Populate` removes empty entries before it fills
// rows. The message is stored first because `SetSelected` reads it.
void InboxMessage::Populate(std::string msgID, std::shared_ptr<MessageData> msg, InboxPopup& parent) {
    MsgID_ = std::move(msgID);
    Message_ = std::move(msg);
    Parent = &parent;
    if (Subject) Subject->SetText(Shown(Message_->Title.Value()));
    if (DateTimeText) DateTimeText->SetText(GetLocalisedDateOfUnixMilliseconds(Message_->Timestamp.Value()));
    ShowUnread(NeedsAttention(*Message_));
    SetSelected(false);
    Owner().SetActive(true);
}

void InboxMessage::ShowUnread(bool shown) {
    SetActive(Unread, shown);
}

// For background and text colour, selection comes before attention, and attention before the read
// look. The icon ignores selection and follows the read mark and the rewards separately: a read
// message with rewards left, when not selected, has the unread background but `ReadRewardIcon`.
void InboxMessage::SetSelected(bool selected) {
    const bool attention = Message_ && NeedsAttention(*Message_);
    if (BGImage) BGImage->Sprite = selected ? SelectedBGIcon : attention ? UnreadBGIcon : ReadBGIcon;
    if (Subject) Subject->Color = selected ? SelectedTextColor : attention ? UnreadTextColor : ReadTextColor;
    if (Icon && Message_) {
        const bool read = Message_->Read.Value();
        const bool rewards = Message_->RewardCount() > 0;
        Icon->Sprite = read ? (rewards ? ReadRewardIcon : ReadIcon) : (rewards ? UnreadRewardIcon : UnreadIcon);
    }
}

// Releases the message and falls back to the read look. The icon keeps its last sprite, and the
// row stays active until the caller deactivates it.
void InboxMessage::Cleanup() {
    Message_.reset();
    SetSelected(false);
}

void InboxMessage::Click() {
    if (Parent) Parent->OnMessageClicked(*this);
}

// The required references include those used without a test, such as `MessageContentRoot` in
// `OnEnable` and `MessageTemplate` in `Populate`.
void InboxPopup::Describe(Engine::Type<InboxPopup>& type) {
    type.Field("Populated", &InboxPopup::Populated, Engine::Required);
    type.Field("Empty", &InboxPopup::Empty, Engine::Required);
    type.Field("MessageTemplate", &InboxPopup::MessageTemplate, Engine::Required);
    type.Field("ListRoot", &InboxPopup::ListRoot, Engine::Required);
    type.Field("MessageContentRoot", &InboxPopup::MessageContentRoot, Engine::Required);
    type.Field("UnreadMessageCount", &InboxPopup::UnreadMessageCount);
    type.Field("UnreadMessageCountText", &InboxPopup::UnreadMessageCountText);
    type.Field("CurrentMessageTitle", &InboxPopup::CurrentMessageTitle);
    type.Field("CurrentMessageText", &InboxPopup::CurrentMessageText);
    type.Field("CurrentMessageDate", &InboxPopup::CurrentMessageDate);
    type.Field("ClaimRewardsButton", &InboxPopup::ClaimRewardsButton);
    type.Field("DeleteMessageButton", &InboxPopup::DeleteMessageButton);
    type.Field("ClaimAllButton", &InboxPopup::ClaimAllButton);
    type.Field("DeleteAllButton", &InboxPopup::DeleteAllButton);
    type.Field("HubCamera", &InboxPopup::HubCamera);
    type.Action("ClaimForCurrent", &InboxPopup::ClaimForCurrent);
    type.Action("ClaimAll", &InboxPopup::ClaimAll);
    type.Action("DeleteCurrent", &InboxPopup::DeleteCurrent);
    type.Action("DeleteAll", &InboxPopup::DeleteAll);
    type.Action("Close", &InboxPopup::Close);
}

std::shared_ptr<InboxData> InboxPopup::Inbox() {
    auto* database = CoreManager::DB();
    return database ? database->Get<InboxData>() : nullptr;
}

// Rewards first, then unread, then newest. An old, read message with a reward therefore stands
// above a new, unread one without. Equal messages give false both ways, as the sort requires.
bool InboxPopup::ShowsBefore(const MessageData& a, const MessageData& b) {
    const bool aRewards = a.RewardCount() > 0;
    const bool bRewards = b.RewardCount() > 0;
    if (aRewards != bRewards) return aRewards;
    if (a.Read.Value() != b.Read.Value()) return !a.Read.Value();
    return a.Timestamp.Value() > b.Timestamp.Value();
}

// Gives the player a personal copy of each broadcast that is due. The id is remembered apart from
// the message, so a broadcast that was deleted from the inbox does not come back the next time the
// window opens.
void InboxPopup::CheckGlobalMessages() {
    auto* database = CoreManager::DB();
    const auto inbox = database ? database->Get<InboxData>() : nullptr;
    const auto global = database ? database->Get<GlobalInboxData>() : nullptr;
    if (!inbox || !global) return;
    const auto player = database->Get<Studio::Data::Database::PlayerData>();
    const double firstPlay = player ? player->FirstSessionTime.Value() : 0;

    bool copied = false;
    for (const auto& [key, message] : global->Messages.Entries()) {
        if (!message) continue;
        if (inbox->ReceivedGlobalMessageIDs.Find([&](const auto& entry) { return entry.ID.Value() == key; })) continue;
        // Broadcasts from before the player's first session are passed over. Their ids are not
        // recorded, so they are compared again at each opening.
        if (ClockTimeOf(message->Timestamp.Value()) < firstPlay) continue;
        if (inbox->Messages.ContainsKey(key)) continue;
        // The deep copy keeps reading and claiming from changing the shared record. The id is
        // recorded only after the copy was accepted, so a refused message is tried again next
        // time.
        if (!TryAdd(inbox->Messages, key, message->DeepCopy())) continue;
        auto received = std::make_shared<Studio::Data::Database::ReceivedGlobalMessage>();
        received->ID.SetValue(key);
        inbox->ReceivedGlobalMessageIDs.Add(received);
        copied = true;
    }
    if (copied) database->PushDataChanges();
}

// Gathers the existing rows and reward slots afresh, hidden ones included, because `Cleanup`
// deactivates rows that can be used again. The broadcasts are copied before `Populate`, so that
// they already appear in this opening's list.
void InboxPopup::OnEnable() {
    MessageItems.clear();
    for (InboxMessage* item : Owner().GetComponentsInChildren<InboxMessage>(Engine::Inactive::Include))
        MessageItems.emplace_back(item);
    Rewards.clear();
    for (auto* thumbnail :
         MessageContentRoot->GetComponentsInChildren<Widgets::ItemThumbnail>(Engine::Inactive::Include))
        Rewards.emplace_back(thumbnail);
    // The town's camera is off while the window is open; `OnDisable` switches it on again.
    if (HubCamera) HubCamera->SetEnabled(false);
    Scroll = Populated->GetComponentInChildren<Engine::ScrollRect>(Engine::Inactive::Include);
    if (Scroll) Scroll->ScrollToTop();
    CheckGlobalMessages();
    Populate();
    Studio::Core::Events::LogEvent(Studio::Core::EventType::InboxOpened, 1);
}

void InboxPopup::OnDisable() {
    if (HubCamera) HubCamera->SetEnabled(true);
    Cleanup();
    Studio::Core::Events::LogEvent(Studio::Core::EventType::InboxClosed, 1);
}

// Only deactivates the window; the camera and the rows are dealt with in `OnDisable`.
void InboxPopup::Close() {
    Owner().SetActive(false);
}

void InboxPopup::ClearRewards() {
    for (const auto& reward : Rewards)
        if (reward) reward->Clear();
}

// Hides rows, rewards and buttons, then chooses between the empty and the filled panel by the
// number of messages saved. It does not reset `CurrentMessage`; `Populate` does that itself.
void InboxPopup::Cleanup() {
    // The window can be disabled during shutdown, after the core manager has gone, and then
    // nothing is touched.
    if (!CoreManager::Instance()) return;
    for (const auto& item : MessageItems) {
        if (!item) continue;
        item->Cleanup();
        item->Owner().SetActive(false);
    }
    ClearRewards();
    SetActive(ClaimRewardsButton, false);
    SetActive(DeleteMessageButton, false);
    SetActive(Populated, false);
    SetActive(UnreadMessageCount, false);
    SetActive(Empty, true);
    if (const auto inbox = Inbox(); inbox && inbox->TotalMessages() > 0) {
        SetActive(Populated, true);
        SetActive(Empty, false);
    }
}

// Rebuilds the list from the save, reusing rows and creating only those that are missing. With
// eight rows and five messages the last three stay hidden; with ten messages two rows are added.
void InboxPopup::Populate() {
    Cleanup();
    CurrentMessage = nullptr;
    const auto inbox = Inbox();
    // The count is refreshed even for an empty inbox, otherwise the badge and the bulk buttons
    // would keep their last state.
    if (!inbox || inbox->TotalMessages() == 0) return UpdateUnreadCount();
    while (static_cast<int>(MessageItems.size()) < inbox->TotalMessages())
        MessageItems.emplace_back(Engine::Instantiate(*MessageTemplate, ListRoot.Get()).GetComponent<InboxMessage>());

    auto entries = inbox->Messages.Entries();
    // `ShowsBefore` is given references, so empty entries have to go before the sort.
    std::erase_if(entries, [](const auto& entry) { return !entry.second; });
    std::ranges::stable_sort(entries, [](const auto& a, const auto& b) { return ShowsBefore(*a.second, *b.second); });
    for (size_t index = 0; index < entries.size() && index < MessageItems.size(); ++index) {
        InboxMessage& item = *MessageItems[index];
        item.Populate(entries[index].first, entries[index].second, *this);
        // Moving each filled row to the end in turn leaves the filled rows in sorted order on
        // screen, whatever their order was before.
        item.Owner().SetAsLastSibling();
    }
    // Opening the first message marks it as read, so merely opening the window lowers the unread
    // count if that message was unread.
    if (!MessageItems.empty() && MessageItems.front()) OnMessageClicked(*MessageItems.front());
}

// Selects a row and shows its message. The list is not sorted again, so a message that has just
// been read keeps its place until the next `Populate`.
void InboxPopup::OnMessageClicked(InboxMessage& item) {
    CurrentMessage = &item;
    const auto message = item.Message();
    if (!message) return;
    // Marked before the rows are redrawn, because their icons and colours depend on the read mark.
    if (!message->Read.Value()) message->Read.SetValue(true);
    for (const auto& other : MessageItems)
        if (other && other->Owner().ActiveSelf()) other->SetSelected(other.Get() == &item);
    item.ShowUnread(message->RewardCount() > 0);
    UpdateUnreadCount();

    ClearRewards();
    // A message offers either claim or delete: while it holds rewards it cannot be deleted, so
    // they are not thrown away with it.
    SetActive(ClaimRewardsButton, message->RewardCount() > 0);
    SetActive(DeleteMessageButton, message->RewardCount() == 0);
    if (CurrentMessageTitle) CurrentMessageTitle->SetText(Shown(message->Title.Value()));
    if (CurrentMessageText) CurrentMessageText->SetText(Shown(message->Message.Value()));
    if (CurrentMessageDate) CurrentMessageDate->SetText(GetLocalisedDateOfUnixMilliseconds(message->Timestamp.Value()));
    // The slot advances only for a reward that is present, so a list of one reward, an empty entry
    // and another reward fills slots 0 and 1 without a gap. Rewards beyond the last slot are not
    // drawn but are still paid out by `TakeRewards`.
    size_t slot = 0;
    for (const auto& reward : message->Rewards) {
        if (slot >= Rewards.size()) break;
        if (!reward) continue;
        if (Rewards[slot])
            Rewards[slot]->Populate(static_cast<Studio::Data::Database::ItemData>(RewardData::FromDBObject(*reward)));
        ++slot;
    }
}

// Brings the window's counter, the notification badge and the bulk buttons into line with the
// save.
void InboxPopup::UpdateUnreadCount() {
    const auto inbox = Inbox();
    const int unread = inbox ? inbox->UnreadMessages() : 0;
    SetActive(UnreadMessageCount, unread > 0);
    if (UnreadMessageCountText) UnreadMessageCountText->SetText(std::to_string(unread));
    if (auto* badges = CoreManager::IGN()) {
        // Cleared first, so that no badge remains at zero and a new number replaces the old one.
        badges->Clear(IGNType::MessagesAvailable);
        if (unread > 0) badges->Notify(IGNType::MessagesAvailable, unread);
    }
    ShowBulkButtons();
}

// A message with rewards makes the claim button appear, a read one without rewards the delete
// button. An unread message without rewards allows neither, so it cannot be swept away unseen.
void InboxPopup::ShowBulkButtons() {
    bool claimable = false;
    bool deletable = false;
    for (const auto& item : MessageItems) {
        if (!item || !item->Owner().ActiveSelf() || !item->Message()) continue;
        const auto& message = *item->Message();
        claimable = claimable || message.RewardCount() > 0;
        deletable = deletable || (message.RewardCount() == 0 && message.Read.Value());
    }
    SetActive(ClaimAllButton, claimable);
    SetActive(DeleteAllButton, deletable);
}

// Moves the rewards out of the message: they are copied, then the message's list is emptied, so a
// second claim finds nothing. A reward without a tracking source is counted under the messaging
// tool; one that has a source keeps it.
std::vector<RewardData> InboxPopup::TakeRewards(MessageData& message) {
    std::vector<RewardData> rewards;
    for (const auto& reward : message.Rewards) {
        if (!reward) continue;
        RewardData taken = RewardData::FromDBObject(*reward);
        if (taken.TrackingSource == Studio::Data::Database::RewardSourceType::Invalid)
            taken.TrackingSource = Studio::Data::Database::RewardSourceType::MessagingTool;
        rewards.push_back(std::move(taken));
    }
    message.Rewards.Clear();
    return rewards;
}

void InboxPopup::ClaimForCurrent() {
    if (!CurrentMessage) return;
    const auto message = CurrentMessage->Message();
    if (!message || message->RewardCount() == 0) return;
    message->Read.SetValue(true);
    CurrentMessage->ShowUnread(false);
    // Taken before they are applied, so a second press finds a reward count of zero and returns at
    // the top.
    const std::vector<RewardData> rewards = TakeRewards(*message);
    CoreManager::Require<Studio::Data::Database::IRewardReceiver>().ApplyRewards(rewards, true).Forget();
    if (auto* popUps = CoreManager::Get<Studio::Shop::PopUpHandler>()) popUps->ShowRewards(rewards);
    ClearRewards();
    SetActive(ClaimRewardsButton, false);
    SetActive(DeleteMessageButton, true);
    // Selects the row again only to redraw it, as its icon changes now that the rewards are gone.
    CurrentMessage->SetSelected(true);
    Studio::Presentation::PlaySound(Studio::Presentation::SoundEvent::SfxCollectReward);
    UpdateUnreadCount();
    Studio::Core::Events::LogEvent(Studio::Core::EventType::InboxRewardsClaimed, 1);
}

// Gathers the rewards of all active rows into one list, so that they are applied and shown
// together in a single popup. Only the selected message is marked as read.
void InboxPopup::ClaimAll() {
    if (!Inbox()) return;
    std::vector<RewardData> all;
    bool selectedClaimed = false;
    for (const auto& item : MessageItems) {
        if (!item || !item->Owner().ActiveSelf()) continue;
        const auto message = item->Message();
        if (!message || message->RewardCount() == 0) continue;
        const bool selected = item.Get() == CurrentMessage.Get();
        if (selected) {
            message->Read.SetValue(true);
            selectedClaimed = true;
        }
        std::ranges::move(TakeRewards(*message), std::back_inserter(all));
        // The mark remains on a message whose rewards were taken but whose text has not been
        // opened.
        item->ShowUnread(!message->Read.Value());
        item->SetSelected(selected);
    }
    if (!all.empty()) {
        CoreManager::Require<Studio::Data::Database::IRewardReceiver>().ApplyRewards(all, true).Forget();
        if (auto* popUps = CoreManager::Get<Studio::Shop::PopUpHandler>()) popUps->ShowRewards(all);
        Studio::Presentation::PlaySound(Studio::Presentation::SoundEvent::SfxCollectReward);
    }
    // The detail panel shows the selected message, so it changes only when that message was among
    // those claimed.
    if (selectedClaimed) {
        ClearRewards();
        SetActive(ClaimRewardsButton, false);
        SetActive(DeleteMessageButton, true);
    }
    UpdateUnreadCount();
    if (!all.empty()) Studio::Core::Events::LogEvent(Studio::Core::EventType::InboxRewardsClaimed, 1);
}

// Removes the open message unless it still holds rewards, then opens the first row that remains.
void InboxPopup::DeleteCurrent() {
    const auto inbox = Inbox();
    if (!CurrentMessage || !inbox) return;
    const auto message = CurrentMessage->Message();
    if (!message || message->RewardCount() > 0) return;
    // Uses the row's key while the row still stands for this message; it is cleaned and hidden
    // only afterwards.
    inbox->Messages.Remove(CurrentMessage->MsgID());
    CoreManager::DB()->PushDataChanges();
    CurrentMessage->Cleanup();
    CurrentMessage->Owner().SetActive(false);
    CurrentMessage = nullptr;
    Studio::Presentation::PlaySound(Studio::Presentation::SoundEvent::SfxInboxDelete);
    SelectFirstOrPopulate();
}

// Deletes what has been read and holds no rewards; the rest stays. The save is pushed once after
// the loop, not once per message.
void InboxPopup::DeleteAll() {
    const auto inbox = Inbox();
    if (!inbox) return;
    for (const auto& item : MessageItems) {
        if (!item || !item->Owner().ActiveSelf()) continue;
        const auto message = item->Message();
        if (!message || message->RewardCount() > 0 || !message->Read.Value()) continue;
        inbox->Messages.Remove(item->MsgID());
        item->Cleanup();
        item->Owner().SetActive(false);
    }
    Studio::Presentation::PlaySound(Studio::Presentation::SoundEvent::SfxInboxDelete);
    CoreManager::DB()->PushDataChanges();
    ShowBulkButtons();
    // If the selected row survived, the open message stays as it is; otherwise the selection moves
    // to another row.
    if (CurrentMessage && CurrentMessage->Owner().ActiveSelf()) return;
    CurrentMessage = nullptr;
    SelectFirstOrPopulate();
}

// `Populate` filled the rows in sorted order, so the first active one is the highest message left.
// When no row is active, `Populate` runs again and shows the empty panel if the inbox holds
// nothing.
void InboxPopup::SelectFirstOrPopulate() {
    for (const auto& item : MessageItems) {
        if (item && item->Owner().ActiveSelf()) return OnMessageClicked(*item);
    }
    Populate();
}

}  // namespace Korvex::Economy
