// The handlers that show what happened to an entity: the numbers, bar, reactions, blood and deaths of its health
// changes, its status icons (`CESCVCombatantStatusChange`), and the floating texts that are no health change
// (`CESCVFlyingText`). The rules have already made every change; these only read the logs.
#pragma once

#include "combat/simulation/commands/animation_states.h"
#include "combat/simulation/commands/simulation_command_visualiser_base.h"
#include "combat/visuals/commands/status_commands.h"
#include "engine/base/ordered_map.h"

namespace Korvex::Combat {

class AnimationAccessor;
class CanvasHealthBarController;
class FlyingText;
class FlyingTextGroup;
class KorvexCEHealth;
class StatusIconController;

class CESCVCombatantStatusChange
    : public SimulationCommandVisualiserGenericFourCommand<CESCWaitForHealthChange, CESCPlayHealthChange,
                                                           CESCStatusIcon, CESCClearNegativeStatusIcons> {
public:
    struct FlagToLocString {
        static void Describe(Engine::Type<FlagToLocString>& type);

        HealthChangeFlag ChangeFlag = HealthChangeFlag::none;
        std::string LocString;
        bool FormatStringWithModValue = false;
        bool FormatStringWithValue = false;
    };

    static void Describe(Engine::Type<CESCVCombatantStatusChange>& type);

    Engine::Task<> Initialise(int uid, Engine::Ref<CombatSimulator> simulator,
                              Engine::Ref<ICombatVisualiser> visualiser, Engine::Ref<EntityVisualBase> visualEntity,
                              bool allowMultipleVisualisers) override;

    /// Until the reaction ends, or a death has been held for `DeathDelay`.
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCWaitForHealthChange> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCPlayHealthChange> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCStatusIcon> command, Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCClearNegativeStatusIcons> command,
                                    Engine::CancellationToken token) override;

    Engine::Task<> RunHealthChangeVisualisation(std::shared_ptr<CESCWaitForHealthChange> command, bool waitOnAnim,
                                                Engine::CancellationToken token);
    void PlayBloodEffects(const KorvexCEHealth* component, HealthChangeFlag flags);
    void UpdateHealthbar(int healthChange, int shieldChange, int maxHealth);
    std::string GenerateFlyingTextString(const std::string& locKey, int value, float modValue, HealthChangeFlag flags,
                                         const std::string& prefixKey) const;
    void ExplainWord(const std::string& formatOverride, HealthChangeFlag flags, FlyingText* word) const;

    Engine::Ref<CanvasHealthBarController> HealthBarController;
    Engine::Ref<Combat::StatusIconController> StatusIconController;
    Engine::Ref<Combat::FlyingTextGroup> FlyingTextGroup;
    Engine::Ref<Combat::AnimationAccessor> AnimationAccessor;
    std::vector<FlagToLocString> FlagLocStrings;
    /// Rises in place of a number over a figure that a heal reached with nothing missing, so the heal still shows
    /// where it went.
    std::string FullHealthLocString;
    /// Seconds that a waited change holds after a death begins.
    float DeathDelay = 0.5f;
    bool UseDyingState = false;
    Engine::OrderedMap<HealthChangeFlag, FlagToLocString> FlagLocs;

private:
    void PlayDeathSequence();
    void AnnounceFallenHero();
    static void KillVisual(EntityVisualBase& visual);
    /// A figure without an animator plays no death animation, whose events would dissolve it: a prop breaks at once.
    static void BreakUnanimated(EntityVisualBase& visual);
};

class CESCVFlyingText
    : public SimulationCommandVisualiserGenericThreeCommand<CESCShowFlyingText, CESCShowStatChangeFlyingText,
                                                            CESCWaitFlyingText> {
public:
    struct StatToLocString {
        static void Describe(Engine::Type<StatToLocString>& type);

        BaseStat Stat = BaseStat::Strength;
        std::string BuffLocString;
        std::string DebuffLocString;
    };

    static void Describe(Engine::Type<CESCVFlyingText>& type);

    Engine::Task<> Initialise(int uid, Engine::Ref<CombatSimulator> simulator,
                              Engine::Ref<ICombatVisualiser> visualiser, Engine::Ref<EntityVisualBase> visualEntity,
                              bool allowMultipleVisualisers) override;

    Engine::Task<> RunVisualisation(std::shared_ptr<CESCShowFlyingText> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCShowStatChangeFlyingText> command,
                                    Engine::CancellationToken token) override;
    Engine::Task<> RunVisualisation(std::shared_ptr<CESCWaitFlyingText> command,
                                    Engine::CancellationToken token) override;

    Engine::Ref<Combat::FlyingTextGroup> FlyingTextGroup;
    std::vector<StatToLocString> StatLocStrings;
    Engine::OrderedMap<BaseStat, StatToLocString> StatLocs;
};

}  // namespace Korvex::Combat
