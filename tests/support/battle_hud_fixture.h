// The battle as the player meets it, for the tests of its HUD and of a finger on the field.
#pragma once

#include "support/battle_fixture.h"

namespace Testing {

/// The combat scene with its HUD, in the forest, with the player's behaviours: a hero with `Behaviours/Player` waits
/// for a tap, a drag or a card. Fighters that wear `Test/Look` have a figure whose body, one cell big, is what a tap, a
/// press or a ray meets.
class BattleHudFixture : public ShownBattleFixture {
protected:
    void SetUp() override {
        ShownBattleFixture::SetUp();
        UseSource("combat/behaviours.yaml");
        Define(R"(
Test/Look:
  CombatantVisual: {Collider: Body}
  Children: {Body: {BoxCollider: {Size: [1, 1, 1]}}}
)");
    }
};

}  // namespace Testing
