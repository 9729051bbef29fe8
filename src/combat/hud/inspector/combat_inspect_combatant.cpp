/*
 * Fills a panel with one fighter's card, stats, traits, abilities, perks and effects, then sizes
 * the panel to what it shows. `Populate` is the way in: it keeps the character for the inspect
 * actions, fills the parts and calls `FitWindow` last, because fitting counts the entries and
 * lines that filling left active. Entries and their lines are refilled from one inspection to the
 * next and never added to, so what exceeds them is not shown. The first fit records the authored
 * sizes and places, and later fits work from those records, since fitting overwrites the live
 * values.
 */
#include "combat/hud/inspector/combat_inspect_combatant.h"

#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/generators/korvex_ce_carriers.h"
#include "combat/simulation/generators/korvex_ce_effect_instance.h"
#include "combat/simulation/modifiers/korvex_modifier_base_data.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "core/core_manager.h"
#include "core/localised_formats.h"
#include "core/services/i_localisation_manager.h"
#include "engine/input/input_system.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"
#include "presentation/localisation/text_localiser.h"
#include "presentation/tooltips/tool_tip_components.h"
#include "widgets/character_data_inspect.h"
#include "widgets/enum_sprite_tables.h"
#include "widgets/hero_thumbnail.h"

namespace Korvex::Combat {
namespace {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;

// Leaves out the colour and size that a localised text may carry, so that the label's own style
// holds. Empty when there is no localisation manager or no text for the key.
std::string Plain(std::string_view key) {
    const auto* loc = CoreManager::Loc();
    return loc ? loc->LocaliseWithoutColourOrSize(key).value_or("") : std::string();
}

// Six hex digits for a colour tag, without alpha: red 1, green 0.4 and blue 0.2 give 255, 102 and
// 51, so "FF6633". The clamp keeps each channel to two digits; a channel of 1.2 would otherwise
// come to 306, which is "132", and break the tag.
std::string Hex(Engine::Color colour) {
    const auto byte = [](float channel) { return Engine::RoundToInt(std::clamp(channel, 0.0f, 1.0f) * 255.0f); };
    return fmt::format("{:02X}{:02X}{:02X}", byte(colour.r), byte(colour.g), byte(colour.b));
}

}  // namespace

void CombatInspectModDescription::Describe(Engine::Type<CombatInspectModDescription>& type) {
    type.Field("ModImage", &CombatInspectModDescription::ModImage);
    type.Field("TurnLocString", &CombatInspectModDescription::TurnLocString);
    // Required because `ShowPerk` and `ShowEffect` write to it without a test, as they do to
    // `EffectNameText`. The image is optional and is tested before use.
    type.Field("ModDescription", &CombatInspectModDescription::ModDescription, Engine::Required);
}

void CombatInspectEffectDescription::Describe(Engine::Type<CombatInspectEffectDescription>& type) {
    type.Field("EffectNameText", &CombatInspectEffectDescription::EffectNameText, Engine::Required);
    type.Field("TurnsText", &CombatInspectEffectDescription::TurnsText);
    type.Field("ConstantBackground", &CombatInspectEffectDescription::ConstantBackground);
    type.Field("ActiveBackground", &CombatInspectEffectDescription::ActiveBackground);
    type.Field("TurnsLocString", &CombatInspectEffectDescription::TurnsLocString, Engine::NameIn("Text"));
    type.Field("ModifierDescriptionTemplate", &CombatInspectEffectDescription::ModifierDescriptionTemplate);
    type.Field("ModifierDescriptions", &CombatInspectEffectDescription::ModifierDescriptions);
}

// None of these fields is marked required, so a layout may leave parts out. Code that uses a
// reference from here has to test it first.
void CombatInspectCombatant::Describe(Engine::Type<CombatInspectCombatant>& type) {
    type.Field("EffectsObject", &CombatInspectCombatant::EffectsObject);
    type.Field("EffectListRoot", &CombatInspectCombatant::EffectListRoot);
    type.Field("EffectDescriptionTemplate", &CombatInspectCombatant::EffectDescriptionTemplate);
    type.Field("InspectEffects", &CombatInspectCombatant::InspectEffects);
    type.Field("HeroThumb", &CombatInspectCombatant::HeroThumb);
    type.Field("CurrentHP", &CombatInspectCombatant::CurrentHP);
    type.Field("Rating", &CombatInspectCombatant::Rating);
    type.Field("Health", &CombatInspectCombatant::Health);
    type.Field("Strength", &CombatInspectCombatant::Strength);
    type.Field("Defence", &CombatInspectCombatant::Defence);
    type.Field("Dexterity", &CombatInspectCombatant::Dexterity);
    type.Field("AlignmentTable", &CombatInspectCombatant::AlignmentTable);
    type.Field("RoleTable", &CombatInspectCombatant::RoleTable);
    type.Field("AlignmentIcon", &CombatInspectCombatant::AlignmentIcon);
    type.Field("RoleIcon", &CombatInspectCombatant::RoleIcon);
    type.Field("AlignmentToolTip", &CombatInspectCombatant::AlignmentToolTip);
    type.Field("RoleToolTip", &CombatInspectCombatant::RoleToolTip);
    type.Field("AlignmentValue", &CombatInspectCombatant::AlignmentValue);
    type.Field("AlignmentMeaning", &CombatInspectCombatant::AlignmentMeaning);
    type.Field("RoleValue", &CombatInspectCombatant::RoleValue);
    type.Field("RoleMeaning", &CombatInspectCombatant::RoleMeaning);
    type.Field("ItemsObject", &CombatInspectCombatant::ItemsObject);
    type.Field("Ability", &CombatInspectCombatant::Ability);
    type.Field("Perk", &CombatInspectCombatant::Perk);
    type.Field("Talent", &CombatInspectCombatant::Talent);
    type.Field("AbilityName", &CombatInspectCombatant::AbilityName);
    type.Field("PerkName", &CombatInspectCombatant::PerkName);
    type.Field("TalentName", &CombatInspectCombatant::TalentName);
    type.Field("CharacterInspect", &CombatInspectCombatant::CharacterInspect);
    type.Field("NeutralModColour", &CombatInspectCombatant::NeutralModColour);
    type.Field("PositiveModColour", &CombatInspectCombatant::PositiveModColour);
    type.Field("NegativeModColour", &CombatInspectCombatant::NegativeModColour);
    type.Field("ActiveEffectsLocaliser", &CombatInspectCombatant::ActiveEffectsLocaliser);
    type.Field("Traits", &CombatInspectCombatant::Traits);
    type.Field("UnderPortrait", &CombatInspectCombatant::UnderPortrait);
    type.Field("FittedWindow", &CombatInspectCombatant::FittedWindow);
    type.Field("FittedContent", &CombatInspectCombatant::FittedContent);
    type.Action("Close", &CombatInspectCombatant::Close);
    type.Action("InspectAbility", &CombatInspectCombatant::InspectAbility);
    type.Action("InspectPerk", &CombatInspectCombatant::InspectPerk);
    type.Action("InspectTalent", &CombatInspectCombatant::InspectTalent);
}

namespace {

// The sprite that the thumbnail holds at the moment of the call. Null when it has no image
// control, and the inspect actions pass that null on.
std::shared_ptr<Engine::Sprite> ShownSprite(const Widgets::HeroItemThumbnail& thumbnail) {
    const Engine::Image* image = thumbnail.ImageControl();
    return image ? image->Sprite : nullptr;
}

}  // namespace

// Like the two actions after it, this does something only while `Character` is set, which is from
// a `Populate` with character data until `OnDisable`. The thumbnail gives both the picture and the
// object that the inspect view is opened from.
void CombatInspectCombatant::InspectAbility() {
    if (Character && CharacterInspect && Ability)
        CharacterInspect->InspectAbility(*Character, ShownSprite(*Ability), Ability->Owner());
}

void CombatInspectCombatant::InspectPerk() {
    if (Character && CharacterInspect && Perk)
        CharacterInspect->InspectPerk(*Character, ShownSprite(*Perk), Perk->Owner());
}

void CombatInspectCombatant::InspectTalent() {
    if (Character && CharacterInspect && Talent)
        CharacterInspect->InspectTalent(*Character, ShownSprite(*Talent), Talent->Owner());
}

// Undoes what `Populate` holds for as long as the panel is up: the character and the touch block.
void CombatInspectCombatant::OnDisable() {
    Character = nullptr;
    // The exchange clears the flag as it reads it, so touch is turned back on once for a block set
    // here, and a disable without one leaves the input alone.
    if (std::exchange(TouchOff_, false)) Engine::Input().Fingers.Enabled = true;
}

// The colour follows the modifier's category and not its sign, so a negative number on a
// `Positive` modifier still takes the positive colour. A modifier of neither category comes back
// without a tag and keeps the label's colour.
std::string CombatInspectCombatant::ModifierValueText(float value, float appliedValue, int buffType,
                                                      Engine::Color positive, Engine::Color negative) {
    std::string text = Studio::Core::CoreUtilities::GetLocalisedNumber(appliedValue);
    if (value > 0) text = "+" + text;
    using CombatEffects::ModifierEffectCategory;
    if (buffType == static_cast<int>(ModifierEffectCategory::Positive))
        return Engine::Format("<color=#{0}>{1}</color>", Hex(positive), text);
    if (buffType == static_cast<int>(ModifierEffectCategory::Negative))
        return Engine::Format("<color=#{0}>{1}</color>", Hex(negative), text);
    return text;
}

// Colours the value by how it compares with its base: 12 over a base of 10 takes the positive
// colour, 8 the negative one and 10 the neutral one. The neutral colour is set outright, because
// the label may still have the last fighter's.
void CombatInspectCombatant::ShowStat(const Engine::Ref<Engine::Text>& text, int value, int base) const {
    if (!text) return;
    text->SetText(std::to_string(value));
    text->Color = value > base ? PositiveModColour : value < base ? NegativeModColour : NeutralModColour;
}

void CombatInspectCombatant::Populate(Combatant* combatant) {
    // The battlefield hears no touch while the panel is in use.
    Engine::Input().Fingers.Enabled = false;
    TouchOff_ = true;
    if (!combatant || !combatant->CharacterInstanceData) return;
    Character = combatant->CharacterInstanceData;
    const Characters::CharacterInstanceData& hero = *Character;
    Owner().SetActive(true);
    // A fighter without a receiver has no effects to read, so the whole section is hidden rather
    // than left with the last fighter's entries.
    if (const auto* receiver = combatant->GetCEComponent<KorvexCEReceiver>())
        PopulateEffects(*combatant, *receiver);
    else if (EffectsObject)
        EffectsObject->SetActive(false);
    // The card names a foe of a name of its own, as a region's master, over its kind in smaller words ("The Thorn
    // Warden", "Crone"); a common foe, named by its kind, has the one line.
    if (HeroThumb) HeroThumb->Populate(Character);
    if (Rating) Rating->SetText(std::to_string(hero.Rating));
    ShowStat(Health, hero.Health, hero.BaseHealth);
    // A stat component holds the value in this battle, so it goes before the character's own
    // number, which stands in when the fighter has no such component. Both are coloured against
    // the character's base value.
    const auto* strength = combatant->GetCEComponent<KorvexCEStrength>();
    const auto* defence = combatant->GetCEComponent<KorvexCEDefense>();
    const auto* dexterity = combatant->GetCEComponent<KorvexCEDexterity>();
    ShowStat(Strength, strength ? strength->Value() : hero.Strength, hero.BaseStrength);
    ShowStat(Defence, defence ? defence->Value() : hero.Defence, hero.BaseDefence);
    ShowStat(Dexterity, dexterity ? dexterity->Value() : hero.Dexterity, hero.BaseDexterity);
    // The current health out of the full one, whereas the `Health` stat above shows the full one
    // alone. Without a health component the fighter is shown at full health.
    if (CurrentHP) {
        const int current = combatant->KorvexCEHealth ? combatant->KorvexCEHealth->Value() : hero.Health;
        CurrentHP->SetText(Localised("INSPECT_HEALTH", current, hero.Health));
    }
    ShowTraits(hero);
    const auto& heroClass = hero.ClassData;
    const bool subHero = heroClass && heroClass->IsSubHero;
    // Shows a thumbnail only when it is wanted and has data, and hides it otherwise, so that the
    // last fighter's picture does not stay up. The getter is handed on only for a thumbnail that
    // is shown.
    const auto show = [](const Engine::Ref<Widgets::HeroItemThumbnail>& thumbnail,
                         std::shared_ptr<Characters::CoreCharacterData> data,
                         Widgets::HeroItemThumbnail::SpriteGetter getter, bool shown) {
        if (!thumbnail) return;
        thumbnail->Owner().SetActive(shown && data);
        if (shown && data) thumbnail->SetData(std::move(data), std::move(getter), -1, false);
    };
    // Missing data clears the label instead of leaving the last fighter's name in it.
    const auto name = [](const Engine::Ref<Engine::Text>& text, const Characters::CoreCharacterData* data,
                         bool titleCased) {
        if (!text) return;
        const std::string plain = data ? Plain(data->LocID) : std::string();
        text->SetText(titleCased ? Studio::Presentation::TitleCased(plain) : plain);
    };
    name(AbilityName, hero.AbilityData.get(), false);
    name(PerkName, hero.PerkData.get(), true);
    name(TalentName, heroClass ? heroClass->TalentData.get() : nullptr, true);
    // The getters hold their own copy and do not read the member, which `OnDisable` clears and the
    // next `Populate` replaces: a picture asked for later is still that of the fighter it was
    // asked for.
    const auto owner = Character;
    show(Ability, hero.AbilityData, [owner] { return owner->AsyncGetAbilityImage(); }, !subHero);
    show(Perk, hero.PerkData, [owner] { return owner->AsyncGetPerkImage(); }, !subHero);
    show(
        Talent, heroClass ? heroClass->TalentData : nullptr, [owner] { return owner->AsyncGetTalentImage(); },
        !subHero);
    // The section goes when none of its three thumbnails shows, as for a sub-hero. This must come
    // after the three `show` calls, whose results it reads.
    if (ItemsObject) {
        const auto shown = [](const Engine::Ref<Widgets::HeroItemThumbnail>& thumbnail) {
            return thumbnail && thumbnail->Owner().ActiveSelf();
        };
        ItemsObject->SetActive(shown(Ability) || shown(Perk) || shown(Talent));
    }
    // Last, because the fitting counts active entries and lines and measures the sections that the
    // steps above switched on or off.
    FitWindow();
}

// Fills the alignment and role signs, each with an icon, a tooltip key, a name and a meaning. A
// fighter without alignment data is shown as `None`, with that value's icon and tooltip key, so
// nothing of the last fighter's alignment remains.
void CombatInspectCombatant::ShowTraits(const Characters::CharacterInstanceData& hero) {
    const auto& heroClass = hero.ClassData;
    const auto& alignmentData = heroClass ? heroClass->Alignment : nullptr;
    const CharacterAlignment alignment = alignmentData ? alignmentData->Alignment : CharacterAlignment::None;
    if (AlignmentIcon && AlignmentTable) AlignmentIcon->Sprite = AlignmentTable->Get(alignment);
    // The key is made from the enumerator's own name in capitals, so renaming an enumerator also
    // changes the localisation key that is looked up. The role's key is made in the same way.
    if (AlignmentToolTip)
        AlignmentToolTip->MessageKey = "TOOLTIP_ALIGNMENT_" + Engine::ToUpper(Engine::EnumName(alignment));
    if (AlignmentValue)
        AlignmentValue->SetText(Localised(alignmentData && !alignmentData->LocID.empty() ? alignmentData->LocID
                                                                                         : "INSPECT_ALIGNMENT_NONE"));
    // Reads the key that was set just above, so it has to follow it. Without a tooltip there is no
    // key, and the meaning is left as it is.
    if (AlignmentMeaning && AlignmentToolTip) AlignmentMeaning->SetText(Localised(AlignmentToolTip->MessageKey));
    // A class without a role leaves the disc, its bubble and its words as the last fighter left them.
    if (!heroClass || !heroClass->Role) return;
    const CharacterRole role = heroClass->Role->Role;
    if (RoleIcon && RoleTable) RoleIcon->Sprite = RoleTable->Get(role);
    if (RoleToolTip) RoleToolTip->MessageKey = "TOOLTIP_ROLE_" + Engine::ToUpper(Engine::EnumName(role));
    if (RoleValue) RoleValue->SetText(Localised(heroClass->Role->LocID));
    if (RoleMeaning && RoleToolTip) RoleMeaning->SetText(Localised(RoleToolTip->MessageKey));
}

namespace {

using EffectModifiers = std::vector<std::pair<const KorvexCEEffectInstance*, std::vector<const KorvexCEModInstance*>>>;

// The modifiers by the effect that they came with, in the order the effects are first met.
EffectModifiers ModifiersByEffect(const KorvexCEReceiver& receiver) {
    // Modifiers that come as A, B, A give A with two and B with one. The linear search keeps the
    // order of first meeting, which a map keyed by pointer would lose. The pointers are borrowed
    // from the receiver, so the result must not outlive its modifiers.
    EffectModifiers effects;
    for (const auto& modifier : receiver.StoredModifiers()) {
        const auto* instance = dynamic_cast<const KorvexCEModInstance*>(modifier.get());
        const auto* effect =
            instance ? dynamic_cast<const KorvexCEEffectInstance*>(instance->EffectInstance.Get()) : nullptr;
        // A modifier of another type, or one without an effect of this type, has no entry to stand
        // under and is left out of the panel.
        if (!effect) continue;
        auto found = std::ranges::find(effects, effect, &EffectModifiers::value_type::first);
        // The insertion may move the vector's storage, so `found` is taken anew from its result
        // before it is used.
        if (found == effects.end()) found = effects.insert(effects.end(), {effect, {}});
        found->second.push_back(instance);
    }
    return effects;
}

// What a listed perk lays on its owner for the whole battle: the perk's own entry says it already, with its name and
// no turns, where this one would say it again under no name, counting down to the battle's end.
bool IsListedPerksLastingEffect(const Combatant& combatant, const std::vector<const KorvexCEModInstance*>& modifiers) {
    if (combatant.CombatInspectPerks.empty() || !combatant.PerkGenerator || modifiers.empty()) return false;
    // The generators are compared by identity: only modifiers from this very fighter's perk
    // generator count, not those that another fighter's perk laid on it.
    const auto* perks = static_cast<const CombatEffects::CEGenerator<KorvexEntityBase>*>(combatant.PerkGenerator.Get());
    // `all_of` holds for an empty list, so the emptiness test is needed: a modifier without
    // lifetime conditions is not taken as lasting. One condition of another phase is enough to
    // keep the effect listed.
    const auto lasting = [](const CombatEffects::ConditionList& conditions) {
        return !conditions.empty() &&
               std::ranges::all_of(conditions, [](const CombatEffects::CombatEffectCondition& c) {
                   return c.Phase == CombatEffects::CombatEffectPhase::EncounterEnd;
               });
    };
    // Every modifier of the effect must qualify. If one comes from elsewhere or can end sooner,
    // the whole effect keeps its entry.
    return std::ranges::all_of(modifiers, [&](const KorvexCEModInstance* modifier) {
        return modifier->Generator.Get() == perks && lasting(modifier->LifetimeConditions);
    });
}

// Entries are reused, so each filling starts by hiding all lines; otherwise an effect with one
// modifier would still show the further lines of the entry's last use.
void HideLines(CombatInspectEffectDescription& entry) {
    for (const auto& line : entry.ModifierDescriptions)
        if (line) line->Owner().SetActive(false);
}

// Shows one background and hides the other, so an entry that held a perk before and holds an
// effect now does not keep both.
void ShowBackground(CombatInspectEffectDescription& entry, bool constant) {
    if (entry.ConstantBackground) entry.ConstantBackground->SetEnabled(constant);
    if (entry.ActiveBackground) entry.ActiveBackground->SetEnabled(!constant);
}

/// The level that the hero has of its perk, weapon or armour; other perks (faction, synergies) have one.
int TierOf(const Combatant& combatant, const Characters::CharacterPerkData& perk) {
    const Characters::CharacterInstanceData* hero = combatant.CharacterInstanceData.get();
    if (!hero) return 0;
    // Perks are matched by the address of their data, not by its content: a copy of the hero's own
    // perk would count as another perk and get 0.
    if (hero->PerkData.get() == &perk) return hero->PerkLevel;
    if (hero->ClassData && hero->ClassData->WeaponData.get() == &perk) return hero->WeaponLevel;
    if (hero->ClassData && hero->ClassData->ArmourData.get() == &perk) return hero->ArmourLevel;
    return 0;
}

// A perk lasts the whole battle: its name, and its one line with no turns.
void ShowPerk(CombatInspectEffectDescription& entry, const Characters::CharacterPerkData& perk, int tier) {
    // A perk may take an entry that an effect filled last time, so the old lines and the turns are
    // cleared before the perk's own text goes in.
    HideLines(entry);
    if (entry.TurnsText) entry.TurnsText->SetText("");
    entry.EffectNameText->SetText(Plain(perk.LocID));
    if (!entry.ModifierDescriptions.empty() && entry.ModifierDescriptions[0]) {
        CombatInspectModDescription& line = *entry.ModifierDescriptions[0];
        line.ModDescription->SetText(perk.CombatInspectLine(tier));
        line.Owner().SetActive(true);
        if (line.ModImage) line.ModImage->Sprite = perk.CombatInspectImage;
    }
    entry.Owner().SetActive(true);
    ShowBackground(entry, true);
}

// Blank below one turn, so an effect that reports no turns left shows no "0". The quantity lookup
// lets the wording follow the number, as between one turn and several.
void ShowTurnsLeft(CombatInspectEffectDescription& entry, int turns) {
    if (!entry.TurnsText) return;
    const auto* loc = CoreManager::Loc();
    entry.TurnsText->SetText(turns < 1 || !loc ? std::string()
                                               : loc->LocaliseQuantity(entry.TurnsLocString, turns).value_or(""));
}

}  // namespace

// Fills one entry with an effect's name, a line for each modifier that has data of the expected
// type, and the turns left. The entry's number of lines is the limit; modifiers beyond it are
// neither shown nor counted for the turns.
void CombatInspectCombatant::ShowEffect(CombatInspectEffectDescription& entry, const KorvexCEEffectInstance& effect,
                                        const std::vector<const KorvexCEModInstance*>& modifiers) const {
    HideLines(entry);
    size_t line = 0;
    int turns = 0;
    for (const KorvexCEModInstance* modifier : modifiers) {
        if (line >= entry.ModifierDescriptions.size()) break;
        const auto* data = dynamic_cast<const KorvexModifierBaseData*>(modifier->ModifierData.get());
        // Skipped before `line` moves on, so a modifier without usable data leaves no gap between
        // the lines.
        if (!data) continue;
        // The entry has one turn count for all its modifiers and takes the longest: lifetimes of 2
        // and 3 show 3.
        turns = std::max(turns, modifier->Lifetime());
        const std::string value =
            ModifierValueText(modifier->Value, modifier->AppliedValue, static_cast<int>(data->BuffType),
                              PositiveModColour, NegativeModColour);
        if (CombatInspectModDescription* shown = entry.ModifierDescriptions[line++].Get()) {
            shown->Owner().SetActive(true);
            shown->ModDescription->SetText(Localised(data->StoredModifierDescription, value));
            if (shown->ModImage) shown->ModImage->Sprite = data->StoredModifierImage;
        }
    }
    ShowTurnsLeft(entry, turns);
    entry.Owner().SetActive(true);
    entry.EffectNameText->SetText(effect.LocalisedName());
    ShowBackground(entry, false);
}

// Lowers the grid's cells to the fullest entry shown, since all cells share one height. With cells
// authored 200 high for four lines, a step of 30 and at most two lines in use, two lines are
// unused and the cells become 200 - 60 = 140 high. The first entry stands as the measure for all,
// so they are taken to be built alike.
void CombatInspectCombatant::FitEntries(Engine::GridLayout& grid) {
    const CombatInspectEffectDescription* first = InspectEffects.empty() ? nullptr : InspectEffects.front().Get();
    if (!first || first->ModifierDescriptions.empty() || !first->ModifierDescriptions.front()) return;
    Engine::SceneObject& line = first->ModifierDescriptions.front()->Owner();
    const auto* lines = line.Parent() ? line.Parent()->GetComponent<Engine::ColumnLayout>() : nullptr;
    // Recorded once, before the height is first overwritten below. Taken from the live value each
    // time, the cells of the example would shrink from 140 to 80 at the next inspection.
    if (!FullCellHeight_) FullCellHeight_ = grid.CellSize.y;
    // Starts at one, so the cells keep room for a line even when no entry shows any.
    size_t most = 1;
    for (const auto& entry : InspectEffects) {
        // Hidden entries are passed over because `PopulateEffects` hides the entry but not its
        // lines, which may still be active from an earlier fighter.
        if (!entry || !entry->Owner().ActiveSelf()) continue;
        const auto shown = std::ranges::count_if(entry->ModifierDescriptions, [](const auto& description) {
            return description && description->Owner().ActiveSelf();
        });
        most = std::max(most, static_cast<size_t>(shown));
    }
    const float step = Engine::RectTransform::Of(line).Size().y + (lines ? lines->Spacing : 0.0f);
    // The `min` keeps this unsigned subtraction from wrapping round if another entry shows more
    // lines than the first one has.
    const size_t unused = first->ModifierDescriptions.size() - std::min(most, first->ModifierDescriptions.size());
    grid.CellSize.y = *FullCellHeight_ - step * static_cast<float>(unused);
    grid.MarkDirty();
}

// Works from the inside out: first the cell height, then the band round the list, then the share
// of the two columns, then the window. Each step measures what the one before has set, so the
// order matters.
void CombatInspectCombatant::FitWindow() {
    if (EffectsObject && EffectListRoot) {
        auto& band = Engine::RectTransform::Of(*EffectsObject);
        const auto* list = EffectListRoot->GetComponentInParent<Engine::ScrollRect>();
        auto* grid = EffectListRoot->GetComponent<Engine::GridLayout>();
        if (grid) FitEntries(*grid);
        // Taken at the first fit, before the band is resized below. The heading is what the band
        // has beyond its list: a band of 500 with a list of 440 leaves 60. Rows that need 200 then
        // give a band of 260, and rows that need 900 stop at 500.
        if (!FullBandHeight_ && list) {
            FullBandHeight_ = band.Size().y;
            BandHeading_ = band.Size().y - Engine::RectTransform::Of(list->Owner()).Size().y;
        }
        // The heading's share of the band stays; the list takes what its rows need, and scrolls beyond that.
        if (FullBandHeight_ && grid)
            band.SetSize(1, std::min(*FullBandHeight_, BandHeading_ + grid->PreferredLength(1).value_or(0)));
    }
    ArrangeHalves();
    if (!FittedWindow || !FittedContent) return;
    // The part of the window's height that is not content, measured once and added to whatever
    // height the content asks for from then on.
    if (!WindowMargins_) WindowMargins_ = FittedWindow->Size().y - FittedContent->Transform().Size().y;
    FittedWindow->SetSize(1, *WindowMargins_ + FittedContent->PreferredLength(1).value_or(0));
}

// Shares the traits and the effects between the column under the portrait and the one under the
// items so that the two columns end as level as they can. It tries all four placings on the live
// objects, measures each, and then puts the best one back.
void CombatInspectCombatant::ArrangeHalves() {
    if (!Traits || !UnderPortrait || !EffectsObject || !Traits->Parent()) return;
    Engine::SceneObject& traits = *Traits;
    Engine::SceneObject& effects = *EffectsObject;
    Engine::SceneObject& portraitSide = *UnderPortrait;
    // The authored parent and position of the traits are recorded before anything is moved. At
    // later calls the traits may stand under the portrait, where their parent would be the wrong
    // one to return to.
    if (!UnderItems_.IsSet()) {
        UnderItems_ = traits.Parent();
        const auto& siblings = traits.Parent()->Children();
        TraitsIndex_ = static_cast<int>(
            std::ranges::find(siblings, &traits, &std::shared_ptr<Engine::SceneObject>::get) - siblings.begin());
    }
    Engine::SceneObject* itemsSide = UnderItems_.Get();
    Engine::SceneObject* portraitColumn = portraitSide.Parent();
    if (!itemsSide || !portraitColumn) return;
    // The height that the column's layout asks for, not its present size, which need not have
    // caught up with the last move. A column without a line layout counts as 0.
    const auto length = [](const Engine::SceneObject& column) {
        const auto* layout = column.GetComponent<Engine::LineLayout>();
        return layout ? layout->PreferredLength(1).value_or(0.0f) : 0.0f;
    };
    // Signs first and the list after them, on either side.
    const auto arrange = [&](bool traitsUnderPortrait, bool effectsUnderPortrait) {
        // The traits go before the effects in this list because each may be made the last child:
        // the one handled second ends up below.
        for (auto [part, underPortrait] : {std::pair{&traits, traitsUnderPortrait}, {&effects, effectsUnderPortrait}}) {
            Engine::SceneObject& side = underPortrait ? portraitSide : *itemsSide;
            if (part->Parent() != &side) part->SetParent(&side);
            // Under the items the traits return to their authored position. The clamp covers a
            // column that now has fewer children than when the index was taken.
            if (underPortrait || part == &effects)
                part->SetAsLastSibling();
            else
                part->SetSiblingIndex(std::min(TraitsIndex_, side.ChildCount() - 1));
        }
        // Empty, it would still keep its gap under the portrait.
        portraitSide.SetActive((traitsUnderPortrait && traits.ActiveSelf()) ||
                               (effectsUnderPortrait && effects.ActiveSelf()));
        return std::abs(length(*portraitColumn) - length(*itemsSide));
    };
    // The authored place, under the items, wins a tie.
    std::pair<bool, bool> best{false, false};
    float closest = arrange(false, false);
    // Leaving spacing aside, with 300 in the portrait column, 200 in the items column, traits of
    // 120 and effects of 240, the authored placing is 260 apart, the traits alone under the
    // portrait 20, the effects alone 220 and both 460. The traits move and the effects stay.
    for (const std::pair<bool, bool> other : {std::pair{true, false}, {false, true}, {true, true}}) {
        // A placing must win by more than half a unit, so rounding in the measured heights does
        // not move the parts for no visible gain.
        if (const float apart = arrange(other.first, other.second); apart < closest - 0.5f) {
            closest = apart;
            best = other;
        }
    }
    // The loop leaves the parts in the last placing it tried, so the best one has to be applied
    // again.
    arrange(best.first, best.second);
    for (Engine::SceneObject* side : {&portraitSide, itemsSide}) Engine::RectTransform::Of(*side).RebuildLayout();
}

// Lists the fighter's own perks first and then the effects on it, in one run of entries. When the
// entries run out the rest is dropped, so the effects give way before the perks.
void CombatInspectCombatant::PopulateEffects(const Combatant& combatant, const KorvexCEReceiver& receiver) {
    for (const auto& entry : InspectEffects)
        if (entry) entry->Owner().SetActive(false);

    const EffectModifiers effects = ModifiersByEffect(receiver);
    size_t used = 0;
    for (const auto& perk : combatant.CombatInspectPerks) {
        if (used >= InspectEffects.size()) break;
        CombatInspectEffectDescription* entry = InspectEffects[used++].Get();
        if (entry && perk) ShowPerk(*entry, *perk, TierOf(combatant, *perk));
    }
    for (const auto& [effect, modifiers] : effects) {
        if (used >= InspectEffects.size()) break;
        // Tested before an entry is taken, so an effect that its perk already tells of uses up no
        // entry and does not count towards the number below.
        if (IsListedPerksLastingEffect(combatant, modifiers)) continue;
        if (CombatInspectEffectDescription* entry = InspectEffects[used++].Get())
            ShowEffect(*entry, *effect, modifiers);
    }
    // The list is kept from one inspection to the next: each starts at its first entry.
    if (auto* list = EffectListRoot ? EffectListRoot->GetComponentInParent<Engine::ScrollRect>() : nullptr)
        list->ScrollToTop();
    // The number of entries taken, perks included, so it cannot exceed the entries there are even
    // when more effects are active.
    if (ActiveEffectsLocaliser) ActiveEffectsLocaliser->InitFromCode(static_cast<int>(used));
    // Asks what the fighter has and not `used`, so the section stays up for a fighter with effects
    // even if the panel has no entries to list them in.
    if (EffectsObject) EffectsObject->SetActive(!effects.empty() || !combatant.CombatInspectPerks.empty());
}

}  // namespace Korvex::Combat
