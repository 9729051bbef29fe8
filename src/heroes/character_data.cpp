/*
 * Reads and changes the stored heroes and the record of which hero classes were seen, and makes
 * detached copies of a hero's values. Lookups by hero id or class name give back the stored record
 * itself, so a write through the result changes the roster. The seen queries and the claim marks
 * go through one class lookup and do nothing, or answer false, when it finds no entry; marking a
 * class as seen is what creates that entry, so it has to come before any claim.
 */
#include "heroes/character_data.h"

#include "core/services/i_localisation_manager.h"
#include "engine/base/text.h"

namespace Korvex::Characters {
namespace {

/// A plain name typed as text has no entry, and shows as it is.
std::string NameOf(const std::string& stored) {
    // An empty result counts as no entry, so a key whose text is empty shows as the key itself.
    std::string text = Studio::Presentation::Localised(stored);
    return text.empty() ? stored : text;
}

}  // namespace

std::string CharacterInitData::GetName() const {
    return NameOf(Name.Value());
}

std::shared_ptr<CharacterInitDataShallowCopy> CharacterInitDataShallowCopy::FromInitData(
    const CharacterInitData& initData) {
    // MissionsThisLoop and IsLocked have no counterpart in the copy. A field added to both classes
    // must be added to this list too, or the copy keeps its default.
    auto copy = std::make_shared<CharacterInitDataShallowCopy>();
    copy->ID = initData.ID.Value();
    copy->Class = initData.Class.Value();
    copy->Faction = initData.Faction.Value();
    copy->Ability = initData.Ability.Value();
    copy->Perk = initData.Perk.Value();
    copy->Name = initData.Name.Value();
    copy->Stamina = initData.Stamina.Value();
    copy->LastStaminaRegenTimestamp = initData.LastStaminaRegenTimestamp.Value();
    copy->Quality = initData.Quality.Value();
    copy->Level = initData.Level.Value();
    copy->XP = initData.XP.Value();
    copy->StrengthBoost = initData.StrengthBoost.Value();
    copy->DefenseBoost = initData.DefenseBoost.Value();
    copy->DexterityBoost = initData.DexterityBoost.Value();
    copy->PerkLevel = initData.PerkLevel.Value();
    copy->AbilityLevel = initData.AbilityLevel.Value();
    copy->WeaponLevel = initData.WeaponLevel.Value();
    copy->ArmourLevel = initData.ArmourLevel.Value();
    return copy;
}

std::string CharacterInitDataShallowCopy::GetName() const {
    return NameOf(Name);
}

std::vector<int> CharacterData::GetTeam() const {
    std::vector<int> ids;
    for (const std::string& piece : Engine::Split(Team.Value(), '|')) {
        // A piece that is no number is dropped, not read as 0, so the slots after it move up by
        // one.
        if (const std::optional<int> id = Engine::ParseInt(piece)) ids.push_back(*id);
    }
    return ids;
}

void CharacterData::SetTeam(const std::vector<int>& ids) {
    std::string text;
    for (const int id : ids) text += "|" + std::to_string(id);
    // An empty list stores an empty text.
    Team.SetValue(std::move(text));
}

void CharacterData::TeamEnterBattle(const std::vector<int>& ids) {
    for (const int id : ids) {
        // An id that no hero has, such as the -1 of an empty slot, is passed over.
        if (const auto hero = FindCharacter(id)) hero->MissionsThisLoop.SetValue(hero->MissionsThisLoop.Value() + 1);
    }
}

void CharacterData::ResetMissionsOnCharacters() {
    for (const auto& hero : Characters_) {
        if (hero->MissionsThisLoop.Value() > 0) hero->MissionsThisLoop.SetValue(0);
    }
}

std::shared_ptr<CharacterInitData> CharacterData::FindCharacter(int id) const {
    return Characters_.Find([&](const CharacterInitData& hero) { return hero.ID.Value() == id; });
}

std::shared_ptr<SeenCharacterData> CharacterData::FindSeen(const std::string& className) const {
    return SeenCharacters_.Find([&](const SeenCharacterData& entry) { return entry.ClassID.Value() == className; });
}

bool CharacterData::HasSeenCharacter(const std::string& className, const std::string& factionName) const {
    const auto seen = FindSeen(className);
    if (!seen) return false;
    return factionName.empty() ? seen->SeenBase.Value() : seen->SeenFactions.ContainsValue(factionName);
}

bool CharacterData::HasSeenCharacterQuality(const std::string& className, Quality quality) const {
    const auto seen = FindSeen(className);
    // The highest quality stands for those below it: a class seen at FiveStar also answers true
    // for OneStar.
    return seen && seen->HighestQualitySeen.Value() >= quality;
}

bool CharacterData::HasClaimedCharacterQuality(const std::string& className, Quality quality) const {
    const auto seen = FindSeen(className);
    // Claims are kept one by one, so unlike the seen test a higher claimed quality says nothing of
    // a lower one.
    return seen && seen->ClaimedQualities.ContainsValue(quality);
}

bool CharacterData::HasClaimedCharacterFaction(const std::string& className, const std::string& factionName) const {
    const auto seen = FindSeen(className);
    return seen && seen->ClaimedFactions.ContainsValue(factionName);
}

void CharacterData::MarkCharacterSeen(const std::string& className, const std::string& factionName, Quality quality) {
    auto seen = FindSeen(className);
    if (!seen) {
        seen = std::make_shared<SeenCharacterData>();
        seen->ClassID.SetValue(className);
        SeenCharacters_.Add(seen);
    }
    // Only ever raised; seeing a lower quality later leaves it.
    if (seen->HighestQualitySeen.Value() < quality) seen->HighestQualitySeen.SetValue(quality);

    if (factionName.empty()) {
        if (!seen->SeenBase.Value()) seen->SeenBase.SetValue(true);
    } else if (!seen->SeenFactions.ContainsValue(factionName)) {
        seen->SeenFactions.AddAndWrap(factionName);
    }
}

void CharacterData::MarkCharacterClaimedQuality(const std::string& className, Quality quality) {
    const auto seen = FindSeen(className);
    // The test keeps a quality from being listed twice. Whether that quality was itself seen is
    // not checked here.
    if (seen && !seen->ClaimedQualities.ContainsValue(quality)) seen->ClaimedQualities.AddAndWrap(quality);
}

void CharacterData::MarkCharacterClaimedFaction(const std::string& className, const std::string& factionName) {
    const auto seen = FindSeen(className);
    if (seen && !seen->ClaimedFactions.ContainsValue(factionName)) seen->ClaimedFactions.AddAndWrap(factionName);
}

}  // namespace Korvex::Characters
