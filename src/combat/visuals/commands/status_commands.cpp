/*
 * Ties display commands to what the simulation has recorded for their executor, and registers by
 * name the fields that can be set on each command. The health command keeps references to the
 * executor's health and shield components with one index into each change log, and its getters
 * look the figures up through those indices later. The stat command instead works out its
 * difference once, while it is being bound. Until a command is bound to an executor its figures
 * read as zero, and no death is reported.
 */
#include "combat/visuals/commands/status_commands.h"

#include "combat/simulation/commands/ce_visual_command_set.h"
#include "combat/simulation/entities/korvex_entity_base.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "engine/reflect/type.h"

namespace Korvex::Combat {

// Only the settings are registered. The component references, log indices and hit flags are left
// out because Capture overwrites them on each binding.
void CESCWaitForHealthChange::Describe(Engine::Type<CESCWaitForHealthChange>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("PreventDeathAnimation", &CESCWaitForHealthChange::PreventDeathAnimation);
    type.Field("UseBlendForDamage", &CESCWaitForHealthChange::UseBlendForDamage);
    type.Field("HideAnimationType", &CESCWaitForHealthChange::HideAnimationType);
    type.Field("HideFlyingText", &CESCWaitForHealthChange::HideFlyingText);
    type.Field("HideShieldChange", &CESCWaitForHealthChange::HideShieldChange);
    type.Field("HideHealthChange", &CESCWaitForHealthChange::HideHealthChange);
    type.Field("StringPrefix", &CESCWaitForHealthChange::StringPrefix, Engine::NameIn("Text"));
    type.Field("FlyingTextFormatOverride", &CESCWaitForHealthChange::FlyingTextFormatOverride, Engine::NameIn("Text"));
}

namespace {

// An index outside the log, including the -1 of an unbound command, gives the default of T instead
// of reading past the end. With a log of -5 and -3, index 1 gives -3, while -1 and 2 both give 0.
template <class T>
T Entry(const std::vector<T>& log, int index) {
    return index >= 0 && index < static_cast<int>(log.size()) ? log[index] : T{};
}

}  // namespace

// Indices and flags are reset before the health check, so a command bound again to an executor
// without health, or to none, does not keep those of its former binding. The shield change then
// reads as zero too: its index stays -1 even if a shield component was found.
void CESCWaitForHealthChange::Capture(const KorvexEntityBase* executor) {
    LastTotalHealthChangeIndex = LastActualHealthChangeIndex = LastActualShieldChangeIndex = -1;
    HealthComponent = executor ? executor->GetCEComponent<KorvexCEHealth>() : nullptr;
    ShieldComponent = executor ? executor->GetCEComponent<KorvexCEShield>() : nullptr;
    CapturedHealthChangeFlags = HealthChangeFlag::none;
    if (!HealthComponent) return;
    // Each log is paired with its own bound marker on the component, so the total, actual and flag
    // indices are found separately and need not be equal.
    LastTotalHealthChangeIndex = CEVisualCommandSet::BindEntryShownNow(
        HealthComponent->LastActionTotalHealthChanges.size(), HealthComponent->BoundTotalHealthChange);
    LastActualHealthChangeIndex = CEVisualCommandSet::BindEntryShownNow(
        HealthComponent->LastActionActualHealthChanges.size(), HealthComponent->BoundActualHealthChange);
    const int hit = CEVisualCommandSet::BindEntryShownNow(HealthComponent->LastActionHitFlags.size(),
                                                          HealthComponent->BoundHitFlags);
    // The flags are copied here and stay as they were at binding. The health and shield figures
    // are looked up in the live logs when asked for, so they depend on the entries still being
    // there.
    CapturedHealthChangeFlags = Entry(HealthComponent->LastActionHitFlags, hit);
    if (ShieldComponent) {
        LastActualShieldChangeIndex = CEVisualCommandSet::BindEntryShownNow(
            ShieldComponent->LastActionActualShieldChanges.size(), ShieldComponent->BoundActualShieldChange);
    }
}

int CESCWaitForHealthChange::SpecificTotalHealthChange() const {
    return HealthComponent ? Entry(HealthComponent->LastActionTotalHealthChanges, LastTotalHealthChangeIndex) : 0;
}

int CESCWaitForHealthChange::SpecificActualHealthChange() const {
    return HealthComponent ? Entry(HealthComponent->LastActionActualHealthChanges, LastActualHealthChangeIndex) : 0;
}

int CESCWaitForHealthChange::SpecificActualShieldChange() const {
    return ShieldComponent ? Entry(ShieldComponent->LastActionActualShieldChanges, LastActualShieldChangeIndex) : 0;
}

// Deaths have no index of their own but share that of the actual health change, so the two logs
// must run in step, one death flag for each change. An index past the last flag counts as no
// death.
bool CESCWaitForHealthChange::SpecificDeath() const {
    if (!HealthComponent) return false;
    const std::vector<bool>& deaths = HealthComponent->LastActionActualHealthDeaths;
    return LastActualHealthChangeIndex >= 0 && LastActualHealthChangeIndex < static_cast<int>(deaths.size()) &&
           deaths[LastActualHealthChangeIndex];
}

void CESCStatusIcon::Describe(Engine::Type<CESCStatusIcon>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("Status", &CESCStatusIcon::Status);
    type.Field("Show", &CESCStatusIcon::Show);
}

void CESCShowFlyingText::Describe(Engine::Type<CESCShowFlyingText>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("PrefixString", &CESCShowFlyingText::PrefixString, Engine::NameIn("Text"));
    // The one string here without the "Text" name, as it need not be a key when
    // DoNotLocaliseString is set.
    type.Field("StringToShow", &CESCShowFlyingText::StringToShow);
    type.Field("DoNotLocaliseString", &CESCShowFlyingText::DoNotLocaliseString);
    type.Field("NoteKey", &CESCShowFlyingText::NoteKey, Engine::NameIn("Text"));
    type.Field("NoteAbout", &CESCShowFlyingText::NoteAbout, Engine::NameIn("Text"));
    type.Field("Gain", &CESCShowFlyingText::Gain);
}

void CESCShowStatChangeFlyingText::Describe(Engine::Type<CESCShowStatChangeFlyingText>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("Stat", &CESCShowStatChangeFlyingText::Stat);
    type.Field("PrefixString", &CESCShowStatChangeFlyingText::PrefixString, Engine::NameIn("Text"));
}

// The difference is fixed at binding, so a later change to the stat does not alter what this
// command holds. Without an executor, a matching case or the component, StatChangeValue is left as
// it was, which is 0 on a new command.
void CESCShowStatChangeFlyingText::SetExecutorAndSource(KorvexEntityBase*, KorvexEntityBase* executor,
                                                        KorvexEntityBase&, KorvexEntityBase&) {
    if (!executor) return;
    const KorvexCEComponentValueBase<int>* stat = nullptr;
    switch (Stat) {
        case BaseStat::Strength:
            stat = executor->GetCEComponent<KorvexCEStrength>();
            break;
        case BaseStat::Defense:
            stat = executor->GetCEComponent<KorvexCEDefense>();
            break;
        case BaseStat::Dexterity:
            stat = executor->GetCEComponent<KorvexCEDexterity>();
            break;
        default:
            break;
    }
    // A rise from 3 to 5 gives 2, and a fall from 5 to 3 gives -2.
    if (stat) StatChangeValue = stat->Value() - stat->PreviousValue;
}

void CESCWaitFlyingText::Describe(Engine::Type<CESCWaitFlyingText>& type) {
    type.Extends<CEVisualCommandBase>();
    type.Field("PrefixString", &CESCWaitFlyingText::PrefixString, Engine::NameIn("Text"));
    type.Field("StringToShow", &CESCWaitFlyingText::StringToShow, Engine::NameIn("Text"));
    type.Field("WaitOnTextStart", &CESCWaitFlyingText::WaitOnTextStart);
    type.Field("WaitOnTextComplete", &CESCWaitFlyingText::WaitOnTextComplete);
}

}  // namespace Korvex::Combat
