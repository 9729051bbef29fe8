/*
 * Binds the component types of the combat scene to text names in the type registry that the caller
 * passes in. It is one flat run of calls, with no branch and no state of its own, so a second call
 * on the same registry would repeat each `Add` with the same name.
 */
#include "combat/scene/register_types.h"

#include "combat/scene/battle_note_tap.h"
#include "combat/scene/cinematics/mv_cinematic_system.h"
#include "combat/scene/combat_audio_test_bed.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_fade_to_black.h"
#include "combat/scene/combat_test_bed.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/exit_cell_marks.h"
#include "combat/scene/figure_cell_marks.h"
#include "combat/scene/game_event_invoker.h"
#include "combat/scene/korvex_combat_controller.h"
#include "combat/scene/mesh_combining.h"
#include "combat/scene/note_call.h"
#include "combat/scene/path_visualizer.h"
#include "combat/scene/post_battle_view.h"
#include "combat/scene/probe_texture.h"
#include "combat/scene/ui_vignette_controller.h"
#include "combat/scene/vcs_camera_rig.h"
#include "combat/scene/vignette_3d.h"
#include "combat/scene/world_to_canvas_transform_tracker.h"
#include "engine/reflect/type_registry.h"

namespace Korvex::Combat::Presenter {

// Each name is a plain literal that the compiler doesn't check against the type beside it:
// renaming a class leaves its registered name as it was, and a mistyped name still builds.
void RegisterTypes(Engine::TypeRegistry& registry) {
    registry.Add<BattleNoteTap>("BattleNoteTap");
    registry.Add<NoteCall>("NoteCall");
    registry.Add<CameraSettings>("CameraSettings");
    registry.Add<CombatCamera>("CombatCamera");
    registry.Add<CombineMeshCustom>("CombineMeshCustom");
    registry.Add<CombatAudioTestBed>("CombatAudioTestBed");
    registry.Add<CombatFadeToBlackAsset>("CombatFadeToBlackAsset");
    registry.Add<CombatFadeToBlackBehaviour>("CombatFadeToBlackBehaviour");
    registry.Add<CombatTestBed>("CombatTestBed");
    registry.Add<CombatVisualiser>("CombatVisualiser");
    // Lives outside `Korvex::Combat`, so it is qualified here, while the registered name carries
    // no namespace.
    registry.Add<Korvex::Cinematics::MvCinematicSystem>("MvCinematicSystem");
    registry.Add<ExitCellMarks>("ExitCellMarks");
    registry.Add<FigureCellMarks>("FigureCellMarks");
    registry.Add<GameEventInvoker>("GameEventInvoker");
    registry.Add<GrassMeshCombiner>("GrassMeshCombiner");
    registry.Add<KorvexCombatController>("KorvexCombatController");
    registry.Add<MeshCombine>("MeshCombine");
    registry.Add<GridAssembly>("GridAssembly");
    // Shares `probe_texture.h` with `PitLight`, `ProbeLight`, `ProbeTexture` and
    // `ProbeTextureSettings`, so that one include serves five entries.
    registry.Add<Occluder>("Occluder");
    registry.Add<PathVisualizer>("PathVisualizer");
    registry.Add<PitLight>("PitLight");
    registry.Add<PostBattleView>("PostBattleView");
    registry.Add<ProbeLight>("ProbeLight");
    registry.Add<ProbeTexture>("ProbeTexture");
    // An entry apart from `ProbeTexture`, as the preset is a component in its own right, whose
    // values a zone copies in `LoadSettings`.
    registry.Add<ProbeTextureSettings>("ProbeTextureSettings");
    registry.Add<VCSCameraRig>("VCSCameraRig");
    registry.Add<Vignette3DController>("Vignette3DController");
    registry.Add<UIVignetteController>("UIVignetteController");
    registry.Add<Vignette3DShape>("Vignette3DShape");
    registry.Add<WorldToCanvasTransformTracker>("WorldToCanvasTransformTracker");
}

}  // namespace Korvex::Combat::Presenter
