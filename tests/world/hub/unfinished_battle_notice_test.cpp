#include "world/hub/unfinished_battle_notice.h"
#include "buildings/building_config.h"
#include "core/core_manager.h"
#include "core/services/i_information_banner.h"
#include "core/services/i_localisation_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/player_data.h"
#include "engine/scene/world.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/hub_fixture.h"

namespace Korvex::Buildings {
namespace {

/// A return to the town after a game closed in the middle of a mission's battle, at a screen's shape.
class UnfinishedBattleNoticeAt : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    UnfinishedBattleNoticeAt() {
        Options.Application.Size = GetParam();
        SavePatch = R"({"PlayerData": {"UnfinishedBattle": {"Value": "Campaign"}}})";
    }

    /// The names of the town's buildings and its buttons that lie under the notice as it stands now.
    static std::vector<std::string> Covered() {
        const Engine::SceneObject* root = Engine::Scenes().FindObject("Banner/Group/Root");
        if (!root) return {"no notice"};
        const Engine::Rect banner = root->GetComponent<Engine::RectTransform>()->ScreenRect();
        std::vector<std::string> covered;
        const auto check = [&](const Engine::SceneObject& object) {
            const auto* rect = object.GetComponent<Engine::RectTransform>();
            if (!rect || !object.ActiveInHierarchy()) return;
            const Engine::Rect area = rect->ScreenRect();
            if (area.Min.x < banner.Max().x && banner.Min.x < area.Max().x && area.Min.y < banner.Max().y &&
                banner.Min.y < area.Max().y)
                covered.push_back(object.Parent() ? object.Parent()->Name() + "/" + object.Name() : object.Name());
        };
        size_t headings = 0;
        for (const BuildingHeading* heading : Engine::Scenes().FindComponents<BuildingHeading>())
            for (const auto& shown : {heading->Default, heading->Locked, heading->Reveal})
                if (shown && shown->ActiveInHierarchy()) {
                    ++headings;
                    check(*shown);
                }
        if (headings < 3) covered.push_back("fewer than three buildings' names in sight");
        for (const Engine::Button* button : Engine::Scenes().FindComponents<Engine::Button>()) check(button->Owner());
        if (banner.Min.y < 0) covered.push_back("the screen's lower edge");
        return covered;
    }
};

// The notice stands for a while over a town in use: no building's name and no button may lie under it, in English as
// the town is entered, and in German, whose names are the widest.
TEST_P(UnfinishedBattleNoticeAt, TheNoticeStandsClearOfTheTownsNamesAndButtons) {
    Play("wait text \"The unfinished battle was not kept\" within 10\nwait 0.5");
    EXPECT_THAT(Covered(), testing::IsEmpty()) << "English";

    Studio::Core::CoreManager::InfoBanner()->Cancel();
    Studio::Core::CoreManager::Loc()->SetLanguage(Studio::Presentation::Language::German);
    Step(3);
    Studio::Core::CoreManager::DB()->Get<Studio::Data::Database::PlayerData>()->UnfinishedBattle.SetValue("Campaign");
    auto& notice = *Engine::Ref(Engine::Scenes().FindComponent<UnfinishedBattleNotice>());
    static_cast<Studio::StateManagement::IStateHandler<State::Hub>&>(notice).OnEnterState({}, {});
    Play("wait text \"Der unbeendete Kampf wurde nicht gespeichert\" within 10\nwait 0.5");
    EXPECT_THAT(Covered(), testing::IsEmpty()) << "German";
}

INSTANTIATE_TEST_SUITE_P(Screens, UnfinishedBattleNoticeAt,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
}  // namespace Korvex::Buildings
