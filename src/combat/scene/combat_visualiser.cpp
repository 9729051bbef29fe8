#include "combat/scene/combat_visualiser.h"

#include "combat/scene/ui_vignette_controller.h"
#include "engine/animation/animator.h"

#include "combat/hud/canvas/combat_canvas.h"
#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/combat_ui_input_system.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/controls/end_turn_button.h"
#include "combat/hud/field_cover.h"
#include "combat/hud/panels/mission_info.h"
#include "combat/hud/touch/combat_touch_canvas_drag.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/hud/turn_order/turn_indicator.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/figure_label_placement.h"
#include "combat/scene/path_visualizer.h"
#include "combat/scene/probe_texture.h"
#include "combat/scene/vcs_camera_rig.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_extensions.h"
#include "core/core_manager.h"
#include "core/loading.h"
#include "core/services/i_dialogue_system.h"
#include "engine/application/application.h"
#include "engine/base/rectangles.h"
#include "engine/reflect/type.h"
#include "engine/render/bounds.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/renderers/line_renderer.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/renderer.h"
#include "engine/scene/world.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/ui/canvas_group_fader.h"
#include "presentation/ui/tweeners/simple_tweener.h"
#include "widgets/mini_scene.h"

namespace Korvex::Combat {

using Engine::Task;

void CombatVisualiser::Describe(Engine::Type<CombatVisualiser>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
    type.Field("CombatCanvasComponent", &CombatVisualiser::CombatCanvasComponent);
    type.Field("PostCombatCanvas", &CombatVisualiser::PostCombatCanvas);
    type.Field("StandardHealthBarTransform", &CombatVisualiser::StandardHealthBarTransform);
    type.Field("StandardPlayerHealthBarTransform", &CombatVisualiser::StandardPlayerHealthBarTransform);
    type.Field("StandardEnemyHealthBarTransform", &CombatVisualiser::StandardEnemyHealthBarTransform);
    type.Field("FlyingTextTransform", &CombatVisualiser::FlyingTextTransform);
    type.Field("BossHealthBarTransform", &CombatVisualiser::BossHealthBarTransform);
    type.Field("CurrentHealthBarTransform", &CombatVisualiser::CurrentHealthBarTransform);
    type.Field("ActingHealthBar", &CombatVisualiser::ActingHealthBar);
    type.Field("BossFieldHealthBar", &CombatVisualiser::BossFieldHealthBar);
    type.Field("FullRect", &CombatVisualiser::FullRect);
    type.Field("SafeRect", &CombatVisualiser::SafeRect);
    type.Field("SafeUITransform", &CombatVisualiser::SafeUITransform);
    type.Field("Camera", &CombatVisualiser::Camera, Engine::Required);
    type.Field("VCSCamera", &CombatVisualiser::VCSCamera);
    type.Field("PathVisualizerTemplate", &CombatVisualiser::PathVisualizerTemplate);
    type.Field("MovementPathVisualisers", &CombatVisualiser::MovementPathVisualisers);
    type.Field("AttackVisualizer", &CombatVisualiser::AttackVisualizer);
    type.Field("CurrentCharacterIndicator", &CombatVisualiser::CurrentCharacterIndicator);
    type.Field("DestinationIndicator", &CombatVisualiser::DestinationIndicator);
    type.Field("AbilityPositiveSelectionObject", &CombatVisualiser::AbilityPositiveSelectionObject);
    type.Field("AbilityNegativeSelectionObject", &CombatVisualiser::AbilityNegativeSelectionObject);
    type.Field("SpeechBubble", &CombatVisualiser::SpeechBubble);
    type.Field("SpeechBubbleStem", &CombatVisualiser::SpeechBubbleStem);
    type.Field("SpeechBubbleGap", &CombatVisualiser::SpeechBubbleGap);
    type.Field("SpeechBubbleHighest", &CombatVisualiser::SpeechBubbleHighest);
    type.Field("SpeechBubbleRatherRise", &CombatVisualiser::SpeechBubbleRatherRise);
    type.Field("FigureScale", &CombatVisualiser::FigureScale);
    type.Field("KickPreview", &CombatVisualiser::KickPreview);
    type.Field("CombatSimulator", &CombatVisualiser::CombatSimulator, Engine::Required);
    type.Field("CombatCamera", &CombatVisualiser::CombatCamera, Engine::Required);
    type.Field("VCSCameraRig", &CombatVisualiser::VCSCameraRig);
    type.Field("PlayerVisualsRoot", &CombatVisualiser::PlayerVisualsRoot, Engine::Required);
    type.Field("ProbeTextures", &CombatVisualiser::ProbeTextures);
    type.Field("AbilityToggle", &CombatVisualiser::AbilityToggle);
    type.Field("EndTurn", &CombatVisualiser::EndTurn);
    type.Field("AttackButton", &CombatVisualiser::AttackButton);
    type.Field("MissionInfo", &CombatVisualiser::MissionInfo);
    type.Field("TurnIndicator", &CombatVisualiser::TurnIndicator);
    type.Field("AutoplayAnimator", &CombatVisualiser::AutoplayAnimator);
    type.Field("InspectModal", &CombatVisualiser::InspectModal);
    type.Field("MoveRangeOutlineRoot", &CombatVisualiser::MoveRangeOutlineRoot);
    type.Field("NegativeRangeOutlineRoot", &CombatVisualiser::NegativeRangeOutlineRoot);
    type.Field("PositiveRangeOutlineRoot", &CombatVisualiser::PositiveRangeOutlineRoot);
    type.Field("NegativePlacementRangeOutlineRoot", &CombatVisualiser::NegativePlacementRangeOutlineRoot);
    type.Field("PositivePlacementRangeOutlineRoot", &CombatVisualiser::PositivePlacementRangeOutlineRoot);
    type.Field("ExitAreaOutlineRoot", &CombatVisualiser::ExitAreaOutlineRoot);
    type.Field("MoveRangeTemplate", &CombatVisualiser::MoveRangeTemplate);
    type.Field("NegativeRangeTemplate", &CombatVisualiser::NegativeRangeTemplate);
    type.Field("NegativePlacementRangeTemplate", &CombatVisualiser::NegativePlacementRangeTemplate);
    type.Field("PositiveRangeTemplate", &CombatVisualiser::PositiveRangeTemplate);
    type.Field("PositivePlacementRangeTemplate", &CombatVisualiser::PositivePlacementRangeTemplate);
    type.Field("ExitAreaTemplate", &CombatVisualiser::ExitAreaTemplate);
    type.Field("MoveRangeHoleTemplate", &CombatVisualiser::MoveRangeHoleTemplate);
    type.Field("NegativeRangeHoleTemplate", &CombatVisualiser::NegativeRangeHoleTemplate);
    type.Field("NegativePlacementRangeHoleTemplate", &CombatVisualiser::NegativePlacementRangeHoleTemplate);
    type.Field("PositiveRangeHoleTemplate", &CombatVisualiser::PositiveRangeHoleTemplate);
    type.Field("PositivePlacementRangeHoleTemplate", &CombatVisualiser::PositivePlacementRangeHoleTemplate);
    type.Field("ExitAreaHoleTemplate", &CombatVisualiser::ExitAreaHoleTemplate);
    type.Field("MoveRangeLineRenderers", &CombatVisualiser::MoveRangeLineRenderers);
    type.Field("NegativeRangeLineRenderers", &CombatVisualiser::NegativeRangeLineRenderers);
    type.Field("PositiveRangeLineRenderers", &CombatVisualiser::PositiveRangeLineRenderers);
    type.Field("NegativePlacementRangeLineRenderers", &CombatVisualiser::NegativePlacementRangeLineRenderers);
    type.Field("PositivePlacementRangeLineRenderers", &CombatVisualiser::PositivePlacementRangeLineRenderers);
    type.Field("ExitAreaLineRenderers", &CombatVisualiser::ExitAreaLineRenderers);
    type.Field("MoveRangeHoleLineRenderers", &CombatVisualiser::MoveRangeHoleLineRenderers);
    type.Field("NegativeRangeHoleLineRenderers", &CombatVisualiser::NegativeRangeHoleLineRenderers);
    type.Field("PositiveRangeHoleLineRenderers", &CombatVisualiser::PositiveRangeHoleLineRenderers);
    type.Field("NegativePlacementRangeHoleLineRenderers", &CombatVisualiser::NegativePlacementRangeHoleLineRenderers);
    type.Field("PositivePlacementRangeHoleLineRenderers", &CombatVisualiser::PositivePlacementRangeHoleLineRenderers);
    type.Field("ExitAreaHoleLineRenderers", &CombatVisualiser::ExitAreaHoleLineRenderers);
    type.Field("ExitAreaThroughTemplate", &CombatVisualiser::ExitAreaThroughTemplate);
    type.Field("WalkCellMaterial", &CombatVisualiser::WalkCellMaterial);
    type.Field("ReachCellMaterial", &CombatVisualiser::ReachCellMaterial);
    type.Field("PostBattleRoot", &CombatVisualiser::PostBattleRoot);
    type.Field("PostCombatScene", &CombatVisualiser::PostCombatScene);
    type.Field("AttackPercentageText", &CombatVisualiser::AttackPercentageText);
    type.Field("AttackDodgeText", &CombatVisualiser::AttackDodgeText);
    type.Field("AttackWeaknessText", &CombatVisualiser::AttackWeaknessText);
    type.Field("AttackLabelPlate", &CombatVisualiser::AttackLabelPlate);
    type.Field("AttackLabelPlateMargin", &CombatVisualiser::AttackLabelPlateMargin);
    type.Field("DraggedFingerSize", &CombatVisualiser::DraggedFingerSize);
    type.Field("BurnLabel", &CombatVisualiser::BurnLabel);
    type.Field("TopLeft", &CombatVisualiser::TopLeft);
    type.Field("CheatButton", &CombatVisualiser::CheatButton);
    type.Field("DebugText", &CombatVisualiser::DebugText);
    type.Field("BossHealthBarsCanvasGroup", &CombatVisualiser::BossHealthBarsCanvasGroup);
    type.Field("FadeToBlackImage", &CombatVisualiser::FadeToBlackImage);
    type.Field("InfoText", &CombatVisualiser::InfoText);
    type.Field("InfoTextFader", &CombatVisualiser::InfoTextFader);
    type.Field("NoteGoOn", &CombatVisualiser::NoteGoOn);
    type.Field("RefusalOverNote", &CombatVisualiser::RefusalOverNote);
    type.Field("DelayAtEndOfRoom", &CombatVisualiser::DelayAtEndOfRoom);
    type.Field("CharactersReadPerSecond", &CombatVisualiser::CharactersReadPerSecond);
    type.Field("ShortestReadingSeconds", &CombatVisualiser::ShortestReadingSeconds);
    type.Field("BriskCharactersPerSecond", &CombatVisualiser::BriskCharactersPerSecond);
    type.Field("PassingNoteHoldSeconds", &CombatVisualiser::PassingNoteHoldSeconds);
    type.Field("LowestShare", &CombatVisualiser::LowestShare);
    type.Field("NarrowestNote", &CombatVisualiser::NarrowestNote);
    type.Field("NarrowestNoteBySpeaker", &CombatVisualiser::NarrowestNoteBySpeaker);
    type.Field("NoteFadeInSeconds", &CombatVisualiser::NoteFadeInSeconds);
    type.Field("NoteFadeOutSeconds", &CombatVisualiser::NoteFadeOutSeconds);
    type.Field("LongestFallSeconds", &CombatVisualiser::LongestFallSeconds);
    type.Field("LongestBlowSeconds", &CombatVisualiser::LongestBlowSeconds);
}

EntityVisualBase* CombatVisualiser::GetEntityVisual(int entityUID) const {
    return InstantiatedEntitiesByUID_.ValueOr(entityUID).Get();
}

std::vector<EntityVisualBase*> CombatVisualiser::PlayerVisuals() const {
    std::vector<EntityVisualBase*> visuals;
    for (const Engine::Ref<EntityVisualBase>& visual : PlayerVisuals_) visuals.push_back(visual.Get());
    return visuals;
}

std::vector<const EntityVisualBase*> CombatVisualiser::FightersOnField() const {
    std::vector<const EntityVisualBase*> fighters;
    for (const auto& [uid, visual] : InstantiatedEntitiesByUID_) {
        const KorvexEntityBase* entity = visual ? visual->SimulationEntity.Get() : nullptr;
        if (entity && entity->InSimulation() && entity->HasCategory(GridEntityCategory::Combatant) &&
            visual->Owner().ActiveInHierarchy())
            fighters.push_back(visual.Get());
    }
    return fighters;
}

void CombatVisualiser::SwapPlayerVisuals(int from, int to) {
    Studio::Core::CoreExtensions::Swap(PlayerVisuals_, from, to);
}

Task<> CombatVisualiser::LoadAsync() {
    if (CheatButton) CheatButton->SetActive(false);
    if (DebugText) DebugText->Owner().SetActive(false);
    if (TurnIndicator) TurnIndicator->Load();
    HideKickPreview();
    const Engine::Ref<ICombatVisualiser> self(this);
    co_await Initialise(SceneExecutorUID, CombatSimulator, self, nullptr, false);
    co_await CombatCamera->Initialise(SceneExecutorUID, CombatSimulator, self, nullptr, true);
    if (VCSCameraRig) co_await VCSCameraRig->Initialise(SceneExecutorUID, CombatSimulator, self, nullptr, true);
    if (CombatCanvasComponent)
        co_await CombatCanvasComponent->Initialise(SceneExecutorUID, CombatSimulator, self, nullptr, true);
    if (CombatCanvasComponent && CombatCanvasComponent->CombatVignetteController)
        CombatCanvasComponent->CombatVignetteController->CombatCamera = CombatCamera->CombatCameraComponent;
    CombatCamera->CameraPanHalfWayEvent.Subscribe(this, &CombatVisualiser::HandleCameraPanHalfWay);
    PreparePlayersToRunOnField();
    PrepareForStartRoomIntro();
    HideCombatUI(nullptr, 0.0f);
}

void CombatVisualiser::Unload() {
    // The ambience timers call back into the presenter; a battle left without the results screen must not keep them.
    ClearRandomAmbientTimers();
    // A battle left before its results, such as the tutorial's, leaves what it had still to say to the next.
    LeaveTheBattlesNotesUnread();
    Studio::Core::AsyncExtensions::ReleaseAsset_Wrapped(EncounterThemeAssetRef);
    EncounterThemeAssetRef = {};
    EncounterTheme = nullptr;
    // Scenery and tiles are copies of the theme's templates, which no reference made.
    for (const Engine::Ref<Engine::SceneObject>& instance : InstantiatedEntities) {
        if (instance && !Engine::ReleaseInstance(*instance)) instance->Destroy();
    }
    // Figures are kept for the next battle, which must find them whole.
    SeeThrough_.Reset();
    PlayerVisuals_.clear();
    InstantiatedEntities.clear();
    InstantiatedEntitiesByUID_ = {};
    ProbeTextures.clear();
    ClearLineRenderers();
    if (AutoPlayHooked_ && CombatSimulator && CombatSimulator->CombatInput)
        CombatSimulator->CombatInput->AutoPlayEvent.Unsubscribe(this, &CombatVisualiser::HandleAutoPlayClicked);
    AutoPlayHooked_ = false;
}

void CombatVisualiser::OnLateUpdate() {
    // The aim's hit chance stands on its own canvas, over the HUD: a profile opened over the field hides it, as it
    // hides the aim itself.
    if (Engine::SceneObject* label = AttackPercentageText ? AttackPercentageText->Owner().Parent() : nullptr)
        label->SetActive(!(InspectModal && InspectModal->ActiveInHierarchy()));
    // The bubble keeps its place over the speaker, and the hit chance finds one clear of it.
    if (SpeechBubble && SpeechBubble->ActiveSelf()) PositionSpeechBubble();
    SeeTheNote();
    HoldTheNoteInSight();
    ShowHowToGoOn();
    SayTheGroundInSight();
    if (AttackIndicatorActive) PositionAttackLabel();
    if (BurningCell_) PositionBurnLabel();
    KeepNoteClear();
    if (Camera) {
        std::vector<EntityVisualBase*> visuals;
        visuals.reserve(InstantiatedEntitiesByUID_.size());
        for (const auto& [uid, visual] : InstantiatedEntitiesByUID_)
            if (visual && visual->Owner().ActiveInHierarchy()) visuals.push_back(visual.Get());
        SeeThrough_.Update(*Camera, visuals, CurrentCharacterIndicator.Get(),
                           AttackIndicatorActive ? std::optional(AttackTargetPosition_) : std::nullopt,
                           Engine::Time().DeltaTime());
    }
}

namespace {

/// A bar with the marks that it carries over its figure's head, such as the leader's crown, its weakness and its
/// status icons: a label on one of them hides what that figure is.
std::optional<Engine::Rect> BarOnScreen(const CanvasHealthBarController* bar) {
    if (!bar || !bar->IsActiveAndEnabled() || !bar->HealthbarRoot || !bar->HealthbarRoot->Owner().ActiveInHierarchy())
        return std::nullopt;
    Engine::Rect marked = bar->HealthbarRoot->ScreenRect();
    for (const Engine::Image* mark : bar->HealthbarRoot->Owner().GetComponentsInChildren<Engine::Image>())
        if (mark->IsActiveAndEnabled() && mark->Sprite)
            marked = Engine::Union(marked, Engine::RectTransform::Of(mark->Owner()).ScreenRect());
    return marked;
}

}  // namespace

void CombatVisualiser::PositionAttackLabel() {
    if (!AttackPercentageText || !Camera) return;
    Engine::SceneObject* label = AttackPercentageText->Owner().Parent();
    if (!label) return;
    // The target is the figure that stands where the arc ends; the others, their bars, the HUD's strips along the top
    // and its controls at the side are what the label keeps clear of, so that it is read as the target's.
    const EntityVisualBase* target = nullptr;
    float nearest = std::numeric_limits<float>::max();
    std::vector<std::pair<const EntityVisualBase*, Engine::Rect>> figures;
    for (const EntityVisualBase* visual : Engine::Scenes().FindComponents<EntityVisualBase>()) {
        const KorvexEntityBase* entity = visual->SimulationEntity.Get();
        if (!entity || !entity->InSimulation() || !visual->HealthbarController) continue;
        const std::optional<Engine::Rect> seen = visual->StandingOnScreen(*Camera);
        if (!seen) continue;
        figures.emplace_back(visual, *seen);
        const Engine::Vec3 apart = entity->Owner().Position() - AttackTargetPosition_;
        if (const float distance = apart.x * apart.x + apart.z * apart.z; distance < nearest) {
            nearest = distance;
            target = visual;
        }
    }
    auto& chance = Engine::RectTransform::Of(AttackPercentageText->Owner());
    const Engine::Rect local = chance.LocalRect();
    const Engine::Rect shown = chance.ScreenRect();
    const float scale = local.Size.y != 0.0f ? shown.Size.y / local.Size.y : 1.0f;
    const Engine::Rect drawn = AttackLabelPlated();
    const auto at = [&](Engine::Vec2 centre) {
        // Wherever the label's words stand from its parent's pivot, their middle goes to the point.
        const Engine::Vec2 offset = Engine::Vec2(label->Position()) - drawn.Center();
        label->SetPosition({centre.x + offset.x, centre.y + offset.y, 0.0f});
    };
    const auto figure = std::ranges::find(figures, target, &std::pair<const EntityVisualBase*, Engine::Rect>::first);
    if (figure == figures.end()) {
        ShowAttackLabel(true);
        Engine::Vec3 screen = Camera->WorldToScreenPoint(AttackTargetPosition_);
        at({screen.x, screen.y});
        FitAttackLabelPlate(true);
        return;
    }
    std::vector<Engine::Rect> keepClear;
    for (const auto& [visual, rect] : figures) {
        if (visual != target) keepClear.push_back(rect);
    }
    std::vector<Engine::Rect> bars;
    for (const CanvasHealthBarController* bar : Engine::Scenes().FindComponents<CanvasHealthBarController>()) {
        if (bar == target->HealthbarController.Get() || bar->EchoOf() == target->HealthbarController.Get()) continue;
        if (bar->HealthBarType != CanvasHealthBarController::HealthBarDisplayType::Standard) continue;
        if (const std::optional<Engine::Rect> rect = BarOnScreen(bar)) bars.push_back(*rect);
    }
    // A torch's or an ember's flame, drawn bright: words over it cannot be read, and hide what burns.
    std::vector<Engine::Rect> flames;
    for (const Engine::Light* light : Engine::Light::AllActive()) {
        const Engine::SceneObject* fire = light->Flicker > 0 ? light->Owner().Parent() : nullptr;
        const auto* flame = fire ? fire->GetComponent<Engine::ParticleSystem>() : nullptr;
        if (!flame || !flame->IsActiveAndEnabled()) continue;
        if (const std::optional<Engine::Rect> seen = BoxOnScreen(flame->WorldBounds(), *Camera))
            flames.push_back(*seen);
    }
    // What stays put while the aim does; the flames' tongues and a guide's finger move on every frame.
    const std::vector<Engine::Rect> steady = keepClear;
    keepClear.insert(keepClear.end(), flames.begin(), flames.end());
    // Where the hero will stand to strike is read with the chance, beside it.
    if (DestinationIndicator && DestinationIndicator->ActiveInHierarchy()) {
        Engine::Bounds bounds;
        for (const Engine::Renderer* renderer : DestinationIndicator->GetComponentsInChildren<Engine::Renderer>())
            if (renderer->IsActiveAndEnabled()) bounds.Include(renderer->WorldBounds());
        if (const std::optional<Engine::Rect> mark = BoxOnScreen(bounds, *Camera)) keepClear.push_back(*mark);
    }
    // The HUD's parts that the field is kept clear of, its strip of turns among them, as the battle's notes are.
    std::vector<Engine::Rect> hud = CombatCamera ? CombatCamera->HudObstacleRects() : std::vector<Engine::Rect>{};
    for (const Engine::Component* strip : {static_cast<const Engine::Component*>(TurnIndicator.Get()),
                                           static_cast<const Engine::Component*>(MissionInfo.Get()),
                                           static_cast<const Engine::Component*>(AbilityToggle.Get()),
                                           static_cast<const Engine::Component*>(EndTurn.Get())}) {
        if (strip && strip->Owner().ActiveInHierarchy())
            hud.push_back(Engine::RectTransform::Of(strip->Owner()).ScreenRect());
    }
    // The armed ability's name and what it does, on their plate beside its button, are read with the aim.
    if (AbilityToggle) {
        for (const Engine::Ref<Engine::SceneObject>& words : AbilityToggle->ArmedWords)
            if (words && words->ActiveInHierarchy()) hud.push_back(Engine::RectTransform::Of(*words).ScreenRect());
    }
    const Engine::Vec2 ink = drawn.Size;
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    // A boss's bar sits at its fixed place, far from the figure: the label goes by the bar that stands over it.
    const CanvasHealthBarController* ownBar =
        target->HealthbarController ? target->HealthbarController->OverFigure() : nullptr;
    // A speech bubble is read before the aim: the hit chance never covers it, and stays unshown where it would. Nor
    // does it lie on the HUD, unless that alone leaves it a place.
    // Nor does it lie on the target as it is drawn, whose toes and weapon reach in front of where it stands: the words
    // are about the figure, which stays in sight.
    const std::vector<Engine::Rect> bubble = SpeechBubbleOnScreen();
    std::vector<Engine::Rect> inSight = bubble;
    if (const std::optional<Engine::Rect> drawnTarget = DrawnOnScreen(*target, *Camera))
        inSight.push_back(*drawnTarget);
    std::vector<Engine::Rect> neverCover = inSight;
    neverCover.insert(neverCover.end(), hud.begin(), hud.end());
    // The cells lit for the aim, the target's among them, and every figure and the cell it holds: the words stand
    // where they hide none of them, as a line of the interface placed over the field does.
    std::vector<FieldCell> field = CombatSimulator && CombatSimulator->GridSystem
                                       ? Combat::FieldOnScreen(*CombatSimulator->GridSystem, *Camera)
                                       : std::vector<FieldCell>{};
    // The target's own cell is where words about it may stand: beside its feet they read as its own. Its figure and
    // its bar are still kept clear of.
    const KorvexEntityBase* aimed = target->SimulationEntity.Get();
    for (FieldCell& cell : field) {
        if (aimed && cell.Cell == aimed->OccupiedCell()) cell.Framed = cell.Held = false;
    }
    Engine::Rect beside = figure->second;
    const auto place = [&] {
        return PlaceFigureLabel(beside, BarOnScreen(ownBar), ink, keepClear, {{0, 0}, screen}, 4.0f * scale, neverCover,
                                bars, field);
    };
    // A guide's finger that points at the target is clear of the label where a clear place is left with it; where
    // none is, the label keeps by its target as it would without the finger, rather than stray to a neighbour.
    auto* dialogue = Studio::Core::CoreManager::IsNull() ? nullptr : Studio::Core::CoreManager::Dialogue();
    FigureLabelPlacement placed;
    // The finger is weighed over the whole of its bob, not where this frame draws it: the label keeps the one place
    // while the aim stays, rather than hop between two as the hand presses in and comes back.
    // So is a lesson's drag that lifts on the target: its hand rests there on every cycle.
    const std::optional<Engine::Rect> tapping = dialogue ? dialogue->BobbingHandRect() : std::nullopt;
    const std::optional<Engine::Rect> dragging = dialogue ? dialogue->DragRestRect() : std::nullopt;
    // The drag's hand cannot step aside, and the words are never under it: they rather lie on the lit cells beside the
    // target than stray from it.
    if (dragging) {
        neverCover.push_back(*dragging);
        inSight.push_back(*dragging);
    }
    // Where the words would stand but for the tapping finger and the flames: a drag's hand, which they never lie
    // under, is weighed there too.
    const FigureLabelPlacement unguided = PlaceFigureLabel(figure->second, BarOnScreen(ownBar), ink, steady,
                                                           {{0, 0}, screen}, 4.0f * scale, neverCover, bars, field);
    // The ghost of the card that the player drags onto the target lies on it, with the finger under it: the words stand
    // beside the two as they would beside the figure alone, and never under them. They follow the finger, so the words
    // keep their place until the ghost comes over it, rather than shift with every move of the hand.
    const std::optional<Engine::Rect> ghost = DraggedGhostOnScreen();
    if (ghost) {
        beside = Engine::Union(beside, *ghost);
        neverCover.push_back(*ghost);
        inSight.push_back(*ghost);
    }
    const auto clearOf = [&](std::initializer_list<std::optional<Engine::Rect>> hands) {
        const size_t kept = keepClear.size();
        for (const auto& hand : hands)
            if (hand) keepClear.push_back(*hand);
        const FigureLabelPlacement found = place();
        keepClear.resize(kept);
        return found;
    };
    if (tapping || dragging) placed = clearOf({tapping, dragging});
    // Only a place right beside the target reads as its own. One farther out, past a tapping finger, is given up for
    // the place beside the target, and the finger, which leaves the hit chance in sight, steps aside; a drag's hand
    // lifts on the target and cannot.
    if (tapping && placed.Clear && placed.Place == FigureLabelPlace::Farther) {
        placed = dragging ? clearOf({dragging}) : FigureLabelPlacement{};
        if (placed.Place == FigureLabelPlace::Farther) placed.Clear = false;
    }
    if (!placed.Clear) placed = place();
    if (placed.Hidden) {
        neverCover = inSight;
        keepClear.insert(keepClear.end(), hud.begin(), hud.end());
        placed = place();
    }
    // A figure so large that no place on the screen leaves it whole: the words are better on it than unshown.
    if (placed.Hidden && inSight.size() > bubble.size()) {
        neverCover = bubble;
        placed = place();
    }
    const KeptAttackLabel now{.Target = target->SimulationEntity,
                              .Ink = ink,
                              .Unguided = unguided.Centre,
                              .UnguidedHidden = unguided.Hidden,
                              .Centre = placed.Centre,
                              .Hidden = placed.Hidden};
    const bool stays = KeptAttackLabel_ && KeptAttackLabel_->Target.Get() == now.Target.Get() &&
                       glm::distance(KeptAttackLabel_->Ink, ink) < 0.5f &&
                       glm::distance(KeptAttackLabel_->Unguided, unguided.Centre) < 0.5f &&
                       KeptAttackLabel_->UnguidedHidden == unguided.Hidden &&
                       (!ghost || KeptAttackLabel_->Hidden ||
                        !Engine::Overlap({KeptAttackLabel_->Centre - ink * 0.5f, ink}, *ghost, 0.0f));
    if (!stays) KeptAttackLabel_ = now;
    ShowAttackLabel(!KeptAttackLabel_->Hidden);
    at(KeptAttackLabel_->Centre);
    FitAttackLabelPlate(!KeptAttackLabel_->Hidden);
}

std::optional<Engine::Rect> CombatVisualiser::DraggedGhostOnScreen() const {
    for (const CombatTouchCanvasDrag* drag : Engine::Scenes().FindComponents<CombatTouchCanvasDrag>()) {
        if (!drag->Dragging() || !drag->Target || !drag->Target->ActiveInHierarchy()) continue;
        // What the ghost draws, its disc and the cross of its cursor, and the finger that holds it, which hangs from
        // the point where it presses, the ghost's own place.
        auto& ghost = Engine::RectTransform::Of(*drag->Target);
        const Engine::Rect box = ghost.ScreenRect();
        const float local = ghost.LocalRect().Size.y;
        const Engine::Vec2 finger = DraggedFingerSize * (local != 0.0f ? box.Size.y / local : 1.0f);
        const Engine::Vec2 press(drag->Target->Position());
        Engine::Rect drawn{{press.x - finger.x * 0.5f, press.y - finger.y}, finger};
        for (const Engine::Image* image : drag->Target->GetComponentsInChildren<Engine::Image>())
            if (image->IsActiveAndEnabled() && image->Sprite)
                drawn = Engine::Union(drawn, Engine::RectTransform::Of(image->Owner()).ScreenRect());
        return drawn;
    }
    return std::nullopt;
}

void CombatVisualiser::BarsArranged() {
    if (AttackIndicatorActive) PositionAttackLabel();
}

std::optional<Engine::Rect> CombatVisualiser::AttackLabelOnScreen() const {
    if (!AttackIndicatorActive || !AttackPercentageText || !AttackPercentageText->IsActiveAndEnabled())
        return std::nullopt;
    return AttackLabelPlated();
}

void CombatVisualiser::ShowAttackLabel(bool shown) {
    for (Engine::Text* text : AttackPercentageText->Owner().GetComponentsInChildren<Engine::Text>())
        text->SetEnabled(shown);
}

Engine::Rect CombatVisualiser::AttackLabelPlated() const {
    const Engine::Rect ink = AttackLabelInk();
    if (!AttackLabelPlate) return ink;
    auto& chance = Engine::RectTransform::Of(AttackPercentageText->Owner());
    const float local = chance.LocalRect().Size.y;
    const Engine::Vec2 margin = AttackLabelPlateMargin * (local != 0.0f ? chance.ScreenRect().Size.y / local : 1.0f);
    return {ink.Min - margin, ink.Size + margin * 2.0f};
}

void CombatVisualiser::FitAttackLabelPlate(bool shown) {
    if (!AttackLabelPlate) return;
    AttackLabelPlate->SetActive(shown && AttackIndicatorActive && AttackPercentageText &&
                                AttackPercentageText->Owner().ActiveSelf());
    if (!AttackLabelPlate->ActiveSelf()) return;
    // The plate lies on the canvas as the words do, so one scale turns the screen's pixels into its units.
    auto& chance = Engine::RectTransform::Of(AttackPercentageText->Owner());
    const float local = chance.LocalRect().Size.y;
    const float scale = local != 0.0f ? chance.ScreenRect().Size.y / local : 1.0f;
    const Engine::Rect plated = AttackLabelPlated();
    auto& plate = Engine::RectTransform::Of(*AttackLabelPlate);
    plate.SetSize(plated.Size / scale);
    const Engine::Vec2 offset = Engine::Vec2(AttackLabelPlate->Position()) - plate.ScreenRect().Center();
    AttackLabelPlate->SetPosition({plated.Center().x + offset.x, plated.Center().y + offset.y, 0.0f});
}

Engine::Rect CombatVisualiser::AttackLabelInk() const {
    // Each text is drawn in the middle of its rectangle: the number, and the word over it that says what it counts.
    Engine::Rect ink;
    bool first = true;
    for (const Engine::Text* text : AttackPercentageText->Owner().GetComponentsInChildren<Engine::Text>()) {
        auto& rect = Engine::RectTransform::Of(text->Owner());
        const Engine::Rect local = rect.LocalRect();
        const Engine::Rect shown = rect.ScreenRect();
        const float scale = local.Size.y != 0.0f ? shown.Size.y / local.Size.y : 1.0f;
        const Engine::Vec2 size = text->Layout().Extent * scale;
        const Engine::Rect words{shown.Center() - size * 0.5f, size};
        ink = first ? words : Engine::Union(ink, words);
        first = false;
    }
    return ink;
}

void CombatVisualiser::PositionBurnLabel() {
    if (!BurnLabel || !Camera) return;
    // Under the near edge of the cell, where neither the hero who would stand there nor the cell's fire is covered.
    constexpr float ToNearEdge = 1.0f;
    const Engine::Vec3 edge = Camera->WorldToScreenPoint(*BurningCell_ - Engine::Vec3(0, 0, ToNearEdge));
    auto& rect = Engine::RectTransform::Of(*BurnLabel);
    const Engine::Rect shown = rect.ScreenRect();
    const Engine::Vec2 offset = Engine::Vec2(BurnLabel->Position()) - shown.Center();
    BurnLabel->SetPosition({edge.x + offset.x, edge.y - shown.Size.y * 0.5f + offset.y, 0.0f});
}

}  // namespace Korvex::Combat
