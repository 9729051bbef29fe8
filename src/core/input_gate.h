// The input gate: it decides, for every touch that would reach something, whether it may. Permission is by name.
#pragma once

#include "core/scene_singleton.h"
#include "engine/assets/asset.h"
#include "engine/base/ordered_map.h"
#include "engine/input/input_system.h"

namespace Studio::Core {

/// Lives on the application's event-system object for the whole run. Without it, every static operation does nothing
/// or answers false.
class EventSystemSingleton final : public SceneSingleton<EventSystemSingleton>,
                                   public IPersistentSingleton,
                                   public Engine::IInputGate {
public:
    using Names = std::vector<std::string>;

    /// Not counted: one `Enable` undoes any number of `Disable`s.
    void Enable() { GlobalEventSystem().Enabled = true; }
    void Disable() { GlobalEventSystem().Enabled = false; }
    bool IsEnabled() const { return GlobalEventSystem().Enabled; }

    /// The gate shares the list, so a caller that changes it afterwards changes the limits.
    static void LimitInputByGroups(std::shared_ptr<const Names> groups);
    static void LimitInputByObjects(std::shared_ptr<const Names> objects);
    static void LimitInputByGroups(Names groups);
    static void LimitInputByObjects(Names objects);
    static void AllowInput();

    /// Asking has effects: it dismisses the information banner, and may close a tooltip.
    static bool PermitInput(Engine::SceneObject* object);
    static bool PermitInput(const std::vector<Engine::SceneObject*>& objects);
    /// Groups and the always-allowed names do not count here.
    static bool PermitCustom(const std::string& inputName);
    /// `PermitCustom` for a tap on `touched`, which the game's own colliders take: a tap that the limits keep back is
    /// reported as a refused press, as one on the interface is, so that the screen can say why nothing happened.
    static bool PermitTap(const std::string& inputName, Engine::SceneObject& touched);
    static bool InputAlwaysAllowed(const std::string& name);
    /// Raised with what a press on the interface touched when the limits keep it from it, so that the screen can say
    /// why nothing happened. Not for a press that closes a tooltip, nor while all input is off. Null without a gate.
    static Engine::Event<Engine::SceneObject&>* PressRefused();
    /// `PermitCustom` for a key, as the back key, that the limits may keep back: a press that they keep back is
    /// reported, as a refused press on the interface is, so that the screen can say why nothing happened.
    static bool PermitKey(const std::string& inputName);
    /// Whether a key may reach `target` because it lies in a reading window, whatever the limits: only while the gate
    /// is on.
    static bool PermitKeyInReadingWindow(const Engine::SceneObject& target);
    /// Raised with the name of a key whose press the limits keep back. Not while all input is off. Null without a gate.
    static Engine::Event<const std::string&>* KeyRefused();

    static void RegisterObjectToInputGroup(const std::string& groupName, const std::string& objectName);
    static void DeregisterObjectFromInputGroup(const std::string& groupName, const std::string& objectName);

    bool InputLimited = false;

private:
    static Engine::InputSystem& GlobalEventSystem() { return Engine::Input(); }
    static EventSystemSingleton* Existing();

    void OnWake() override;
    bool PermitsPointer(Engine::SceneObject* target) override;
    /// The world's handlers ask by their own names, so only the tooltip has its say here, knowing what was touched.
    bool PermitsWorldPointer(Engine::SceneObject* hit) override;
    bool PermitsNamed(const std::string& inputName) override { return PermitCustom(inputName); }

    /// Whether a touch may reach the object, or else whether the limits keep it away or the gate is closed to it.
    /// `pressOnInterface`: a finger's press on the interface, where a button that the player sees is pressed through
    /// a shown tooltip, which it puts away.
    enum class Verdict { Permitted, Limited, Closed };
    static Verdict Judge(Engine::SceneObject* object, bool pressOnInterface = false);
    bool IsRestricted() const;
    bool IsInAllowedGroup(const std::string& name) const;

    Engine::Event<Engine::SceneObject&> PressRefused_;
    Engine::Event<const std::string&> KeyRefused_;
    std::shared_ptr<const Names> AllowedGroups;
    std::shared_ptr<const Names> AllowedObjects;
    Engine::OrderedMap<std::string, Names> GroupToObjectMapping;
};

/// Makes its object's name a member of input groups while it is active.
class InputGroupComponent final : public Engine::Component {
public:
    static void Describe(Engine::Type<InputGroupComponent>& type);

    std::vector<std::string> Groups;

private:
    void OnEnable() override;
    void OnDisable() override;
};

/// Marks a window that only tells, as a fighter's profile and the details that it opens: whatever the limits of a
/// lesson or a running dialogue, a touch on anything within it passes, so that a window that could be opened can
/// always be read and closed again. Nothing in such a window may lead elsewhere than back to what lies under it, or on
/// as the always-allowed control that opened it would have (the question that a dialogue's skip asks first).
class ReadingWindow final : public Engine::Component {
public:
    static void Describe(Engine::Type<ReadingWindow>& type);
};

/// The known group names, for authors; nothing reads it at run time.
class InputGroups final : public Engine::Asset {
public:
    static void Describe(Engine::Type<InputGroups>& type);

    std::vector<std::string> GroupNames;
};

}  // namespace Studio::Core
