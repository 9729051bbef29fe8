// The badges that the town raises on entry for what waits elsewhere: a summon that the shards pay for, the market's
// free ware, a building's daily reward; and the iron that the forge's screen counts.
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/map_data.h"
#include "economy/shop/shop_content.h"
#include "engine/application/application.h"
#include "engine/base/rectangles.h"
#include "engine/base/text.h"
#include "engine/input/pointer.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "online/badges/badge_components.h"
#include "online/badges/i_ig_notifications_system.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"
#include "world/hub/building_collect_notification.h"
#include "world/hub/hub_controller.h"

namespace Korvex::Buildings {
namespace {

using Studio::Core::CoreManager;
using Studio::InGameNotifications::IGNType;

constexpr int Mercenary = 1066723517;

/// 39 sorcerer's shards, where a summon of that quality costs 40.
class TownBadges : public Testing::HubFixture {
protected:
    TownBadges() { SavePatch = R"({"CurrencyData": {"_SubData": {"s-1509755354": {"_Count": {"Value": 39}}}}})"; }

    static bool Raised(IGNType type) { return CoreManager::IGN()->IsNotificationActive(type); }
    /// Whether the market's button in the town's bar wears its mark.
    static bool MarketMarked() {
        return Find<Studio::InGameNotifications::IGNotificationComponent>("Overlay/NavBar/Market")
            .IsNotificationObjectActive();
    }
};

TEST_F(TownBadges, TheSummonBadgeWaitsForAKindThatPaysForOneHero) {
    auto* hub = CoreManager::Get<HubController>();
    ASSERT_NE(hub, nullptr);
    hub->CheckSummonNotification();
    EXPECT_FALSE(Raised(IGNType::SummonCanSummon));

    CoreManager::DB()->Get<Studio::Data::Database::CurrencyData>()->AddCurrency(
        Studio::Core::HeroShardGameObjectType::TypeID, 10, Mercenary);
    hub->CheckSummonNotification();
    EXPECT_TRUE(Raised(IGNType::SummonCanSummon));
}

/// A town of the second act, whose buildings' daily rewards are open.
class SecondActTown : public TownBadges {
protected:
    SecondActTown() { SavePatch = std::string("{") + SecondActDayTaken + "}"; }
};

// The day's free ware is marked on the market's button in the town, as on its card in the market, until it is taken.
TEST_F(SecondActTown, TheMarketsButtonIsMarkedWhileItsFreeWareWaits) {
    Play("wait 1");
    const auto offers = Studio::Shop::ShopContent::GetDailyStoreItems(0);
    const auto free = std::ranges::find(offers, Studio::Core::FreeGameObjectType::TypeID,
                                        &Studio::Shop::DailyStoreItemData::CostType);
    ASSERT_NE(free, offers.end()) << "the day's wares hold no free one";
    EXPECT_TRUE(Raised(IGNType::MarketFreeDaily));
    EXPECT_TRUE(MarketMarked());

    const std::string slot = "Slot" + std::to_string(free - offers.begin() + 1);
    Play("go to state Market under Hub\nwait 2\ntap " + slot + "/Buy\nwait 2\ngo to state Hub\nwait 1");
    EXPECT_FALSE(Raised(IGNType::MarketFreeDaily));
    EXPECT_FALSE(MarketMarked());
}

// Through the first act, while the town's guide points at one building after another, the market's button bears no
// mark of its own to draw the eye from the guide's, though the free ware waits, and its card in the market says so.
TEST_F(TownBadges, TheMarketsButtonBearsNoMarkInTheFirstAct) {
    Play("wait 1");
    EXPECT_TRUE(Raised(IGNType::MarketFreeDaily));
    EXPECT_FALSE(MarketMarked());
}

/// A town of the second act whose buildings have paid nothing yet today, but the barracks.
class TownDailyRewards : public Testing::HubFixture {
protected:
    TownDailyRewards() {
        SavePatch = std::string("{") + SecondActDayTaken + R"(,
            "BuildingData": {"_Buildings": [{"State": {"Value": "Forge"}, "Revealed": {"Value": true}},
                {"State": {"Value": "Barracks"}, "LastDailyClaimTime": {"Value": 1e12}}]}})";
    }

    /// Whether the chest is on the building's name in the town and on its button in the bar below.
    static std::pair<bool, bool> Chests(const std::string& building) {
        const auto shown = [](const std::string& path, const std::string& wearer) {
            const auto& badge = Find<Studio::InGameNotifications::IGNotificationComponent>(path);
            return badge.IsNotificationObjectActive() &&
                   Engine::Scenes().FindObject(path + wearer)->ActiveInHierarchy();
        };
        return {shown("Overlay/Headings/" + building, "/Default"), shown("Overlay/NavBar/" + building, "")};
    }
};

// A reward that waits in a building is seen from the town, on the building's name and on its button, until it is
// claimed; a building that has paid today wears no chest.
TEST_F(TownDailyRewards, AWaitingRewardWearsTheChestInTheTownUntilItIsClaimed) {
    Play("wait 1");
    EXPECT_EQ(Chests("Forge"), std::pair(true, true));
    EXPECT_EQ(Chests("Barracks"), std::pair(false, false));

    Play("go to state Forge under Hub\nwait 1");
    Find<BuildingCollectNotification>("ForgeRoot").Claim();
    Play("wait 1\ngo to state Hub\nwait 1");
    EXPECT_FALSE(CoreManager::IGN()->IsNotificationActive(IGNType::CollectForge));
    EXPECT_EQ(Chests("Forge"), std::pair(false, false));
}

// A waiting reward's badge says what waits: on the forge's name and on its button, the iron that the forge pays, not
// a mark that reads as gold, nor the book that marks a hero's page of lore to claim.
TEST_F(TownDailyRewards, AWaitingRewardsBadgeShowsWhatItPays) {
    Play("wait 1");
    for (const std::string path : {"Overlay/Headings/Forge", "Overlay/NavBar/Forge"}) {
        SCOPED_TRACE(path);
        const Engine::SceneObject* wearer = Engine::Scenes().FindObject(path);
        ASSERT_TRUE(wearer);
        const Engine::SceneObject* look = nullptr;
        for (const auto* badge : wearer->GetComponentsInChildren<Studio::InGameNotifications::IGNotificationTemplate>())
            if (const Engine::SceneObject* collect = badge->Owner().FindChild("Collect");
                collect && collect->ActiveInHierarchy())
                look = collect;
        ASSERT_TRUE(look) << "no waiting reward is shown";
        const auto* mark = look->FindChild("Mark")->GetComponent<Engine::Image>();
        ASSERT_TRUE(mark && mark->Sprite);
        EXPECT_EQ(mark->Sprite->Address(), "Icons/iron");
    }
}

// The forge's screen counts what it spends, the gold and the iron of its upgrades and of the heroes' weapons and
// armour, also once the upgrades' window has come and gone over it; the town's bar goes back to the gold and gems.
TEST_F(TownDailyRewards, TheForgeCountsTheIronItAsksFor) {
    const auto counting = [](const char* counter) {
        const Engine::SceneObject* shown = Engine::Scenes().FindObject(std::string("CurrencyBar/Counters/") + counter);
        return shown && shown->ActiveInHierarchy();
    };
    constexpr const char* panel = "ForgeRoot/ForgeScreen/Body/UpgradePanel/";
    Play("wait 1");
    EXPECT_FALSE(counting("Iron"));
    Play("go to state Forge under Hub\nwait 1");
    EXPECT_TRUE(counting("Iron") && counting("Gold"));
    Play(std::string("tap ") + panel + "Small/Open\nwait 1");
    EXPECT_TRUE(counting("Iron"));
    Play(std::string("tap ") + panel + "Large/Window/CloseButton\nwait 1");
    EXPECT_TRUE(counting("Iron") && counting("Gold"));
    Play("go to state Hub\nwait 1");
    EXPECT_FALSE(counting("Iron"));
    EXPECT_TRUE(counting("Gold") && counting("Gems"));
}

/// A town of the first act, on the day its boss falls: the barracks has never paid, but pays only from the second act.
class TownDailyRewardsOfANewAct : public TownDailyRewards {
protected:
    TownDailyRewardsOfANewAct() {
        SavePatch = R"({
            "DailyLoginData": {"_ID": {"Value": "Vigil"}, "_NextClaimIndex": {"Value": 1}, "_LastClaimedTime": {"Value": 1e12}}})";
    }
};

// The act that opens the buildings' rewards is won in a battle, while the town is running: back in the town the chests
// stand at once, without a restart of the game.
TEST_F(TownDailyRewardsOfANewAct, TheRewardsThatANewActOpensWearTheirChestsAsTheTownIsEntered) {
    Play("wait 1");
    EXPECT_EQ(Chests("Barracks"), std::pair(false, false)) << "in the first act";
    CoreManager::DB()->Get<Map::MapData>()->LoopIndex.SetValue(1);
    Play("go to state Campaign under Hub\nwait 1\ngo to state Hub\nwait 1");
    EXPECT_TRUE(CoreManager::IGN()->IsNotificationActive(IGNType::CollectBarracks));
    EXPECT_EQ(Chests("Barracks"), std::pair(true, true)) << "in the second act";
}

/// A town of the third act, every building open and its daily reward waiting, on a screen of 1280 by 720.
class TownDailyRewardsAtTheEdges : public Testing::HubFixture {
protected:
    TownDailyRewardsAtTheEdges() {
        Options.Application.Size = {1280, 720};
        SavePatch = R"({
            "MapData": {"LoopIndex": {"Value": 2}},
            "DailyLoginData": {"_ID": {"Value": "Vigil"}, "_NextClaimIndex": {"Value": 1}, "_LastClaimedTime": {"Value": 1e12}},
            "BuildingData": {"_Buildings": [{"State": {"Value": "Forge"}, "Revealed": {"Value": true}},
                {"State": {"Value": "Guild"}, "Revealed": {"Value": true}},
                {"State": {"Value": "Caravan"}, "Revealed": {"Value": true}}]}})";
    }
};

// The chest on a name at the screen's edge is whole on the screen, as the name is, wherever the town is dragged: in
// Spanish, whose names are the longest, the guild hall's stands at the edge from the start.
TEST_F(TownDailyRewardsAtTheEdges, TheChestOnANameStaysOnTheScreen) {
    const float width = 1280;
    CoreManager::Loc()->SetLanguage(Studio::Presentation::Language::Spanish);
    Play("quit\nlaunch\nwait state Hub within 60\nwait no object LoadingScreen within 30");
    for (const char* drag : {"wait 1", "drag 0.3 0.5 0.7 0.5 over 0.3\nwait 1", "drag 0.8 0.5 0.2 0.5 over 0.3\nwait 1",
                             "drag 0.8 0.5 0.2 0.5 over 0.3\nwait 1"}) {
        Play(drag);
        int chests = 0;
        for (const char* name : {"Caravan", "Barracks", "Forge", "Guild"}) {
            Engine::SceneObject& heading = *Engine::Scenes().FindObject("Overlay/Headings/" + std::string(name));
            const Engine::Rect plate = Engine::RectTransform::Of(heading).ScreenRect();
            if (plate.Max().x < 0 || plate.Min.x > width) continue;
            for (const auto* badge :
                 heading.GetComponentsInChildren<Studio::InGameNotifications::IGNotificationTemplate>()) {
                for (const auto& look : badge->Owner().Children()) {
                    if (!look->ActiveInHierarchy()) continue;
                    ++chests;
                    const Engine::Rect shown = Engine::RectTransform::Of(*look).ScreenRect();
                    EXPECT_GE(shown.Min.x, 0) << name << " after " << drag;
                    EXPECT_LE(shown.Max().x, width) << name << " after " << drag;
                }
            }
        }
        EXPECT_GT(chests, 0) << "after " << drag;
    }
}

/// The rectangles of the badges that `button` wears, on itself or on a part of it.
std::vector<Engine::Rect> ShownBadgesOf(const Engine::SceneObject& button) {
    std::vector<Engine::Rect> rects;
    for (const auto* badge : button.GetComponentsInChildren<Studio::InGameNotifications::IGNotificationTemplate>()) {
        for (const auto& look : badge->Owner().Children())
            if (look->ActiveInHierarchy()) rects.push_back(Engine::RectTransform::Of(*look).ScreenRect());
    }
    return rects;
}

/// The same town at each shape of screen, in each language.
struct Shape {
    Engine::Vec2i Size;
    Studio::Presentation::Language Language;
};

class TownBadgesInPlace : public TownDailyRewardsAtTheEdges, public testing::WithParamInterface<Shape> {
protected:
    TownBadgesInPlace() { Options.Application.Size = GetParam().Size; }

    /// Every badge of the town's overlay that shows, by the name of what wears it.
    static std::vector<std::pair<std::string, Engine::Rect>> ShownBadges() {
        std::vector<std::pair<std::string, Engine::Rect>> badges;
        for (const auto* badge : Engine::Scenes()
                                     .FindObject("Overlay")
                                     ->GetComponentsInChildren<Studio::InGameNotifications::IGNotificationTemplate>()) {
            for (const auto& look : badge->Owner().Children()) {
                if (!look->ActiveInHierarchy()) continue;
                const Engine::SceneObject* wearer = badge->Owner().Parent();
                if (wearer && wearer->Name() == "Default" && wearer->Parent()) wearer = wearer->Parent();
                badges.emplace_back(wearer ? wearer->Name() : "?", Engine::RectTransform::Of(*look).ScreenRect());
            }
        }
        return badges;
    }
};

// With every building's reward waiting, each chest, on a building's name over the town or on its button below, lies
// over no word of the overlay, its own name's included, and under no button but the one that wears it, wherever the
// town is dragged: the letters in the corner, another building's name, a neighbour in the bar.
TEST_P(TownBadgesInPlace, NoChestLiesOverAWordOrUnderAnotherButton) {
    CoreManager::Loc()->SetLanguage(GetParam().Language);
    Play("quit\nlaunch\nwait state Hub within 60\nwait no object LoadingScreen within 30");
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    int chests = 0;
    for (const char* drag : {"wait 1", "drag 0.3 0.5 0.7 0.5 over 0.3\nwait 1", "drag 0.8 0.5 0.2 0.5 over 0.3\nwait 1",
                             "drag 0.8 0.5 0.2 0.5 over 0.3\nwait 1"}) {
        Play(drag);
        const Engine::SceneObject& overlay = *Engine::Scenes().FindObject("Overlay");
        for (const auto& [wearer, badge] : ShownBadges()) {
            if (badge.Max().x < 0 || badge.Min.x > screen.x) continue;
            ++chests;
            for (const Engine::Text* text : overlay.GetComponentsInChildren<Engine::Text>()) {
                if (!text->IsActiveAndEnabled() || Engine::Trim(text->PlainText()).empty()) continue;
                // A badge's own count is its word.
                if (text->Owner().GetComponentInParent<Studio::InGameNotifications::IGNotificationTemplate>()) continue;
                const Engine::Rect label = Engine::RectTransform::Of(text->Owner()).ScreenRect();
                EXPECT_FALSE(Engine::Overlap(badge, label, 0.5f))
                    << "after " << drag << ": the chest on " << wearer << " " << Testing::Show(badge) << " lies over \""
                    << text->PlainText() << "\" " << Testing::Show(label);
            }
            for (const Engine::IPointerHandler* handler : overlay.GetComponentsInChildren<Engine::IPointerHandler>()) {
                const auto* component = dynamic_cast<const Engine::Component*>(handler);
                if (!component || !component->IsActiveAndEnabled()) continue;
                const Engine::SceneObject& button = component->Owner();
                const Engine::Rect rect =
                    Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(button)).ScreenRect();
                // What wears the badge, and a backdrop that takes taps across the screen, are not another button.
                if (rect.Size.x * rect.Size.y > screen.x * screen.y * 0.25f) continue;
                if (std::ranges::any_of(ShownBadgesOf(button), [&](const Engine::Rect& own) { return own == badge; }))
                    continue;
                EXPECT_FALSE(Engine::Overlap(badge, rect, 0.5f))
                    << "after " << drag << ": the chest on " << wearer << " " << Testing::Show(badge) << " lies under "
                    << button.Name() << " " << Testing::Show(rect);
            }
        }
    }
    EXPECT_GE(chests, 8) << "every building's chest is shown twice";
}

INSTANTIATE_TEST_SUITE_P(Shapes, TownBadgesInPlace, testing::ValuesIn([] {
                             std::vector<Shape> shapes;
                             for (const Engine::Vec2i& size :
                                  {Engine::Vec2i{1024, 768}, Engine::Vec2i{1280, 720}, Engine::Vec2i{2520, 1080}}) {
                                 for (const auto language :
                                      {Studio::Presentation::Language::English, Studio::Presentation::Language::German,
                                       Studio::Presentation::Language::Spanish})
                                     shapes.push_back({size, language});
                             }
                             return shapes;
                         }()),
                         [](const testing::TestParamInfo<Shape>& info) {
                             using Studio::Presentation::Language;
                             const Language language = info.param.Language;
                             const char* name = language == Language::German    ? "German"
                                                : language == Language::Spanish ? "Spanish"
                                                                                : "English";
                             return std::to_string(info.param.Size.x) + "x" + std::to_string(info.param.Size.y) + "_" +
                                    name;
                         });

}  // namespace
}  // namespace Korvex::Buildings
