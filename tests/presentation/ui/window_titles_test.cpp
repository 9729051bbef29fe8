// Every window's title, in each language, is drawn at the one size that window titles share: a title that had to
// shrink to fit its banner would read smaller than its neighbour's.
#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/application/application.h"
#include "engine/assets/template.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/localisation/text_localiser.h"
#include "support/hub_fixture.h"

namespace Studio::Presentation {
namespace {

/// Each title's key, with the width of the narrowest window that shows it.
using Titles = std::map<std::string, float>;

// Walks the tree depth first and matches by object names alone: a Title directly under a Banner
// directly under a Window. An object with no parent or grandparent fails the match but still has
// its children searched.
void CollectWindowTitles(const Engine::SceneObject& object, Titles& titles) {
    const Engine::SceneObject* banner = object.Parent();
    const Engine::SceneObject* window = banner ? banner->Parent() : nullptr;
    if (object.Name() == "Title" && window && banner->Name() == "Banner" && window->Name() == "Window") {
        const auto* localiser = object.GetComponent<TextLocaliser>();
        // A title without a localisation key has no text to switch between languages, so it is
        // left out.
        if (localiser && localiser->LocID && !localiser->LocID->empty()) {
            const float width = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(*window)).Size().x;
            // try_emplace leaves an existing entry alone and hands back a reference to it either
            // way. If a key is met at width 900 and then at 700, the second call still yields 900,
            // and the min below writes 700 through the reference.
            float& narrowest = titles.try_emplace(*localiser->LocID, width).first->second;
            narrowest = std::min(narrowest, width);
        }
    }
    for (const auto& child : object.Children()) CollectWindowTitles(*child, titles);
}

/// Every title that a window's banner shows as authored, found below every template.
Titles WindowTitles() {
    Titles titles;
    // One map is shared by all templates, so a key used in several of them keeps its narrowest
    // width, the hardest one to fit.
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (Engine::Assets().ClassAt(address) != "Template") continue;
        if (const auto found = Engine::Assets().Get<Engine::Template>(address))
            CollectWindowTitles(found->Root(), titles);
    }
    return titles;
}

class WindowTitleSizes : public Testing::HubFixture {};

TEST_F(WindowTitleSizes, EveryTitleFitsItsBannerAtTheTitlesOneSize) {
    ReachHub();
    const Titles titles = WindowTitles();
    // With an empty map the loops below would check nothing and the test would pass.
    ASSERT_GT(titles.size(), 20u) << "the windows' titles were not found";
    ILocalisationManager* texts = Core::CoreManager::Loc();
    ASSERT_TRUE(texts);
    for (const char* file : {"ui/theme.yaml", "ui/art.yaml", "ui/labels.yaml", "ui/controls.yaml", "ui/panels.yaml"})
        UseSource(file);
    Engine::SceneObject& canvas = Build("Use: Ui/Canvas");
    for (const Language language : {Language::English, Language::German, Language::Spanish}) {
        texts->SetLanguage(language);
        for (const auto& [key, width] : titles) {
            // Doubled braces come out of fmt as single ones, so the popup receives a map with the
            // key as its Title and the width in its Size.
            Engine::SceneObject& popup =
                Build(fmt::format("Use: Ui/Popup\nWith: {{Title: {}, Size: [{}, 600]}}", key, width), &canvas);
            Step(2);
            const auto& banner = Engine::RectTransform::Of(*popup.FindDescendant("Banner"));
            const auto& title = *banner.Owner().FindDescendant("Title")->GetComponent<Engine::Text>();
            const std::string what = fmt::format("{} {} \"{}\" in a window {} wide", Engine::EnumName(language), key,
                                                 title.PlainText(), width);
            // Compares the size the layout settled on with the size the text asks for; they differ
            // once a title is shrunk to fit.
            EXPECT_EQ(title.Layout().FontSize, title.FontSize())
                << what << " is drawn at " << title.Layout().FontSize << " of " << title.FontSize();
            const Engine::Rect window = Engine::RectTransform::Of(*popup.FindDescendant("Window")).ScreenRect();
            const Engine::Rect cross = Engine::RectTransform::Of(*popup.FindDescendant("CloseButton")).ScreenRect();
            EXPECT_GE(banner.ScreenRect().Min.x, window.Min.x) << what << ": the banner is wider than its window";
            EXPECT_LE(banner.ScreenRect().Max().x, cross.Min.x) << what << ": the banner runs under the close button";
            // Each popup goes before the next is built, so they don't pile up on the shared
            // canvas.
            popup.Destroy();
        }
    }
    // The checks in the loops are EXPECTs, which don't return on failure, so a title that fails
    // still lets the language be put back.
    texts->SetLanguage(Language::English);
}

}  // namespace
}  // namespace Studio::Presentation
