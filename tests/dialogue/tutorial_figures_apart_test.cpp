// Where the tutorial's figures stand when the player looks at the field: as each room begins, and once its foes have
// taken their first turn. Seen from the battle's camera, a figure right behind another in the same column is half
// hidden by it, and the player can tell neither who stands where nor tap the one behind, so the rooms are laid out to
// keep heroes and foes out of each other's columns at those moments.
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "support/figures_in_columns.h"
#include "support/first_launch.h"

namespace {

using TutorialFiguresApart = Testing::FiguresApartFixture;

// The gate as its tip asks, the first hero's blow struck as the finger shows, and the gunslinger's turn passed by, so
// that the deserter lives to walk down; the square as its tips ask, the ability on the pikeman, and the gunslinger's
// turn passed by again, up to the foes' first turn.
TEST_P(TutorialFiguresApart, NoFigureStandsHalfHiddenAsARoomBeginsOrAfterTheFoesFirstTurn) {
    Testing::PassThePrologue(*this);
    Play(R"(
        wait text "A looter in the square" within 20
        drag hint within 10
        wait text "A foe in reach" within 5
        tap hint
        wait 1
        tap hint
        wait no object Dialogue/Box/Content within 10
        tap AutoPlay
        wait text "A deserter bars the street" within 200
    )");
    Look("the gate's start");
    Play(R"(
        tap hint within 10
        wait 1
        tap hint
        tap notes until text "Vesna shoots from afar" within 20
        tap Hud/SafeArea/Parts/EndTurn/Look/Disc
        wait text "Round 2" within 40
    )");
    Look("the gate, after the deserter's first turn");
    Play(R"(
        tap AutoPlay
        wait text "Every hero has an ability" within 200
    )");
    Look("the square's start");
    Play(R"(
        drag hint within 10
        wait text "Mind the embers" within 10
        read line
        wait 2
        act Vesna end turn within 20
        wait text "Round 2" within 60
    )");
    Look("the square, after the foes' first turn");
    EXPECT_THAT(Found_, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, TutorialFiguresApart,
                         testing::Values(Engine::Vec2i{1280, 720}, Engine::Vec2i{1024, 768}, Engine::Vec2i{2520, 1080}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
