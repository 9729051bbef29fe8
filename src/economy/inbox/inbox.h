// The inbox: messages for the player, with a title, a text, a date and rewards to claim. Personal messages are written
// into the player's own save; broadcasts are written once for all players and copied into each player's inbox. The
// window lives in the town's overlay; the listener lives on the boot scene and watches the cloud while the game runs.
#pragma once

#include "data/save/records/inbox_data.h"
#include "engine/scene/component.h"

namespace Engine {
class Image;
class ScrollRect;
class Sprite;
class Template;
class Text;
}  // namespace Engine

namespace Korvex::Widgets {
class ItemThumbnail;
}

namespace Korvex::Economy {

class InboxPopup;

/// Adds the messages that arrive in the cloud while the game runs. Registers once, after the save has loaded.
class InboxListener : public Engine::Component {
public:
    static void Describe(Engine::Type<InboxListener>&) {}

    Engine::Task<> InitialiseAsync();
    /// False when the message was not added: already there, not a message, or under a key the save refuses.
    static bool UpdateInbox(
        Studio::Data::Database::DatabaseObjectVariableDictionary<Studio::Data::Database::MessageData>& target,
        const std::string& key, const std::string& rawJson);

private:
    void OnWake() override { InitialiseAsync().Forget(); }
};

/// One line of the list.
class InboxMessage : public Engine::Component {
public:
    static void Describe(Engine::Type<InboxMessage>& type);

    void Populate(std::string msgID, std::shared_ptr<Studio::Data::Database::MessageData> msg, InboxPopup& parent);
    void SetSelected(bool selected);
    void Cleanup();
    /// The item's button.
    void Click();
    void ShowUnread(bool shown);

    const std::shared_ptr<Studio::Data::Database::MessageData>& Message() const { return Message_; }
    const std::string& MsgID() const { return MsgID_; }

private:
    void OnDisable() override { Cleanup(); }

    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Image> BGImage;
    std::shared_ptr<Engine::Sprite> UnreadIcon;
    std::shared_ptr<Engine::Sprite> UnreadRewardIcon;
    std::shared_ptr<Engine::Sprite> ReadIcon;
    std::shared_ptr<Engine::Sprite> ReadRewardIcon;
    std::shared_ptr<Engine::Sprite> ReadBGIcon;
    std::shared_ptr<Engine::Sprite> UnreadBGIcon;
    std::shared_ptr<Engine::Sprite> SelectedBGIcon;
    Engine::Ref<Engine::SceneObject> Unread;
    Engine::Ref<Engine::Text> Subject;
    Engine::Ref<Engine::Text> DateTimeText;
    Engine::Color SelectedTextColor{1};
    Engine::Color UnreadTextColor{1};
    Engine::Color ReadTextColor{1};

    std::shared_ptr<Studio::Data::Database::MessageData> Message_;
    std::string MsgID_;
    Engine::Ref<InboxPopup> Parent;
};

/// The inbox window: the list, the selected message with its rewards, and the claim and delete buttons.
class InboxPopup : public Engine::Component {
public:
    static void Describe(Engine::Type<InboxPopup>& type);

    /// Copies the broadcasts that are new to this player, and pushes the save once when it copied any.
    static void CheckGlobalMessages();
    /// Rewards first, then unread, then newest.
    static bool ShowsBefore(const Studio::Data::Database::MessageData& a, const Studio::Data::Database::MessageData& b);

    void Populate();
    void OnMessageClicked(InboxMessage& item);
    void UpdateUnreadCount();
    void Cleanup();
    void ClaimForCurrent();
    void ClaimAll();
    void DeleteCurrent();
    void DeleteAll();
    void Close();

private:
    void OnEnable() override;
    void OnDisable() override;
    void ClearRewards();
    void SelectFirstOrPopulate();
    void ShowBulkButtons();
    static std::shared_ptr<Studio::Data::Database::InboxData> Inbox();
    static std::vector<Studio::Data::Database::RewardData> TakeRewards(Studio::Data::Database::MessageData& message);

    Engine::Ref<Engine::SceneObject> Populated;
    Engine::Ref<Engine::SceneObject> Empty;
    std::shared_ptr<Engine::Template> MessageTemplate;
    Engine::Ref<Engine::SceneObject> ListRoot;
    Engine::Ref<Engine::SceneObject> MessageContentRoot;
    Engine::Ref<Engine::SceneObject> UnreadMessageCount;
    Engine::Ref<Engine::Text> UnreadMessageCountText;
    Engine::Ref<Engine::Text> CurrentMessageTitle;
    Engine::Ref<Engine::Text> CurrentMessageText;
    Engine::Ref<Engine::Text> CurrentMessageDate;
    Engine::Ref<Engine::SceneObject> ClaimRewardsButton;
    Engine::Ref<Engine::SceneObject> DeleteMessageButton;
    /// Shown only while some letter has a gift to claim, and some read letter can go.
    Engine::Ref<Engine::SceneObject> ClaimAllButton;
    Engine::Ref<Engine::SceneObject> DeleteAllButton;
    Engine::Ref<Engine::Component> HubCamera;

    std::vector<Engine::Ref<InboxMessage>> MessageItems;
    std::vector<Engine::Ref<Widgets::ItemThumbnail>> Rewards;
    Engine::Ref<InboxMessage> CurrentMessage;
    Engine::Ref<Engine::ScrollRect> Scroll;
};

}  // namespace Korvex::Economy
