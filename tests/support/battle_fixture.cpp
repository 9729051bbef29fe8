/*
 * Runs whole battles for tests, with fighters whose numbers and behaviour come from short test
 * records. SetUp loads the game's sources, adds the test content and installs a factory that turns
 * a TestFighter record into a hero without the game's stat calculations. LoadBattle or LoadRoom
 * then loads the scene and fills the simulator, and has to run before any of the Play methods.
 * Those start the battle if needed and step frames until their condition holds, tapping notes on
 * the way. UnloadBattle takes down the simulator first and its scene second.
 */
#include "support/battle_fixture.h"

#include "combat/behaviours/behaviour_base.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/scene/vcs_camera_rig.h"
#include "combat/simulation/combat_globals.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/generators/combatant_generators.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/korvex_ce_mover.h"
#include "core/events/events.h"
#include "engine/async/clock.h"
#include "engine/render/camera.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_master.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/data/character_static_data.h"
#include "heroes/scriptable_character_init_data.h"

namespace Testing {

using namespace Korvex::Characters;
using namespace Korvex::Combat;
using Engine::CancellationToken;
using Engine::Task;

namespace {

// A fighter whose stats are written in its record. With the defaults, 30 health and a strike worth
// 100 percent of 10 strength, a fighter falls to the third strike.
class TestFighter : public ScriptableCharacterInitData {
public:
    static void Describe(Engine::Type<TestFighter>& type) {
        type.Extends<ScriptableCharacterInitData>();
        type.Field("Health", &TestFighter::Health);
        type.Field("Strength", &TestFighter::Strength);
        type.Field("Defence", &TestFighter::Defence);
        type.Field("Dexterity", &TestFighter::Dexterity);
        type.Field("Movement", &TestFighter::Movement);
        type.Field("Attack", &TestFighter::Attack);
        type.Field("TurnEnd", &TestFighter::TurnEnd);
        type.Field("Look", &TestFighter::Look);
        type.Field("AbilityRecord", &TestFighter::AbilityRecord);
    }

    int Health = 30;
    int Strength = 10;
    int Defence = 0;
    int Dexterity = 0;
    int Movement = 3;
    AssetReferenceGenerator Attack;
    AssetReferenceGenerator TurnEnd;
    /// The fighter's visual, for a battle that is shown.
    Engine::TemplateReference Look;
    /// The hero's ability, written in place.
    std::shared_ptr<CharacterAbilityData> AbilityRecord;
};

class TestFactory : public CharacterFactory {
public:
    Task<std::shared_ptr<CharacterInstanceData>> AsyncGenerateInstanceData(std::shared_ptr<ICharacterData> record,
                                                                           int level) override {
        const auto fighter = std::dynamic_pointer_cast<TestFighter>(record);
        // Records of any other type take the game's own path, so a team may mix real heroes with
        // test fighters.
        if (!fighter) co_return co_await CharacterFactory::AsyncGenerateInstanceData(record, level);

        const auto hero = std::make_shared<CharacterInstanceData>();
        hero->ScriptableData = fighter;
        hero->ClassData = std::make_shared<CharacterClassData>();
        // The level is only recorded. The stats below are copied as written, so a fighter with 30
        // health has 30 at every level.
        hero->Level = level;
        // Current and base values start equal, so code that compares the two sees an unmodified
        // hero.
        hero->Health = hero->BaseHealth = fighter->Health;
        hero->Strength = hero->BaseStrength = fighter->Strength;
        hero->Defence = hero->BaseDefence = fighter->Defence;
        hero->Dexterity = hero->BaseDexterity = fighter->Dexterity;
        hero->Movement = fighter->Movement;
        hero->StartOutOfCombat = fighter->InitiallyOutOfCombat;
        hero->StartingHealthPercentage = fighter->InitialHealthPercentage;
        hero->Accuracy = 1;
        // A record without an attack of its own gets the adjacent strike from the test content,
        // which therefore has to be defined before heroes are made.
        hero->BasicAttackGeneratorDataRef =
            fighter->Attack ? fighter->Attack : Engine::Assets().Get<KorvexCEGeneratorData>("Test/Strike");
        hero->TurnEndGeneratorDataRef = fighter->TurnEnd;
        hero->VisualAssetReferences.DefaultReference = fighter->Look;
        hero->AbilityData = fighter->AbilityRecord;
        // Written into the shared record, not into this hero alone, so the record keeps
        // Test/Charge from its first use on. The hero sees it because ScriptableData points to the
        // same record.
        if (!fighter->BehaviourOverride.IsValid()) fighter->BehaviourOverride = AssetReferenceBehaviour("Test/Charge");
        co_return hero;
    }
};

ENGINE_ENUM(TestScript, Idle, Charge, Wait, Linger);

/// Acts on the rules directly, so that tests of the battle do not depend on what the AI would decide.
class TestBehaviour : public BehaviourBase {
public:
    static void Describe(Engine::Type<TestBehaviour>& type) {
        type.Extends<BehaviourBase>();
        type.Field("Script", &TestBehaviour::Script);
    }

    void AddStartOfTurnVisualCommands() override {}
    void AddEndOfTurnVisualCommands() override {}
    Task<> CacheBoardStateAsync() override { return {}; }

private:
    Task<> StartTurnInternalAsync(CancellationToken) override {
        // Starts the count afresh, or Charge would find it at 2 on its second turn and end that
        // turn without acting.
        ActionsTaken_ = 0;
        return {};
    }
    Task<> EndTurnInternalAsync(CancellationToken) override { return {}; }
    Task<bool> MakeActionDecision() override { co_return false; }

    // One call is one action, and false means that the turn has been ended. Charge takes three
    // calls: the first approaches, the second attacks if a target is in range, and the third finds
    // the count at 2 and ends the turn. The other scripts end it in their first call.
    Task<bool> RunActionsInternal(CancellationToken token) override {
        // The condition is never met, so only cancelling the token ends this wait.
        if (Script == TestScript::Wait) co_await Engine::WaitUntil([] { return false; }, token);
        // After the second has passed, the script falls into the branch below and ends the turn
        // like Idle.
        if (Script == TestScript::Linger) co_await Engine::Delay(1.0, token);
        if (Script != TestScript::Charge || ActionsTaken_ == 2) {
            co_await EndTurnAsync();
            co_return false;
        }
        // Counts the action even when there is nowhere to go or nobody to hit, so a turn cannot go
        // on forever.
        if (ActionsTaken_++ == 0) {
            Approach();
        } else if (Target()) {
            co_await AttackAsync(Target());
        }
        co_return true;
    }

    // Moves towards the closest opponent that can be reached, up to where the first attack range
    // covers it. Does nothing if a target is already in range, if there is no attack range, or if
    // no path is found.
    void Approach() {
        using enum GridEntityCategory;
        // The type is written in full because inside this class the plain name means the inherited
        // method.
        Korvex::Combat::Combatant& self = *BehaviourBase::Combatant();
        if (Target() || self.AttackRangeData.empty()) return;
        const auto way = self.GridSystem->GetClosestReachableEntityPath(
            self.OccupiedCell(), GridUtilities::AddOpponentTypeFilterBit(None, self), None,
            GridUtilities::AddBlocksMovementFilter(None, self), Exclusive, self.ChildOffsets,
            self.AttackRangeData[0].get());
        // Started but not awaited, so this action returns while the move may still be under way.
        if (way) self.KorvexCEMover->MoveAlongPathAsync(way->Path, way->Entity->CurrentCell).Forget();
    }

    // Searches again on each call, so the answer follows the fighter's latest position. It is null
    // when nobody is in range.
    KorvexEntityBase* Target() const { return Combatant()->FindInAttackRangeTarget(GridEntityCategory::None); }

    TestScript Script = TestScript::Idle;
    int ActionsTaken_ = 0;
};

// Test/Fighter names no behaviour and so receives Test/Charge from the factory, while the others
// name their script. Strike scales with strength and reaches adjacent opponents. Bolt does a flat
// 7 within three cells, whatever the caster's strength. Both bypass defence, which keeps the
// expected damage easy to work out.
constexpr const char* TestContent = R"(
# An end-of-turn action lets turn-end effects fire; the attack is never charged, for no phase costs it.
Test/Turn: !BehaviourActionQuota {Attack: 1, Talent: 1}
Test/Charge: !TestBehaviour {Script: Charge, Phases: [{ActionQuota: Test/Turn}]}
Test/Idle: !TestBehaviour {Script: Idle, Phases: [{ActionQuota: Test/Turn}]}
Test/Wait: !TestBehaviour {Script: Wait, Phases: [{ActionQuota: Test/Turn}]}
Test/Linger: !TestBehaviour {Script: Linger, Phases: [{ActionQuota: Test/Turn}]}
Test/Fighter: !TestFighter {}
Test/Dummy: !TestFighter {BehaviourOverride: Test/Idle}
Test/Waiter: !TestFighter {BehaviourOverride: Test/Wait}
Test/Strike: !KorvexCEGeneratorData
  GenerateConditions: [Attack, GeneratorMatch]
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Adjacent, Include: Opponent}
    UsePickedTargetDistributor: true
    Modifiers: {Modifier: !DamageModifier {ValueType: PercentageOfStrength, BypassDefense: true}, Value: 100}
Test/Bolt: !KorvexCEGeneratorData
  GenerateConditions: [Ability, GeneratorMatch]
  Effect:
    Picking: !DistributorTargets_GridRangeBased {Range: Ranges/Within3, Include: Opponent}
    UsePickedTargetDistributor: true
    Modifiers: {Modifier: !DamageModifier {BypassDefense: true}, Value: 7}
)";

}  // namespace

// The types must be known before SetUp defines the test content, whose records are tagged with
// these names.
BattleFixture::BattleFixture() {
    Types.Add<TestFighter>("TestFighter");
    Types.Add<TestBehaviour>("TestBehaviour");
}

void BattleFixture::SetUp() {
    GameFixture::SetUp();
    // Loaded ahead of the test content, which refers to ranges it does not define itself.
    for (const char* file : {"combat/entities.yaml", "combat/rooms.yaml", "combat/systems.yaml"}) UseSource(file);
    Define(TestContent);

    auto& factory = Engine::SceneObject::Create("Factory").AddComponent<TestFactory>();
    // The game's own records are made as the game makes them.
    factory.CharacterMaster = Engine::Assets().Get<CharacterMaster>("Heroes/Master");
    factory.CombatGlobal = Engine::Assets().Get<CombatGlobals>("Combat/Globals");
    factory.Config = Engine::Assets().Get<CharacterFactoryConfig>("Heroes/FactoryConfig");
    factory.QualityData = Engine::Assets().Get<CharacterQualityData>("Heroes/Qualities");
    if (factory.CharacterMaster) factory.CharacterMaster->Setup();
    // Keeps the types of the logged events in order for tests to check. BoardFlush is left out, so
    // expected lists need not account for it.
    Studio::Core::Events::EventLoggedEvent().Subscribe(&factory, [this](const Studio::Core::Events::EventArgs& event) {
        if (event.Type != Studio::Core::EventType::BoardFlush) Events.push_back(event.Type);
    });
}

namespace {

/// Turns the battle's camera, its rig's too, to look down at `pitch` on the ground point that it looks at, from as far.
void TiltCamera(float pitch) {
    CombatCamera& camera = *Engine::Ref(Engine::Scenes().FindComponent<CombatCamera>());
    Engine::SceneObject& node = *Engine::Ref(camera.ActualCameraTransform);
    const Engine::Vec3 forward = node.Forward();
    const Engine::Vec3 eye = camera.DefaultCameraPosition;
    // Follows the gaze down to height zero. From a height of 8 with a forward of (0, -0.8, 0.6),
    // the factor is 10 and the ground point lies 6 ahead. The camera has to look downwards, for a
    // level gaze has no such point.
    const Engine::Vec3 ground = eye + forward * (-eye.y / forward.y);
    const Engine::Vec3 rotation{pitch, 0, 0};
    const Engine::Quat turned = Engine::FromEuler(rotation);
    // Steps back from the ground point along the new gaze by the old distance. In the same
    // example, looking straight down puts the eye 10 above that point.
    const Engine::Vec3 tilted = ground - turned * Engine::Axis::Forward * glm::distance(eye, ground);
    camera.DefaultCameraRotation = rotation;
    // The default and the zoom position change together, so that returning to either one keeps the
    // tilt.
    camera.DefaultCameraPosition = camera.PlayerZoomCameraPosition = tilted;
    node.SetLocalPosition(tilted);
    node.SetLocalRotation(turned);
    // The rig is optional and holds its own copies of position, rotation and forward. They have to
    // agree with the camera, or the rig would bring back the old view.
    if (VCSCameraRig* rig = Engine::Scenes().FindComponent<VCSCameraRig>()) {
        rig->CombatCameraDefaultPosition = tilted;
        rig->CombatCameraDefaultRotation = rotation;
        rig->CombatCameraDefaultForward = turned * Engine::Axis::Forward;
        if (rig->Camera) {
            rig->Camera->Owner().SetLocalPosition(tilted);
            rig->Camera->Owner().SetLocalRotation(turned);
        }
    }
}

}  // namespace

// The scene comes first because the simulator is found in it. Camera, encounter, theme and team
// are then all set before LoadAsync, which is the step that builds the battle from them.
void BattleFixture::LoadBattle(const std::string& encounter, const std::vector<std::string>& team, int level) {
    const Engine::Ref<Engine::Scene> scene = Await(Engine::Scenes().LoadSceneAsync(SceneName));
    if (CameraPitch) TiltCamera(*CameraPitch);
    Simulator = Engine::Scenes().FindComponent<CombatSimulator>();
    Simulator->Encounter = Engine::Assets().Get<Encounter>(encounter);
    if (!Theme.empty()) Simulator->EncounterThemeAssetRef = AssetReferenceEncounterTheme(Theme);
    for (const std::string& record : team) {
        // Each hero is awaited before the next one is requested, so the list keeps the order of
        // the team.
        Simulator->CharacterInstanceData.push_back(
            Await(Studio::Core::CoreManager::Get<CharacterFactory>()->AsyncGenerateInstanceData(
                Engine::Assets().Get<ScriptableCharacterInitData>(record), level)));
    }
    Await(Simulator->LoadAsync());
}

void BattleFixture::LoadRoom(const std::string& room, const std::vector<std::string>& team) {
    // A fresh number for each room, so a test can load several without redefining an earlier one.
    const std::string address = fmt::format("Test/Battle{}", ++RoomsLoaded_);
    // Indents each line of the room by two more spaces so that it nests under its !Room tag.
    // "Legend:" ends up at two spaces, and an entry written at two ends up at four.
    Define(fmt::format("{0}: !Encounter {{RoomInstanceSets: {0}/Room}}\n{0}/Room: !Room\n  {1}", address,
                       Engine::ReplaceAll(room, "\n", "\n  ")));
    LoadBattle(address, team);
}

// Lets the Play methods follow one another in a single battle: PlayToEnd after PlayToTurnOf
// carries on instead of starting anew.
void BattleFixture::RunUnlessRunning() {
    if (!Simulator->IsRunning()) Simulator->Run();
}

bool BattleFixture::PlayToEnd(const std::function<void()>& eachFrame) {
    RunUnlessRunning();
    StepUntil(
        "the battle to end",
        [&] {
            // The optional callback sees the frame before a tap can dismiss the note that is
            // showing.
            if (eachFrame) eachFrame();
            TapTheNoteThatAsks();
            return !Simulator->IsRunning();
        },
        600);
    return Simulator->PendingVictory;
}

void BattleFixture::PlayToTurnOf(const KorvexEntityBase& entity) {
    RunUnlessRunning();
    StepUntil(
        "the turn of " + entity.Name(),
        [&] {
            TapTheNoteThatAsks();
            // Compares by address, so two fighters with the same name are not confused.
            return Simulator->CurrentCombatEntity == &entity;
        },
        600);
}

// Called once per check of the Play methods, and remembers between calls which note is asking and
// since when. Without the tap, a battle that waits for the player would not go on.
void BattleFixture::TapTheNoteThatAsks() {
    // Null when the battle has no visualiser or one of another type, and then there is no note to
    // tap.
    const auto* view = dynamic_cast<const Korvex::Combat::CombatVisualiser*>(Simulator->CombatVisualiser.Get());
    const std::optional<std::string> note = view ? view->NoteBeingRead() : std::nullopt;
    if (!note || !view->NoteAsksForATap()) {
        // Forgets the note once it stops asking, so the same text shown later gets its full
        // reading time again.
        AskingNote_.clear();
        return;
    }
    // Unscaled time, so the reading time also passes while the game's time scale is 0.
    const double now = Engine::Time().UnscaledTime();
    // A different text restarts the clock. If a note that needs 2 seconds appears at 10.0, it is
    // tapped in the first check at 12.0 or later.
    if (*note != AskingNote_) {
        AskingNote_ = *note;
        AskedAt_ = now;
    }
    // Tapped at once, it was never read: a player reads it first.
    if (now - AskedAt_ < view->ReadingSeconds(static_cast<int>(note->size()))) return;
    // Cleared before the tap, so a note that still asks afterwards is read again in full instead
    // of being tapped every frame.
    AskingNote_.clear();
    Play("tap note within 1");
}

void BattleFixture::UnloadBattle() {
    // The simulator lives in the scene, so it has to finish unloading before the scene goes. The
    // next LoadBattle looks up a new one.
    Await(Simulator->UnloadAsync());
    Await(Engine::Scenes().UnloadSceneAsync(Simulator->Owner().GetScene()));
}

// Reads the current value from the health component, which the entity must have.
int BattleFixture::Health(const KorvexEntityBase& entity) {
    return Engine::Ref(entity.GetCEComponent<KorvexCEHealth>())->Value();
}

}  // namespace Testing
