// A popup's shade dims the whole page under it, the page's badges too: the red "+" of a level to buy and of an
// ascension, and every item's "+", are drawn before the shade of each window that the hero page opens, never over it.
#include "core/core_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/widget_tree.h"
#include "heroes/character_collection.h"
#include "screens/heroes/inspect_content.h"
#include "support/hub_fixture.h"

namespace {

// Opens the hero page on one hero, with helpers to bring out its badges. The test compares places
// in the list of drawn widgets, not pixels.
class BadgesUnderPopups : public Testing::HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        Play("start from hero_roster\nwait state Hub\nwait no object LoadingScreen within 30");
        auto& roster = *Studio::Core::CoreManager::Get<Korvex::Characters::CharacterCollection>();
        // The page opens on the roster's pending hero, so this is set before the state changes.
        roster.PendingInspectCharacter = roster.GetCharacterInstanceData(0);
        Play("go to state Inspect\nwait 2");
    }

    /// The page's badges, each shown, so that all of them are drawn.
    static std::vector<const Engine::SceneObject*> ShowEveryBadge(Engine::SceneObject& page) {
        const auto badge = Engine::Assets().Get<Engine::Sprite>("Ui/Art/Badge");
        std::vector<const Engine::SceneObject*> badges;
        // A lambda cannot call itself by name, so it receives itself as `self` to go down the
        // tree.
        const auto walk = [&](const auto& self, Engine::SceneObject& object) -> void {
            // A badge is known by its sprite, whatever its object is called.
            if (const auto* image = object.GetComponent<Engine::Image>(); image && image->Sprite == badge) {
                // Turns on the badge and each parent below `page`, because a hidden parent would
                // keep the badge from being drawn. The page itself is left as it is.
                for (Engine::SceneObject* up = &object; up && up != &page; up = up->Parent()) up->SetActive(true);
                badges.push_back(&object);
            }
            for (const auto& child : object.Children()) self(self, *child);
        };
        walk(walk, page);
        return badges;
    }
};

TEST_F(BadgesUnderPopups, NoBadgeOfTheHeroPageIsDrawnOverAPopupsShade) {
    Engine::SceneObject& screen = *Engine::Scenes().FindObject("InspectRoot/InspectScreen");
    auto& page = Find<Korvex::HeroScreens::InspectContent>("InspectRoot");
    struct Case {
        const char* Popup;
        std::function<void()> Open;
    };
    // Two windows open through the page's own methods; the ascension's is simply made active.
    const std::vector<Case> cases{
        {"ForgeConfirm", [&] { page.InspectWeapon(); }},
        {"GuildConfirm", [&] { page.InspectAbility(); }},
        {"AscendPopup", [&] { screen.FindChild("AscendPopup")->SetActive(true); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Popup);
        Engine::SceneObject& body = *screen.FindChild("Body");
        // Done anew for each case and before the window opens. The search starts at Body, so
        // images elsewhere on the screen are not counted.
        const std::vector<const Engine::SceneObject*> badges = ShowEveryBadge(body);
        ASSERT_GE(badges.size(), 3u) << "the level's, the ascension's and the items' badges";
        test.Open();
        Play("wait 1");
        Engine::SceneObject& popup = *screen.FindChild(test.Popup);
        ASSERT_TRUE(popup.ActiveInHierarchy());
        const Engine::SceneObject* shade = popup.FindChild("Backdrop");
        ASSERT_NE(shade, nullptr);

        const std::vector<Engine::ShownWidget> drawn = Engine::CollectWidgets();
        // Gives the index of the object's first widget in the list, or the list's size when it has
        // none. A lower index means drawn earlier, and so underneath: a badge at 12 passes against
        // a shade at 40.
        const auto at = [&](const Engine::SceneObject* object) {
            return std::ranges::find_if(drawn,
                                        [object](const auto& shown) { return &shown.Source->Owner() == object; }) -
                   drawn.begin();
        };
        const auto shadeAt = at(shade);
        // Without this check a shade that is not drawn would get the list's size as its index, and
        // every drawn badge would seem to lie under it.
        ASSERT_LT(shadeAt, static_cast<long>(drawn.size())) << "the shade is drawn";
        for (const Engine::SceneObject* badge : badges) {
            const auto badgeAt = at(badge);
            ASSERT_LT(badgeAt, static_cast<long>(drawn.size())) << badge->Name() << " is drawn";
            EXPECT_LT(badgeAt, shadeAt) << badge->Parent()->Name() << "/" << badge->Name()
                                        << " is drawn over the shade of " << test.Popup;
        }
        // Closed before the next case, so that one window's shade is not still in the list when
        // another is measured.
        popup.SetActive(false);
        Play("wait 0.5");
    }
}

}  // namespace
