#pragma once

#include "combat/simulation/entities/korvex_entity_base.h"

namespace Korvex::Combat {

class KorvexCEGenerator;

/// A prop's numbers. A `Defence` of -1 makes it break at the first hit, and 0 keeps its components' own values.
class ScriptableEntityInitData : public Engine::Asset {
public:
    static void Describe(Engine::Type<ScriptableEntityInitData>& type);

    int Strength = 0;
    int Defence = 0;
    int Dexterity = 0;
};

/// A prop of a room, such as a barrel: it takes no turns, but has stats and effects.
class NonCombatant : public KorvexEntityBase {
public:
    static void Describe(Engine::Type<NonCombatant>& type);

    Engine::Task<> LoadAsync() override;
    void Unload() override;

    std::shared_ptr<ScriptableEntityInitData> InitData;
    Engine::Ref<KorvexCEGenerator> Generator;
};

}  // namespace Korvex::Combat
