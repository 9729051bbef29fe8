// The commands that show what happened to a combatant's health and statuses, and the floating texts over it.
#pragma once

#include "combat/simulation/commands/ce_visual_command_base.h"
#include "combat/simulation/stats/damage_types.h"

namespace Korvex::Combat {

class KorvexCEHealth;
class KorvexEntityBase;
class KorvexCEShield;

ENGINE_ENUM(HideAnimation, None, Damage, All);
/// The stats that effects raise and lower.
ENGINE_ENUM(BaseStat, Strength, Defense, Dexterity, MAX);

/// Shows the latest change to the executor's health and waits for its reaction. The change is the one logged when
/// the command was bound, so a command made for each of several hits shows each hit.
class CESCWaitForHealthChange : public VisualCommand<CESCWaitForHealthChange, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCWaitForHealthChange>& type);

    /// Takes the executor's logs as they are now.
    void Capture(const KorvexEntityBase* executor);

    int SpecificTotalHealthChange() const;
    int SpecificActualHealthChange() const;
    int SpecificActualShieldChange() const;
    bool SpecificDeath() const;

    bool PreventDeathAnimation = false;
    /// A hit that does not kill plays the flinch, which does not stop what the body is doing.
    bool UseBlendForDamage = false;
    HideAnimation HideAnimationType = HideAnimation::None;
    bool HideFlyingText = false;
    bool HideShieldChange = false;
    bool HideHealthChange = false;
    std::string StringPrefix;
    std::string FlyingTextFormatOverride;
    Engine::Ref<KorvexCEHealth> HealthComponent;
    Engine::Ref<KorvexCEShield> ShieldComponent;
    int LastTotalHealthChangeIndex = -1;
    int LastActualHealthChangeIndex = -1;
    int LastActualShieldChangeIndex = -1;
    /// The flags of the hit bound with the change: each hit of an action logs its own.
    HealthChangeFlag CapturedHealthChangeFlags = HealthChangeFlag::none;

protected:
    void SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase* executor, KorvexEntityBase&,
                              KorvexEntityBase&) override {
        Capture(executor);
    }
};

/// The same, without waiting.
class CESCPlayHealthChange : public VisualCommand<CESCPlayHealthChange, CESCWaitForHealthChange> {};

class CESCStatusIcon : public VisualCommand<CESCStatusIcon, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCStatusIcon>& type);

    StatusType Status = StatusType::None;
    bool Show = true;
};

class CESCClearNegativeStatusIcons : public VisualCommand<CESCClearNegativeStatusIcons, CEVisualCommandBase> {};

class CESCShowFlyingText : public VisualCommand<CESCShowFlyingText, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCShowFlyingText>& type);

    std::string PrefixString;
    /// A text key, unless `DoNotLocaliseString`.
    std::string StringToShow;
    bool DoNotLocaliseString = false;
    /// The key of a note that says what the word means, shown the first time the word rises in a battle; none when
    /// empty.
    std::string NoteKey;
    /// A text key for whom the note names, when not the figure that the word rises over, as when the same word rises
    /// over several at once; the figure's name when empty.
    std::string NoteAbout;
    /// Shown in the colour of a gain, as health and stats gained are, rather than in whatever colour the word before
    /// it left.
    bool Gain = false;
};

class CESCShowStatChangeFlyingText : public VisualCommand<CESCShowStatChangeFlyingText, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCShowStatChangeFlyingText>& type);

    BaseStat Stat = BaseStat::Strength;
    std::string PrefixString;
    int StatChangeValue = 0;

protected:
    void SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase* executor, KorvexEntityBase&,
                              KorvexEntityBase&) override;
};

class CESCWaitFlyingText : public VisualCommand<CESCWaitFlyingText, CEVisualCommandBase> {
public:
    static void Describe(Engine::Type<CESCWaitFlyingText>& type);

    std::string PrefixString;
    std::string StringToShow;
    bool WaitOnTextStart = false;
    bool WaitOnTextComplete = false;
};

}  // namespace Korvex::Combat
