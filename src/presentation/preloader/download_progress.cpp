/*
 * Keeps a percentage text in step with the background download. The task begun on start waits for
 * a preloader, then writes and sleeps in turn until the wait handle is set or the text is gone,
 * and last switches its object off.
 */
#include "presentation/preloader/download_progress.h"

#include "core/core_manager.h"
#include "core/localised_formats.h"
#include "core/services/i_asset_preloader.h"
#include "engine/base/text.h"
#include "engine/reflect/type.h"
#include "engine/ui/text.h"

namespace Studio::Presentation {

void DownloadProgress::Describe(Engine::Type<DownloadProgress>& type) {
    type.Field("DownloadPercentageText", &DownloadProgress::DownloadPercentageText);
}

Engine::Task<> DownloadProgress::UpdateDownloadPercentageAsyncVoid() {
    // The screen can show before start-up has found the preloader.
    co_await Engine::WaitUntil([] { return Core::CoreManager::AssetPreloader() != nullptr; });
    // The preloader is looked up afresh after each delay, so no pointer is carried across the
    // wait.
    for (auto* preloader = Core::CoreManager::AssetPreloader();
         preloader && !preloader->PreloaderWaitHandle().IsSet() && DownloadPercentageText;
         preloader = Core::CoreManager::AssetPreloader()) {
        DownloadPercentageText->SetText(Core::CoreUtilities::GetLocalisedPercent(preloader->DownloadProgress()));
        co_await Engine::DelayFrames(RefreshFrames);
    }
    // The object may have been destroyed during a wait, and its owner is not touched then.
    if (!IsDestroyed()) Owner().SetActive(false);
}

}  // namespace Studio::Presentation
