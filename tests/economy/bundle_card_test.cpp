// The bundle's card, in the market and in the offer that comes to the player in the town, at 4:3, 16:9 and 21:9 and
// in each language: it shows every item that its words name, its words fit their box, and nothing on it lies over
// anything else, the chest's picture included.
#include "data/content/records/content_bundle_data.h"
#include "dialogue/hints/hint_placement.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/hub_fixture.h"
#include "support/screen_boxes.h"

namespace {

using Engine::Rect;
using Testing::Overlap;
using Testing::Show;
using Testing::Within;

class BundleCard : public Testing::HubFixture, public testing::WithParamInterface<Engine::Vec2i> {
protected:
    BundleCard() { Options.Application.Size = GetParam(); }

    static Engine::SceneObject& Object(const std::string& path) {
        Engine::SceneObject* object = Engine::Scenes().FindObject(path);
        if (!object) throw std::runtime_error("no " + path);
        return *object;
    }
    static Rect ScreenRect(const std::string& path) { return Engine::RectTransform::Of(Object(path)).ScreenRect(); }

    /// Checks the card at `card`, which offers the bundle of that address.
    void CheckCard(const std::string& card, const std::string& bundle) {
        SCOPED_TRACE(card);
        const auto set = Engine::Assets().Get<Studio::Data::Content::BundleSetData>(bundle);
        ASSERT_TRUE(set);
        const std::string items = card + "/Info/Items/";

        // What is drawn: the title's and the text's glyphs, each item shown, the count of the rest, and the chest.
        std::vector<std::pair<std::string, Rect>> parts;
        for (const char* label : {"Title", "Body"}) {
            for (const Rect& glyphs : Studio::Dialogue::TargetLabels(Object(card + "/Info/" + label), nullptr))
                parts.emplace_back(label, glyphs);
        }
        int shown = 0;
        for (const auto& child : Object(card + "/Info/Items").Children()) {
            if (!child || !child->ActiveSelf() || !child->Name().starts_with("Item")) continue;
            ++shown;
            parts.emplace_back(child->Name(), Engine::RectTransform::Of(*child).ScreenRect());
        }
        const int rest = static_cast<int>(set->Items.size()) - shown;
        if (rest > 0) {
            ASSERT_TRUE(Engine::Scenes().FindObject(items + "More")) << rest << " items are neither shown nor counted";
            EXPECT_EQ(Object(items + "More/Amount").GetComponent<Engine::Text>()->GetText(),
                      std::to_string(rest) + "+");
            parts.emplace_back("the count of the rest", ScreenRect(items + "More/Amount"));
        } else {
            EXPECT_EQ(shown, static_cast<int>(set->Items.size())) << "the card shows items that the bundle lacks";
            EXPECT_FALSE(Engine::Scenes().FindObject(items + "More")) << "a count of nothing left over is shown";
        }
        parts.emplace_back("the chest", ScreenRect(card + "/Chest"));

        const auto& body = *Object(card + "/Info/Body").GetComponent<Engine::Text>();
        EXPECT_FALSE(body.Layout().Overflows) << "the words run out of their box: " << body.GetText();
        const Rect whole = ScreenRect(card);
        for (size_t one = 0; one < parts.size(); ++one) {
            EXPECT_TRUE(Within(parts[one].second, whole))
                << parts[one].first << " " << Show(parts[one].second) << " leaves the card " << Show(whole);
            for (size_t other = one + 1; other < parts.size(); ++other) {
                if (parts[one].first == parts[other].first) continue;
                EXPECT_FALSE(Overlap(parts[one].second, parts[other].second))
                    << parts[one].first << " " << Show(parts[one].second) << " lies over " << parts[other].first << " "
                    << Show(parts[other].second);
            }
        }
    }
};

TEST_P(BundleCard, ShowsWhatItHoldsAndNothingOnItLiesOverAnythingElse) {
    for (const char* language : {"English", "German", "Spanish"}) {
        SCOPED_TRACE(language);
        // The first act's bundle, in the market.
        Play(fmt::format("language {}\nstart from known_town\nwait state Hub\nwait no object LoadingScreen within 30",
                         language));
        Play("go to state Market under Hub\nwait 2");
        CheckCard("Offers/Bundle", "BundleWayfarer");
        // The third act's, as it comes to the player in the town.
        Play(
            "start from bundle_offer\nwait state Hub within 30\nwait no object LoadingScreen within 30\n"
            "wait object BundleOffer/Modal within 5\nwait 1");
        CheckCard("BundleOffer/Modal/Window/Body/Card", "BundleWarlord");
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, BundleCard,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1920, 1080),
                                         Engine::Vec2i(2520, 1080)));

}  // namespace
