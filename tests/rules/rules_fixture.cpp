/*
 * Runs battles under the rules alone, in an application whose registry decides what the packed
 * content may name. The constructor fills that registry, SetUp starts the application with it,
 * swaps in definitions stripped of unregistered classes and builds the hero factory. LoadBattle
 * then finds the simulator that PlayToEnd and UnloadBattle work on. Waiting goes through
 * StepUntil, which advances fixed frames until a condition holds. Errors that the application logs
 * gather in Errors_ and are thrown later by FailOnLoggedErrors.
 */
#include "rules/rules_fixture.h"

#include "combat/behaviours/register_types.h"
#include "combat/effects/register_types.h"
#include "combat/grid/register_types.h"
#include "combat/simulation/combat_globals.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/register_types.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "core/register_types.h"
#include "data/content/register_types.h"
#include "data/save/register_types.h"
#include "engine/assets/asset_store.h"
#include "engine/base/text.h"
#include "engine/register_types.h"
#include "engine/scene/world.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_master.h"
#include "heroes/data/character_quality_data.h"
#include "heroes/register_types.h"
#include "heroes/scriptable_character_init_data.h"
#include "online/register_types.h"
#include "presentation/register_types.h"
#include "state/register_types.h"
#include "widgets/register_types.h"

namespace Testing {

using namespace Korvex::Combat;
using Korvex::Characters::CharacterFactory;

namespace {

/// Keys in a map must differ, so a second component of one class is written "Class#2".
std::string WithoutOrdinal(const std::string& key) {
    // Without a '#', find gives npos and substr returns the whole key: "Image#2" and "Image" both
    // become "Image".
    return key.substr(0, key.find('#'));
}

// These keys are settings of the object itself. The registry is not asked about them, as a failed
// look-up would strip them like an unknown component.
bool IsObjectProperty(const std::string& key) {
    for (const char* property : {"Name", "Active", "Layer", "Tag", "Position", "Rotation", "Scale"}) {
        if (key == property) return true;
    }
    return false;
}

/// Takes out of `node` every record tagged with a class that `types` lacks. True when anything was taken.
bool StripFields(Engine::DataNode& node, const Engine::TypeRegistry& types);

/// The same for a scene object's definition, whose keys other than its properties and children name components.
bool StripObject(Engine::DataNode& node, const Engine::TypeRegistry& types) {
    if (!node.IsMap()) return false;
    const size_t before = node.Items.size();
    std::erase_if(node.Items, [&](const Engine::DataNode& entry) {
        return entry.Key != "Children" && !IsObjectProperty(entry.Key) && !types.Find(WithoutOrdinal(entry.Key));
    });
    bool stripped = node.Items.size() != before;
    for (Engine::DataNode& entry : node.Items) {
        if (entry.Key == "Children") {
            // The |= calls StripObject for each child even when `stripped` is already true; a
            // short-circuiting || would leave the later children unstripped.
            for (Engine::DataNode& child : entry.Items) stripped |= StripObject(child, types);
        } else if (!IsObjectProperty(entry.Key)) {
            stripped |= StripFields(entry, types);
        }
    }
    return stripped;
}

bool StripFields(Engine::DataNode& node, const Engine::TypeRegistry& types) {
    const size_t before = node.Items.size();
    // Items without a class, such as plain values and untagged maps, stay and are still searched
    // below. "Template" is exempt from the look-up because it marks a scene object, which
    // StripObject handles by its own rules.
    std::erase_if(node.Items, [&](const Engine::DataNode& item) {
        return !item.Class.empty() && item.Class != "Template" && !types.Find(item.Class);
    });
    bool stripped = node.Items.size() != before;
    for (Engine::DataNode& item : node.Items) {
        stripped |= item.Class == "Template" ? StripObject(item, types) : StripFields(item, types);
    }
    return stripped;
}

/// The packed definitions that name classes of the presentation, as a program without it reads them: the visuals,
/// HUD and scenery that rooms hold, and the commands that show an effect, are left out, and the rules' own parts stay.
const std::vector<Engine::DataNode>& ContentWithoutPresentation(const Engine::TypeRegistry& types) {
    // Built once per process from the first caller's registry, so later calls do not look at
    // `types`. That holds because the constructor registers the same classes for each fixture. If
    // the lambda throws, the list stays unset and the next call tries again.
    static const std::vector<Engine::DataNode> changed = [&] {
        std::vector<Engine::DataNode> definitions;
        const std::filesystem::path file =
            Engine::ProgramFolder().parent_path() / "content" / Engine::AssetStore::CatalogueFile;
        const std::optional<std::string> bytes = Engine::ReadFile(file);
        if (!bytes) throw std::runtime_error("no packed content at " + file.string());
        // The catalogue is decoded twice over: its records carry a key and a class, and their Text
        // holds the definition in encoded form.
        for (const Engine::DataNode& record : Engine::DataNode::Decode(*bytes).Items) {
            // A record whose own class is unregistered is passed over whole, since stripping its
            // fields would not make it usable here.
            if (record.Class != "Template" && !types.Find(record.Class)) continue;
            Engine::DataNode definition = Engine::DataNode::Decode(record.Text);
            const bool stripped =
                record.Class == "Template" ? StripObject(definition, types) : StripFields(definition, types);
            // Unchanged definitions are not repeated, so the application keeps reading those from
            // the packed content.
            if (!stripped) continue;
            // The key and class come from the catalogue's record, and Define needs the key to
            // replace the right asset.
            definition.Key = record.Key;
            definition.Class = record.Class;
            definitions.push_back(std::move(definition));
        }
        return definitions;
    }();
    return changed;
}

}  // namespace

// The registry must be complete before SetUp. A class that is not registered here counts as
// presentation, and its records are stripped without an error.
RulesFixture::RulesFixture() {
    Engine::RegisterTypes(Types_);
    Studio::Core::RegisterTypes(Types_);
    Studio::Data::Database::RegisterTypes(Types_);
    Studio::Data::Content::RegisterTypes(Types_);
    Studio::StateManagement::RegisterTypes(Types_);
    Studio::Presentation::RegisterTypes(Types_);
    Studio::Online::RegisterTypes(Types_);
    Korvex::Characters::RegisterTypes(Types_);
    Korvex::Widgets::RegisterTypes(Types_);
    ArenaGrid::RegisterTypes(Types_);
    CombatEffects::RegisterTypes(Types_);
    Korvex::Combat::RegisterTypes(Types_);
    Korvex::Combat::Behaviours::RegisterTypes(Types_);
}

RulesFixture::~RulesFixture() = default;

void RulesFixture::SetUp() {
    // The tests run from the top of the repository, and the content build writes beside the programs.
    App_ = std::make_unique<Engine::Application>(
        Engine::ApplicationOptions{.Title = "Morvane rules",
                                   .Types = &Types_,
                                   .ContentFolder = Engine::ProgramFolder().parent_path() / "content",
                                   .DataFolder = Data_.Path() / "data",
                                   .Log = [this](Engine::LogLevel level, std::string_view message) {
                                       // The callback only stores the message, so the throw
                                       // happens later in the fixture's own code and not inside
                                       // the engine's logging. Errors_ is declared before App_ and
                                       // so outlives it, even for errors logged while the
                                       // application is destroyed.
                                       if (level == Engine::LogLevel::Error) Errors_.emplace_back(message);
                                   }});

    // Define takes its argument by value, so each test gets copies and the shared static list
    // stays as built. This comes before the factory's assets are fetched below.
    for (const Engine::DataNode& definition : ContentWithoutPresentation(Types_)) Define(definition);

    auto& factory = Engine::SceneObject::Create("Factory").AddComponent<CharacterFactory>();
    factory.CharacterMaster = Engine::Assets().Get<Korvex::Characters::CharacterMaster>("Heroes/Master");
    factory.CombatGlobal = Engine::Assets().Get<CombatGlobals>("Combat/Globals");
    factory.Config = Engine::Assets().Get<Korvex::Characters::CharacterFactoryConfig>("Heroes/FactoryConfig");
    factory.QualityData = Engine::Assets().Get<Korvex::Characters::CharacterQualityData>("Heroes/Qualities");
    // A failed assertion returns from SetUp before the master is used, and the test's body is then
    // skipped.
    ASSERT_TRUE(factory.CharacterMaster && factory.CombatGlobal && factory.Config && factory.QualityData);
    factory.CharacterMaster->Setup();
    FailOnLoggedErrors();
}

void RulesFixture::TearDown() {
    // The application goes first, so that errors logged during its shutdown are caught by the
    // check after it.
    App_ = nullptr;
    FailOnLoggedErrors();
}

void RulesFixture::Define(Engine::DataNode definition) {
    Engine::Assets().Define(definition);
}

std::vector<std::string> RulesFixture::DefineTeam(const std::string& prefix, const std::string& behaviour) {
    std::vector<std::string> team;
    // Only the first row names the tuple; the other rows take its type, so each needs exactly
    // three strings.
    for (const auto& [name, heroClass, ability] : {std::tuple("Paladin", "Class_Paladin", "Ability_Taunt"),
                                                   {"Sorcerer", "Class_Sorcerer", "Ability_Hellfire"},
                                                   {"Gunslinger", "Class_Gunslinger", "Ability_Quickdraw"}}) {
        Engine::DataNode hero = Record("ScriptableCharacterInitData",
                                       {{"Class", heroClass}, {"Ability", ability}, {"BehaviourOverride", behaviour}});
        hero.Key = fmt::format("{}/{}", prefix, name);
        // The key is copied before the record is moved into Define. With the prefix "Test" the
        // first one is "Test/Paladin".
        team.push_back(hero.Key);
        Define(std::move(hero));
    }
    return team;
}

Engine::DataNode RulesFixture::Record(const std::string& className,
                                      const std::vector<std::pair<std::string, std::string>>& fields) {
    Engine::DataNode record = Engine::DataNode::Map(className);
    for (const auto& [name, value] : fields) record.Set(name, value);
    return record;
}

// Does not look at logged errors itself; after a direct call they surface at the next wait that
// has to step, or in TearDown.
void RulesFixture::Step() {
    App_->Step(FrameSeconds);
}

// The condition is tested before the first step, so one that already holds costs no frame, and one
// met on the last allowed frame still passes. The default limit of 30 seconds is about 900 frames.
// Failure is an exception because a fatal gtest assertion cannot be used in a function that
// returns a value, such as Await.
void RulesFixture::StepUntil(const std::string& what, const std::function<bool()>& condition, double limit) {
    for (double waited = 0; !condition(); waited += FrameSeconds) {
        // Checked ahead of the limit, so a wait that an error has stalled reports that error and
        // not a timeout.
        FailOnLoggedErrors();
        if (waited >= limit) throw std::runtime_error(fmt::format("waited {} s in vain for {}", limit, what));
        Step();
    }
}

void RulesFixture::LoadBattle(const std::string& encounter, const std::vector<std::string>& team, int level) {
    Await(Engine::Scenes().LoadSceneAsync("UnseenBattle"));
    Simulator = Engine::Scenes().FindComponent<CombatSimulator>();
    Simulator->Encounter = Engine::Assets().Get<Encounter>(encounter);
    ASSERT_TRUE(Simulator->Encounter) << encounter;
    for (const std::string& record : team) {
        // Each hero is awaited before the next is asked for, so the list keeps the order of
        // `team`.
        Simulator->CharacterInstanceData.push_back(
            Await(Studio::Core::CoreManager::Require<CharacterFactory>().AsyncGenerateInstanceData(
                Engine::Assets().Get<Korvex::Characters::ScriptableCharacterInitData>(record), level)));
    }
    Await(Simulator->LoadAsync());
}

// Run is skipped when the test has already started the battle. The limit of 600 seconds allows
// about 18000 frames.
bool RulesFixture::PlayToEnd(const std::function<void()>& eachFrame) {
    if (!Simulator->IsRunning()) Simulator->Run();
    StepUntil(
        "the battle to end",
        [&] {
            // Being part of the condition, this also runs once before the first step, and once
            // more after the frame that ends the battle.
            if (eachFrame) eachFrame();
            return !Simulator->IsRunning();
        },
        BattleLimit);
    return Simulator->PendingVictory;
}

// The simulator unloads first because it lives in the scene that is removed next, and its owner is
// still needed to find that scene. LoadBattle looks up a simulator afresh, so one test can play
// several battles in turn.
void RulesFixture::UnloadBattle() {
    Await(Simulator->UnloadAsync());
    Await(Engine::Scenes().UnloadSceneAsync(Simulator->Owner().GetScene()));
}

int RulesFixture::Health(const KorvexEntityBase& entity) {
    return Engine::Ref(entity.GetCEComponent<KorvexCEHealth>())->Value();
}

void RulesFixture::FailOnLoggedErrors() {
    if (Errors_.empty()) return;
    // The exchange empties the list while the message is built, so TearDown does not throw the
    // same errors a second time.
    throw std::runtime_error("the rules logged an error: " + Engine::Join(std::exchange(Errors_, {}), "\n  and: "));
}

}  // namespace Testing
