// A hero who falls while the foes act is seen to fall: her figure plays its fall in sight of the battle's camera and
// stays on the field until it has, and the battle's note says who fell, long enough to be read.
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/animation/animator.h"
#include "engine/async/clock.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "heroes/character_instance_data.h"
#include "support/battle_fixture.h"
#include "support/fake_texts.h"

namespace {

using namespace Korvex::Combat;

class FallSeen : public Testing::ShownBattleFixture {
protected:
    void SetUp() override {
        ShownBattleFixture::SetUp();
        for (const char* file : {"combat/effects.yaml", "combat/visuals/sets.yaml"}) UseSource(file);
        Define(R"(
            Test/Frail: !TestFighter {Health: 6, Look: Visuals/Paladin, BehaviourOverride: Test/Idle}
            Test/Sturdy: !TestFighter {Health: 60, Look: Visuals/Paladin, BehaviourOverride: Test/Idle}
            Test/ShownStrike: !KorvexCEGeneratorData {Use: Test/Strike, VisualCommandSet: Visuals/Sets/MeleeAttack}
            # Its blow lands with no visuals of its own, as an effect authored without them does.
            Test/Killer: !TestFighter {Health: 40, Strength: 20, Look: Visuals/Fighter}
            Test/ShownKiller: !TestFighter {Health: 40, Strength: 20, Look: Visuals/Fighter, Attack: Test/ShownStrike}
        )");
    }

    CombatVisualiser& View() const { return *Engine::Ref(Simulator->CombatVisualiser.As<CombatVisualiser>()); }

    /// How much of it shows, through every canvas group above it.
    static float Shown(const Engine::SceneObject& object) {
        float alpha = object.ActiveInHierarchy() ? 1.0f : 0.0f;
        for (const Engine::SceneObject* at = &object; at; at = at->Parent())
            if (const auto* group = at->GetComponent<Engine::CanvasGroup>()) alpha *= group->Alpha;
        return alpha;
    }
};

// Struck down by a blow that shows itself, or by one that has no visuals of its own, the frail hero falls in sight, and
// is named as she falls, before the foes strike the other.
TEST_F(FallSeen, AHeroWhoFallsWhileTheFoesActIsSeenFallingAndNamed) {
    for (const char* killer : {"Test/ShownKiller", "Test/Killer"}) {
        SCOPED_TRACE(killer);
        if (Simulator) UnloadBattle();
        Testing::ProvideTexts({{"INFO_HERO_FALLEN", "{0} has fallen"}});
        LoadRoom(fmt::format("Legend: {{k: {}}}\nMap: |\n  . . k . .\n  . . . . .\n  . 1 . 2 .", killer),
                 {"Test/Frail", "Test/Sturdy"});
        Combatant& frail = Hero(0);
        ASSERT_TRUE(frail.CharacterInstanceData);
        frail.CharacterInstanceData->Name = "Vesna";
        EntityVisualBase& figure = *Engine::Ref(frail.VisualEntity.As<EntityVisualBase>());
        const Engine::Camera& camera = *Engine::Ref(View().Camera);
        const Engine::Text& note = *Engine::Ref(View().InfoText);

        bool fellInSight = false, fallPlayed = false;
        double namedFor = 0, fallStartedAt = -1, figureGoneAt = -1;
        PlayToEnd([&] {
            const double now = Engine::Time().ScaledTime();
            if (figure.HasFlag(EntityVisualFlag::DeathAnimPlaying) && fallStartedAt < 0) {
                fallStartedAt = now;
                const Engine::Vec3 at = camera.WorldToViewportPoint(figure.Owner().Position());
                fellInSight = at.z > 0 && at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1;
            }
            const auto* animator = figure.AnimationAccessor ? figure.AnimationAccessor->Animator.Get() : nullptr;
            if (animator && animator->CurrentState().Name == "death" && figure.Owner().ActiveInHierarchy())
                fallPlayed = true;
            if (fallStartedAt >= 0 && figureGoneAt < 0 && !figure.Owner().ActiveInHierarchy()) figureGoneAt = now;
            if (note.PlainText() == "Vesna has fallen" && Shown(note.Owner()) > 0.9f)
                namedFor += Engine::Time().DeltaTime();
        });

        ASSERT_FALSE(frail.InSimulation()) << "the foe did not strike the frail hero down";
        EXPECT_GE(fallStartedAt, 0) << "her figure never began to fall";
        EXPECT_TRUE(fellInSight) << "she fell out of the battle camera's sight";
        EXPECT_TRUE(fallPlayed) << "her figure never played its fall";
        EXPECT_TRUE(figureGoneAt < 0 || figureGoneAt - fallStartedAt > 0.5) << "her figure vanished as she fell";
        EXPECT_GT(namedFor, 1.5) << "the note said who fell for only " << namedFor << " s";
    }
}

}  // namespace
