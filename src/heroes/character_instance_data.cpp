// CharacterInstanceData: a hero's pictures and texts.
#include "heroes/character_instance_data.h"

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/resources/texture.h"
#include "heroes/character_factory.h"
#include "heroes/data/tier_texts.h"

namespace Korvex::Characters {

using Engine::Task;
using Studio::Core::CoreManager;
using Studio::Presentation::Localised;
using SpritePointer = std::shared_ptr<Engine::Sprite>;

namespace {

// Loads a hero's pictures and composes its descriptions. A picture request goes to the hero
// factory or to a direct load by an address built from ids, and a hero with a look of its own
// bypasses that choice for thumbnail and portrait. The ability texts first look up a tier by
// index, give empty text when there is none, and then join localised pieces. Picture tasks reach
// the hero through a plain pointer, so the hero must stay alive until they finish.
std::string Lower(std::string_view text) {
    return Engine::ToLower(text);
}

/// Tutorial ids, and a game without the preloader, load their pictures straight from the content.
bool FromFactory(std::string_view testedID) {
    // The search is case-sensitive and matches anywhere in the id: "Knight_FTUE_1" counts as a
    // tutorial id, "knight_ftue_1" does not.
    return CoreManager::AssetPreloader() && testedID.find("FTUE") == std::string_view::npos;
}

// Takes the address by value so that the coroutine owns the text while it is suspended; callers
// may pass temporaries.
Task<SpritePointer> LoadDirect(std::string address) {
    co_return co_await Engine::Assets().LoadAsync<Engine::Sprite>(std::move(address));
}

// The ids are taken by value because the coroutine needs its own copies across the await. `direct`
// is a plain function pointer, so the lambdas passed for it can capture nothing and receive the
// hero as their argument instead.
Task<SpritePointer> FromFactoryOrDirect(CharacterSubObjectTypes kind, std::string id, std::string faction,
                                        bool testFTUE, Task<SpritePointer> (*direct)(const CharacterInstanceData&),
                                        const CharacterInstanceData* hero) {
    auto* factory = CoreManager::Get<CharacterFactory>();
    // With testFTUE false the preloader alone decides, and a tutorial id makes no difference.
    // Without a registered factory the picture is loaded directly in either case.
    if (factory && (testFTUE ? FromFactory(id) : CoreManager::AssetPreloader() != nullptr)) {
        co_return co_await Engine::Ref(factory)->GetCharacterImage(kind, id, faction);
    }
    co_return co_await direct(*hero);
}

std::string FactionPart(const CharacterInstanceData& hero) {
    // The separator belongs to the faction part, so a hero without a faction gets no stray
    // underscore.
    return hero.FactionData ? Lower(hero.FactionData->ID) + "_" : "";
}

}  // namespace

// Pictures

Task<SpritePointer> CharacterInstanceData::AsyncGetThumbAddreassable() const {
    // Faction "Red" and class "Knight" give "thumbnail_red_knight"; without a faction it is
    // "thumbnail_knight".
    const std::string address = "thumbnail_" + FactionPart(*this) + Lower(ClassData->ID);
    Engine::Log::Debug("Loading Thumb: " + address);
    co_return co_await LoadDirect(address);
}

Task<SpritePointer> CharacterInstanceData::AsyncGetPortraitAddreassable() const {
    const std::string address = "portrait_" + FactionPart(*this) + Lower(ClassData->ID);
    Engine::Log::Debug("Loading Portrait: " + address);
    co_return co_await LoadDirect(address);
}

Task<SpritePointer> CharacterInstanceData::AsyncGetPerkImageAddreassable() const {
    // The id is used as the address exactly as written; it is lowered just for the log. The talent
    // picture works the same way.
    auto sprite = co_await LoadDirect(PerkData->ID);
    Engine::Log::Debug("Loading Perk: " + Lower(PerkData->ID));
    co_return sprite;
}

Task<SpritePointer> CharacterInstanceData::AsyncGetTalentImageAddreassable() const {
    auto sprite = co_await LoadDirect(ClassData->TalentData->ID);
    Engine::Log::Debug("Loading Talent: " + Lower(ClassData->TalentData->ID));
    co_return sprite;
}

Task<SpritePointer> CharacterInstanceData::AsyncGetAbilityImageAddressable() const {
    // The inspect picture has its own address, lowered and suffixed: "FireBall" becomes
    // "fireball_inspect". The battle picture uses the bare id.
    const std::string address = Lower(AbilityData->ID) + "_inspect";
    auto sprite = co_await LoadDirect(address);
    Engine::Log::Debug("Loading Ability Inspect: " + address);
    co_return sprite;
}

Task<SpritePointer> CharacterInstanceData::AsyncGetThumb() const {
    // The look comes first and skips the factory. Its text is appended unchanged, so it must
    // already have the letter case of the address.
    if (!LookPictures.empty()) co_return co_await LoadDirect("thumbnail_" + LookPictures);
    const std::string faction = FactionData ? FactionData->ID : "";
    co_return co_await FromFactoryOrDirect(
        CharacterSubObjectTypes::Thumb, ClassData->ID, faction, true,
        [](const CharacterInstanceData& hero) { return hero.AsyncGetThumbAddreassable(); }, this);
}

Task<SpritePointer> CharacterInstanceData::AsyncGetPortrait() const {
    if (!LookPictures.empty()) co_return co_await LoadDirect("portrait_" + LookPictures);
    const std::string faction = FactionData ? FactionData->ID : "";
    co_return co_await FromFactoryOrDirect(
        CharacterSubObjectTypes::Portrait, ClassData->ID, faction, true,
        [](const CharacterInstanceData& hero) { return hero.AsyncGetPortraitAddreassable(); }, this);
}

Task<SpritePointer> CharacterInstanceData::AsyncGetPerkImage() const {
    if (!PerkData) co_return nullptr;
    co_return co_await FromFactoryOrDirect(
        CharacterSubObjectTypes::Perk, PerkData->ID, "", true,
        [](const CharacterInstanceData& hero) { return hero.AsyncGetPerkImageAddreassable(); }, this);
}

Task<SpritePointer> CharacterInstanceData::AsyncGetTalentImage() const {
    if (!ClassData->TalentData) co_return nullptr;
    // Talents are perk data too, so the factory is asked for the Perk kind with the talent's id.
    co_return co_await FromFactoryOrDirect(
        CharacterSubObjectTypes::Perk, ClassData->TalentData->ID, "", true,
        [](const CharacterInstanceData& hero) { return hero.AsyncGetTalentImageAddreassable(); }, this);
}

Task<SpritePointer> CharacterInstanceData::AsyncGetAbilityImage() const {
    if (!AbilityData) co_return nullptr;
    co_return co_await FromFactoryOrDirect(
        CharacterSubObjectTypes::Ability, AbilityData->ID, "", true,
        [](const CharacterInstanceData& hero) { return hero.AsyncGetAbilityImageAddressable(); }, this);
}

Task<SpritePointer> CharacterInstanceData::AsyncGetBattleAbilityImage() const {
    if (!AbilityData) co_return nullptr;
    // Not a coroutine itself: it logs, then hands back the task from LoadDirect, which holds its
    // own copy of the id.
    co_return co_await FromFactoryOrDirect(
        CharacterSubObjectTypes::BattleAbility, AbilityData->ID, "", true,
        [](const CharacterInstanceData& hero) {
            Engine::Log::Debug("Loading Ability: " + Lower(hero.AbilityData->ID));
            return LoadDirect(hero.AbilityData->ID);
        },
        this);
}

Task<SpritePointer> CharacterInstanceData::AsyncGetWeaponImage() const {
    // Passes false for testFTUE, so weapon ids are not searched for the tutorial mark. The class
    // must have weapon data, as its id is read before any choice is made; armour follows the same
    // rule.
    co_return co_await FromFactoryOrDirect(
        CharacterSubObjectTypes::Weapon, ClassData->WeaponData->ID, "", false,
        [](const CharacterInstanceData& hero) { return LoadDirect(Lower(hero.ClassData->WeaponData->ID)); }, this);
}

Task<SpritePointer> CharacterInstanceData::AsyncGetArmourImage() const {
    co_return co_await FromFactoryOrDirect(
        CharacterSubObjectTypes::Armour, ClassData->ArmourData->ID, "", false,
        [](const CharacterInstanceData& hero) { return LoadDirect(Lower(hero.ClassData->ArmourData->ID)); }, this);
}

// Texts

namespace {

// Returns null for a missing ability or an index outside its tiers, which callers use as their
// single check. The pointer refers into the ability's own list, so it is valid only while that
// list is unchanged.
const CharacterAbilityTierData* TierOf(const CharacterAbilityData* ability, int level) {
    if (!ability || level < 0 || level >= std::ssize(ability->Tiers)) return nullptr;
    return &ability->Tiers[static_cast<size_t>(level)];
}

// Zero and negative counts both mean unlimited uses.
std::string UsesKey(int uses) {
    return uses == 1 ? "USES_PER_ROOM" : uses > 1 ? "USES_PER_ROOM_PLURAL" : "USES_PER_ROOM_UNLIMITED";
}

}  // namespace

std::string CharacterInstanceData::GetAbilityPlacementDescription(int level) const {
    const CharacterAbilityTierData* tier = TierOf(AbilityData.get(), level);
    if (!tier || !tier->PlacementDescription) return "";
    return TierTexts::TextOf(*tier->PlacementDescription);
}

std::string CharacterInstanceData::AbilityEffectDescription() const {
    const CharacterAbilityTierData* tier = TierOf(AbilityData.get(), AbilityLevel);
    if (!tier) return "";
    std::string text;
    // Empty entries are skipped, and the line break goes before each later text, so the result has
    // no leading or trailing break from the joining.
    for (const auto& entry : tier->AbilityEffectDescriptions) {
        if (!entry) continue;
        if (!text.empty()) text += "\n";
        text += TierTexts::TextOf(*entry);
    }
    return text;
}

std::string CharacterInstanceData::GetAbilityUsageDescription(int level) const {
    const CharacterAbilityTierData* tier = TierOf(AbilityData.get(), level);
    if (!tier) return "";
    std::string uses = Localised(UsesKey(tier->Uses));
    // The unlimited text takes no number, so the count is filled in for positive uses alone. An
    // empty translation is left empty.
    if (tier->Uses > 0 && !uses.empty()) uses = Engine::Format(uses, tier->Uses);
    return Localised("USES_PER_ROOM_PREFIX") + uses;
}

std::string CharacterInstanceData::GetAbilityUsageDescriptionCompare(int levelFrom, int levelTo) const {
    const CharacterAbilityTierData* from = TierOf(AbilityData.get(), levelFrom);
    const CharacterAbilityTierData* to = TierOf(AbilityData.get(), levelTo);
    // Both tiers must exist; comparing the last tier with the one after it therefore gives empty
    // text.
    if (!from || !to) return "";
    const int before = from->Uses;
    const int after = to->Uses;
    if (before == after) return GetAbilityUsageDescription(levelFrom);

    const std::string prefix = Localised("USES_PER_ROOM_PREFIX");
    // Unlimited use is stored as zero or less, so subtracting would give a meaningless difference.
    // Both texts are shown whole instead, the new one in green brackets.
    if (before <= 0 || after <= 0) {
        const std::string current = GetAbilityUsageDescription(levelFrom);
        std::string next = GetAbilityUsageDescription(levelTo);
        // The second text begins with the same prefix as the first, so it is cut off to avoid
        // showing it twice. The length is capped at that of the text.
        if (!current.empty() && !next.empty()) next.erase(0, std::min(prefix.size(), next.size()));
        return current + " <color=#00FF00>(" + next + ")</color>";
    }
    // The wording follows the current count, not the new one: going from 1 to 3 uses keeps the
    // singular text.
    const std::string uses = Localised(before == 1 ? "USES_PER_ROOM" : "USES_PER_ROOM_PLURAL");
    if (uses.empty()) return "";
    const int difference = after - before;
    // The plus sign is added by hand because to_string writes only a minus. From 2 to 3 uses this
    // reads "2 (+1)", from 3 to 2 "3 (-1)", with the bracket in green.
    const std::string argument = std::to_string(before) + " <color=#00FF00>(" + (difference > 0 ? "+" : "") +
                                 std::to_string(difference) + ")</color>";
    return prefix + Engine::Format(uses, argument);
}

std::string CharacterInstanceData::GetAbilityDescription(int level, bool includeChanges) const {
    const CharacterAbilityTierData* tier = TierOf(AbilityData.get(), level);
    if (!tier) return "";
    // Most abilities are placed as any blow is, and say nothing of it: no empty line then opens the rules.
    const std::string placement = GetAbilityPlacementDescription(level);
    std::string text = placement.empty() ? std::string() : placement + "\n";
    if (!includeChanges) {
        // Every effect ends with a line break, so the usage text that follows starts on its own
        // line.
        for (const auto& entry : tier->AbilityEffectDescriptions) {
            if (entry) text += TierTexts::TextOf(*entry) + "\n";
        }
        return text + GetAbilityUsageDescription(level);
    }
    // The comparison needs the following tier. At the last one the error is logged, and since the
    // usage comparison is empty as well, just the placement line remains.
    if (const CharacterAbilityTierData* next = TierOf(AbilityData.get(), level + 1)) {
        for (const std::string& line :
             TierTexts::CompareEffects(tier->AbilityEffectDescriptions, next->AbilityEffectDescriptions))
            text += line + "\n";
    } else {
        Engine::Log::Error("Error: Getting Ability comparison for the last tier");
    }
    return text + GetAbilityUsageDescriptionCompare(level, level + 1);
}

std::vector<std::string> CharacterInstanceData::PerkDescriptions() const {
    return PerkData ? PerkData->GetPerkDescriptions(PerkLevel, false) : std::vector<std::string>{};
}

// The talent comes from the class and the hero stores no level for it, hence the fixed index 0.
std::vector<std::string> CharacterInstanceData::TalentDescriptions() const {
    return ClassData->TalentData ? ClassData->TalentData->GetPerkDescriptions(0, false) : std::vector<std::string>{};
}

// The data belongs to the class, but the level is the hero's own, so two heroes of one class can
// show different tiers.
std::vector<std::string> CharacterInstanceData::WeaponDescriptions() const {
    return ClassData->WeaponData ? ClassData->WeaponData->GetPerkDescriptions(WeaponLevel, false)
                                 : std::vector<std::string>{};
}

std::vector<std::string> CharacterInstanceData::ArmourDescriptions() const {
    return ClassData->ArmourData ? ClassData->ArmourData->GetPerkDescriptions(ArmourLevel, false)
                                 : std::vector<std::string>{};
}

}  // namespace Korvex::Characters
