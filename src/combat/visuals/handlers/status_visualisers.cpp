#include "combat/visuals/handlers/status_visualisers.h"

#include "combat/grid/grid_utilities.h"
#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/flying_text_group.h"
#include "combat/hud/panels/status_icon_controller.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/battle/i_combat_visualiser.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/effects/character_local_vfx.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/application/application.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "heroes/character_instance_data.h"

namespace Korvex::Combat {

using Engine::CancellationToken;
using Engine::Task;
using Studio::Presentation::Localised;

namespace {

constexpr HealthChangeFlag Avoided = HealthChangeFlag::dodge | HealthChangeFlag::miss | HealthChangeFlag::immune;
/// The words of how a blow fell that have a note, said the first time they rise.
constexpr HealthChangeFlag Explained = HealthChangeFlag::critical | HealthChangeFlag::strong | HealthChangeFlag::weak |
                                       HealthChangeFlag::miss | HealthChangeFlag::resistDeath |
                                       HealthChangeFlag::immune;

/// "+3" for a gain, "3" for a loss, nothing for none.
std::string ValueText(int value) {
    if (value >= 1) return fmt::format("+{}", value);
    if (value < 0) return std::to_string(-static_cast<long long>(value));
    return {};
}

/// Whether the middle of the figure, from its feet to its bar, is on the screen; a figure that no camera shows yet
/// counts as seen.
bool InSight(const FlyingTextGroup& group, const EntityVisualBase* figure) {
    const Engine::Camera* camera =
        group.Camera && group.Camera->IsActiveAndEnabled() ? group.Camera.Get() : group.AlternativeCamera.Get();
    if (!camera || !figure) return true;
    const std::optional<Engine::Rect> seen = FlyingTextBounds::FigureOnScreen(*figure, *camera);
    if (!seen) return false;
    const Engine::Vec2 middle = seen->Center(), screen(Engine::App().ScreenSize());
    return middle.x >= 0 && middle.y >= 0 && middle.x <= screen.x && middle.y <= screen.y;
}

std::string WithPrefix(const std::string& prefixKey, std::string text) {
    const std::string prefix = prefixKey.empty() ? std::string() : Localised(prefixKey);
    return prefix.empty() ? text : fmt::format("{}\n{}", prefix, text);
}

}  // namespace

void CESCVCombatantStatusChange::FlagToLocString::Describe(Engine::Type<FlagToLocString>& type) {
    type.Field("ChangeFlag", &FlagToLocString::ChangeFlag);
    type.Field("LocString", &FlagToLocString::LocString, Engine::NameIn("Text"));
    type.Field("FormatStringWithModValue", &FlagToLocString::FormatStringWithModValue);
    type.Field("FormatStringWithValue", &FlagToLocString::FormatStringWithValue);
}

void CESCVCombatantStatusChange::Describe(Engine::Type<CESCVCombatantStatusChange>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
    type.Field("HealthBarController", &CESCVCombatantStatusChange::HealthBarController);
    type.Field("StatusIconController", &CESCVCombatantStatusChange::StatusIconController);
    type.Field("FlyingTextGroup", &CESCVCombatantStatusChange::FlyingTextGroup);
    type.Field("AnimationAccessor", &CESCVCombatantStatusChange::AnimationAccessor);
    type.Field("FlagLocStrings", &CESCVCombatantStatusChange::FlagLocStrings);
    type.Field("FullHealthLocString", &CESCVCombatantStatusChange::FullHealthLocString, Engine::NameIn("Text"));
    type.Field("DeathDelay", &CESCVCombatantStatusChange::DeathDelay);
    type.Field("UseDyingState", &CESCVCombatantStatusChange::UseDyingState);
}

Task<> CESCVCombatantStatusChange::Initialise(int uid, Engine::Ref<CombatSimulator> simulator,
                                              Engine::Ref<ICombatVisualiser> visualiser,
                                              Engine::Ref<EntityVisualBase> visualEntity,
                                              bool allowMultipleVisualisers) {
    co_await SimulationCommandVisualiserGeneric::Initialise(uid, simulator, visualiser, visualEntity,
                                                            allowMultipleVisualisers);
    for (const FlagToLocString& entry : FlagLocStrings) FlagLocs.TryAdd(entry.ChangeFlag, entry);
}

Task<> CESCVCombatantStatusChange::RunVisualisation(std::shared_ptr<CESCWaitForHealthChange> command,
                                                    CancellationToken token) {
    return RunHealthChangeVisualisation(std::move(command), true, std::move(token));
}

Task<> CESCVCombatantStatusChange::RunVisualisation(std::shared_ptr<CESCPlayHealthChange> command,
                                                    CancellationToken token) {
    return RunHealthChangeVisualisation(std::move(command), false, std::move(token));
}

Task<> CESCVCombatantStatusChange::RunVisualisation(std::shared_ptr<CESCStatusIcon> command, CancellationToken) {
    if (StatusIconController) {
        if (command->Show) {
            StatusIconController->EnableIcon(command->Status);
        } else {
            StatusIconController->DisableIcon(command->Status);
        }
    }
    return {};
}

Task<> CESCVCombatantStatusChange::RunVisualisation(std::shared_ptr<CESCClearNegativeStatusIcons>, CancellationToken) {
    if (StatusIconController) StatusIconController->DisableAllNegativeIcons();
    return {};
}

std::string CESCVCombatantStatusChange::GenerateFlyingTextString(const std::string& locKey, int value, float modValue,
                                                                 HealthChangeFlag flags,
                                                                 const std::string& prefixKey) const {
    const std::string valueText = ValueText(value);
    if (!Studio::Core::CoreManager::Loc()) return valueText;
    if (const std::string own = Localised(locKey); !own.empty()) {
        return WithPrefix(prefixKey, Engine::Format(own, valueText));
    }
    std::string text = valueText;
    for (const auto& [flag, entry] : FlagLocs) {
        const std::string format = Localised(entry.LocString);
        if (!Engine::HasAll(flags, flag) || format.empty()) continue;
        const std::string mod = fmt::format("{}", modValue);
        if (entry.FormatStringWithModValue && entry.FormatStringWithValue) {
            text = Engine::Format(format, mod, valueText);
        } else if (entry.FormatStringWithModValue) {
            text = Engine::Format(format, mod);
        } else if (entry.FormatStringWithValue) {
            text = Engine::Format(format, valueText);
        } else {
            text = format;
        }
        break;
    }
    return WithPrefix(prefixKey, text);
}

// A number that rises with a word of how the blow fell, or the word of a blow that missed, has the word explained the
// first time it is seen, while it is seen. The word keeps its own time: the note stays to be read after it has gone.
void CESCVCombatantStatusChange::ExplainWord(const std::string& formatOverride, HealthChangeFlag flags,
                                             FlyingText* word) const {
    if (!word || (!formatOverride.empty() && !Localised(formatOverride).empty())) return;
    if (!FlyingTextGroup || !InSight(*FlyingTextGroup, OwningVisualEntity.Get())) return;
    for (const auto& [flag, entry] : FlagLocs) {
        if (!Engine::HasAll(flags, flag) || Localised(entry.LocString).empty()) continue;
        // A word of two, such as a critical that the target resists, has a note of its own for the pair.
        if (flag == HealthChangeFlag::none || !Engine::HasAll(Explained, flag)) return;
        std::string note = "COMBAT_NOTE_";
        for (const char letter : Engine::ToUpper(Engine::EnumName(flag)))
            if (letter != ' ') note += letter == ',' ? '_' : letter;
        CombatVisualiser->ExplainMarkOnce(note);
        return;
    }
}

void CESCVCombatantStatusChange::UpdateHealthbar(int healthChange, int shieldChange, int maxHealth) {
    if (HealthBarController) HealthBarController->SetAndStartHealthChange(healthChange, shieldChange, maxHealth);
}

Task<> CESCVCombatantStatusChange::RunHealthChangeVisualisation(std::shared_ptr<CESCWaitForHealthChange> command,
                                                                bool waitOnAnim, CancellationToken token) {
    const Engine::Ref<KorvexCEHealth> health = command->HealthComponent;
    if (!health) co_return;
    const int actual = command->SpecificActualHealthChange();
    // An outright kill has no amount: the marker only says that the body is gone.
    const bool outrightKill = actual == KorvexCEHealth::OutrightKill;
    const int healthChange = command->HideHealthChange ? 0 : outrightKill ? -health->MaxValue : actual;
    const int shieldChange = command->HideShieldChange ? 0 : command->SpecificActualShieldChange();
    const bool death = command->SpecificDeath() || outrightKill;
    // A heal's number says what it gave back: no more than the health that was missing. A blow's keeps its full
    // amount, a shield's share included.
    const int nominal = command->SpecificTotalHealthChange();
    const int total = nominal > 0 && !outrightKill ? std::clamp(actual, 0, nominal) : nominal;

    // The flags as they were when this change was bound; a lethal change is never an avoided one.
    const HealthChangeFlag flags = command->CapturedHealthChangeFlags;
    const bool avoided = !death && Engine::HasAny(flags, Avoided);
    AnimationStates animation = avoided ? AnimationStates::dodge : AnimationStates::none;

    const std::string text =
        GenerateFlyingTextString(command->FlyingTextFormatOverride, total, 0.0f, flags, command->StringPrefix);
    const bool showText = FlyingTextGroup && !command->HideFlyingText;
    FlyingText* word = nullptr;
    if (avoided) {
        if (showText && !text.empty())
            word = FlyingTextGroup->ShowFlyingText(text, FlyingTextGroup->Heal, StatusType::None);
    } else {
        if (showText && total > 0) FlyingTextGroup->ShowFlyingText(text, FlyingTextGroup->Heal, StatusType::None);
        // A heal that found nothing missing gives back nothing, and would rise as nothing: a player who aimed it at
        // this figure, or meant it for a hurt one beside it, must still see where it went.
        if (showText && nominal > 0 && total == 0 && !FullHealthLocString.empty())
            FlyingTextGroup->ShowFlyingText(WithPrefix(command->StringPrefix, Localised(FullHealthLocString)),
                                            FlyingTextGroup->Heal, StatusType::None);
        if (showText && shieldChange > 0)
            FlyingTextGroup->ShowFlyingText(std::to_string(shieldChange), FlyingTextGroup->Shield, StatusType::None);
        if (showText && total < 0) word = FlyingTextGroup->ShowLoss(text);
        if (total < 0 || outrightKill) {
            if (death) {
                animation = UseDyingState ? AnimationStates::dying : AnimationStates::death;
            } else {
                animation = command->UseBlendForDamage ? AnimationStates::flinch : AnimationStates::damage;
            }
        }
    }

    // Explained where it is first seen, a killing blow's word included: the tutorial's first kill may be the only
    // one of its kind for a while.
    if (showText && (total < 0 || avoided) && CombatVisualiser)
        ExplainWord(command->FlyingTextFormatOverride, flags, word);
    if (healthChange != 0 || shieldChange != 0) UpdateHealthbar(healthChange, shieldChange, health->MaxValue);
    const bool hidden = command->HideAnimationType == HideAnimation::All ||
                        (command->HideAnimationType == HideAnimation::Damage && animation == AnimationStates::damage);
    if (CombatVisualiser) CombatVisualiser->OnVisualHealthChange();
    if (!hidden && animation == AnimationStates::death && !command->PreventDeathAnimation && OwningVisualEntity)
        BreakUnanimated(*OwningVisualEntity);
    if (hidden || animation == AnimationStates::none || !AnimationAccessor) co_return;

    // A blow that was dodged, missed or shrugged off drew no blood.
    if (animation != AnimationStates::dodge) PlayBloodEffects(health.Get(), flags);
    if (animation == AnimationStates::death && command->PreventDeathAnimation) {
        AnimationAccessor->PlayAnimation(AnimationStates::flinch, 0.0f);
        co_return;
    }
    if (waitOnAnim && !command->UseBlendForDamage &&
        (animation == AnimationStates::dodge || animation == AnimationStates::damage)) {
        co_await AnimationAccessor->WaitForAnimation(animation, token, 0.0f, false);
        co_return;
    }
    AnimationAccessor->PlayAnimation(animation, 0.0f);
    if (animation != AnimationStates::death || !CombatVisualiser) co_return;
    PlayDeathSequence();
    // Held whatever the token says: the next blow must not land on a body that has not yet begun to fall.
    if (waitOnAnim) co_await Engine::Delay(DeathDelay);
}

void CESCVCombatantStatusChange::BreakUnanimated(EntityVisualBase& visual) {
    if (visual.AnimationAccessor && visual.AnimationAccessor->Animator) return;
    if (auto* prop = dynamic_cast<NonCombatantVisual*>(&visual)) prop->Break();
}

void CESCVCombatantStatusChange::KillVisual(EntityVisualBase& visual) {
    if (visual.HasFlag(EntityVisualFlag::OutOfCombat)) return;
    BreakUnanimated(visual);
    if (!visual.AnimationAccessor) return;
    visual.EntityVisualFlags |= EntityVisualFlag::DeathAnimPlaying;
    visual.AnimationAccessor->PlayAnimation(AnimationStates::death, 0.0f);
}

void CESCVCombatantStatusChange::PlayDeathSequence() {
    if (OwningVisualEntity && OwningVisualEntity->SimulationEntity) {
        KorvexEntityBase& entity = *OwningVisualEntity->SimulationEntity;
        if (entity.KillChildrenOnDeath) {
            for (const Engine::Ref<KorvexEntityBase>& child : std::vector(entity.Children)) {
                if (child && child->VisualEntity) KillVisual(*child->VisualEntity.As<EntityVisualBase>());
            }
        }
        const bool guarded = std::ranges::any_of(entity.KillAllAlliesOnDeathUnlessTheseAlive,
                                                 [](const auto& other) { return other && other->InSimulation(); });
        if (entity.KillAllAlliesOnDeath && !guarded && dynamic_cast<Combatant*>(&entity) && CombatSimulatorComponent) {
            for (const Engine::Ref<Combatant>& ally : CombatantList(CombatSimulatorComponent->GetAllies(entity))) {
                if (ally && ally.Get() != &entity && ally->VisualEntity)
                    KillVisual(*ally->VisualEntity.As<EntityVisualBase>());
            }
        }
    }
    CombatVisualiser->TurnIndicatorRemove();
    if (OwningVisualEntity) OwningVisualEntity->EntityVisualFlags |= EntityVisualFlag::DeathAnimPlaying;
    AnnounceFallenHero();
}

void CESCVCombatantStatusChange::AnnounceFallenHero() {
    if (!OwningVisualEntity || !OwningVisualEntity->SimulationEntity || !CombatSimulatorComponent || !CombatVisualiser)
        return;
    SayIfAHeroFell(*OwningVisualEntity->SimulationEntity, *CombatSimulatorComponent, *CombatVisualiser);
}

void CESCVCombatantStatusChange::PlayBloodEffects(const KorvexCEHealth* component, HealthChangeFlag flags) {
    // Attacks and critical hits bring blood of their own with their impact. Of the rest only an ability's blow draws
    // blood: a burn, a bleed's tick or a hazard underfoot strikes nobody, yet its stain fell each turn beside whoever
    // walked or waited, towards the last foe who had struck, and read as a marking on the cell.
    if (!component || !component->LastAttackerEntity ||
        Engine::HasAny(flags, HealthChangeFlag::attack | HealthChangeFlag::critical) ||
        !Engine::HasAny(flags, HealthChangeFlag::ability)) {
        return;
    }
    auto* visual = dynamic_cast<CombatantVisual*>(OwningVisualEntity.Get());
    if (!visual || !visual->CharacterLocalVFX || visual->CharacterLocalVFX->Blood != Bloodtype::Organic) return;
    const KorvexEntityBase& attacker = *component->LastAttackerEntity;
    const KorvexEntityBase* damaged = visual->SimulationEntity.Get();
    if (!attacker.CurrentCell || !damaged || !damaged->CurrentCell) return;
    const Engine::Vec2i towards = ArenaGrid::GridUtilities::Normalise(attacker.CurrentCell->GridCoordinates() -
                                                                      damaged->CurrentCell->GridCoordinates());
    // The side that faces the attacker, as the blended impact of a blow finds it. Taken relative to the attacker's
    // own facing, the side named the struck figure's back whenever the two faced each other, and its blood ran away
    // behind it, over cells where no blow fell.
    Engine::SceneObject& side = towards == Engine::Vec2i(0)
                                    ? visual->GetImpactTransformFromDirection(ArenaGrid::Direction::Up)
                                    : visual->GetImpactTransformFacing(Engine::Vec2(towards));
    visual->CharacterLocalVFX->PlayBloodFX(side);
}

void CESCVFlyingText::StatToLocString::Describe(Engine::Type<StatToLocString>& type) {
    type.Field("Stat", &StatToLocString::Stat);
    type.Field("BuffLocString", &StatToLocString::BuffLocString, Engine::NameIn("Text"));
    type.Field("DebuffLocString", &StatToLocString::DebuffLocString, Engine::NameIn("Text"));
}

void CESCVFlyingText::Describe(Engine::Type<CESCVFlyingText>& type) {
    type.Extends<SimulationCommandVisualiserGenericBase>();
    type.Field("FlyingTextGroup", &CESCVFlyingText::FlyingTextGroup);
    type.Field("StatLocStrings", &CESCVFlyingText::StatLocStrings);
}

Task<> CESCVFlyingText::Initialise(int uid, Engine::Ref<CombatSimulator> simulator,
                                   Engine::Ref<ICombatVisualiser> visualiser,
                                   Engine::Ref<EntityVisualBase> visualEntity, bool allowMultipleVisualisers) {
    co_await SimulationCommandVisualiserGeneric::Initialise(uid, simulator, visualiser, visualEntity,
                                                            allowMultipleVisualisers);
    for (const StatToLocString& entry : StatLocStrings) StatLocs.TryAdd(entry.Stat, entry);
}

Task<> CESCVFlyingText::RunVisualisation(std::shared_ptr<CESCShowFlyingText> command, CancellationToken) {
    FlyingText* shown =
        !FlyingTextGroup ? nullptr
        : command->Gain && command->DoNotLocaliseString
            ? FlyingTextGroup->ShowFlyingText(command->StringToShow, FlyingTextGroup->Heal, StatusType::None)
            : FlyingTextGroup->ShowFlyingTextFromCommand(*command);
    // The note says what the mark over the figure means, so it is said only while the mark is in sight; the mark keeps
    // its own time, for a mark held up stands over the figure and its bar.
    if (!shown || command->NoteKey.empty() || !CombatVisualiser || !InSight(*FlyingTextGroup, OwningVisualEntity.Get()))
        return {};
    // The note names the figure that the mark rises over, so that it is looked for there, on the field.
    const auto* visual = OwningVisualEntity.Get();
    const auto* combatant = visual ? dynamic_cast<const Combatant*>(visual->SimulationEntity.Get()) : nullptr;
    const std::string who = !command->NoteAbout.empty()        ? Studio::Presentation::Localised(command->NoteAbout)
                            : !combatant                       ? std::string()
                            : combatant->CharacterInstanceData ? combatant->CharacterInstanceData->Name
                                                               : combatant->Name();
    CombatVisualiser->ExplainMarkOnce(command->NoteKey, who);
    return {};
}

Task<> CESCVFlyingText::RunVisualisation(std::shared_ptr<CESCShowStatChangeFlyingText> command, CancellationToken) {
    const int value = command->StatChangeValue;
    const StatToLocString* entry = StatLocs.Find(command->Stat);
    if (value == 0 || !FlyingTextGroup || !Studio::Core::CoreManager::Loc() || !entry) return {};
    const std::string format = Localised(value >= 1 ? entry->BuffLocString : entry->DebuffLocString);
    if (format.empty()) return {};
    const std::string text = WithPrefix(command->PrefixString, Engine::Format(format, value));
    // In the colours of a loss and a gain, as health's: a word left in whatever colour its item showed last read as a
    // wound, or as a stray label.
    const Engine::Color colour = value >= 1 ? FlyingTextGroup->Heal : FlyingTextGroup->Damage;
    if (!text.empty()) FlyingTextGroup->ShowFlyingText(text, colour, StatusType::None);
    return {};
}

Task<> CESCVFlyingText::RunVisualisation(std::shared_ptr<CESCWaitFlyingText> command, CancellationToken token) {
    if (!FlyingTextGroup) return {};
    return FlyingTextGroup->WaitForFlyingTextFromCommand(std::move(command), std::move(token));
}

}  // namespace Korvex::Combat
