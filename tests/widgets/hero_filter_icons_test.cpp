// The hero lists' filters show each alignment and role by the very picture that the heroes' cards show it by.
#include "engine/assets/asset_store.h"
#include "engine/render/resources/texture.h"
#include "heroes/data/character_master.h"
#include "heroes/data/character_static_data.h"
#include "support/game_fixture.h"
#include "widgets/enum_sprite_tables.h"

namespace Korvex::Widgets {
namespace {

class HeroFilterIconsTest : public Testing::GameFixture {};

TEST_F(HeroFilterIconsTest, AFiltersIconIsTheOneTheCardsShow) {
    const auto catalogue = Engine::Assets().Get<Characters::CharacterMaster>("Heroes/Master");
    const auto alignments = Engine::Assets().Get<AlignmentSpriteEnumTable>("Tables/Alignments");
    const auto roles = Engine::Assets().Get<RoleSpriteEnumTable>("Tables/Roles");
    // Stops here if an asset failed to load, as all three are dereferenced below.
    ASSERT_TRUE(catalogue && alignments && roles);
    // The exact counts keep the loops from passing over an empty or shortened list, and make a new
    // alignment or role fail here until the number is raised.
    ASSERT_EQ(catalogue->Alignments.size(), 3u);
    ASSERT_EQ(catalogue->Roles.size(), 3u);
    for (const auto& alignment : catalogue->Alignments) {
        SCOPED_TRACE(alignment->ID);
        // Without this, a missing filter icon would equal a missing table entry and the comparison
        // would pass.
        ASSERT_TRUE(alignment->FilterIcon);
        EXPECT_EQ(alignment->FilterIcon, alignments->Get(alignment->Alignment));
    }
    for (const auto& role : catalogue->Roles) {
        // Names the role in a failure, which the loop would otherwise leave untold.
        SCOPED_TRACE(role->ID);
        ASSERT_TRUE(role->FilterIcon);
        EXPECT_EQ(role->FilterIcon, roles->Get(role->Role));
    }
}

}  // namespace
}  // namespace Korvex::Widgets
