// The one read interface of a hero record, whether saved, authored or a detached copy.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/items/quality.h"

namespace Korvex::Characters {

struct ConstantPerkEffect;

class ICharacterData {
public:
    virtual ~ICharacterData() = default;

    virtual std::string GetClass() const = 0;
    /// Empty for none, as are the ability and the perk.
    virtual std::string GetFaction() const = 0;
    virtual std::string GetAbility() const = 0;
    virtual std::string GetPerk() const = 0;
    /// The display name, in the player's language.
    virtual std::string GetName() const = 0;
    virtual Quality GetQuality() const = 0;
    virtual int GetLevel() const = 0;
    /// Inside the current level.
    virtual int GetXP() const = 0;
    virtual int GetPerkLevel() const = 0;
    virtual int GetAbilityLevel() const = 0;
    virtual int GetWeaponLevel() const = 0;
    virtual int GetArmourLevel() const = 0;
    virtual int GetStrengthBoost() const = 0;
    virtual int GetDefenseBoost() const = 0;
    virtual int GetDexterityBoost() const = 0;
    /// Null for none.
    virtual const std::vector<ConstantPerkEffect>* GetConstantPerkEffects() const { return nullptr; }
    /// 0 for the class's own.
    virtual int MovementPointsOverride() const { return 0; }
    virtual float StartingHealthPercentage() const { return 100.0f; }
    virtual bool StartOutOfCombat() const { return false; }
};

}  // namespace Korvex::Characters
