// What the player sees of a dialogue: the box, its speakers and the lines typed into it.
#pragma once

#include "dialogue/dialogue.h"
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

/// On the box's tap target. A tap that lands off a plain tip's panel was meant for what lies under the target: once
/// the dialogue lets go of the screen, as it may because of that very tap, the tap is passed on to the button there,
/// if the input gate lets it through then. So the player's first tap is not lost on the instruction.
class DialogueTapRelay : public Engine::Component, public Engine::IPointerHandler {
public:
    static void Describe(Engine::Type<DialogueTapRelay>&) {}
    void OnPointerClick(const Engine::PointerEvent& event) override;

private:
    static Engine::Task<> PassOnAsync(Engine::Ref<Engine::SceneObject> target, Engine::Vec2 point);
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
    /// Moves the plain box's panel to its other place when it covers `target` there and would not in the other.
    void KeepPanelClearOf(const Engine::Rect& target);
    /// The tap target's action.
    void OnInput();
    /// Whether the point lies on the panel that shows the lines.
    bool IsOnPanel(Engine::Vec2 point) const;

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
    Engine::Color CharacterInactive{0.5f, 0.5f, 0.5f, 1.0f};

    Engine::Ref<Engine::Text> NameText;
    Engine::Ref<Engine::Text> BodyText;
    DialogueOrientation HorizontalOrientation = DialogueOrientation::Left;
    DialogueOrientation VerticalOrientation = DialogueOrientation::Bottom;
    std::vector<Engine::Ref<DialogueOrientationHandler>> OrientationHandlers;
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
    /// The named character, or the one that the dialogue's handler of that name picks; none for a tutorial line.
    const DialogueCharacter* FindSpeaker(const DialogueSystem& system) const;
    /// Which of the three boxes shows: the tutorial's without a speaker, else the battle's or the town's.
    void ChooseBox(DialogueBox& box, const DialogueCharacter* speaker);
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

private:
    void SetText();
    void Finish();
    bool Finished_ = false;
};

}  // namespace Studio::Dialogue
