// The battle's main camera controller. It frames the acting hero or the whole room at each turn start, pans from room
// to room, shakes and zooms when visual commands ask, and hands the picture to the virtual rig for scripted shots.
//
// It lives on the camera root of the combat scene, an unparented object; the camera node is a child of that root and
// carries the engine camera. The presenter owns it and starts its pans. Every running movement ends at its next step
// when the component is destroyed, and leaves its flags as they were.
#pragma once

#include "combat/simulation/commands/simulation_command_visualiser_base.h"
#include "combat/visuals/commands/scene_commands.h"
#include "engine/animation/curve.h"
#include "engine/async/event.h"
#include "engine/async/task.h"
#include "engine/reflect/type_info.h"
#include "engine/render/bounds.h"

#include <optional>

namespace Engine {
class Camera;
}

namespace Korvex::Combat {

class CombatSimulator;
class KorvexArenaGrid;
class KorvexEntityBase;

class CombatCamera : public SimulationCommandVisualiserGenericSixCommand<CESCCameraShake, CESCCameraZoom, CESCCameraSet,
                                                                         CESCCameraReset, CESCCameraPlayable,
                                                                         CESCCameraFocusReceivers> {
public:
    static void Describe(Engine::Type<CombatCamera>& type);

    // The scene's camera commands. Each ends at once; what it starts runs on by itself.
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCCameraShake> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCCameraZoom> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCCameraSet> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCCameraReset> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCCameraPlayable> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCCameraFocusReceivers> command,
                                    Engine::CancellationToken token) override;

    /// Captures the grid and the ground offsets with the first room; every room gets its own drag box.
    void SetNewRoom(std::shared_ptr<KorvexArenaGrid> gridSystem);
    /// Puts the camera back where it stood when the battle's first room was set up, for a battle fought again.
    void ReturnToStart();
    /// A close-up of the hero, unless it has no visual or auto-play is on.
    Engine::Task<> TurnStartFocusPlayer(Engine::Ref<KorvexEntityBase> currentCombatEntity);
    /// Back to the room's overview, where the player cannot drag.
    Engine::Task<> TurnStartFocusEnemy(Engine::Ref<KorvexEntityBase> currentCombatEntity);
    /// From room to room. The token is looked at only before the pan starts.
    Engine::Task<> PanToAsync(Engine::Ref<Engine::SceneObject> transform, Engine::CancellationToken cancellationToken);
    /// Frames the object, or the framed combatant when it is null.
    void OnUserSelectedEntity(Engine::Ref<Engine::SceneObject> newTransform);

    /// Switches the engine camera back on after a scripted shot.
    void ResetCamera();
    void AutoReset(float timeToReset);
    /// Zero or less takes the defaults.
    Engine::Task<> ShakeCameraAsyncVoid(float timeOverride, float magnitudeOverride);
    Engine::Task<> ProcessCameraZoomAsyncVoid(float timeOverride, float distance, bool targetFocus, float targetOffset);

    Engine::Vec3 GroundToCameraOffset() const { return GroundToCameraOffset_; }
    void SetGroundToCameraOffset(Engine::Vec3 value) { GroundToCameraOffset_ = value; }
    Engine::Vec3 GroundToRootOffset() const { return GroundToRootOffset_; }
    void SetGroundToRootOffset(Engine::Vec3 value) { GroundToRootOffset_ = value; }

    /// Whether the scripted-shot commands are to be ignored.
    bool AutoPlayOn() const;
    /// Auto-play is off, or there is no input relay to ask.
    bool ShotsAllowed() const;

    Engine::Ref<Engine::Camera> CombatCameraComponent;
    Engine::Ref<Engine::SceneObject> ActualCameraTransform;
    Engine::Ref<Engine::SceneObject> CameraRootTransform;
    /// Once in a room-to-room pan, when about half of it is done.
    Engine::Event<> CameraPanHalfWayEvent;
    /// Enabled while the player may drag the root; a component of the touch input.
    Engine::Ref<Engine::Component> CameraDrag;
    float CameraShakeTime = 0.5f;
    float CameraShakeMagnitude = 0.25f;
    float CameraZoomTransitionTime = 0.5f;
    float CameraZoomDistanceDefault = 3.0f;
    Engine::Vec3 DefaultCameraPosition{};
    /// Read by the rig, which copies the overview pose.
    Engine::Vec3 DefaultCameraRotation{};
    Engine::Vec3 PlayerZoomCameraPosition{};
    float TimeToMove = 0.5f;
    float CameraPanTime = 1.0f;
    Engine::Curve PanCameraMovementCurve = Engine::Curve::EaseInOut();
    Engine::Curve InCombatMovementCurve = Engine::Curve::EaseInOut();
    Engine::Plane GroundPlane;
    Engine::Bounds CameraClampBounds;
    std::shared_ptr<KorvexArenaGrid> GridSystem;

    bool Shaking = false;
    bool Zooming = false;
    Engine::Vec3 InitialCameraRootPosition{};
    Engine::Ref<KorvexEntityBase> CurrentCombatant;
    /// Asks the running in-room pans to stop where they are.
    bool StopPanToAsyncVoid = false;
    bool PreventClamping = false;
    bool CameraRoomPanning = false;
    bool Initialised = false;
    Engine::CancellationToken DestroyedCancellationToken;

    /// The HUD's parts that hide what lies under them, by path below `HudParts`; the camera keeps the field clear of
    /// them.
    std::string HudParts;
    std::vector<std::string> HudObstacles;
    /// The HUD's parts, below `HudParts`, that speak during a turn, as the note under the corner's buttons: the
    /// close-ups keep the field and its bars clear of them too, and the overview stands where it did.
    std::vector<std::string> CloseUpObstacles;
    /// Above a figure's feet, where its bar stands, when no figure of the battle shows one yet.
    float BarHeight = 2.4f;
    /// A figure's bar, in the interface's units.
    Engine::Vec2 BarSize{124, 18};
    /// In pixels, kept between a bar and the HUD.
    float FitMargin = 4.0f;
    /// On a screen no wider than the view is made for, which leaves no room beside the field, the close-ups and the
    /// overview keep this much of the screen's foot, across its middle, clear of the field for the line of notes, in
    /// the interface's units: none keeps nothing.
    Engine::Vec2 NoteRoom{0, 0};
    /// Where the field is too tall for `NoteRoom`, the views keep this much of a corner of the screen's foot instead,
    /// the left one or the right one, for the line of notes beside the field, in the interface's units.
    Engine::Vec2 NoteRoomBeside{0, 0};
    /// The widest screen, width over height, that keeps `NoteRoom`: a wider one has room for the notes beside the
    /// field.
    float NoteRoomAspect = 0.0f;
    /// How far a fallen figure of the heroes' size lies from the middle of its cell, along the ground in any
    /// direction, and how high its body stands there, in world units.
    float FallenReach = 1.8f;
    float FallenHeight = 0.9f;
    /// The nearest that the camera comes, as a share of its authored distance.
    float NearestShare = 0.5f;
    /// How much nearer than its close-ups the overview comes, from none to as near as the overview alone allows.
    float OverviewNearing = 0.0f;
    /// A turn's start moves the camera only when the acting one, or a cell it could reach, is off the screen or under
    /// the HUD from where the camera stands; off, every turn is framed anew.
    bool CalmFraming = true;
    /// Of the smaller board, the share of cells that stays on the screen, counting both boards, all through a pan from
    /// room to room: the camera draws back along its line of sight as far as that needs, up to its authored distance
    /// again, so that it travels over the scenery between the rooms rather than behind it.
    float PanBoardShare = 0.35f;
    /// Where the camera's root stands for the room's overview: where the room was set up, slid along the ground as
    /// little as keeps the field clear of the notes at their largest, where they would lie over it.
    Engine::Vec3 OverviewRoot() const { return InitialCameraRootPosition + OverviewSlide_; }
    /// The share of the authored distance that the current room is seen from.
    float FittedShare() const { return FittedShare_; }
    /// Where the HUD's parts that hide what lies under them stand on the screen, hidden ones too, since the acting
    /// one's plates show as soon as a turn starts: the rectangles of `HudObstacles`, and a boss's bar with its texts.
    std::vector<Engine::Rect> HudObstacleRects() const;
    /// What a figure on a cell at the field's rim would show beyond its cell, where the camera stands now: its bar,
    /// which is wider than the cell, and its body lying where it fell. Whatever stands beside the field keeps clear of
    /// them, so that a figure who comes there, or falls there, is not under it.
    std::vector<Engine::Rect> RimReachOnScreen() const;
    /// Where a speaker's box stands on the screen while it shows: the camera counts it as covered, as it does the HUD.
    static std::optional<Engine::Rect> SpeakersPanel();
    /// Where the camera's root stands for a close-up of the actor: leaning half-way to it, slid along the ground, or
    /// leaning less, where that lean would leave the field under a note, and, while a speaker's box
    /// stands, slid along the ground as little as brings the actor, from its feet to its bar, and if it can the cells
    /// it reaches, clear of the box and of the HUD.
    Engine::Vec3 CloseUpRoot(const KorvexEntityBase& actor);
    /// Where the camera's node stands for a close-up of the actor, by the cell under it: the room's close-up, drawn
    /// back where the lean towards that cell would bring the field under one of `CloseUpObstacles` or the notes' room,
    /// as little as that lean needs.
    Engine::Vec3 CloseUpNode(const KorvexEntityBase& actor) const;
    /// From a figure's feet to the highest of the battle's bars, or `BarHeight` while no figure shows one.
    Engine::Vec3 BarAbove();
    /// How far the crown of the room's leader reaches above the top of its bar, in bar heights; 0 in a room with no
    /// leader, or one whose bar stands in the HUD.
    float CrownAbove() const;

private:
    void OnStart() override;
    void OnLateUpdate() override;
    /// Frames the acting hero again when a speaker's box has come up since it was framed.
    void FrameBesideASpeaker();
    void CheckTimes(Engine::Problems& problems) const;
    /// How large the interface is drawn, from the HUD's first part.
    float InterfaceScale() const;

    Engine::Vec3 GetCameraFocusPoint(const Engine::SceneObject& target) const;
    Engine::Vec3 GetCameraFocusPointForwardOffset(const Engine::SceneObject& target, float forwardOffset) const;
    void CalculateGroundCameraOffset();
    /// Brings the overview and the close-ups as near as the room and the HUD allow.
    void FitToRoom();
    /// Whether the actor and every cell within its move and one step more lie whole on the screen and clear of the
    /// HUD, seen as the camera stands now.
    bool SeesReach(const KorvexEntityBase& actor) const;
    /// Whether the cell under the actor lies under the rectangle, or off the screen, seen as the camera stands now.
    bool StandsUnder(const KorvexEntityBase& actor, const Engine::Rect& covered) const;
    /// The camera's node, or its root, is where a framing would put it.
    bool NodeAt(Engine::Vec3 node) const;
    bool RootAt(Engine::Vec3 root) const;
    /// The camera's node is where a close-up of some cell's hero would put it.
    bool AtACloseUp() const;
    Engine::Task<> PanToRoomAsync(Engine::Vec3 newPosition, Engine::CancellationToken cancellationToken);
    /// How far the camera draws back half-way through a pan from room to room, so that a board stays in view.
    float PanLift(Engine::Vec3 startRoot, Engine::Vec3 newRoot, Engine::Vec3 startCam) const;
    /// Where the camera's node stands at that point of a pan, drawn back by the lift.
    Engine::Vec3 PanNode(Engine::Vec3 startCam, float progress, float lift) const;
    Engine::Task<> PanRootAsync(Engine::Vec3 newPosition, bool enablePanOnFinish);
    Engine::Task<> PanActualAsync(Engine::Vec3 newPosition, bool enablePanOnFinish);
    Engine::Task<> AutoResetAsync(float timeToReset);
    /// Waits for the next frame's updates, before the late updates; false once the component is gone.
    Engine::Task<bool> NextStepAsync();
    float FrameTime() const;

    Engine::Vec3 GroundToCameraOffset_{};
    Engine::Vec3 GroundToRootOffset_{};
    /// The authored overview and close-up, before any room brought them nearer.
    std::optional<Engine::Vec3> AuthoredOverview_, AuthoredCloseUp_;
    float FittedShare_ = 1.0f;
    /// By cell index, how many times as far as the room's close-up a close-up of a hero there stands, for the room
    /// kept for the notes; a cell not listed is seen from the room's close-up.
    std::vector<std::pair<int, float>> CloseUpDrawnBack_;
    /// By cell index, where the whole lean would leave the field under a note: how far the root slides along the
    /// ground, and, where no slide of the whole lean clears it from any distance, how far it leans towards the hero
    /// there, as a share of the half-way lean. A cell not listed leans the whole way, with no slide.
    struct LessLean {
        int Cell = 0;
        float Share = 1.0f;
        Engine::Vec3 Slide{};
    };
    std::vector<LessLean> CloseUpLessLean_;
    Engine::Vec3 OverviewSlide_{};
    /// Where the room that the camera last panned to was set up, until that room is set: the pan ends at the room's
    /// overview, slid from there.
    std::optional<Engine::Vec3> PannedToRoom_;
    /// The middles of the current room's cells, for the pan to the next room.
    std::vector<Engine::Vec3> RoomCells_;
    /// From a figure's feet to the bar that the room was fitted to, and the leader's crown over it in bar heights.
    Engine::Vec3 FittedBarAbove_{0, 2.4f, 0};
    float FittedCrown_ = 0.0f;
    /// Whether the room was fitted to its figures' own bars, and not to `BarHeight`.
    bool FittedToFigures_ = false;
    /// Where the root and the node stood as the battle's first room was set up.
    std::optional<Engine::Vec3> StartRoot_, StartNode_;
    /// Where the speaker's box stood as the acting hero was last framed, if one did; a box that comes up after that,
    /// or grows beyond where it stood, as a tip does once its words are laid out, frames the hero again, clear of it.
    std::optional<Engine::Rect> FramedBesidePanel_;
    /// How many framings for a turn are moving the camera now.
    int TurnFramings_ = 0;
};

}  // namespace Korvex::Combat
