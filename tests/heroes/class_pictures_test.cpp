#include "engine/assets/asset_store.h"
#include "engine/base/text.h"
#include "heroes/data/character_static_data.h"
#include "support/game_fixture.h"

namespace Korvex::Characters {
namespace {

// A battle waits for every combatant's pictures, so a class without them never gets past loading.
class ClassPicturesTest : public Testing::GameFixture {};

TEST_F(ClassPicturesTest, EveryClassHasAThumbnailAndAPortrait) {
    std::vector<std::string> missing;
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (Engine::Assets().ClassAt(address) != "CharacterClassData") continue;
        const auto data = Engine::Assets().Get<CharacterClassData>(address);
        if (!data || data->ID.empty()) continue;
        for (const std::string kind : {"thumbnail_", "portrait_"}) {
            const std::string picture = kind + Engine::ToLower(data->ID);
            if (!Engine::Assets().Contains(picture)) missing.push_back(picture);
        }
    }
    EXPECT_THAT(missing, testing::IsEmpty());
}

}  // namespace
}  // namespace Korvex::Characters
