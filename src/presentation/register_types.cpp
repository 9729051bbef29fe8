/*
 * Enters the presentation layer's types in the engine's type registry, each under a string name.
 * One function does it in a single straight pass, with no condition and no state of its own; the
 * caller supplies the registry that receives the entries. A class added to the list needs its
 * header among the includes here as well.
 */
#include "presentation/register_types.h"

#include "engine/reflect/type_registry.h"
#include "presentation/audio/audio_manager.h"
#include "presentation/banner/information_banner.h"
#include "presentation/cinematics/cinematic_playables.h"
#include "presentation/cinematics/cinematic_system.h"
#include "presentation/cinematics/timeline_skipper.h"
#include "presentation/cinematics/variable_playable.h"
#include "presentation/graphics/post_process_quality_setter.h"
#include "presentation/localisation/localisation_manager.h"
#include "presentation/localisation/text_localiser.h"
#include "presentation/preloader/asset_preloader.h"
#include "presentation/preloader/download_progress.h"
#include "presentation/tooltips/tool_tip_components.h"
#include "presentation/tooltips/tool_tip_manager.h"
#include "presentation/ui/canvas_group_fader.h"
#include "presentation/ui/controls/hold_button.h"
#include "presentation/ui/controls/tint_button_3d.h"
#include "presentation/ui/filters/filter_menu.h"
#include "presentation/ui/gallery/widget_gallery.h"
#include "presentation/ui/layout/display_components.h"
#include "presentation/ui/layout/safe_zone_scaler.h"
#include "presentation/ui/lists/conveyor_grid.h"
#include "presentation/ui/lists/grid_cell_auto_size.h"
#include "presentation/ui/scrolling/scroll_helpers.h"
#include "presentation/ui/server_wait.h"
#include "presentation/ui/tweeners/simple_tweener.h"

namespace Studio::Presentation {

// The name is a literal of its own, which the compiler does not compare with the class. Renaming a
// class therefore leaves its registered name as it was until the string is changed too. Throughout
// this list the string equals the class name.
void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<AudioManager>("AudioManager");
    // The string leaves the namespace out, so a class of the same short name in another namespace
    // would ask for the same entry.
    registry.Add<Cinematics::CinematicMaster>("CinematicMaster");
    registry.Add<Cinematics::Cinematic>("Cinematic");
    registry.Add<Cinematics::CinematicSystem>("CinematicSystem");
    registry.Add<Cinematics::AudioPlayableAsset>("AudioPlayableAsset");
    registry.Add<Cinematics::AudioPlayableBehaviour>("AudioPlayableBehaviour");
    registry.Add<Cinematics::DialoguePlayableAsset>("DialoguePlayableAsset");
    registry.Add<Cinematics::TimelineSkipMarker>("TimelineSkipMarker");
    registry.Add<Cinematics::TimelineSkipper>("TimelineSkipper");
    registry.Add<Cinematics::SkippableCinematicController>("SkippableCinematicController");
    registry.Add<Cinematics::TimeSkipper>("TimeSkipper");
    registry.Add<Cinematics::VariablePlayable>("VariablePlayable");
    registry.Add<Cinematics::VariablePlayableSequencer>("VariablePlayableSequencer");
    registry.Add<PostProcessQualitySetter>("PostProcessQualitySetter");
    registry.Add<ToolTipManager>("ToolTipManager");
    // Its description also binds two actions, HandleShowFinished and HandleCloseFinished, through
    // which the animations' end events reach the bubble.
    registry.Add<ToolTip>("ToolTip");
    // The base stands ahead of the two components whose descriptions extend it; its own
    // description adds no fields.
    registry.Add<ToolTipComponentBase>("ToolTipComponentBase");
    registry.Add<ToolTipComponentDynamic>("ToolTipComponentDynamic");
    registry.Add<ToolTipComponent>("ToolTipComponent");
    // There is nothing to author on it: on waking it gives the button beside it a hold time.
    registry.Add<ExplainsOnly>("ExplainsOnly");
    // A marker without fields. The bubble looks for it in the scenes when choosing a side, and it
    // counts only while enabled and with a RectTransform on the same object.
    registry.Add<KeptClearOfToolTips>("KeptClearOfToolTips");
    registry.Add<InformationBanner>("InformationBanner");
    registry.Add<Assets::AssetPreloader>("AssetPreloader");
    // The one entry for the authored download list. The hero, enemy and label rows inside it have
    // descriptions of their own, but are not added by name here.
    registry.Add<Assets::AssetPreloaderMaster>("AssetPreloaderMaster");
    // Unlike the two preloader types above, this one belongs to the Presentation namespace and
    // needs no prefix.
    registry.Add<DownloadProgress>("DownloadProgress");
    registry.Add<LocalisationMacroData>("LocalisationMacroData");
    registry.Add<LocalisationManager>("LocalisationManager");
    registry.Add<LocalisationTable>("LocalisationTable");
    registry.Add<AudioPlayOneShot>("AudioPlayOneShot");
    registry.Add<TextLocaliser>("TextLocaliser");
    registry.Add<TextLanguageHandler>("TextLanguageHandler");
    registry.Add<CanvasGroupFader>("CanvasGroupFader");
    registry.Add<CanvasGroupFaderGroup>("CanvasGroupFaderGroup");
    registry.Add<ConveyorGrid>("ConveyorGrid");
    registry.Add<GridCellAutoSize>("GridCellAutoSize");
    registry.Add<FilterMenu>("FilterMenu");
    registry.Add<FilterPanel>("FilterPanel");
    registry.Add<FilterToggle>("FilterToggle");
    registry.Add<ServerWait>("ServerWait");
    registry.Add<AlphaFader>("AlphaFader");
    registry.Add<RectTransformTweener>("RectTransformTweener");
    registry.Add<HoldButton>("HoldButton");
    registry.Add<LongPressButton>("LongPressButton");
    registry.Add<HyperLinkButton>("HyperLinkButton");
    registry.Add<TabButton>("TabButton");
    registry.Add<TabButtons>("TabButtons");
    registry.Add<TintButton3D>("TintButton3D");
    registry.Add<ScrollRectContentDragLocker>("ScrollRectContentDragLocker");
    registry.Add<AnchoredScrollRect>("AnchoredScrollRect");
    registry.Add<AnchoredScrollRectAnchor>("AnchoredScrollRectAnchor");
    registry.Add<SafeZoneScaler>("SafeZoneScaler");
    registry.Add<Core::Utility::AspectRatioDependentTransform>("AspectRatioDependentTransform");
    registry.Add<ObjectDisabler>("ObjectDisabler");
    registry.Add<LayoutRebuildHider>("LayoutRebuildHider");
    // The underscore belongs to the class name, and the string repeats it.
    registry.Add<ScriptableVariable_Int>("ScriptableVariable_Int");
    registry.Add<GalleryKinds>("GalleryKinds");
    registry.Add<GalleryListItem>("GalleryListItem");
    registry.Add<GalleryListPopulator>("GalleryListPopulator");
    registry.Add<WidgetGallery>("WidgetGallery");
}

}  // namespace Studio::Presentation
