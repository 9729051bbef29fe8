#include "engine/assets/asset_store.h"
#include "engine/base/text.h"
#include "heroes/data/character_static_data.h"
#include "support/game_fixture.h"

namespace Korvex::Characters {
namespace {

// A battle waits for every combatant's pictures, so a class without them never gets past loading. They reach the hero
// factory only through the preloader, which takes them by their labels.
class ClassPicturesTest : public Testing::GameFixture {};

TEST_F(ClassPicturesTest, EveryClassHasAThumbnailAndAPortrait) {
    const auto labelled = [](const char* label) {
        const std::vector<std::string> addresses = Engine::Assets().AddressesWithLabel(label);
        return std::set<std::string>(addresses.begin(), addresses.end());
    };
    const std::set<std::string> portraits = labelled("HeroPortraits");
    // The thumbnails come in one form per device profile; the small one has a name of its own.
    const std::set<std::string> thumbnails = labelled("HeroThumbnails_MD"),
                                thumbnailsHd = labelled("HeroThumbnails_HD"),
                                thumbnailsLd = labelled("HeroThumbnails_LD");
    std::vector<std::string> missing;
    for (const std::string& address : Engine::Assets().Addresses()) {
        if (Engine::Assets().ClassAt(address) != "CharacterClassData") continue;
        const auto data = Engine::Assets().Get<CharacterClassData>(address);
        if (!data || data->ID.empty()) continue;
        for (const auto& [kind, preloaded] :
             {std::pair{"thumbnail_", &thumbnails}, std::pair{"portrait_", &portraits}}) {
            const std::string picture = kind + Engine::ToLower(data->ID);
            if (!Engine::Assets().Contains(picture) || !preloaded->contains(picture)) missing.push_back(picture);
        }
        const std::string thumbnail = "thumbnail_" + Engine::ToLower(data->ID);
        if (!thumbnailsHd.contains(thumbnail)) missing.push_back(thumbnail + " (HD)");
        if (!thumbnailsLd.contains(thumbnail + "_ld")) missing.push_back(thumbnail + "_ld");
    }
    EXPECT_THAT(missing, testing::IsEmpty());
}

}  // namespace
}  // namespace Korvex::Characters
