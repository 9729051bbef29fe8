// What the player sees of a dialogue: the box, its speakers and the lines typed into it.
#pragma once

#include "dialogue/dialogue.h"
#include "dialogue/hints/hint_placement.h"
#include "dialogue/hints/tap_here.h"
#include "engine/input/pointer.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/map/screen/map_sprite_tables.h"

namespace Engine {
class Sprite;
}

namespace Studio::Dialogue {

ENGINE_ENUM(DialogueOrientation, Left, Right, Top, Bottom);
ENGINE_ENUM(FacingDirection, Right, Left);

/// A speaker.
struct DialogueCharacter {
    static void Describe(Engine::Type<DialogueCharacter>& type);

    Engine::Task<std::shared_ptr<Engine::Sprite>> GetSprite() const;
    Engine::Task<std::shared_ptr<Engine::Sprite>> GetThumb() const;

    std::string EditorName;
    std::string InterfaceNameLocID;
    std::string AssociatedClass;
    std::string AssociatedFaction;
    std::string PortraitOverride;
    std::string ThumbOverride;
    FacingDirection Direction = FacingDirection::Right;
    Korvex::Map::Questgiver QuestgiverOverride = Korvex::Map::Questgiver::None;
};

struct DynamicDialogueCharacterKV {
    static void Describe(Engine::Type<DynamicDialogueCharacterKV>& type);

    std::string Key;
    std::string CharacterName;
};

/// A speaker whose character depends on a key known only while the game runs.
struct DynamicDialogueCharacterData {
    static void Describe(Engine::Type<DynamicDialogueCharacterData>& type);

    std::string EditorName;
    std::vector<DynamicDialogueCharacterKV> CharacterKeysToNames;
};

class DialogueCharacterDatabase : public Engine::Asset {
public:
    static void Describe(Engine::Type<DialogueCharacterDatabase>& type);

    /// The first speaker of that name, or null.
    const DialogueCharacter* GetCharacter(std::string_view characterEditorName) const;
    /// The speaker that the dynamic speaker of that name stands for under that key, or null.
    const DialogueCharacter* GetDynamicCharacter(std::string_view characterEditorName,
                                                 std::string_view dynamicKey) const;
    const DynamicDialogueCharacterData* GetDynamicCharacterInfo(std::string_view characterEditorName) const;

    std::vector<DialogueCharacter> Characters;
    std::vector<DynamicDialogueCharacterData> DynamicCharacters;
};

/// Tells which key a dynamic speaker has now. Placed under the dialogue service, which collects them when it wakes.
class DynamicDialogueCharacterHandler : public Engine::Component {
public:
    static void Describe(Engine::Type<DynamicDialogueCharacterHandler>& type);
    virtual std::string GetKey() const = 0;

    std::string DynamicCharacterName;
};

/// A value filled into a line's numbered placeholder.
class DialogueDynamicStringHandler : public Engine::Component {
public:
    static void Describe(Engine::Type<DialogueDynamicStringHandler>&) {}
    virtual std::string Get() const = 0;
};

/// The displayed name of the speaker that a dynamic speaker stands for now.
class DialogueDynamicCharacterStringHandler : public DialogueDynamicStringHandler {
public:
    static void Describe(Engine::Type<DialogueDynamicCharacterStringHandler>& type);
    std::string Get() const override;

    std::string Character;
};

/// The displayed name of a content record, by its hashed id.
class DialogueDynamicContentStringHandler : public DialogueDynamicStringHandler {
public:
    static void Describe(Engine::Type<DialogueDynamicContentStringHandler>& type);
    std::string Get() const override;

    int Object = 0;
};

class IDialogueCharacterEmotionHandler {
public:
    virtual ~IDialogueCharacterEmotionHandler() = default;
    virtual std::string GetTargetCharacter() const = 0;
};

/// Moves its object under the parent listed for an orientation.
class DialogueOrientationHandler : public Engine::Component {
public:
    struct OrientationToTransform {
        static void Describe(Engine::Type<OrientationToTransform>& type);
        DialogueOrientation Orientation = DialogueOrientation::Left;
        Engine::Ref<Engine::SceneObject> Parent;
    };
    static void Describe(Engine::Type<DialogueOrientationHandler>& type);

    void Apply(DialogueOrientation orientation);

    std::vector<OrientationToTransform> Orientations;
};

class DialogueBox;
class DialogueSystem;

/// Whether the line that waits for a tap now is the dialogue's last hold on the taps: the steps after it only put the
/// box and the finger away, and then every button, and the back key, is the player's again.
bool LastHoldOnTheTaps(const DialogueSystem& system);

/// On the box's tap target. A tap that lands off a plain tip's panel was meant for what lies under the target: once
/// the dialogue lets go of the screen, as it may because of that very tap, the tap is passed on to the button or the
/// battlefield's figure there, if the input gate lets it through then. A tap beside a speaker's written words on what
/// the dialogue asks for next goes through the words to it. So the player's first tap is not lost on the instruction.
/// A tap while a line is being typed only writes it out: one that is pressed then, though lifted after its last letter.
/// One pressed in the moment after that letter, too soon for the line to have been read, does not go on from it: nor
/// does the second tap of a double tap, whose first wrote the line out. A press made just as a box comes, too soon for
/// the player to have seen it, was meant for what the box now covers: where that takes it, the box leaves it alone.
class DialogueTapRelay : public Engine::Component, public Engine::IPointerHandler, public Engine::IGesturePassage {
public:
    static void Describe(Engine::Type<DialogueTapRelay>&) {}
    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerClick(const Engine::PointerEvent& event) override;
    /// Off the panel, while the battlefield is the next thing that the dialogue lets take a finger: a walk dragged
    /// while the words are read is the walk that they lead to. Taps stay the box's, as ever.
    bool LetsDragsThrough(Engine::Vec2 screenPoint) const override;
    /// Whether the last press on the box came while a line was being typed.
    bool PressedWhileTyping() const { return PressedWhileTyping_; }
    /// Whether it came just after a typed line's last letter, too soon for the line to have been read.
    bool PressedAsTheLineEnded() const { return PressedAsTheLineEnded_; }
    /// Whether it came just after the box appeared, too soon for the box to have been seen, on what takes it there.
    bool PressedAsTheBoxCame() const { return PressedAsTheBoxCame_; }
    /// Whether it came on the battle's note that play waits for, off the box's panel: the note takes that tap.
    bool PressedOnTheNote() const { return PressedOnTheNote_; }
    /// Whether a tap made before the box could be seen goes to the control under it rather than to the box: where the
    /// dialogue lets that take taps now, or, made while nothing of the box showed yet (`unshown`), where the dialogue
    /// names it as what the player is to tap next.
    static bool TakesATapFromBefore(const DialogueBox& box, Engine::SceneObject& beneath, bool unshown);
    /// Sends such a tap on: pressed, or passed on through the words up to the step that lets it through.
    void AnswerATapFromBefore(Engine::SceneObject* beneath, Engine::Vec2 point);

private:
    /// Which of the dialogue's steps the tap ends besides its own: none, or every line and wait for a tap up to the
    /// step that lets through what it was meant for.
    enum class Closing { None, UpToIt };
    /// `marker`: an object of the world that the tap may press once the words are gone, as the finger shows it, or once
    /// a step of the dialogue lets the taps through to it.
    static Engine::Task<> PassOnAsync(Engine::Ref<Engine::SceneObject> target, Engine::Vec2 point, Closing closing,
                                      Engine::Ref<Engine::SceneObject> marker = {});
    /// The object of the world that the box's finger shows, when the point lies on it as the finger shows it.
    static Engine::SceneObject* PointedInTheWorld(const DialogueBox& box, Engine::Vec2 point);
    /// The object of the world under the point that takes a press, as the world's own picking finds it.
    static Engine::SceneObject* WorldHandlerAt(Engine::Vec2 point);

    bool PressedWhileTyping_ = false;
    bool PressedAsTheLineEnded_ = false;
    bool PressedAsTheBoxCame_ = false;
    bool PressedOnTheNote_ = false;
    /// When the last press came, in unscaled seconds: a long one is a hold.
    double PressedAt_ = 0;
};

class DialogueBox : public Engine::Component {
public:
    static void Describe(Engine::Type<DialogueBox>& type);

    /// At the start of a run: the root shown, everything in it hidden.
    void Init();
    /// At the end of a run.
    void Clear();
    Engine::Task<> Show();
    Engine::Task<> Hide();
    void ApplyOrientation(DialogueOrientation orientation);
    void ApplyOffset(int offset);
    /// Keeps the plain box's panel off `target`, which a hint points at, and off what else the screen must show.
    void KeepPanelClearOf(const Engine::Rect& target);
    /// What the screen behind the box shows that the dialogue should leave in sight: what the running dialogue's hint
    /// points at and what its next step that limits the taps lets through, and the screen's other buttons and labels.
    std::vector<InSight> WhatMustShow() const;
    /// Puts the shown panel, and the speaker's figure beside it, where they hide least of `keep`: the panel at the
    /// foot or the head of the screen, as tall as its lines, across it or narrowed beside what it would cover; the
    /// figure on its own side, on the other, or not at all, at its one size. A place that hides no more than a better
    /// one is kept, so that nothing jumps to and fro while the screen moves.
    void KeepInSight(std::span<const InSight> keep);
    /// Where the speaker's figure is drawn on the screen: the opaque part of its picture. None while no figure shows.
    std::optional<Engine::Rect> FigureRect() const;
    /// The same for the listener's figure, which stands dimmed on the other side while it fits there.
    std::optional<Engine::Rect> ListenerRect() const;
    /// The panel that shows the lines, if one shows.
    Engine::RectTransform* ShownPanel() const;
    /// Whether the line's first word has been written: the panel is drawn from then on, in the battle at once.
    bool ShowsItsWords() const;
    /// How high a speaker's panel reaches from the foot of the screen, in pixels, standing across it as authored.
    std::optional<float> SpeakerPanelReach() const;
    /// A new box: its panel and figure are placed afresh. `speakerLeft` is the side that the dialogue gives the
    /// speaker's figure; none when no figure shows. A `speaker` who spoke on this screen before begins where his
    /// panel stood then.
    void BeginPlacing(std::optional<bool> speakerLeft, const std::string& speaker = {});
    void OnLateUpdate() override;
    /// The tap target's action.
    void OnInput();
    /// Whether the point lies on the panel that shows the lines.
    bool IsOnPanel(Engine::Vec2 point) const;
    /// Whether the shown line is written out and waits for the tap that moves on: not while it types, nor while the
    /// dialogue waits for a tap on something named or for a drag that its hint shows.
    bool LineWaitsForTap() const;
    /// Whether the shown line is written out while the dialogue waits for a tap or a drag elsewhere, which the hint's
    /// hand shows: a tap on the box does not go on from such a line.
    bool LineWaitsForGesture() const;
    /// Shows the mark just after the line's last word while the line waits for that tap, or in the panel's corner
    /// where that word runs to the edge, and nudges it gently on and back. A line that also goes on by itself rings
    /// the mark with a clock that fills as its time runs. A line that waits for the hint's gesture shows a small hand
    /// there instead, which says that the words are done and that the big hand shows what comes next.
    void UpdateNextMark();
    /// The shown line goes on by itself between these two moments of scaled time, unless a tap takes it on first;
    /// none for a line that waits for its tap alone.
    void SetGoesOnBetween(std::optional<std::pair<double, double>> span) { GoesOnBetween_ = span; }
    /// How much of the shown line's own time has run, from 0 to 1; none for a line that waits for its tap alone.
    std::optional<float> GoesOnShare() const;
    /// Draws the panel that shows the lines only once its first word shows: until then it is clear, and its skip
    /// button takes no tap.
    void ShowPanelWithItsWords();
    /// Whether a speaker of the town waits for the town's overlay, which fades out for them, to have gone: the panel
    /// is not drawn over the player's face, level and purse meanwhile, and its lines wait to be written. A fade that
    /// does not end is waited for no longer than `LongestTownWait`.
    bool WaitsForTheTown();
    static constexpr double LongestTownWait = 1.0;
    /// Called as a typed line's last letter shows, by itself or at a tap that writes the rest out at once, and again
    /// at the end of a tap that was pressed while the line typed, which to the player is what wrote it out.
    void LineWritten(bool atATap = false);
    /// Whether the shown line's last letter came less than its pause ago, or in the frame before this one: a press
    /// then was begun while the letters still came, or is the second tap of a double tap, and does not go on from the
    /// line.
    bool LineJustWritten() const;
    /// Whether the box appeared less than `UnseenPause` ago: a press then was made before the player could see it.
    bool JustAppeared() const;
    /// Until when, in unscaled seconds, the town's speaker's line that is shown takes to read from its last letter:
    /// none for a plain tip, or in battle.
    std::optional<double> LineReadBy() const;
    /// Keeps the shown line in sight until `until`, until the next press anywhere, or until another box is shown: for
    /// a line whose step the player did before reading it. Its dialogue goes on meanwhile, and may end, and then the
    /// press goes where it lands.
    void LetTheLineBeRead(double until);
    /// Lets a line kept so go, leaving it on the screen for the box that takes its place.
    void EndTheReading();
    /// Whether a speaker's line stands kept so, to be read, on the screen.
    bool KeepsASpeakersLine() const { return ReadUntil_.has_value() && HubBox && HubBox->ActiveInHierarchy(); }

    /// Seconds after a line has been typed out in which a press does not go on from it.
    float ReadingPause = 0.3f;
    /// The same after a tap has written the rest of a line out, counted from the tap's end: long enough for the second
    /// tap of a double tap, or of a finger that bounces, which would otherwise go on from words that have only just
    /// shown.
    float RevealPause = 0.5f;
    /// Seconds after the box appears in which a press is not its own, but goes on to what the box covers.
    float UnseenPause = 0.3f;
    /// How fast a speaker's line is taken to be read, and the least time for any.
    float CharactersReadPerSecond = 15.0f;
    float ShortestReadingSeconds = 2.0f;
    /// How near the edge of the screen a panel may be lowered, in the canvas's units: as far as the screens' own
    /// panels stand from it, so that the margin under a panel is no narrower than those beside it.
    float EdgeMargin = 36.0f;

    Engine::Ref<Engine::SceneObject> Root;
    Engine::Ref<Engine::SceneObject> Content;
    Engine::Ref<Engine::SceneObject> BG;
    Engine::Ref<Engine::SceneObject> InputBlocker;
    Engine::Ref<Studio::Dialogue::TapHere> TapHere;
    Engine::Ref<Engine::SceneObject> DragHere;
    Engine::Ref<Engine::SceneObject> TutorialBox;
    Engine::Ref<Engine::SceneObject> HubBox;
    Engine::Ref<Engine::SceneObject> CombatBox;
    Engine::Ref<Engine::Text> TutorialBodyText;
    Engine::Ref<Engine::Text> HubNameText;
    Engine::Ref<Engine::Text> HubBodyText;
    Engine::Ref<Engine::Text> CombatNameText;
    Engine::Ref<Engine::Text> CombatBodyText;
    Engine::Ref<Engine::SceneObject> TutorialBoxTransform;
    Engine::Ref<Engine::Image> CharacterImageLeft;
    Engine::Ref<Engine::Image> CharacterImageRight;
    Engine::Ref<Engine::Image> CharacterThumb;
    /// The speaker's face on the hub panel, shown while the figure is not.
    Engine::Ref<Engine::Image> HubFace;
    /// The same face beside the lines, on a panel too narrow for it before the name.
    Engine::Ref<Engine::Image> HubFaceBesideLines;
    Engine::Color CharacterInactive{0.5f, 0.5f, 0.5f, 1.0f};
    /// Each panel's mark that its line is written out and a tap goes on; its first child is what is nudged.
    std::vector<Engine::Ref<Engine::SceneObject>> NextMarks;

    Engine::Ref<Engine::Text> NameText;
    Engine::Ref<Engine::Text> BodyText;
    DialogueOrientation HorizontalOrientation = DialogueOrientation::Left;
    DialogueOrientation VerticalOrientation = DialogueOrientation::Bottom;
    std::vector<Engine::Ref<DialogueOrientationHandler>> OrientationHandlers;

private:
    /// Hides each kind of box, the speakers' faces and the marks that say a line goes on.
    void HideBoxesAndFaces();

    /// Where a panel stands: at the head of the screen or at its foot, how much narrower than across it, moved
    /// sideways by how much, and how far off its edge, in the interface's units.
    struct PanelPlace {
        bool Top = false;
        float Cut = 0, Shift = 0, Lift = 0;
        /// A tip grown to its lines at their full size, rather than of its authored height with its words set smaller.
        bool Full = false;
        bool operator==(const PanelPlace&) const = default;
    };
    /// Where the speaker stands: on the left or the right, at what share of the figure's size, and how far off the
    /// foot of the screen in the interface's units; hidden at a scale of 0.
    struct FigurePlace {
        bool Left = true;
        float Scale = 1;
        float Raise = 0;
        bool operator==(const FigurePlace&) const = default;
    };
    /// The hub panel as authored, at the foot of the screen, which its place at the head mirrors.
    struct Authored {
        Engine::Vec2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
    };

    /// How far the mark that a tap goes on is nudged either way, in the interface's units.
    static constexpr float NextMarkReach = 5.0f;
    /// How far past the lines' right edge the mark may reach, in the interface's units: short of the skip button's
    /// frame beside them.
    static constexpr float NextMarkOverhang = 10.0f;
    /// Puts the mark after the shown line's last word, at most as far right as `home`, its authored place.
    void PlaceNextMark(Engine::SceneObject& mark, Engine::Vec2 home) const;

    /// What the dialogue's finger points at, or will point at once the speaker is done.
    const Engine::SceneObject* PointedAt() const;
    /// The window open in front of the screen, whose backdrop hides what lies behind it; null where there is none.
    const Engine::SceneObject* WindowInFront() const;
    /// Whether the shown line, placed already, is still being written out: it keeps its place meanwhile.
    bool HoldsForTyping() const;
    /// Where the shown finger's hand stands on the screen, while it shows.
    std::optional<Engine::Rect> ShownHand() const;
    /// Where the finger of a coming step will lie, in pixels, while it does not show yet.
    std::optional<Engine::Rect> ComingHand() const;
    /// Places the panel where it hides least of `keep`; gives what it hides there.
    float PlacePanel(std::span<const InSight> keep);
    void PutPanel(Engine::RectTransform& panel, const PanelPlace& place);
    /// The battle's panel, in its authored place, as tall as its lines and its speaker's face need.
    void FitCombatBox(Engine::RectTransform& panel);
    /// As tall as the lines that it shows need, and as the tallest of its speaker's other lines in a row would need in
    /// it, up to `tallest`: one speaker's box keeps one size from line to line.
    void FitToLines(Engine::RectTransform& panel, float tallest);
    /// The run of the dialogue's steps in which speakers talk, around the box shown last: where the boxes that its
    /// speaker fills one after the other begin, and what each of them shows, as its lines are written into it.
    struct Conversation {
        int Begin = -1;
        std::vector<std::string> Lines;
        /// Which of them the box shown last shows; -1 while it shows none.
        int Shown = -1;
    };
    Conversation CurrentConversation() const;
    /// The height that the panel needs for the tallest of those lines, or for the shown one where the tallest would
    /// leave more than a line of it empty, with its lines as wide as they are now.
    float ConversationHeight(Engine::RectTransform& panel, Engine::Text& body);
    /// The tip's skip button beside its lines, in a panel of the `authored` height while the lines fit there, or while
    /// they fit set smaller unless `full`; else the panel as tall as its lines at their size, up to `tallest`, with the
    /// button beside them or under them, whichever leaves it shorter. Beside them, the button stands in the corner on
    /// the screen's edge: the top one at the `top` of the screen, else the lower one.
    void FitTipToLines(Engine::RectTransform& panel, float authored, float tallest, bool full, bool top);
    void PlaceFigure(std::span<const InSight> keep);
    /// What of `keep` the speaker's figure may not stand over.
    static std::vector<InSight> Shown(std::span<const InSight> keep);
    /// Where the speaker may stand, beside a panel lifted by `raise`.
    std::vector<FigurePlace> FigurePlaces(float raise) const;
    /// What the speaker hides of `shown` there, beside the panel's `lines`; more when it is behind them or far from
    /// them.
    float FigureHides(const FigurePlace& place, std::span<const InSight> shown,
                      const std::optional<Engine::Rect>& lines);
    void PutFigure(const FigurePlace& place);
    /// The listener by the speaker's rule: on its own side, or gone.
    void PlaceListener(std::span<const InSight> shown, const std::optional<Engine::Rect>& lines);
    /// The hub panel's skip button off the figures that stand over the panel's end: it moves along the head of the
    /// panel towards the name, whose room shrinks by as much, and goes back to its corner once nobody stands there.
    void KeepSkipOffFigures();
    /// Stands the picture at its side's place, at that share of its size about the foot of its outer edge.
    void PoseFigure(Engine::Image& image, bool left, float facing, float scale, float raise);
    /// The face on the panel stands for a figure that is not shown: before the name, or beside the lines where the
    /// name has no room for it. Whether it came, went or moved: the panel's height is then fitted to the lines again.
    bool ShowFace(bool shown);
    /// Where the picture's figure is drawn on the screen, if it shows.
    std::optional<Engine::Rect> DrawnRect(const Engine::Image* image) const;
    /// Whether the box speaks on the town's own screen, beside its square.
    static bool InTheTown();
    /// Where the picture itself is drawn, clear margins and all: one size for every speaker.
    std::optional<Engine::Rect> PictureRect(const Engine::Image* image) const;
    /// The opaque part of a picture, as shares of it.
    std::optional<Engine::Rect> InkOf(const std::shared_ptr<Engine::Sprite>& sprite) const;

    std::optional<PanelPlace> PanelPlace_;
    std::optional<FigurePlace> FigurePlace_;
    /// How far across the screen the middle of the panel stood when the figure was placed.
    std::optional<float> FigureBeside_;
    std::optional<Authored> HubAuthored_;
    /// The battle's panel's authored height, in the interface's units.
    std::optional<float> CombatAuthored_;
    /// The hub panel's lines as authored, without the face beside them: their size delta and position.
    std::optional<std::pair<Engine::Vec2, Engine::Vec2>> BodyBesideFace_;
    /// The tip's lines and its skip button as authored, side by side; the button under the lines mirrors its place.
    struct TipAuthored {
        Engine::Vec2 BodyDelta, BodyPosition, SkipAnchor, SkipPivot, SkipPosition;
    };
    std::optional<TipAuthored> TipAuthored_;
    /// The hub panel's skip button and the heading beside it as authored: the button's position, the heading's
    /// position and size delta.
    struct SkipAuthored {
        Engine::Vec2 SkipPosition, HeadingPosition, HeadingDelta;
    };
    std::optional<SkipAuthored> SkipAuthored_;
    /// The speaker's side as the dialogue gave it, and whether the figure may change sides: not while a listener
    /// stands on the other.
    bool AuthoredLeft_ = true;
    bool SpeakerShown_ = false;
    bool MayCross_ = true;
    /// The side's picture that shows a speaker moved off its own side: no listener, so it goes with the next speaker.
    Engine::Ref<Engine::Image> Crossed_;
    /// Where each side's figure stands as authored.
    std::optional<Engine::Vec2> HomeLeft_, HomeRight_;
    /// The listener's picture while it stands, the way it faces, and its share of its size; 0 once it has left.
    Engine::Ref<Engine::Image> Listener_;
    float ListenerFacing_ = 1;
    std::optional<float> ListenerScale_;
    mutable std::vector<std::pair<std::shared_ptr<Engine::Sprite>, std::optional<Engine::Rect>>> Inks_;
    int LateUpdates_ = 0;
    /// When the shown line's last letter was typed, in unscaled seconds, so that the battle's quicker pace does not
    /// shorten the pause after it.
    double LineWrittenAt_ = -1e9;
    /// The frame in which it was typed.
    int64_t LineWrittenFrame_ = -2;
    /// Until when a line whose step is done stays to be read, in unscaled seconds, and whether its dialogue has ended
    /// meanwhile.
    std::optional<double> ReadUntil_;
    bool ClearOnceRead_ = false;
    /// The frame in which the line began to be kept: a press seen in it is the one that did the line's step, as a
    /// click whose press and release come in one frame is, and not the next press that lets the line go.
    int64_t ReadFromFrame_ = -1;
    /// Puts the line that was being read away once it has been, or at a press.
    void ReadOn();
    void StopReading(bool hide);
    /// When the box last appeared on a screen that showed none, in unscaled seconds.
    double AppearedAt_ = -1e9;
    float LinePause_ = 0;
    /// When the panel began to wait for the town's overlay to go.
    std::optional<double> TownWaitBegan_;
    /// When the shown line began and when it goes on by itself, if it does.
    std::optional<std::pair<double, double>> GoesOnBetween_;
    /// Where each of `NextMarks` stands as authored.
    std::vector<Engine::Vec2> NextMarkHomes_;
    /// The lines that the panel was last placed for, and those that its place was taken for.
    std::string PlacedFor_, HeldFor_;
    /// The dialogue and the panel that the place was taken in, and whether it holds by the dialogue's rule: kept from
    /// the line before, or once the shown line has been placed.
    Engine::Ref<const Dialogue> PlacedIn_;
    Engine::Ref<const Engine::SceneObject> PlacedPanel_;
    /// The backdrop of the window that the finger pointed into when the panel was placed, if any.
    Engine::Ref<const Engine::SceneObject> PlacedOver_;
    bool Carried_ = false;
    /// The conversation whose lines were measured, and the height that they need at each width of the lines measured.
    Engine::Ref<const Dialogue> MeasuredIn_;
    int MeasuredBegin_ = -1;
    /// Whether the speaker's panel is as tall as its speaker's longest line in a row, or only as its own line needs,
    /// where the taller one would hide a button.
    bool SizedForConversation_ = true;
    std::vector<std::string> MeasuredLines_;
    /// At one width of the lines: the height of each of the speaker's lines, and the step from one line to the next.
    struct MeasuredHeight {
        float Width = 0;
        std::vector<float> Lines;
        float Step = 0;
    };
    std::vector<MeasuredHeight> MeasuredHeights_;
    /// Carried to a line whose speaker stands on the other side: the panel keeps to its end of the screen only.
    bool Turned_ = false;
    /// Where each speaker's panel last stood, on which side of the screen he stood, on which screen and in which panel:
    /// his next dialogue there begins in the same place, by the rule that keeps a place from line to line, so that the
    /// eye finds his words where it left them instead of hunting for them across the screen.
    struct SpeakerPlace {
        std::string Speaker, Screen;
        Engine::Ref<const Engine::SceneObject> Panel, Over;
        PanelPlace Place;
    };
    std::vector<SpeakerPlace> SpeakerPlaces_;
    std::string Speaker_;

    friend class ShowBoxAction;
};

class ShowBoxAction : public DialogueAction, public IDialogueCharacterEmotionHandler {
public:
    ENGINE_NESTED_ENUM(State, Tutorial, Hub, Gameplay);
    static void Describe(Engine::Type<ShowBoxAction>& type);

    bool Skip() override { return false; }
    std::string GetTargetCharacter() const override { return Character; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::string Character;
    DialogueOrientation HorizontalOrientation = DialogueOrientation::Left;
    DialogueOrientation VerticalOrientation = DialogueOrientation::Bottom;
    int VerticalOffset = 0;
    bool ShowBackground = false;
    bool ShowPortrait = true;
    State CurrentState = State::Tutorial;

private:
    /// Until a screen that is being shown has its elements where they stay, for a second at most.
    static Engine::Task<> WaitForTheScreenToSettle(Engine::CancellationToken token);
    /// The named character, or the one that the dialogue's handler of that name picks; none for a tutorial line.
    const DialogueCharacter* FindSpeaker(const DialogueSystem& system) const;
    /// Which of the three boxes shows: the tutorial's without a speaker, else the battle's or the town's.
    /// `inAKeptLinesPlace`: it takes the place of a speaker's line that was kept to be read after its step.
    void ChooseBox(DialogueBox& box, const DialogueCharacter* speaker, bool inAKeptLinesPlace);
    /// The box writes through the given name and body texts from now on, and shows the speaker's name.
    static void ShowSpeakerName(DialogueBox& box, Engine::Ref<Engine::Text> name, Engine::Ref<Engine::Text> body,
                                const DialogueCharacter& speaker);
    Engine::Task<> ShowCombatSpeakerAsync(DialogueSystem* system, Engine::Ref<DialogueBox> box,
                                          const DialogueCharacter* speaker);
    /// The speaker's portrait on its side, lit, and the other side's dimmed.
    Engine::Task<> ShowHubSpeakerAsync(DialogueSystem* system, Engine::Ref<DialogueBox> box,
                                       const DialogueCharacter* speaker);
    void ShowPortraitOf(Engine::Image& speaking, std::shared_ptr<Engine::Sprite> sprite, bool left,
                        FacingDirection facing) const;
    /// An empty body, the background, and the box's place on the screen.
    void LayOutBox(DialogueBox& box) const;
};

class HideBoxAction : public DialogueAction {
public:
    static void Describe(Engine::Type<HideBoxAction>& type);

    bool Skip() override { return false; }
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    bool KeepCharacter = false;
    bool KeepBG = false;
    /// Whether a speaker's line whose step the player did at once stays in sight to be read. Off where what that step
    /// opens says what the line said, as a card with its own words does: there a line kept under it only waits for a
    /// tap to go, and takes the room that the card needs.
    bool KeepUnread = true;

private:
    /// Whether the dialogue went on from the shown line at an event of the game, not at a tap on the box or in the
    /// line's own time.
    bool LeftBeforeRead(const DialogueSystem& system) const;
};

/// Types a localised line into the box, after the lines already there.
class TextAction : public DialogueAction {
public:
    static void Describe(Engine::Type<TextAction>& type);

    bool Skip() override;
    Engine::Task<> Do(Engine::CancellationToken dialogueCancellationToken) override;

    std::string LocID;
    float CharactersPerSecond = 10;
    bool Instant = false;
    Engine::TextAlign Alignment = Engine::TextAlign::TopLeft;
    /// Fill the line's placeholders {0}, {1} and so on, in order.
    std::vector<Engine::Ref<DialogueDynamicStringHandler>> DynamicInputs;
    bool HasSetText = false;

    /// The line as it is written into the box: localised, with its sprites and placeholders filled in.
    std::string Line() const;

private:
    void SetText();
    void Finish();
    bool Finished_ = false;
    /// From the first letter typed to the end of the last letter's time.
    bool Typing_ = false;
};

}  // namespace Studio::Dialogue
