// Reinforcements. Each entry's combatant is loaded with the room and kept outside the fight. When its round comes a
// cell is marked and reserved, and a round later the combatant arrives there.
#pragma once

#include "combat/simulation/references.h"

namespace Korvex::Characters {
class ScriptableCharacterInitData;
}

namespace Korvex::Combat {

class CombatSimulator;
class KorvexGridCell;

struct SpawnerData {
    static void Describe(Engine::Type<SpawnerData>& type);

    AssetReferenceCombatant SimulationTemplateAssetRef;
    Engine::AssetReferenceT<Characters::ScriptableCharacterInitData> InitDataAssetRef;
    /// The round at whose start the cell is marked.
    int RoundToOpen = 0;
    bool UseRoomLevel = true;
    int EntityLevel = 0;
    /// Above 1, the combatant comes again after it has fallen.
    int SpawnLimit = 1;
    /// It arrives on the first of these that is free, then under the spawner itself; or else on any free cell.
    std::vector<int> SpawnLocationTileIndices;
    bool UsePositionAsSpawnPoint = false;
    bool RandomTileLocation = false;

    bool Open = false;
    int SpawnCount = 0;
    std::vector<Engine::Ref<KorvexGridCell>> TargetCells;
    Engine::Ref<Combatant> SimulationEntity;
    Engine::Ref<KorvexGridCell> LastOpenCell;
};

/// It can be anywhere in a room's hierarchy. Arrivals face the way that it does.
class RoomEntitySpawner : public Engine::Component {
public:
    static void Describe(Engine::Type<RoomEntitySpawner>& type);

    Engine::Task<> LoadAsync(Engine::Ref<Combat::CombatSimulator> simulator, int roomLevel);
    /// Finds the entries' cells, once the room's grid is populated.
    void Initialise();
    void ResetSpawner();
    /// Called after the last turn of each round, with the number of the next.
    void SpawnByRound(int roundCount);

    std::vector<Combat::SpawnerData> SpawnerData;
    /// The effect that marks an open cell.
    Engine::AssetReference PersistentVFXAssetRef;

private:
    Engine::Task<> LoadEntryAsync(size_t index, int roomLevel);
    KorvexGridCell* ChooseCell(const Combat::SpawnerData& entry) const;
    void OpenCell(Combat::SpawnerData& entry, KorvexGridCell& cell);
    void Spawn(Combat::SpawnerData& entry);

    template <class Command>
    void QueueMarkerCommand(const KorvexGridCell& cell) const;

    Engine::Ref<Combat::CombatSimulator> CombatSimulator;
};

}  // namespace Korvex::Combat
