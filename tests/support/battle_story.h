// The story of a battle played unseen: who stood where with what health whenever anything of that changed, and how it
// ended. Battles recorded this way are regression tests of the rules and of the AI.
#pragma once

#include <cstdint>
#include <string>

#include <fmt/format.h>

#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/stats/korvex_ce_health.h"

namespace Testing {

/// Collects a battle's board, one line for each change, and digests it.
class BattleStory {
public:
    /// Call after every frame of the battle.
    void Note(const Korvex::Combat::CombatSimulator& simulator) {
        using namespace Korvex::Combat;
        const KorvexEntityBase* acting = simulator.CurrentCombatEntity.Get();
        std::string now = fmt::format("{} {}:", simulator.CurrentRoomIndex, acting ? acting->Name() : "-");
        for (const auto& [uid, entity] : simulator.Entities) {
            const KorvexCEHealth* health = entity ? entity->GetCEComponent<KorvexCEHealth>() : nullptr;
            if (!health) continue;
            const KorvexGridCell* cell = entity->OccupiedCell();
            now += fmt::format(" {}@{},{}={}", uid, cell ? cell->Coordinates.x : -1, cell ? cell->Coordinates.y : -1,
                               health->Value());
        }
        if (now != Last_) Log_ += now + "\n";
        Last_ = std::move(now);
    }

    /// "won after 10 rounds in room 2, " and the digest of the board's changes.
    std::string End(const Korvex::Combat::CombatSimulator& simulator, bool won) const {
        return fmt::format("{} after {} rounds in room {}, {:016x}", won ? "won" : "lost", simulator.TotalTurnCount,
                           simulator.CurrentRoomIndex, Digest(Log_));
    }

private:
    /// 64-bit FNV-1a.
    static uint64_t Digest(const std::string& text) {
        uint64_t hash = 14695981039346656037ull;
        for (const unsigned char character : text) hash = (hash ^ character) * 1099511628211ull;
        return hash;
    }

    std::string Log_;
    std::string Last_;
};

}  // namespace Testing
