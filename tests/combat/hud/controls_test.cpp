#include "combat/hud/controls/ability_card.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/panels/status_icon_controller.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/template.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/text.h"
#include "support/game_fixture.h"

namespace {

using namespace Korvex::Combat;

class HudWidgets : public Testing::GameFixture {
protected:
    /// Each pip as '-' hidden, 'o' empty or '*' full.
    static std::string Show(const std::vector<Engine::Ref<AbilityCardPip>>& pips) {
        std::string shown;
        for (const auto& pip : pips) shown += !pip->Owner().ActiveSelf() ? '-' : pip->IsFull ? '*' : 'o';
        return shown;
    }

    std::vector<Engine::Ref<AbilityCardPip>> Pips(int count) {
        std::vector<Engine::Ref<AbilityCardPip>> pips;
        for (int index = 0; index < count; ++index)
            pips.emplace_back(Build("AbilityCardPip: {}").GetComponent<AbilityCardPip>());
        return pips;
    }
};

TEST_F(HudWidgets, UsePipsFillFromTheFarEndAndHideWhenTooFew) {
    struct Case {
        int Pips, Uses, MaxUses;
        const char* Shown;
        const char* AfterSpending;
    };
    for (const Case& row : {Case{5, 1, 3, "oo*--", "ooo--"}, Case{2, 2, 3, "--", "--"}, Case{3, 0, 0, "---", "---"},
                            Case{3, 3, 3, "***", "o**"}}) {
        const auto pips = Pips(row.Pips);
        SetPipUses(pips, row.Uses, row.MaxUses);
        EXPECT_EQ(Show(pips), row.Shown) << row.Uses << " of " << row.MaxUses;
        SpendPipUse(pips);
        EXPECT_EQ(Show(pips), row.AfterSpending) << row.Uses << " of " << row.MaxUses;
    }
}

TEST_F(HudWidgets, AnArmedAbilityIsNamedOnce) {
    auto& hud = Engine::Instantiate(*Engine::Assets().Get<Engine::Template>("Combat/Hud"));
    Step(2);
    AbilityToggle& toggle = *hud.GetComponentInChildren<AbilityToggle>(Engine::Inactive::Include);
    const Engine::Text& title =
        *toggle.Owner().GetComponentInChildren<AbilityCard>(Engine::Inactive::Include)->CardTitle;
    toggle.SetActive(true);
    // At rest the card's title names it, as the other buttons name theirs; armed, only the name beside it does.
    EXPECT_TRUE(title.Enabled());
    EXPECT_FALSE(toggle.AbilityName->Enabled());
    toggle.Toggle->SetIsOn(true);
    EXPECT_FALSE(title.Enabled());
    EXPECT_TRUE(toggle.AbilityName->Enabled());
    toggle.Toggle->SetIsOn(false);
    EXPECT_TRUE(title.Enabled());
    EXPECT_FALSE(toggle.AbilityName->Enabled());
}

TEST_F(HudWidgets, StatusIconsCountTheirShowsAndClearByCategory) {
    auto& icons = *Build(R"(
        StatusIconController:
          StatusIcons:
            - {StatusType: Burn, Category: Negative, SpriteObject: Burn}
            - {StatusType: Buff, Category: Positive, SpriteObject: Buff}
            - {StatusType: Stun, Category: Negative, SpriteObject: Stun}
        Children: {Burn: {Active: false}, Buff: {Active: false}, Stun: {Active: false}}
    )")
                       .GetComponent<StatusIconController>();
    const auto shown = [&icons](StatusType type) { return icons.Icon(type)->SpriteObject->ActiveSelf(); };
    Step();

    icons.EnableIcon(StatusType::Burn);
    icons.EnableIcon(StatusType::Burn);
    icons.DisableIcon(StatusType::Burn);
    EXPECT_TRUE(shown(StatusType::Burn));
    icons.DisableIcon(StatusType::Burn);
    EXPECT_FALSE(shown(StatusType::Burn));

    icons.DisableIcon(StatusType::Stun);
    icons.EnableIcon(StatusType::Stun);
    EXPECT_EQ(icons.Icon(StatusType::Stun)->RefCount, 1);
    icons.EnableIcon(StatusType::Slow);

    icons.EnableIcon(StatusType::Buff);
    icons.DisableAllNegativeIcons();
    EXPECT_FALSE(shown(StatusType::Stun));
    EXPECT_TRUE(shown(StatusType::Buff));
    icons.DisableAllIcons();
    EXPECT_FALSE(shown(StatusType::Buff));
}

}  // namespace
