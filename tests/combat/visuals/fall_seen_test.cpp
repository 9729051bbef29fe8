// A hero who falls while the foes act is seen to fall: her figure plays its fall in sight of the battle's camera and
// stays on the field until it has, and the battle's note says who fell, long enough to be read.
#include "combat/hud/combat_ui_input_system.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/visuals/animation/animation_accessor.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/animation/animator.h"
#include "engine/async/clock.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/renderer.h"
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

// What a player sees of each hero who falls while the test watches the battle: whether the fall was drawn on the board,
// in the camera's sight, with the body lying there a while, and for how long, in the player's seconds, the note said
// who fell in full sight.
struct FallWatch {
    std::string Name;
    bool Fell = false, InSight = false, Drawn = false;
    double FellAt = -1, BodyGoneAt = -1, NamedFor = 0;
};

class FallSeenOnAutoPlay : public FallSeen {
protected:
    /// The note on a hero's fall, as long as the game's own.
    static constexpr const char* FallNote = "{0} has fallen and gets no XP from this battle, even if it is won.";

    /// Watches the heroes of the battle until it ends and a little after, with the note's words for each.
    std::vector<FallWatch> Watch(std::vector<FallWatch> heroes) {
        const Engine::Camera& camera = *Engine::Ref(View().Camera);
        const Engine::Text& note = *Engine::Ref(View().InfoText);
        const auto look = [&] {
            const double now = Engine::Time().UnscaledTime();
            for (size_t i = 0; i < heroes.size(); ++i) {
                FallWatch& seen = heroes[i];
                const EntityVisualBase& figure = *Engine::Ref(Hero(i).VisualEntity.As<EntityVisualBase>());
                if (figure.HasFlag(EntityVisualFlag::DeathAnimPlaying) && !seen.Fell) {
                    seen.Fell = true;
                    seen.FellAt = now;
                    const Engine::Vec3 at = camera.WorldToViewportPoint(figure.Owner().Position());
                    seen.InSight = at.z > 0 && at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1;
                }
                const auto* animator = figure.AnimationAccessor ? figure.AnimationAccessor->Animator.Get() : nullptr;
                const bool shown = figure.Owner().ActiveInHierarchy() &&
                                   std::ranges::any_of(figure.OpaqueRenderers(), [](const Engine::Renderer* part) {
                                       return part->IsActiveAndEnabled();
                                   });
                if (seen.Fell && shown && animator && animator->CurrentState().Name == "death") seen.Drawn = true;
                if (seen.Fell && !shown && seen.BodyGoneAt < 0) seen.BodyGoneAt = now;
                if (note.PlainText() == fmt::format(fmt::runtime(FallNote), seen.Name) && Shown(note.Owner()) > 0.9f)
                    seen.NamedFor += Engine::Time().UnscaledDeltaTime();
            }
        };
        PlayToEnd(look);
        // The battle's last fall is read before the results too.
        for (int frame = 0; frame < 60 * 8; ++frame) {
            Step();
            look();
        }
        return heroes;
    }

    /// How long the player takes to read the note on that hero's fall, at the pace the battle is authored for.
    double ReadingTime(const std::string& name) const {
        const std::string said = fmt::format(fmt::runtime(FallNote), name);
        return std::max(static_cast<double>(View().ShortestReadingSeconds),
                        static_cast<double>(said.size()) / View().CharactersReadPerSecond);
    }

    void ExpectSeenAndRead(const FallWatch& seen) {
        SCOPED_TRACE(seen.Name);
        EXPECT_TRUE(seen.InSight) << "the hero fell out of the battle camera's sight";
        EXPECT_TRUE(seen.Drawn) << "the hero's figure never played its fall";
        EXPECT_TRUE(seen.BodyGoneAt < 0 || seen.BodyGoneAt - seen.FellAt > 0.5) << "the figure vanished as it fell";
        EXPECT_GE(seen.NamedFor, ReadingTime(seen.Name))
            << "the note said who fell for only " << seen.NamedFor << " s of the player's";
    }
};

// On auto-play, on the top of the Thorn Warden's tower, raised a few levels, heroes far too weak for her and her guards
// fall one after another: each is seen to fall on the board, and is named for as long as the note takes to read at the
// player's pace, which auto-play's faster clock does not shorten.
TEST_F(FallSeenOnAutoPlay, InTheWardensTowerEveryHeroWhoFallsIsSeenFallingAndNamedForAReadingTime) {
    UseSource("combat/behaviours.yaml");
    Define(R"(
        Test/Gunslinger: !ScriptableCharacterInitData
          {Class: Class_Gunslinger, Ability: Ability_Quickdraw, Perk: Perk_Deadeye, BehaviourOverride: Behaviours/Player}
        Test/Mercenary: !ScriptableCharacterInitData
          {Class: Class_Mercenary, Ability: Ability_Cleave, Perk: Perk_Bloodlust, BehaviourOverride: Behaviours/Player}
        Test/WardensTop: !Encounter {RoomInstanceSets: [{Room: Rooms/Act1/Chamber, Level: 4}]}
    )");
    Testing::ProvideTexts({{"INFO_HERO_FALLEN", FallNote}});
    LoadBattle("Test/WardensTop", {"Test/Mercenary", "Test/Gunslinger", "Test/Mercenary"}, 1);
    std::vector<FallWatch> heroes;
    for (const char* name : {"Brannoc", "Vesna", "Kaito"}) heroes.push_back({name});
    for (size_t i = 0; i < heroes.size(); ++i) Hero(i).CharacterInstanceData->Name = heroes[i].Name;
    Simulator->CombatInput->OnAutoPlay();
    ASSERT_GT(Engine::Time().Scale, 1.0f) << "auto-play left the battle's clock as it was";

    heroes = Watch(heroes);
    Engine::Time().Scale = 1;
    ASSERT_GE(std::ranges::count_if(heroes, &FallWatch::Fell), 2) << "the heroes outlived the room";
    for (const FallWatch& seen : heroes)
        if (seen.Fell) ExpectSeenAndRead(seen);
}

}  // namespace
