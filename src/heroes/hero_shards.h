// The hero shards that the player holds, as the inventory lists them and the town's summon badge counts them.
#pragma once

#include <memory>
#include <vector>

namespace Korvex::Content {
struct ContentHeroShardData;
}

namespace Korvex::Characters {

class SummonConfig;

struct HeldHeroShard {
    std::shared_ptr<Content::ContentHeroShardData> Record;
    int Balance = 0;
};

/// Kinds with a balance only, by hero class id and then from the highest quality; empty without content or a save.
std::vector<HeldHeroShard> HeldHeroShards();

/// Heroes that the balance pays for at the shard's quality; 0 when the quality has no cost, or costs nothing.
int SummonsAffordable(const SummonConfig& config, const HeldHeroShard& shard);

}  // namespace Korvex::Characters
