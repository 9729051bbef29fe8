/*
 * Gives the type registry the save classes, the rollable tables with their entries, the cohort
 * types and the reward receiver, each under a text name. `RegisterTypes` is the one way in, and
 * runs the two local helpers before it adds the rest itself. Nothing is kept here: the result is
 * wholly in the registry passed in.
 */
#include "data/save/register_types.h"

#include "data/save/cohorts/cohort_data.h"
#include "data/save/cohorts/cohort_system.h"
#include "data/save/cohorts/cohort_values.h"
#include "data/save/records/currency_data.h"
#include "data/save/records/inbox_data.h"
#include "data/save/records/player_data.h"
#include "data/save/rewards/reward_receiver.h"
#include "data/save/rolls/item_rollables.h"
#include "data/save/rolls/rollable_conditionals.h"
#include "data/save/rolls/rollable_table.h"
#include "engine/reflect/type_registry.h"

namespace Studio::Data::Database {
namespace {

// The text is passed apart from the C++ name, so renaming a class leaves its registered name as it
// was until the text is changed too.
void RegisterSaveClasses(Engine::TypeRegistry& registry) {
    registry.Add<CohortData>("CohortData");
    registry.Add<CurrencyData>("CurrencyData");
    registry.Add<DialogueData>("DialogueData");
    registry.Add<GlobalInboxData>("GlobalInboxData");
    registry.Add<InboxData>("InboxData");
    registry.Add<PlayerData>("PlayerData");
    registry.Add<ProfileData>("ProfileData");
    registry.Add<SubscriptionData>("SubscriptionData");
}

// These classes live in `Studio::RollableTables`, outside this namespace, so the using-directive
// lets them be named bare, in this function alone.
void RegisterRollables(Engine::TypeRegistry& registry) {
    using namespace RollableTables;
    registry.Add<RollableTable>("RollableTable");
    registry.Add<RollableTableGroup>("RollableTableGroup");
    registry.Add<RollableConditionalDateTime>("RollableConditionalDateTime");
    registry.Add<DailyStoreItemRollableMetaData>("DailyStoreItemRollableMetaData");

    registry.Add<IntegerRollableObject>("IntegerRollableObject");
    registry.Add<NullRollableObject>("NullRollableObject");
    registry.Add<TableReferenceRollableObject>("TableReferenceRollableObject");
    // From here on the names are aliases of one template, `AmountRollableObject`, each with
    // another kind. Each is a type of its own to the compiler, so a new alias needs its own line
    // here as well.
    registry.Add<SoftCurrencyRollableObject>("SoftCurrencyRollableObject");
    registry.Add<HardCurrencyRollableObject>("HardCurrencyRollableObject");
    registry.Add<HeroAshesRollableObject>("HeroAshesRollableObject");
    registry.Add<SoulStonesRollableObject>("SoulStonesRollableObject");
    registry.Add<IronRollableObject>("IronRollableObject");
    registry.Add<MithrilRollableObject>("MithrilRollableObject");
    registry.Add<ScrollRollableObject>("ScrollRollableObject");
    registry.Add<XPRollableObject>("XPRollableObject");
    registry.Add<MapRefreshTicketRollableObject>("MapRefreshTicketRollableObject");
}

}  // namespace

// Adds to the registry it is given and hands back nothing.
void RegisterTypes(Engine::TypeRegistry& registry) {
    RegisterSaveClasses(registry);
    RegisterRollables(registry);
    registry.Add<CohortBool>("CohortBool");
    registry.Add<CohortFloat>("CohortFloat");
    registry.Add<CohortInt>("CohortInt");
    registry.Add<CohortSystem>("CohortSystem");
    registry.Add<RewardReceiver>("RewardReceiver");
}

}  // namespace Studio::Data::Database
