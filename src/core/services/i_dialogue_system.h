// The dialogue service as the framework and the features reach it; the dialogue folder's system fills it.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/base/geometry.h"

namespace Engine {
class Camera;
class Sprite;
}  // namespace Engine

namespace Studio::Dialogue {

/// Runs scripted dialogues. A scene service, reached as `CoreManager::Dialogue`.
class IDialogueSystem {
public:
    virtual ~IDialogueSystem() = default;

    /// Passes one tap or back press to the running dialogue.
    virtual void OnInput() = 0;

    /// True from the moment a run takes the service until it releases it.
    virtual bool IsRunning() const = 0;

    /// Runs the first listed dialogue of that id, with no trigger rules. An unknown id does nothing.
    virtual void RunDialogueManual(const std::string& dialogueID) = 0;

    /// The cameras that hints are placed with; the last one registered is current.
    virtual void RegisterCamera(Engine::Camera* cam) = 0;
    virtual void DeregisterCamera(Engine::Camera* cam) = 0;
    virtual Engine::Camera* GetCurrentCamera() const = 0;

    /// Skips the running dialogue, which is then recorded as completed. Nothing while idle or loading.
    virtual void DialogueSkip() = 0;

    /// Stops the running dialogue without recording it. Nothing while idle or loading.
    virtual void ForceStop() = 0;

    /// True while the dialogue box stands on the screen; a running dialogue may have put it away.
    virtual bool IsBoxShown() const = 0;
    /// True while the box stands on the screen and the dialogue waits only for the player to read it: its words being
    /// written out, a line held for its reading time, or a tap to go on. The battle's foes wait meanwhile, as they do
    /// for a note; never while the dialogue waits for the battle itself.
    virtual bool IsBoxBeingRead() const { return false; }
    /// The key of the words that answer a press which the running dialogue holds back. They speak of what is on the
    /// screen: of the guide while its box or its finger shows, and else of what comes, so that no word names a guide
    /// that the player cannot see.
    virtual std::string HeldBackKey() const { return "INFO_GUIDE_FIRST"; }
    /// Where the box's panel with its lines stands on the screen, in pixels, its frame included, while the box shows.
    virtual std::optional<Engine::Rect> ShownPanelRect() const { return std::nullopt; }
    /// The same once the panel is drawn, from the frame that writes its line's first word: a box is up a frame or two
    /// before that, clear, while its finger finds its place.
    virtual std::optional<Engine::Rect> DrawnPanelRect() const { return ShownPanelRect(); }
    /// Where the tap hint's hand is drawn on the screen, in pixels, while it points at something.
    virtual std::optional<Engine::Rect> ShownHandRect() const { return std::nullopt; }
    /// Where the tap hint's hand is drawn over the whole of its bob, in pixels, while it points at something.
    virtual std::optional<Engine::Rect> BobbingHandRect() const { return std::nullopt; }
    /// Where the drag hint's hand is drawn, in pixels, as it rests where its drag lifts, while it shows: it comes back
    /// there on every cycle, so what the player is to read there keeps clear of it.
    virtual std::optional<Engine::Rect> DragRestRect() const { return std::nullopt; }
    /// The key of the shown name of the speaker with that editor name; none for a speaker that it does not know.
    virtual std::optional<std::string> SpeakerNameKey(const std::string& speaker) const = 0;
    /// That speaker's portrait; null for a speaker that it does not know, or one without a portrait.
    virtual Engine::Task<std::shared_ptr<Engine::Sprite>> SpeakerPortraitAsync(std::string speaker) = 0;
};

}  // namespace Studio::Dialogue
