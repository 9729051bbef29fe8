#include <array>
#include <numeric>
#include <set>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/controls/ability_toggle.h"
#include "combat/hud/panels/lasting_note.h"
#include "combat/hud/panels/status_icon_controller.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/entities/tile.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "combat/visuals/entities/prop_visuals.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/base/files.h"
#include "engine/base/rectangles.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "presentation/ui/tweeners/simple_tweener.h"
#include "support/battle_hud_parts.h"
#include "support/battle_views_fixture.h"
#include "support/fake_texts.h"
#include "support/fallen_figures.h"
#include "support/source_texts.h"

namespace {

using namespace Korvex::Combat;
using Engine::Rect;
using Engine::Vec2;
using Engine::Vec3;

/// The note under the corner's buttons, which a held button, a refused tap, the back key and auto-play speak in: it
/// grows with their words, and stands as large as the longest of them makes it.
constexpr const char* CornerNote = "Parts/CornerNote";

/// The armed ability's plate, with its name, what it does and how to use it, which shows only while it is armed: then
/// the player picks a target among the cells that it lights, which it leaves in sight, with their bars.
constexpr const char* ArmedPlate = "Ability/Slot/Card/Look/Card/Positive/Plate";

/// How far an armed ability reaches from the hero to the targets that it frames, in steps: the longest reach of the
/// heroes' abilities.
constexpr int ArmedReach = 3;

/// How wide a strip along the HUD's edges a cell or bar may share with it, in screen points.
constexpr float Slack = 0.5f;

/// In screen points, between the bars of two figures side by side.
constexpr float MinBarGap = 3.0f;

std::vector<Vec2> Outline(const Rect& rect) {
    return {rect.Min, {rect.Max().x, rect.Min.y}, rect.Max(), {rect.Min.x, rect.Max().y}};
}

bool Inside(const std::vector<Vec2>& outline, const Rect& screen) {
    return std::ranges::all_of(outline, [&](Vec2 point) {
        return point.x >= screen.Min.x && point.y >= screen.Min.y && point.x <= screen.Max().x &&
               point.y <= screen.Max().y;
    });
}

/// Authored rooms, seen through the battle's own camera at the screen's size: in the room's overview, and in the
/// close-up of a hero on each cell a hero can reach. No cell of the field, no figure's bar and no fallen figure's body
/// may lie under a part of the HUD, or off the screen, though the camera comes as near as that allows; nor, while the
/// hero's ability is armed, a cell that it lights under the plate of its words. The line of notes, where it stands
/// with the longest note, is a part of the HUD in every view: a note can show in each. A bar counts with the marks that
/// go with it, its status icons and a leader's crown; it is looked at where a figure of each of the room's looks would
/// have it on every cell, and where the HUD has laid out the bars of the figures that stand in the room.
class FieldUnderHudCheck : public Testing::BattleViewsFixture {
protected:
    void SetUp() override {
        BattleViewsFixture::SetUp();
        Texts = &Testing::ProvideTexts(Languages[0]);
    }

    /// The texts service, in the first of the languages until a test chooses another.
    Testing::FakeTexts* Texts = nullptr;
    const std::array<std::map<std::string, std::string>, 3> Languages = Testing::SourceTexts();

    /// The HUD's parts, where they lie on the screen now.
    std::vector<std::pair<std::string, Rect>> HudRects() const {
        Engine::RectTransform::FlushLayouts();
        std::vector<std::pair<std::string, Rect>> rects;
        Engine::SceneObject& hud = *Engine::Ref(Engine::Scenes().FindObject("Hud/SafeArea"));
        for (const char* path : Testing::BattleHudParts) {
            Engine::SceneObject& part = *Engine::Ref(hud.FindChild(path));
            rects.emplace_back(path, std::string_view(path) == CornerNote
                                         ? NoteAtItsLargest(part)
                                         : Engine::RectTransform::Of(part).ScreenRect());
        }
        // The boss's bar, with its name and numbers, where a boss fights.
        for (const auto& enemy : Simulator->Enemies) {
            const auto* visual = enemy->VisualEntity.As<EntityVisualBase>();
            const CanvasHealthBarController* bar = visual ? visual->HealthbarController.Get() : nullptr;
            if (!bar || bar->HealthBarType != CanvasHealthBarController::HealthBarDisplayType::Boss) continue;
            for (const Engine::Component* piece : std::initializer_list<const Engine::Component*>{
                     bar->HealthbarRoot.Get(), bar->NameText.Get(), bar->LevelClassText.Get(), bar->HealthText.Get()}) {
                if (piece) rects.emplace_back("the boss's bar", Engine::RectTransform::Of(piece->Owner()).ScreenRect());
            }
        }
        return rects;
    }

    /// The corner's note as large as it stands on the screen for any of its texts in the language of the room, each
    /// shown in full as a player meets it; measured once a room, as it does not move with the camera.
    Rect NoteAtItsLargest(Engine::SceneObject& part) const {
        if (NoteLargest_) return *NoteLargest_;
        LastingNote& note = *Engine::Ref(part.GetComponent<LastingNote>());
        const std::vector<std::string> keys = note.SaidKeys();
        // What a hold, a refused tap, the back key and auto-play say, the longest of them among them.
        for (const char* key : {"HUD_ATTACK_HELD", "HUD_END_TURN_WAIT", "HUD_AUTOPLAY_HELD", "INFO_AUTOPLAY_ON"})
            EXPECT_NE(std::ranges::find(keys, key), keys.end()) << key << " is not said in the corner's note";
        Rect largest = Engine::RectTransform::Of(part).ScreenRect();
        for (const std::string& key : keys) {
            note.Show(Studio::Presentation::Localised(key));
            Engine::RectTransform::FlushLayouts();
            largest = Engine::Union(largest, Engine::RectTransform::Of(part).ScreenRect());
        }
        note.Hide();
        NoteLargest_ = largest;
        return largest;
    }

    /// Looks at the field from where the camera stands now.
    void Check(const std::string& room, const std::string& stop) {
        const Engine::Camera& view = *Camera().CombatCameraComponent;
        const Rect screen{{0, 0}, Vec2(App().ScreenSize())};
        const auto toScreen = [&](Vec3 world) { return Vec2(view.WorldToScreenPoint(world)); };
        const std::optional<Rect> band = NoteBand();

        // Every figure of the room shows a mark of each kind under its bar, as a fight leaves it burning and heartened,
        // and a leader its crown over it: the marks go with the bar, and count as part of it.
        ShowStatusIcons();
        Engine::RectTransform::FlushLayouts();
        const std::vector<Looks> looks = LooksOfTheRoom();
        auto hud = HudRects();
        // A note can show in every view, the foes' blows' as the field is seen whole, a refused press's or a fall's in
        // a hero's turn: the line of notes, holding the longest of them where it stands in this view, is part of the
        // HUD.
        if (band) hud.emplace_back("the line of notes", *band);
        // The ability armed: the cells of the targets within its reach of the hero lit, and its plate placed as it then
        // stands.
        const KorvexGridCell* standing = nullptr;
        for (const auto& cell : Grid().Cells()) {
            const float apart = glm::distance(cell->WorldPosition, Hero(0).Owner().Position());
            if (!standing || apart < glm::distance(standing->WorldPosition, Hero(0).Owner().Position()))
                standing = cell.Get();
        }
        // Its targets are the fighters in reach, foes or the hero's friends, on the cells where they stand.
        std::set<const KorvexGridCell*> targets;
        for (const auto* side : {&Simulator->Players, &Simulator->Enemies}) {
            for (const auto& fighter : *side)
                if (fighter && fighter.Get() != &Hero(0) && fighter->InSimulation() && fighter->OccupiedCell())
                    targets.insert(fighter->OccupiedCell());
        }
        const auto lit = [&](const KorvexGridCell& cell) {
            const Engine::Vec2i apart = glm::abs(cell.Coordinates - Engine::Ref(standing)->Coordinates);
            return apart.x + apart.y <= ArmedReach && targets.contains(&cell);
        };
        const auto light = [&](TileHighlightType how) {
            for (const auto& cell : Grid().Cells()) {
                TileVisual* tile = cell->Tile ? cell->Tile->TileVisualEntity() : nullptr;
                if (tile && !cell->InDeadzone() && lit(*cell)) tile->SetTileHighlight(how);
            }
        };
        light(TileHighlightType::Negative);
        Engine::SceneObject& parts = *Engine::Ref(Engine::Scenes().FindObject("Hud/SafeArea/Parts"));
        Engine::Ref(Engine::Ref(parts.FindChild("Ability"))->GetComponent<AbilityToggle>())->PlaceArmedWords(view);
        Engine::RectTransform::FlushLayouts();
        const Rect plate = Engine::RectTransform::Of(*Engine::Ref(parts.FindChild(ArmedPlate))).ScreenRect();
        light(TileHighlightType::None);
        std::map<std::pair<int, int>, Rect> bars;
        for (const auto& cell : Grid().Cells()) {
            if (cell->InDeadzone()) continue;
            std::vector<Vec2> outline;
            for (const Engine::Vec2& corner : cell->Vertices) outline.push_back(toScreen(Vec3(corner.x, 0, corner.y)));
            const std::string where = fmt::format("{} at {}x{}, {}: cell {},{}", room, screen.Size.x, screen.Size.y,
                                                  stop, cell->Coordinates.x, cell->Coordinates.y);
            if (!Inside(outline, screen)) Problems.push_back(where + " is off the screen");
            for (const auto& [name, rect] : hud) {
                if (Engine::Overlap(outline, rect, Slack)) Problems.push_back(where + " lies under " + name);
            }
            if (lit(*cell) && Engine::Overlap(outline, plate, Slack))
                Problems.push_back(where + ", lit, lies under the armed ability's plate");
            if (!CanHoldAFigure(*cell)) continue;
            // A figure of each look of the room may stand there: its bar is placed from its own anchor, as its own
            // look puts it above the figure's feet, at the size the field gives it there.
            for (const Looks& look : looks) {
                const Rect barRect = look.Bar->FollowingRect(view, cell->WorldPosition + look.AnchorAbove);
                if (&look == &looks.front()) bars[{cell->Coordinates.x, cell->Coordinates.y}] = barRect;
                const std::string whose = where + ": a " + look.Name + "'s bar there";
                CheckBar(whose, barRect, screen, hud);
                if (lit(*cell) && Engine::Overlap(Outline(barRect), plate, Slack))
                    Problems.push_back(where + ", lit: a " + look.Name +
                                       "'s bar there lies under the armed ability's plate");
            }
        }
        // The bars of the figures where they stand, as the HUD has laid them out: a bar that the field lowered onto its
        // figure in a crowded column, or raised off the figure behind, stands there. A hero for whom the room has no
        // place waits off the field, out of sight.
        for (const Combatant* figure : Standing()) {
            if (!figure->OccupiedCell()) continue;
            const auto* visual = figure->VisualEntity.As<EntityVisualBase>();
            const CanvasHealthBarController* own = visual ? visual->HealthbarController.Get() : nullptr;
            const CanvasHealthBarController* shown = own ? own->OverFigure() : nullptr;
            if (!shown || !shown->HealthbarRoot || !shown->HealthbarRoot->Owner().ActiveInHierarchy()) continue;
            CheckBar(fmt::format("{} at {}x{}, {}: {}'s bar, where it stands", room, screen.Size.x, screen.Size.y, stop,
                                 figure->Owner().Name()),
                     shown->MarkedScreenRect(), screen, hud);
        }
        // A figure that has fallen lies a while where it fell, as the note that says so stands: at the field's rim its
        // body reaches past the cells.
        if (Lying) {
            for (const Testing::BodyOnScreen& body : Testing::LyingAtTheRim(*Lying, Grid(), view, CanHoldAFigure)) {
                const std::string whose =
                    fmt::format("{} at {}x{}, {}: {}", room, screen.Size.x, screen.Size.y, stop, body.Where);
                if (!Inside(Outline(body.Drawn), screen)) Problems.push_back(whose + " is off the screen");
                for (const auto& [name, rect] : hud)
                    if (Engine::Overlap(Outline(body.Drawn), rect, Slack))
                        Problems.push_back(whose + " lies under " + name);
            }
        }
        // Two figures side by side: their bars are told apart by a gap.
        for (const auto& [place, left] : bars) {
            const auto right = bars.find({place.first + 1, place.second});
            if (right != bars.end() && right->second.Min.x - left.Max().x < MinBarGap) {
                Problems.push_back(fmt::format("{} at {}x{}, {}: cell {},{}: its bar runs into the next one's", room,
                                               screen.Size.x, screen.Size.y, stop, place.first, place.second));
            }
        }
    }

    /// The line of notes with the longest note that the battle says, where it stands as the camera stands now; none
    /// where it does not show.
    std::optional<Rect> NoteBand() {
        CombatVisualiser& visualiser = View();
        if (!visualiser.InfoTextFader || !visualiser.InfoText) return std::nullopt;
        // Come in, as it slides up; then placed clear of the field as each frame ends.
        if (visualiser.InfoText->PlainText() != LongestNote) {
            visualiser.ShowNoteAtOnce(LongestNote);
            Wait(0.5);
        }
        Step(1);
        if (visualiser.InfoText->PlainText() != LongestNote) return std::nullopt;
        return Engine::RectTransform::Of(Engine::Ref(visualiser.InfoTextFader)->Owner()).ScreenRect();
    }

    /// As long as the longest note that the battle says in any language, which wraps.
    const std::string LongestNote =
        "Ein goldener Punkt und +1 \u00fcber einem Helden: ein Einsatz mehr f\u00fcr seine F\u00e4higkeit. Die "
        "Punkte unter ihrem Symbol z\u00e4hlen die Eins\u00e4tze.";

    /// A look of the figures of the room: one bar of it, the place of its anchor above the figure's feet, and what the
    /// figure is called.
    struct Looks {
        const CanvasHealthBarController* Bar = nullptr;
        Vec3 AnchorAbove{0};
        std::string Name;
    };

    /// The looks of the figures that stand in the room, each once, with the marks that its bar shows: the first hero's
    /// first. A boss's bar, at its fixed place, is among the HUD's parts.
    std::vector<Looks> LooksOfTheRoom() const {
        std::vector<Looks> looks;
        for (const Combatant* figure : Standing()) {
            const auto* visual = figure->VisualEntity.As<EntityVisualBase>();
            const CanvasHealthBarController* bar = visual ? visual->HealthbarController.Get() : nullptr;
            if (!bar || !bar->WorldSpaceAnchor || !bar->HealthbarRoot ||
                bar->HealthBarType == CanvasHealthBarController::HealthBarDisplayType::Boss)
                continue;
            const Vec3 above = bar->WorldSpaceAnchor->Position() - visual->Owner().Position();
            const Rect shape = bar->MarkedScreenRect();
            const Vec2 scale(bar->HealthbarRoot->Owner().WorldScale());
            const Vec2 size = scale.x != 0 ? shape.Size / scale.x : Vec2(0);
            if (std::ranges::any_of(looks, [&](const Looks& look) {
                    const Rect seen = look.Bar->MarkedScreenRect();
                    const float seenScale = look.Bar->HealthbarRoot->Owner().WorldScale().x;
                    return glm::distance(look.AnchorAbove, above) < 0.01f && seenScale != 0 &&
                           glm::distance(seen.Size / seenScale, size) < 0.5f;
                }))
                continue;
            std::string name = figure->Owner().Name();
            name = name.substr(0, name.find('_'));
            looks.push_back({bar, above, name});
        }
        return looks;
    }

    /// Shows a negative and a positive status under every figure's bar.
    void ShowStatusIcons() const {
        for (const Combatant* figure : Standing()) {
            const auto* visual = figure->VisualEntity.As<EntityVisualBase>();
            StatusIconController* icons = visual ? visual->StatusIconController.Get() : nullptr;
            if (!icons) continue;
            for (const StatusType status : {StatusType::Burn, StatusType::Buff}) {
                const auto* icon = icons->Icon(status);
                if (icon && icon->SpriteObject && !icon->SpriteObject->ActiveSelf()) icons->EnableIcon(status);
            }
        }
    }

    /// A bar, its marks included, lies whole on the screen and under no part of the HUD.
    void CheckBar(const std::string& whose, const Rect& bar, const Rect& screen,
                  const std::vector<std::pair<std::string, Rect>>& hud) {
        if (!Inside(Outline(bar), screen)) Problems.push_back(whose + " is off the screen");
        for (const auto& [name, rect] : hud)
            if (Engine::Overlap(Outline(bar), rect, Slack)) Problems.push_back(whose + " lies under " + name);
    }

    /// Looks at every view of each room in each of the languages, by their columns, and fails once for each room and
    /// kind of view where something lies under the HUD. Gives the share of the authored distance that the rooms'
    /// overviews are seen from, on the whole.
    float LookAtRooms(const std::vector<std::string>& rooms, const std::vector<size_t>& languages) {
        static constexpr const char* Names[] = {"English", "German", "Spanish"};
        float shares = 0;
        int closeUps = 0, drawnBack = 0, slid = 0;
        // The HUD's words, the corner's note's above all, are as long as the language makes them.
        for (const size_t column : languages) {
            const char* language = Names[column];
            Engine::Ref(Texts)->Rows = Languages[column];
            for (const std::string& room : rooms) {
                const std::string seen = fmt::format("{} in {}", room, language);
                LookAtEveryView(room, [&](const std::string& view) {
                    if (view == "overview") {
                        NoteLargest_.reset();
                        // The third hero lies fallen, as a figure may in any view.
                        Lying = Hero(2).VisualEntity.As<EntityVisualBase>();
                        if (Lying) Testing::LayDown(*Lying);
                        Step(2);
                    }
                    Check(seen, view);
                    if (view == "overview") {
                        shares += Camera().FittedShare();
                    } else {
                        ++closeUps;
                        const Vec3 node = Engine::Ref(Camera().ActualCameraTransform)->LocalPosition();
                        drawnBack += glm::distance(node, Camera().PlayerZoomCameraPosition) > 0.01f ? 1 : 0;
                        const Vec3 center = Grid().GetGridWorldCenter();
                        const Vec3 lean = center + (Hero(0).Owner().Position() - center) * 0.5f +
                                          Camera().GroundToCameraOffset() - Camera().PlayerZoomCameraPosition;
                        slid +=
                            glm::distance(Engine::Ref(Camera().CameraRootTransform)->Position(), lean) > 0.01f ? 1 : 0;
                    }
                });
            }
        }
        // Only the close-ups whose lean would bring the field under the corner's note, or under the notes' room on a
        // narrow screen, stand elsewhere than the room's: slid along the ground, or farther.
        std::printf("close-ups slid from their lean: %d, drawn back from the room's: %d, of %d\n", slid, drawnBack,
                    closeUps);
        // One line for each room and kind of view: what lies under what, and where the hero stood for the first of
        // them.
        std::map<std::string, std::pair<int, std::string>> summary;
        for (const std::string& problem : Problems) {
            const std::string room = problem.substr(0, problem.find(':'));
            const std::string kind =
                room.find("close-up") != std::string::npos ? room.substr(0, room.find(" on ")) : room;
            auto& [count, first] = summary[kind + problem.substr(problem.rfind(' '))];
            if (count++ == 0) first = problem;
        }
        for (const auto& [kind, entry] : summary)
            ADD_FAILURE() << entry.second << " (and " << entry.first - 1 << " more)";
        return shares / static_cast<float>(languages.size() * rooms.size());
    }

    std::vector<std::string> Problems;
    /// A figure lying as its fall leaves it, looked at on every cell of the field's rim.
    EntityVisualBase* Lying = nullptr;
    /// The corner's note at its largest in the room loaded now.
    mutable std::optional<Rect> NoteLargest_;
};

class SlowFieldUnderHud : public FieldUnderHudCheck {};

TEST_P(SlowFieldUnderHud, NoCellOrBarOfAnyRoomLiesUnderTheHudAndNeighboursBarsStayApart) {
    const std::vector<std::string> rooms = AuthoredRooms();
    ASSERT_GT(rooms.size(), 30u);
    // Rooms are seen from as near as the HUD allows, not all from the farthest distance.
    EXPECT_LT(LookAtRooms(rooms, {0, 1, 2}), 0.9f) << "the camera keeps its authored distance";
}

/// The same in a few rooms, in the language whose words make the corner's note largest: the tutorial's rooms, which
/// every player meets first, a room of the first act whose close-ups the note stands in the way of, and its boss's.
class FieldUnderHud : public FieldUnderHudCheck {};

TEST_P(FieldUnderHud, NoCellOrBarOfTheFirstRoomsLiesUnderTheHudInGerman) {
    std::vector<std::string> rooms;
    for (const std::string& room : AuthoredRooms())
        if (room.starts_with("Tutorial/")) rooms.push_back(room);
    ASSERT_GE(rooms.size(), 3u) << "the tutorial's rooms are not found";
    rooms.push_back("Rooms/Act1/Camp");
    // The first act's boss room, whose field is too tall to leave the notes their room under it at 16:9.
    rooms.push_back("Rooms/Act1/Court");
    LookAtRooms(rooms, {1});
}

INSTANTIATE_TEST_SUITE_P(Screens, FieldUnderHud,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

/// A room of the first act, seen at screens where the corner's note stands in the way of some of its close-ups.
class CloseUpsBesideTheNote : public Testing::BattleViewsFixture {};

// The corner's note, which the close-ups keep the field clear of, moves only those whose lean would bring the far side
// of the field under it: they slide along the ground at the room's distance, or where no slide clears it, draw back
// along their line of sight. A hero elsewhere is seen from as near as the rest of the HUD allows, and a turn's
// close-up stands where the camera says.
TEST_P(CloseUpsBesideTheNote, MoveOnlyWhereTheirLeanWouldBringTheFieldUnderIt) {
    LoadAlone("Rooms/Act1/Camp");
    PlayToTurnOf(Hero(0));
    CombatCamera& camera = Camera();
    camera.CalmFraming = false;
    camera.TimeToMove = 0.01f;
    Combatant& hero = Hero(0);
    const Vec3 standing = hero.Owner().Position();
    const Vec3 forward = camera.ActualCameraTransform->Forward();
    const Vec3 center = Grid().GetGridWorldCenter();
    std::vector<std::string> near, moved;
    for (const auto& cell : Grid().Cells()) {
        if (cell->InDeadzone() || !CanHoldAFigure(*cell)) continue;
        hero.Owner().SetPosition(cell->WorldPosition);
        const Vec3 node = camera.CloseUpNode(hero);
        const Vec3 root = camera.CloseUpRoot(hero);
        // Half-way from the room's middle to the hero.
        const Vec3 lean = center + (cell->WorldPosition - center) * 0.5f + camera.GroundToCameraOffset() -
                          camera.PlayerZoomCameraPosition;
        const std::string where = fmt::format("the camp at {}x{}, close-up on {},{}", GetParam().x, GetParam().y,
                                              cell->Coordinates.x, cell->Coordinates.y);
        const bool drawnBack = glm::distance(node, camera.PlayerZoomCameraPosition) >= 0.01f;
        if (!drawnBack && glm::distance(root, lean) < 0.01f) {
            near.push_back(where);
            continue;
        }
        moved.push_back(where);
        // Along the ground, at the camera's height.
        EXPECT_NEAR(root.y, lean.y, 0.01f) << where;
        if (drawnBack) {
            // Back along the same line of sight, so that it looks at the same point of the ground.
            EXPECT_LT(glm::dot(node - camera.PlayerZoomCameraPosition, forward), 0.0f) << where;
            EXPECT_LT(glm::length(glm::cross(node - camera.PlayerZoomCameraPosition, forward)), 0.01f) << where;
        }
        Await(camera.TurnStartFocusPlayer(hero));
        Step(2);
        EXPECT_LT(glm::distance(camera.ActualCameraTransform->LocalPosition(), node), 0.01f) << where;
        EXPECT_LT(glm::distance(camera.CameraRootTransform->Position(), root), 0.01f) << where;
    }
    hero.Owner().SetPosition(standing);
    EXPECT_FALSE(moved.empty()) << "no lean of the room brings the field under the corner's note";
    // At 16:9 the close-ups keep the line of notes' room at the screen's foot as well, which the field's near rows
    // reach in more of the leans; a taller screen has room under the field for it.
    EXPECT_FALSE(near.empty()) << "every close-up is moved";
    if (GetParam().x * 9 < GetParam().y * 16) EXPECT_GT(near.size(), moved.size()) << "most close-ups are moved";
    UnloadBattle();
}

INSTANTIATE_TEST_SUITE_P(Screens, CloseUpsBesideTheNote,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

/// How tall a figure on the board's far row, the smallest that an overview shows anyone, must stand on the screen, as a
/// share of the screen's height: below it a stranger cannot tell one fighter from another at a glance.
constexpr float LeastFigureHeight = 0.072f;

/// In every authored room's overview, a hero on the far row of the board, with another right before it.
TEST_P(SlowFieldUnderHud, EveryRoomsOverviewShowsFiguresTall) {
    std::vector<std::string> problems;
    std::vector<float> heights;
    InEveryAuthoredRoom([&](const std::string& room) {
        CombatCamera& camera = PlayToTheOverview();
        const KorvexGridCell* far = nullptr;
        for (const auto& cell : Grid().Cells()) {
            if (cell->InDeadzone() || !CanHoldAFigure(*cell)) continue;
            const KorvexGridCell* before = Grid().GetGridCell(cell->Coordinates.x, cell->Coordinates.y - 1);
            if (!before || before->InDeadzone() || !CanHoldAFigure(*before)) continue;
            if (!far || cell->WorldPosition.z > far->WorldPosition.z + 0.01f) far = cell.Get();
        }
        ASSERT_NE(far, nullptr) << room << " has no two cells one before the other";
        const KorvexGridCell& before = *Grid().GetGridCell(far->Coordinates.x, far->Coordinates.y - 1);
        for (const auto& [hero, cell] : {std::pair{&Hero(0), far}, std::pair{&Hero(1), &before}}) {
            hero->Owner().SetPosition(cell->WorldPosition);
            Engine::Ref(hero->VisualEntity.As<EntityVisualBase>())->Owner().SetPosition(cell->WorldPosition);
        }
        Step(1);
        const Engine::Camera& view = *camera.CombatCameraComponent;
        const auto seen = [&](Combatant& hero) {
            return Engine::Ref(hero.VisualEntity.As<EntityVisualBase>())->StandingOnScreen(view);
        };
        const std::optional<Rect> back = seen(Hero(0)), front = seen(Hero(1));
        const std::string where = fmt::format("{} at {}x{}, cell {},{}", room, GetParam().x, GetParam().y,
                                              far->Coordinates.x, far->Coordinates.y);
        if (!back || !front) {
            problems.push_back(where + ": a hero is not drawn");
            return;
        }
        heights.push_back(back->Size.y / static_cast<float>(GetParam().y));
        const float least = LeastFigureHeight * static_cast<float>(GetParam().y);
        if (back->Size.y < least)
            problems.push_back(
                fmt::format("{}: a figure stands {:.1f} px tall, under {:.1f}", where, back->Size.y, least));
    });
    for (const std::string& problem : problems) ADD_FAILURE() << problem;
    if (!heights.empty())
        std::printf("far-row figures, of the screen's height: shortest %.3f, on average %.3f\n",
                    std::ranges::min(heights),
                    std::accumulate(heights.begin(), heights.end(), 0.0f) / static_cast<float>(heights.size()));
}

INSTANTIATE_TEST_SUITE_P(Screens, SlowFieldUnderHud,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
