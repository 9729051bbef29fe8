// The words of a battle lost as the heroes fell, in the game's own texts: each language gives the goal with its
// article in the form that its sentence asks for, and a number of health or foes agrees with what it counts. None is
// longer in German than the words that the results' box held before, the plain ones.
#include "combat/hud/results/defeat_words.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/rooms/room_conditions.h"
#include "combat/simulation/rooms/room_instance.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "support/hub_fixture.h"

namespace {

using namespace Korvex::Combat;
using Studio::Presentation::Language;

class DefeatWords : public Testing::HubFixture {};

// One simulator, one room and one set of victory conditions serve every case: the loop resets what
// differs, then asks for the same defeat in three languages.
TEST_F(DefeatWords, NameTheGoalWithItsArticleAndAgreeWithTheNumbers) {
    ReachHub();
    auto& simulator = Engine::SceneObject::Create("Simulator").AddComponent<CombatSimulator>();
    // Made once here because each case writes its goal through this pointer.
    simulator.Encounter = std::make_shared<Encounter>();
    auto& room = Engine::SceneObject::Create("Room").AddComponent<RoomInstance>();
    auto& victory = room.Owner().AddComponent<RoomVictoryConditions>();
    // Stays on for the cases without a leader too, so those run with the condition enabled and its
    // list of targets empty.
    victory.EnableSpecificTargetDeaths = true;
    room.VictoryConditions = &victory;
    simulator.CurrentRoomInstance = &room;
    // Adds a foe with the given health to the simulator's enemies and returns it, so that a leader
    // can also be listed as a target. A leader is therefore counted among the enemies as well.
    const auto foe = [&simulator](int left, int most) -> Combatant& {
        Combatant& combatant = Engine::SceneObject::Create("Foe").AddComponent<Combatant>();
        KorvexCEHealth& health = combatant.GetOrAddCEComponent<KorvexCEHealth>();
        health.Initialise(left, 0, most);
        combatant.KorvexCEHealth = &health;
        simulator.Enemies.push_back(&combatant);
        return combatant;
    };
    // The second case tells a leader's health from the sum: with 30 left beside two hale foes the
    // field holds 96 of 99, yet the words must say 30 of 33. The last case has no leader, and
    // there two foes at 1 each must add up to 2 of 66.
    struct Case {
        const char* Goal;
        int Leader, Others, Rooms;  // health of a leader (0: none on the field) and the foes beside it, each of 33
        const char* English;
        const char* German;
        const char* Spanish;
    };
    const Case cases[] = {
        {"GOAL_THORN_WARDEN", 1, 0, 1, "Your heroes fell with the Thorn Warden down to 1 of 33 health: it was close.",
         "Deine Helden fielen und ließen die Dornenwächterin mit nur 1 von 33 Leben zurück: Es war knapp.",
         "Tus héroes cayeron cuando la Guardiana de Espinas solo tenía 1 de 33 de salud: estuvo cerca."},
        {"GOAL_DESERTER_CAPTAIN", 30, 2, 1, "Your heroes fell with the Deserter Captain still at 30 of 33 health.",
         "Deine Helden fielen und ließen den Deserteurhauptmann mit 30 von 33 Leben zurück.",
         "Tus héroes cayeron cuando el capitán desertor aún tenía 30 de 33 de salud."},
        {"GOAL_DESERTER_CAPTAIN", 0, 1, 2, "Your heroes fell before they reached the Deserter Captain.",
         "Deine Helden fielen, bevor sie den Deserteurhauptmann erreichten.",
         "Tus héroes cayeron antes de llegar hasta el capitán desertor."},
        {"", 0, 1, 1, "Your heroes fell with the last foe down to 1 of 33 health: it was close.",
         "Deine Helden fielen und ließen den letzten Feind mit nur 1 von 33 Leben zurück: Es war knapp.",
         "Tus héroes cayeron cuando el último enemigo solo tenía 1 de 33 de salud: estuvo cerca."},
        {"", 0, 1, 2, "Your heroes fell with one foe still standing.", "Deine Helden fielen, als noch ein Feind stand.",
         "Tus héroes cayeron con un enemigo aún en pie."},
        {"", 0, 3, 1, "Your heroes fell with 3 foes still standing.", "Deine Helden fielen, als noch 3 Feinde standen.",
         "Tus héroes cayeron con 3 enemigos aún en pie."},
        {"", 0, 2, 1, "Your heroes fell with the foes down to 2 of 66 health: it was close.",
         "Deine Helden fielen und ließen die Feinde mit nur 2 von 66 Leben zurück: Es war knapp.",
         "Tus héroes cayeron cuando los enemigos solo tenían 2 de 66 de salud: estuvo cerca."},
    };
    auto* texts = Studio::Core::CoreManager::Loc();
    ASSERT_TRUE(texts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.English);
        simulator.Encounter->Leader = c.Goal;
        // With the current index at 0, one room makes this the last, and two leave another ahead.
        // That alone parts the fourth case from the fifth: the same single foe at 1 of 33 is a
        // close call in the last room, but merely still standing before it.
        simulator.Rooms.assign(static_cast<size_t>(c.Rooms), {});
        simulator.CurrentRoomIndex = 0;
        // Both lists go before new foes are added, or those of the case before would join this
        // one's counts and sums.
        simulator.Enemies.clear();
        victory.SpecificTargets.clear();
        if (c.Leader > 0) victory.SpecificTargets.emplace_back(&foe(c.Leader, 33));
        // Foes beside a leader are hale; foes alone are all but beaten at 1 each.
        for (int i = 0; i < c.Others; ++i) foe(c.Leader > 0 || c.Others == 3 ? 33 : 1, 33);
        for (const auto& [language, said] :
             {std::pair{Language::English, c.English}, std::pair{Language::German, c.German},
              std::pair{Language::Spanish, c.Spanish}}) {
            // Set before the words are asked for, as they are built in the language of the moment.
            texts->SetLanguage(language);
            const std::string words = HeroesFellWords(simulator);
            // The space after the sentence requires more text to follow it, which is left
            // unchecked here.
            EXPECT_TRUE(words.starts_with(std::string(said) + " ")) << words;
            // Compares the whole text, in bytes. If the plain hint is missing the limit becomes 0,
            // so the check fails instead of passing unnoticed.
            if (language == Language::German)
                EXPECT_LE(words.size(), texts->Localise("MISSIONEND_DEFEAT_HINT").value_or("").size()) << words;
        }
    }
    // Reached even after failed expectations, since those do not end the test.
    texts->SetLanguage(Language::English);
}

}  // namespace
