#include "presentation/preloader/download_progress.h"

#include "core/core_manager.h"
#include "engine/ui/text.h"
#include "presentation/preloader/asset_preloader.h"
#include "support/game_fixture.h"

namespace Studio::Presentation {
namespace {

using Core::CoreManager;

class DownloadProgressTest : public Testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Preloader = Build("AssetPreloader: {}").GetComponent<Assets::AssetPreloader>();
        CoreManager::Provide<Assets::IAssetPreloader>(Preloader);
    }

    DownloadProgress& BuildDisplay() {
        auto& display =
            *Build("DownloadProgress: {DownloadPercentageText: Amount@Text}\nChildren: {Amount: {Text: {}}}")
                 .GetComponent<DownloadProgress>();
        Play("frames 2");
        return display;
    }

    Engine::Ref<Assets::AssetPreloader> Preloader;
};

TEST_F(DownloadProgressTest, ShowsThePercentUntilTheNextLookAfterTheDownloadEnds) {
    DownloadProgress& display = BuildDisplay();
    EXPECT_EQ(display.DownloadPercentageText->GetText(), "0%");
    Preloader->PreloaderWaitHandle().Set();
    // The display looks again only every so many frames, counted, not timed.
    Play("frames 400");
    EXPECT_TRUE(display.Owner().ActiveSelf());
    Play("frames 110");
    EXPECT_FALSE(display.Owner().ActiveSelf());
}

TEST_F(DownloadProgressTest, AFinishedDownloadHidesTheDisplayAtOnceAndWritesNothing) {
    Preloader->PreloaderWaitHandle().Set();
    DownloadProgress& display = BuildDisplay();
    EXPECT_FALSE(display.Owner().ActiveSelf());
    EXPECT_EQ(display.DownloadPercentageText->GetText(), "");
}

}  // namespace
}  // namespace Studio::Presentation
