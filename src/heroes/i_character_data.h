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

/// The getters of `ICharacterData`, read from `Record`'s public fields of the same names, whether saved variables or
/// plain values. Each record still names its hero itself (`GetName`).
template <class Record>
class CharacterDataFields : public ICharacterData {
public:
    std::string GetClass() const override { return Read(Self().Class); }
    std::string GetFaction() const override { return Read(Self().Faction); }
    std::string GetAbility() const override { return Read(Self().Ability); }
    std::string GetPerk() const override { return Read(Self().Perk); }
    Quality GetQuality() const override { return Read(Self().Quality); }
    int GetLevel() const override { return Read(Self().Level); }
    int GetXP() const override { return Read(Self().XP); }
    int GetPerkLevel() const override { return Read(Self().PerkLevel); }
    int GetAbilityLevel() const override { return Read(Self().AbilityLevel); }
    int GetWeaponLevel() const override { return Read(Self().WeaponLevel); }
    int GetArmourLevel() const override { return Read(Self().ArmourLevel); }
    int GetStrengthBoost() const override { return Read(Self().StrengthBoost); }
    int GetDefenseBoost() const override { return Read(Self().DefenseBoost); }
    int GetDexterityBoost() const override { return Read(Self().DexterityBoost); }

private:
    const Record& Self() const { return static_cast<const Record&>(*this); }

    template <class Field>
    static decltype(auto) Read(const Field& field) {
        if constexpr (requires { field.Value(); })
            return field.Value();
        else
            return (field);
    }
};

}  // namespace Korvex::Characters
