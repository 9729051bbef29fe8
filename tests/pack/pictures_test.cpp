#include <filesystem>

#include "engine/base/files.h"
#include "engine/render/resources/texture.h"
#include "support/game_fixture.h"
#include "support/portrait_sources.h"

namespace Pack {
namespace {

/// The width and height a PNG file's header gives, or nothing for another file.
std::optional<std::pair<uint32_t, uint32_t>> PngSize(const std::string& bytes) {
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return std::nullopt;
    const auto number = [&](size_t at) {
        uint32_t value = 0;
        for (size_t index = at; index < at + 4; ++index) value = value << 8 | static_cast<uint8_t>(bytes[index]);
        return value;
    };
    return std::pair{number(16), number(20)};
}

class PackedPictures : public Testing::GameFixture {};

// A picture costs its pixels both as decoded bytes and on the graphics card with its mipmaps, which the software
// renderer keeps in the game's own memory: one plate at twice a full-HD screen weighs 75 MiB there, so the
// full-screen plates are drawn at full HD and nothing packed is larger.
TEST_F(PackedPictures, HoldNoMorePixelsThanAFullHdScreen) {
    constexpr uint64_t fullHd = 1920 * 1080;
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Engine::Assets().FilesFolder())) {
        if (entry.path().extension() != ".png") continue;
        const auto size = PngSize(Engine::ReadFile(entry.path()).value());
        ASSERT_TRUE(size) << entry.path();
        ++pictures;
        EXPECT_LE(uint64_t{size->first} * size->second, fullHd)
            << entry.path().filename() << " is " << size->first << "x" << size->second;
    }
    EXPECT_GT(pictures, 10);
}

// A head-and-shoulders picture frames what stands on the head as well: a halo, a plume or a pointed hat is whole, with
// room over it, so that a card's rim or a cell's rounded corner that lies over the picture's edge cuts nothing: the
// middle of its top rows shows none of the figure, only the ground that its top corner shows (clear, or the card's
// ground that a speaker's face is drawn on). A weapon held high at the side may still leave a plain bust.
TEST_F(PackedPictures, ABustKeepsWhatStandsOnTheHeadInsideWithRoomOverIt) {
    constexpr float room = 0.06f;
    int busts = 0;
    for (const auto& [key, source] : Testing::PortraitSources()) {
        const Engine::DataNode* frame = source.Find("Frame");
        if (frame && frame->Text != "Bust" && frame->Text != "BustAndHeld") continue;
        const auto bytes = Engine::ReadFile(Engine::Assets().FilesFolder() / "portraits" / (key + ".png"));
        ASSERT_TRUE(bytes) << key;
        const auto picture = Engine::Bitmap::Decode(*bytes);
        ASSERT_TRUE(picture) << key;
        ++busts;
        const int rows = static_cast<int>(std::ceil(room * static_cast<float>(picture->Size.y)));
        const Engine::Pixel ground = picture->At(0, picture->Size.y - 1);
        const auto figure = [&](Engine::Pixel pixel) {
            const glm::ivec4 apart = glm::abs(glm::ivec4(pixel) - glm::ivec4(ground));
            return std::max({apart.r, apart.g, apart.b, apart.a}) > 2;
        };
        int highest = -1;
        for (int y = picture->Size.y - rows; y < picture->Size.y; ++y)
            for (int x = picture->Size.x / 3; x < picture->Size.x * 2 / 3; ++x)
                if (figure(picture->At(x, y))) highest = std::max(highest, y);
        EXPECT_EQ(highest, -1) << key << ": the head comes within " << picture->Size.y - highest
                               << " pixels of the picture's top, of " << picture->Size.y;
    }
    EXPECT_GT(busts, 50);
}

// A bust that keeps what the figure holds, such as the priestess's staff, shows it whole: above the shoulders nothing
// of the figure touches the picture's sides, where a card's rim would cut it.
TEST_F(PackedPictures, ABustAndWhatItHoldsShowsTheHeldThingWhole) {
    int pictures = 0;
    for (const auto& [key, source] : Testing::PortraitSources()) {
        const Engine::DataNode* frame = source.Find("Frame");
        if (!frame || frame->Text != "BustAndHeld") continue;
        const auto bytes = Engine::ReadFile(Engine::Assets().FilesFolder() / "portraits" / (key + ".png"));
        ASSERT_TRUE(bytes) << key;
        const auto picture = Engine::Bitmap::Decode(*bytes);
        ASSERT_TRUE(picture) << key;
        ++pictures;
        int touching = 0;
        for (int y = picture->Size.y * 2 / 5; y < picture->Size.y; ++y)
            for (const int x : {0, picture->Size.x - 1}) touching += picture->At(x, y).a > 0;
        EXPECT_EQ(touching, 0) << key << ": " << touching << " pixels of the figure on the picture's sides";
    }
    EXPECT_GT(pictures, 20);
}

// The panel that the dialogues' lines and the tips stand on hides the battle under it: a caption or a foe's name
// behind it would otherwise show through as ghost words among the lines.
TEST_F(PackedPictures, ThePanelUnderWordsIsOpaqueInsideItsRim) {
    const auto panel = Engine::Assets().Get<Engine::Sprite>("Ui/Art/Panel");
    ASSERT_TRUE(panel);
    const Engine::Bitmap& picture = panel->Picture();
    // Inside the rim, which lies within the outer tenth of each side.
    int seeThrough = 0;
    for (int y = picture.Size.y * 15 / 100; y < picture.Size.y * 85 / 100; ++y)
        for (int x = picture.Size.x * 15 / 100; x < picture.Size.x * 85 / 100; ++x)
            seeThrough += picture.At(x, y).a < 255;
    EXPECT_EQ(seeThrough, 0) << "pixels that let what lies under the panel show through";
}

}  // namespace
}  // namespace Pack
