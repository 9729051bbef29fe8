// The market's bundles against the level curve: the training tokens that a bundle holds are no more than the battles
// of the act that offers it pay, so that buying it helps a team along its act instead of levelling it past the act.
#include "combat/simulation/encounters/encounter.h"
#include "combat/simulation/encounters/encounter_master.h"
#include "core/core_manager.h"
#include "core/items/game_object_type.h"
#include "data/content/i_content_layer.h"
#include "data/content/records/content_bundle_data.h"
#include "economy/shop/i_shop.h"
#include "engine/assets/asset_store.h"
#include "heroes/xp_config.h"
#include "support/hub_fixture.h"

namespace {

using Korvex::Combat::Encounter;
using Korvex::Combat::EncounterMaster;
using Korvex::Combat::XPConfig;
using Studio::Core::CoreManager;

using BundleTraining = Testing::HubFixture;

/// The training tokens of a list of rewards: a battle's, or a bundle's items, which are rewards as a table writes them.
template <class Rewards>
int TrainingTokens(const Rewards& rewards) {
    int tokens = 0;
    for (const auto& reward : rewards) {
        if (reward.RewardType == Studio::Core::XPGameObjectType::TypeID) tokens += reward.Quantity;
    }
    return tokens;
}

/// What the battles of the act pay in training tokens when each is first won: story, side missions, masters and boss.
int TokensOfAct(const EncounterMaster& master, const XPConfig& experience, int act) {
    const auto loop = master.GetLoop(act);
    if (!loop) return 0;
    int tokens = 0;
    const auto add = [&](const std::string& id) {
        if (const auto encounter = master.GetEncounter(id))
            tokens += TrainingTokens(encounter->VictoryRewards(&experience, false));
    };
    for (const auto& region : loop->EncounterRegions) {
        for (const std::string& id : region->Encounters) add(id);
    }
    if (!loop->BossEncounter.empty()) add(loop->BossEncounter);
    return tokens;
}

TEST_F(BundleTraining, NoBundleHoldsMoreTrainingTokensThanTheBattlesOfItsAct) {
    const auto master = Engine::Assets().Get<EncounterMaster>("Campaign/Encounters");
    const auto experience = Engine::Assets().Get<XPConfig>("Heroes/Experience");
    ASSERT_TRUE(master && experience);
    const auto& bundles =
        CoreManager::Require<Studio::Shop::IShop>().GetAvailableItemsOfType<Studio::Data::Content::ContentBundleData>();
    ASSERT_FALSE(bundles.empty());
    int withTokens = 0;
    for (const auto& entry : bundles) {
        const auto bundle =
            std::dynamic_pointer_cast<Studio::Data::Content::ContentBundleData>(entry.GetBaseContentDataObject());
        ASSERT_TRUE(bundle);
        const int tokens = TrainingTokens(bundle->Items);
        const int paid = TokensOfAct(*master, *experience, bundle->LoopIndex);
        EXPECT_LE(tokens, paid) << bundle->ID << ", offered from act " << bundle->LoopIndex + 1;
        withTokens += tokens > 0 ? 1 : 0;
    }
    // The first act's chest holds some: a rule that no bundle meets would hold of any content.
    EXPECT_GE(withTokens, 1);
}

}  // namespace
