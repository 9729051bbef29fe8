// Puts a combatant on the board, on its summoner's side. An effect cannot wait for a load, so the combatants are made
// and hidden when the summoner's generator loads, and then used in turn. The battle's scene owns them.
#pragma once

#include <deque>

#include "combat/simulation/modifiers/korvex_modifier_base_data.h"
#include "combat/simulation/references.h"

namespace Korvex::Characters {
class ScriptableCharacterInitData;
}

namespace Korvex::Combat {

class CombatSimulator;

class SummonCombatantModifier : public KorvexModifierBaseData {
public:
    static void Describe(Engine::Type<SummonCombatantModifier>& type);

    Engine::Task<> LoadAsync(Engine::Ref<KorvexEntityBase> owningEntity) override;

    /// Takes the oldest summon whose arrival has not been shown yet; null when there is none.
    Combatant* NextSummonAwaitingVisualEntry();

    AssetReferenceCombatant SimulationTemplateAssetRef;
    Engine::AssetReferenceT<Characters::ScriptableCharacterInitData> InitDataAssetRef;
    /// One more than this takes the oldest off the board.
    int MaxSummonCount = 1;
    bool AddSummonToChildren = false;

private:
    struct PooledSummon {
        Engine::Ref<Combatant> Summon;
        /// The summoner's bonuses that the summon's record holds from its last use.
        int Strength = 0;
        int Defence = 0;
        int Dexterity = 0;
    };

    void Apply(const Application& applied) override;

    Engine::Task<> AddToPoolAsync(Engine::Ref<KorvexEntityBase> owner);
    void Recall(Combatant& summon) const;
    static void UpdateSummonStats(KorvexEntityBase& source, PooledSummon& pooled);

    std::vector<PooledSummon> SimulationEntities;
    size_t CurrentSummonIndex = 0;
    Engine::Ref<Combat::CombatSimulator> CombatSimulator;
    std::deque<Engine::Ref<Combatant>> SummonsAwaitingVisualEnter;
};

}  // namespace Korvex::Combat
