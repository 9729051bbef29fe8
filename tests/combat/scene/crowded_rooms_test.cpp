#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <numeric>
#include <set>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/flying_text_group.h"
#include "combat/hud/touch/drawn_figures.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/arena/korvex_grid_cell.h"
#include "combat/simulation/encounters/encounter.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "engine/assets/asset_store.h"
#include "engine/async/clock.h"
#include "engine/base/files.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/renderers/renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "support/battle_views_fixture.h"
#include "support/words_read.h"

namespace {

using namespace Korvex::Combat;
using Engine::Rect;
using Engine::Vec2;

/// How much of what a figure draws must be seen, in the crowd, of what is seen of it alone on the field.
constexpr float LeastShown = 0.6f;
/// The same in its own colours, its shape drawn over those before it left aside, of a figure that others hide in part:
/// the camera looks down steeply enough that the one behind shows over the heads before it.
constexpr float LeastOwnShown = 0.82f;
/// The same of its legs and feet, the lowest third of it, among the figures before it: a bar there is a thin line, but
/// a figure right before it would hide where it stands.
constexpr float LegsShare = 0.33f, LeastLegsShown = 0.5f;
/// How far a bar may stand from where it would stand over its figure's head: across, in its widths, so that the head
/// stays under its middle, and up, in its heights, as it rises clear of the bars of figures before it. A bar stepped
/// aside is read as lost or as a neighbour's.
constexpr float MostAcross = 0.1f, MostUp = 2.5f;
/// The lowest that a bar which comes down onto its own figure may stand, its middle that share of the figure's height
/// over its feet.
constexpr float LowestOnItsOwn = 0.4f;
/// Of a figure's drawn box, the part that its face takes, the top in its middle, and how much of it a bar that came
/// down onto that figure may cover: across it, the bar hides who stands there.
constexpr float FaceHigh = 0.2f, FaceWide = 0.5f, MostOfTheFace = 0.25f;
/// The most of its own size that a bar drawn whole across the body of a figure behind its own may have.
constexpr float MostCrowdedSize = 0.9f;
/// The lowest part of a figure's drawn body, as a share of its height, that the bar of one right before it may graze:
/// its feet and shins, where the bar still lies on the floor between the two.
constexpr float FeetShare = 0.2f;
/// How much of the body of a figure that stands right behind another the front one's edge must cross, as pixels per
/// pixel of the width of the one behind: a line that parts the two shapes.
constexpr float LeastEdge = 0.33f;
/// How much of what the figures before it hide of a figure's body must be drawn over them in its side's colour, and how
/// many pixels must be hidden for that to be asked: the rim of the one before it covers a few of them only in part.
constexpr float LeastSilhouette = 0.75f;
constexpr int FewestHidden = 12;
/// How much a pixel inside a bar may change, in any channel, as the figures under it are drawn black, and how many of a
/// bar's pixels may change so: the screen's filtering smears a bar's edge by a pixel as it moves between pixels.
constexpr int ShowsThrough = 12;
constexpr float MostShownThrough = 0.03f;

/// The rooms of the bosses, crowded as a fight leaves them: the heroes right before and behind the foes, so that at
/// this camera's angle figures of neighbouring rows overlap. Seen by the battle's own camera, in its overview and in
/// the close-up of the acting hero, at a screen of 4:3, 16:9 and 21:9.
class SlowCrowdedRooms : public Testing::BattleViewsFixture {
protected:
    /// Every room of every authored boss's encounter, by its address.
    static std::vector<std::string> BossRooms() {
        std::vector<std::string> rooms;
        for (const std::string& address : Engine::Assets().Addresses()) {
            if (address.starts_with("Test/") || Engine::Assets().ClassAt(address) != "Encounter") continue;
            const auto encounter = Engine::Assets().Get<Encounter>(address);
            if (!encounter || (encounter->Type != EncounterType::Boss && encounter->Type != EncounterType::Miniboss))
                continue;
            for (const RoomInstanceSet& set : encounter->RoomInstanceSets)
                for (const RoomInstanceLevelRef& room : set.RoomsAssetReferences)
                    if (std::ranges::find(rooms, room.AssetReferenceRoom.Address()) == rooms.end())
                        rooms.push_back(room.AssetReferenceRoom.Address());
        }
        return rooms;
    }

    /// Puts the hero, figure and all, on the cell.
    static void Stand(Combatant& hero, const KorvexGridCell& cell) {
        hero.Owner().SetPosition(cell.WorldPosition);
        hero.VisualEntity.As<EntityVisualBase>()->Owner().SetPosition(cell.WorldPosition);
    }

    /// Whether a hero can be put there: the cell holds one, no one stands on it, and no hero has been put there.
    bool Free(const KorvexGridCell* cell) const {
        return cell && !cell->InDeadzone() && CanHoldAFigure(*cell) && !Taken_.contains(cell) &&
               std::ranges::none_of(cell->OccupyingEntities,
                                    [](const auto& entity) { return dynamic_cast<const Combatant*>(entity.Get()); });
    }

    /// Loads the room alone up to the first hero's turn, with a camera that moves at once, and crowds it: false when it
    /// cannot be crowded.
    bool LoadCrowded(const std::string& room) {
        LoadAlone(room);
        PlayToTurnOf(Hero(0));
        CombatCamera& camera = Camera();
        camera.TimeToMove = 0.01f;
        camera.CalmFraming = false;
        return Crowd();
    }

    /// Crowds the room: the acting hero right behind a foe and another right before it, as a fight at close quarters
    /// leaves them, and the third right before or behind another foe. False when no foe has a free cell on both sides.
    bool Crowd() {
        Taken_.clear();
        const auto beside = [&](const Combatant& foe, int rows) -> KorvexGridCell* {
            const KorvexGridCell* under = foe.OccupiedCell();
            return under ? Grid().GetGridCell(under->Coordinates.x, under->Coordinates.y + rows) : nullptr;
        };
        const Combatant* first = nullptr;
        for (const auto& foe : Simulator->Enemies) {
            if (!foe || !foe->InSimulation() || !Free(beside(*foe, 1)) || !Free(beside(*foe, -1))) continue;
            first = foe.Get();
            ActingCell = beside(*foe, 1);
            Put(Hero(0), *ActingCell);
            Put(Hero(1), *beside(*foe, -1));
            break;
        }
        if (!first) return false;
        Aimed = first;
        const Combatant* second = nullptr;
        for (const auto& foe : Simulator->Enemies) {
            if (!foe || foe.Get() == first || !foe->InSimulation()) continue;
            for (const int rows : {-1, 1}) {
                if (second || !Free(beside(*foe, rows))) continue;
                Put(Hero(2), *beside(*foe, rows));
                second = foe.Get();
            }
        }
        Loner = first;
        for (const auto& foe : Simulator->Enemies)
            if (foe && foe->InSimulation() && foe.Get() != first && foe.Get() != second) Loner = foe.Get();
        return true;
    }

    /// Where the figure is seen in the picture: the pixels that change when its body is drawn black.
    static std::vector<bool> Seen(const Combatant& figure, const Engine::Camera& camera, const Engine::Bitmap& shown) {
        const std::vector<Engine::Renderer*> body = figure.VisualEntity.As<EntityVisualBase>()->OpaqueRenderers();
        for (Engine::Renderer* renderer : body) renderer->Color = {0, 0, 0, 1};
        const Engine::Bitmap black = Engine::TakePicture(camera, shown.Size);
        for (Engine::Renderer* renderer : body) renderer->Color = {1, 1, 1, 1};
        std::vector<bool> seen(shown.Pixels.size());
        for (size_t i = 0; i < shown.Pixels.size(); ++i) seen[i] = shown.Pixels[i] != black.Pixels[i];
        return seen;
    }

    /// Where the bars of the figures other than `figure` stand on the screen, those that are drawn whole.
    std::vector<Rect> WholeBarsBut(const Combatant& figure) const {
        std::vector<Rect> bars;
        for (const Combatant* other : Standing()) {
            const auto* bar = other->VisualEntity.As<EntityVisualBase>()->HealthbarController.Get();
            if (other == &figure || !bar || !bar->Owner().ActiveInHierarchy() ||
                bar->HealthBarType != CanvasHealthBarController::HealthBarDisplayType::Standard)
                continue;
            const auto* look = bar->HealthbarBaseRect->Owner().GetComponent<Engine::CanvasGroup>();
            if (!look || look->Alpha >= 1.0f) bars.push_back(bar->HealthbarRoot->ScreenRect());
        }
        return bars;
    }

    /// In every room of the bosses, crowded: `check`, given where it looks, in a foe's turn, the foe one who stands in
    /// none of the columns, and then, unless `andTheCloseUp` is false, in the acting hero's close-up. Enough of the
    /// rooms must crowd.
    void InEachCrowdedBossRoom(const std::function<void(const std::string& where)>& check, bool andTheCloseUp = true) {
        int crowded = 0;
        for (const std::string& room : BossRooms()) {
            if (LoadCrowded(room)) {
                ++crowded;
                const std::string where = fmt::format("{} at {}x{}", room, GetParam().x, GetParam().y);
                View().HighlightCurrent(*Loner->OccupiedCell());
                Await(Camera().TurnStartFocusEnemy(nullptr));
                Wait(1);
                check(where + ", a foe's turn");
                if (andTheCloseUp) {
                    View().HighlightCurrent(*ActingCell);
                    Await(Camera().TurnStartFocusPlayer(Hero(0)));
                    Wait(1);
                    check(where + ", close-up");
                }
            }
            UnloadBattle();
        }
        EXPECT_GE(crowded, 6) << "the bosses' rooms leave no room to crowd";
    }

    /// Each figure that shows too little of itself among the others, as drawn now, see-through or not: of all that it
    /// draws, and of its legs and feet, which show the player where it stands. What it draws, seen or drawn over the
    /// figures before it as its shape, counts as seen; under another's bar drawn whole, as hidden of the whole.
    void CheckEveryFigureShows(const std::string& where) {
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        const std::vector<const Combatant*> standing = Standing();
        const Engine::Vec2i size = App().ScreenSize();
        const Engine::Bitmap crowd = Engine::TakePicture(camera, size);
        ShowSilhouettes(false);
        const Engine::Bitmap plainCrowd = Engine::TakePicture(camera, size);
        ShowSilhouettes(true);
        for (const Combatant* figure : standing) {
            std::vector<bool> inCrowd = Seen(*figure, camera, crowd);
            const std::vector<bool> ownColours = inCrowd;
            // Where it is hidden, its shape is drawn over what hides it.
            for (size_t i = 0; i < inCrowd.size(); ++i)
                inCrowd[i] = inCrowd[i] || crowd.Pixels[i] != plainCrowd.Pixels[i];
            // Alone: every other figure's body left undrawn.
            const std::vector<Engine::Renderer*> others = SetOthersAside(*figure);
            const std::vector<bool> alone = Seen(*figure, camera, Engine::TakePicture(camera, size));
            for (Engine::Renderer* renderer : others) renderer->SetEnabled(true);
            // Its rows, from the bottom: the legs and feet are the lowest part of them.
            int bottom = size.y, top = -1;
            for (size_t i = 0; i < alone.size(); ++i) {
                if (!alone[i]) continue;
                bottom = std::min(bottom, static_cast<int>(i) / size.x);
                top = std::max(top, static_cast<int>(i) / size.x);
            }
            if (top < 0) continue;
            const int legs = bottom + static_cast<int>(static_cast<float>(top - bottom) * LegsShare);
            // The others' bars on the HUD hide it too, where they are drawn whole.
            const std::vector<Rect> bars = WholeBarsBut(*figure);
            int all = 0, shown = 0, allLegs = 0, shownLegs = 0, own = 0;
            for (size_t i = 0; i < alone.size(); ++i) {
                if (!alone[i]) continue;
                own += ownColours[i];
                const int x = static_cast<int>(i) % size.x, y = static_cast<int>(i) / size.x;
                const Vec2 middle(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                const bool low = y <= legs;
                ++all;
                allLegs += low ? 1 : 0;
                shown +=
                    inCrowd[i] && std::ranges::none_of(bars, [&](const Rect& bar) { return bar.Contains(middle); });
                shownLegs += inCrowd[i] && low ? 1 : 0;
            }
            const float share = static_cast<float>(shown) / static_cast<float>(all);
            const float legsShare = allLegs > 0 ? static_cast<float>(shownLegs) / static_cast<float>(allLegs) : 1.0f;
            // Of a figure that others hide in part, how much shows in its own colours, its shape aside.
            const float ownShare = static_cast<float>(own) / static_cast<float>(all);
            if (all - own >= FewestHidden) OwnShares.push_back(ownShare);
            if (all - own >= FewestHidden && ownShare < LeastOwnShown)
                Problems.push_back(fmt::format("{}: {} shows {:.0f}% of itself in its own colours", where,
                                               figure->Name(), ownShare * 100));
            Lowest = std::min(Lowest, share);
            LowestLegs = std::min(LowestLegs, legsShare);
            if (share < LeastShown || legsShare < LeastLegsShown)
                Problems.push_back(fmt::format("{}: {} shows {:.0f}% of itself and {:.0f}% of its legs", where,
                                               figure->Name(), share * 100, legsShare * 100));
        }
    }

    /// The figure's bar while it follows the figure on the field.
    static const CanvasHealthBarController* FollowingBar(const Combatant& figure) {
        const auto* bar = figure.VisualEntity.As<EntityVisualBase>()->HealthbarController.Get();
        if (!bar || !bar->Owner().ActiveInHierarchy() || !bar->WorldSpaceAnchor || !bar->FollowedCamera() ||
            bar->HealthBarType != CanvasHealthBarController::HealthBarDisplayType::Standard)
            return nullptr;
        return bar;
    }
    /// Where the bar would stand over its figure's head alone.
    static Vec2 Head(const CanvasHealthBarController& bar) {
        return Vec2(bar.FollowedCamera()->WorldToScreenPoint(bar.WorldSpaceAnchor->Position()));
    }

    /// Each figure whose bar stands away from its head, or nearer another figure's head than its own, whose bar came
    /// down across its own face, or whose crown does not sit over it, nearer its head than any other's.
    void CheckEveryBarIsOverItsHead(const std::string& where) {
        const std::vector<const Combatant*> standing = Standing();
        for (const Combatant* figure : standing) {
            const auto* bar = FollowingBar(*figure);
            if (!bar) continue;
            const Rect rect = bar->HealthbarRoot->ScreenRect();
            const Vec2 head = Head(*bar);
            const Vec2 away{(rect.Center().x - head.x) / rect.Size.x, (rect.Center().y - head.y) / rect.Size.y};
            Farthest = glm::max(Farthest, Vec2(std::abs(away.x), away.y));
            // A bar that came down off the figure behind stands over its own figure, no lower than its shoulders.
            const auto body = DrawnOnScreen(*figure->VisualEntity.As<EntityVisualBase>(), *bar->FollowedCamera());
            const bool onItsOwn = body && std::abs(rect.Center().x - body->Center().x) <= body->Size.x * 0.5f &&
                                  rect.Center().y >= body->Min.y + body->Size.y * LowestOnItsOwn;
            if (std::abs(away.x) > MostAcross || away.y > MostUp || (away.y < -0.01f && !onItsOwn))
                Problems.push_back(
                    fmt::format("{}: {}'s bar stands {:.2f} of its width aside and {:.2f} of its height "
                                "up from its head",
                                where, figure->Name(), away.x, away.y));
            if (body && bar->OnItsBody) {
                const Vec2 size{body->Size.x * FaceWide, body->Size.y * FaceHigh};
                const Rect face{{body->Center().x - size.x * 0.5f, body->Max().y - size.y}, size};
                if (Engine::SharedArea(rect, face) > size.x * size.y * MostOfTheFace)
                    Problems.push_back(fmt::format("{}: {}'s bar lies across its own face", where, figure->Name()));
            }
            if (body && bar->LeaderMark && bar->LeaderMark->ActiveInHierarchy()) {
                const Vec2 crown = Engine::RectTransform::Of(*bar->LeaderMark).ScreenRect().Center();
                if (crown.x < body->Min.x || crown.x > body->Max().x)
                    Problems.push_back(fmt::format("{}: {}'s crown stands beside its figure", where, figure->Name()));
                for (const Combatant* other : standing) {
                    const auto* theirs = other != figure ? FollowingBar(*other) : nullptr;
                    if (theirs && glm::distance(Head(*theirs), crown) < glm::distance(head, crown))
                        Problems.push_back(fmt::format("{}: {}'s crown stands nearer {}'s head than its own", where,
                                                       figure->Name(), other->Name()));
                }
            }
            for (const Combatant* other : standing) {
                const auto* theirs = other != figure ? FollowingBar(*other) : nullptr;
                if (theirs && glm::distance(Head(*theirs), rect.Center()) < glm::distance(head, rect.Center()))
                    Problems.push_back(fmt::format("{}: {}'s bar lies nearer {}'s head than its own", where,
                                                   figure->Name(), other->Name()));
            }
        }
    }

    /// Each bar that lies across the body of another figure who stands further back, where it reads as that figure's:
    /// above that figure's feet, or drawn whole and at its own size anywhere on it. One that cannot rise off that body
    /// stays over its own head drawn smaller, and comes down onto its own figure's body, under the feet of the one
    /// behind, unless one stands right before its figure too. A foe's in the player's turn is read whole wherever it
    /// stands, and only its size is let be.
    void CheckNoBarLiesAcrossAnother(const std::string& where) {
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        const Engine::SceneObject& eye = camera.Owner();
        const auto depth = [&](const Combatant& figure) {
            return glm::dot(figure.Owner().Position() - eye.Position(), eye.Forward());
        };
        const auto crosses = [](const Rect& bar, const Rect& body) {
            const float across = std::min(bar.Max().x, body.Max().x) - std::max(bar.Min.x, body.Min.x);
            const float up = std::min(bar.Max().y, body.Max().y) - std::max(bar.Min.y, body.Min.y);
            return across > body.Size.x * 0.25f && up > bar.Size.y * 0.5f;
        };
        // A figure with another's head on its body, right before it, has no place there that is its own.
        std::vector<Vec2> heads;
        for (const Combatant* figure : Standing())
            if (const auto* bar = FollowingBar(*figure)) heads.push_back(Head(*bar));
        for (const Combatant* figure : Standing()) {
            const auto* bar = FollowingBar(*figure);
            if (!bar) continue;
            const auto ownBody = DrawnOnScreen(*figure->VisualEntity.As<EntityVisualBase>(), camera);
            const bool hemmedIn = ownBody && std::ranges::any_of(heads, [&](Vec2 other) {
                                      return glm::distance(other, Head(*bar)) > 1.0f && ownBody->Contains(other);
                                  });
            const auto* look = bar->HealthbarBaseRect->Owner().GetComponent<Engine::CanvasGroup>();
            const bool sizeLetBe = (look && look->Alpha < 1.0f) || View().SeeThrough().FoeOfThePlayersTurn(
                                                                       *figure->VisualEntity.As<EntityVisualBase>());
            const Rect rect = bar->HealthbarRoot->ScreenRect();
            const float size = bar->HealthbarRoot->Owner().LocalScale().x /
                               bar->FollowingScale(*bar->FollowedCamera(), bar->WorldSpaceAnchor->Position());
            for (const Combatant* other : Standing()) {
                if (other == figure || depth(*other) < depth(*figure) + 0.5f) continue;
                const auto body = DrawnOnScreen(*other->VisualEntity.As<EntityVisualBase>(), camera);
                if (!body) continue;
                const float feet = body->Size.y * FeetShare;
                const Rect aboveFeet{{body->Min.x, body->Min.y + feet}, {body->Size.x, body->Size.y - feet}};
                if (!hemmedIn && crosses(rect, aboveFeet))
                    Problems.push_back(fmt::format("{}: {}'s bar lies across {}, {:.0f}% up its body", where,
                                                   figure->Name(), other->Name(),
                                                   (rect.Center().y - body->Min.y) / body->Size.y * 100));
                else if (crosses(rect, *body) && size > MostCrowdedSize && !sizeLetBe)
                    Problems.push_back(fmt::format("{}: {}'s bar lies whole across {} at {:.0f}% of its size", where,
                                                   figure->Name(), other->Name(), size * 100));
            }
        }
    }

    /// The screen as the window shows it now, the HUD over the field.
    Engine::Bitmap Screen() {
        App().SaveScreenshot(Files_.Path() / "screen.png");
        return Engine::Bitmap::Decode(Engine::ReadFile(Files_.Path() / "screen.png").value()).value();
    }
    /// Each bar through whose inside a figure behind it shows: the pixels inside its gold edge that change as every
    /// figure's body is drawn black, counted over the bars that lie over another figure's body. Only a figure drawn
    /// see-through has its bar fade with it, unless it is a foe in the player's turn, whose bar is read whole.
    void CheckNothingShowsThroughABar(const std::string& where) {
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        const std::vector<const Combatant*> standing = Standing();
        std::vector<std::pair<const Combatant*, Rect>> looked;
        for (const Combatant* figure : standing) {
            const auto& visual = *figure->VisualEntity.As<EntityVisualBase>();
            const auto* bar = FollowingBar(*figure);
            if (!bar ||
                (View().SeeThrough().ShareOf(visual) > 0.0f && !View().SeeThrough().FoeOfThePlayersTurn(visual)))
                continue;
            const Rect rect = bar->HealthbarRoot->ScreenRect();
            const float inset = std::max(1.5f, rect.Size.y * 0.25f);
            const Rect inside{rect.Min + inset, rect.Size - 2.0f * inset};
            if (std::ranges::any_of(standing, [&](const Combatant* other) {
                    const auto body = other == figure
                                          ? std::nullopt
                                          : DrawnOnScreen(*other->VisualEntity.As<EntityVisualBase>(), camera);
                    return body && Engine::SharedArea(inside, *body) > 0.0f;
                }))
                looked.emplace_back(figure, inside);
        }
        if (looked.empty()) return;
        ++BarsOverFigures;
        const Engine::Bitmap shown = Screen();
        std::vector<std::pair<Engine::Renderer*, Engine::Color>> bodies;
        for (const Combatant* figure : standing)
            for (Engine::Renderer* renderer : figure->VisualEntity.As<EntityVisualBase>()->OpaqueRenderers())
                bodies.emplace_back(renderer, renderer->Color);
        for (const auto& [renderer, colour] : bodies) renderer->Color = {0, 0, 0, 1};
        const Engine::Bitmap black = Screen();
        for (const auto& [renderer, colour] : bodies) renderer->Color = colour;
        for (const auto& [figure, inside] : looked) {
            int all = 0, through = 0;
            for (int y = static_cast<int>(std::ceil(inside.Min.y)); y < static_cast<int>(inside.Max().y); ++y) {
                for (int x = static_cast<int>(std::ceil(inside.Min.x)); x < static_cast<int>(inside.Max().x); ++x) {
                    if (x < 0 || y < 0 || x >= shown.Size.x || y >= shown.Size.y) continue;
                    const Engine::Pixel a = shown.At(x, y), b = black.At(x, y);
                    ++all;
                    through += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > ShowsThrough;
                }
            }
            if (static_cast<float>(through) > static_cast<float>(all) * MostShownThrough)
                Problems.push_back(fmt::format("{}: figures show through {} of the {} pixels of {}'s bar", where,
                                               through, all, figure->Name()));
        }
    }

    /// Each figure right before another whose edge, in its side's colour, sieve and all, does not part the two: the
    /// pixels that change over the body of the one behind as the front one's edge is taken away. Two that stand apart
    /// on the screen, the front one's head below the other's feet, need no edge between them, and are counted aside.
    void CheckEveryFigureIsEdgedOverTheOneBehind(const Combatant& front, const Combatant& back,
                                                 const std::string& where) {
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        auto& look = *front.VisualEntity.As<EntityVisualBase>();
        const auto body = DrawnOnScreen(*back.VisualEntity.As<EntityVisualBase>(), camera);
        if (!body) return;
        const Engine::Vec2i size = App().ScreenSize();
        const Engine::Bitmap edged = Engine::TakePicture(camera, size);
        const std::vector<bool> frontSeen = Seen(front, camera, edged);
        int over = 0;
        for (size_t i = 0; i < frontSeen.size(); ++i) {
            const Vec2 at(static_cast<float>(i % size.x) + 0.5f, static_cast<float>(i / size.x) + 0.5f);
            over += frontSeen[i] && body->Contains(at);
        }
        if (over == 0) {
            ++Apart;
            return;
        }
        ++Edged;
        std::vector<std::string> layers;
        for (Engine::Renderer* renderer : look.OpaqueRenderers()) {
            layers.push_back(renderer->Owner().Layer());
            renderer->Owner().SetLayer(NormalLayer);
        }
        const Engine::Bitmap plain = Engine::TakePicture(camera, size);
        for (size_t index = 0; Engine::Renderer * renderer : look.OpaqueRenderers())
            renderer->Owner().SetLayer(layers[index++]);
        int edge = 0;
        for (size_t i = 0; i < edged.Pixels.size(); ++i) {
            const Vec2 at(static_cast<float>(i % size.x) + 0.5f, static_cast<float>(i / size.x) + 0.5f);
            edge += edged.Pixels[i] != plain.Pixels[i] && body->Contains(at);
        }
        if (static_cast<float>(edge) < body->Size.x * LeastEdge)
            Problems.push_back(fmt::format("{}: {}'s edge crosses {} pixels of {}, {:.0f} wide", where, front.Name(),
                                           edge, back.Name(), body->Size.x));
    }

    /// Turns the fighters' silhouettes off, or back on, as if the battle had none.
    void ShowSilhouettes(bool shown) {
        for (const char* layer : {"HeroSide", "FoeSide", "Outlined"}) {
            Engine::Material& material = *Engine::StockMaterial(std::string("Materials/Silhouettes/") + layer);
            const Engine::Color colour =
                SilhouetteColours_.try_emplace(layer, material.GetColor("_BaseColor")).first->second;
            material.SetColor("_BaseColor", shown ? colour : Engine::Color(0.0f));
        }
    }

    /// Sets the others' bodies aside, or brings them back: the renderers that it set aside, or those to bring back.
    std::vector<Engine::Renderer*> SetOthersAside(const Combatant& figure) const {
        std::vector<Engine::Renderer*> others;
        for (const Combatant* other : Standing())
            if (other != &figure)
                for (Engine::Renderer* renderer : other->VisualEntity.As<EntityVisualBase>()->OpaqueRenderers())
                    if (renderer->Enabled()) others.push_back(renderer);
        for (Engine::Renderer* renderer : others) renderer->SetEnabled(false);
        return others;
    }

    /// A figure behind others whose hidden part is not drawn over them in its side's colour: of the pixels of its own
    /// that the crowd hides, those that the silhouettes do not bring nearer that colour. And any figure that its own
    /// silhouette changes, alone on the field, where nothing stands before it: an arm before its chest hides nothing.
    void CheckHiddenPartsShowInTheirSidesColours(const std::string& where) {
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        const Engine::Vec2i size = App().ScreenSize();
        const Engine::Bitmap crowd = Engine::TakePicture(camera, size);
        ShowSilhouettes(false);
        const Engine::Bitmap plainCrowd = Engine::TakePicture(camera, size);
        ShowSilhouettes(true);
        const auto away = [](Engine::Pixel pixel, const Engine::Color& colour) {
            const Engine::Vec3 seen = Engine::Vec3(pixel) / 255.0f;
            return glm::distance(seen, Engine::Vec3(colour));
        };
        for (const Combatant* figure : Standing()) {
            const auto* look = figure->VisualEntity.As<EntityVisualBase>();
            const std::string layer =
                look->OpaqueRenderers().empty() ? NormalLayer : look->OpaqueRenderers()[0]->Owner().Layer();
            if (layer == NormalLayer) continue;
            const Engine::Color side = Engine::StockMaterial("Materials/Silhouettes/" + layer)->GetColor("_BaseColor");
            // Hidden is what the figures before it cover: a shape drawn thickly over its own pixels does not hide it.
            ShowSilhouettes(false);
            const std::vector<bool> inCrowd = Seen(*figure, camera, plainCrowd);
            ShowSilhouettes(true);
            const std::vector<Engine::Renderer*> others = SetOthersAside(*figure);
            const Engine::Bitmap alone = Engine::TakePicture(camera, size);
            ShowSilhouettes(false);
            const Engine::Bitmap plainAlone = Engine::TakePicture(camera, size);
            ShowSilhouettes(true);
            const std::vector<bool> drawn = Seen(*figure, camera, alone);
            for (Engine::Renderer* renderer : others) renderer->SetEnabled(true);

            int changed = 0;
            for (size_t i = 0; i < alone.Pixels.size(); ++i) changed += alone.Pixels[i] != plainAlone.Pixels[i];
            if (changed > 0)
                Problems.push_back(
                    fmt::format("{}: {}'s silhouette changes {} pixels of it alone", where, figure->Name(), changed));
            // Its body, the middle half of its width: a weapon held at its side may touch the figure before it.
            int left = size.x, right = -1;
            for (size_t i = 0; i < drawn.size(); ++i) {
                if (!drawn[i]) continue;
                left = std::min(left, static_cast<int>(i) % size.x);
                right = std::max(right, static_cast<int>(i) % size.x);
            }
            const int quarter = (right - left) / 4;
            int hidden = 0, tinted = 0;
            for (size_t i = 0; i < drawn.size(); ++i) {
                const int x = static_cast<int>(i) % size.x;
                if (!drawn[i] || inCrowd[i] || x < left + quarter || x > right - quarter) continue;
                ++hidden;
                tinted += away(crowd.Pixels[i], side) < away(plainCrowd.Pixels[i], side) - 0.02f;
            }
            if (hidden >= FewestHidden && static_cast<float>(tinted) < static_cast<float>(hidden) * LeastSilhouette)
                Problems.push_back(fmt::format("{}: {} shows {} of its {} hidden pixels in its side's colour", where,
                                               figure->Name(), tinted, hidden));
            Hidden += hidden;
            if (hidden >= FewestHidden)
                LeastTinted = std::min(LeastTinted, static_cast<float>(tinted) / static_cast<float>(hidden));
        }
    }

    /// Each figure of the crowd that leaves out pixels of its own, it or its edge, where nothing stands before an
    /// obstacle that it hides: a sieve in a column read as a heap of ghosts, where the figure drawn whole, with what it
    /// hides of another drawn over it as that one's shape, reads as one person before another. Its pixels as drawn are
    /// compared with those that it draws with its sieve taken away.
    void CheckEveryFigureIsDrawnWhole(const std::string& where) {
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        const Engine::Vec2i size = App().ScreenSize();
        const Engine::Bitmap crowd = Engine::TakePicture(camera, size);
        for (const Combatant* figure : Standing()) {
            const auto& look = *figure->VisualEntity.As<EntityVisualBase>();
            if (View().SeeThrough().ShowsAnObstacle(look)) continue;
            std::vector<std::pair<Engine::Renderer*, float>> sieved;
            for (Engine::Renderer* renderer : look.OpaqueRenderers())
                if (const float share = renderer->ShaderValue("_SeeThrough").x;
                    share > 0.0f || renderer->SharedMaterial()->IsKeywordEnabled("SEE_THROUGH"))
                    sieved.emplace_back(renderer, share);
            for (auto& [renderer, share] : sieved) {
                renderer->OwnMaterial().SetKeyword("SEE_THROUGH", false);
                renderer->Properties.SetFloat("_SeeThrough", 0.0f);
            }
            const Engine::Bitmap whole = Engine::TakePicture(camera, size);
            const std::vector<bool> drawn = Seen(*figure, camera, whole);
            for (auto& [renderer, share] : sieved) {
                renderer->OwnMaterial().SetKeyword("SEE_THROUGH", share > 0.0f);
                renderer->Properties.SetFloat("_SeeThrough", share);
            }
            int all = 0, leftOut = 0;
            for (size_t i = 0; i < drawn.size(); ++i) {
                all += drawn[i];
                leftOut += drawn[i] && crowd.Pixels[i] != whole.Pixels[i];
            }
            if (all > 0 && leftOut * 50 > all)
                Problems.push_back(
                    fmt::format("{}: {} leaves out {} of its {} pixels", where, figure->Name(), leftOut, all));
        }
    }

    /// A label that the HUD draws over the field for one figure: its bar, a number rising from it, the aim's chance.
    struct Label {
        const Combatant* Figure = nullptr;
        std::string What;
        Rect OnScreen;
    };
    /// Every figure's bar over the field, and every word rising from it now.
    std::vector<Label> Labels() const {
        std::vector<Label> labels;
        for (const Combatant* figure : Standing()) {
            const auto* visual = figure->VisualEntity.As<EntityVisualBase>();
            const auto* bar = visual->HealthbarController.Get();
            if (bar && bar->Owner().ActiveInHierarchy() && bar->HealthbarRoot &&
                bar->HealthBarType == CanvasHealthBarController::HealthBarDisplayType::Standard)
                labels.push_back({figure, "bar", bar->HealthbarRoot->ScreenRect()});
            if (const FlyingTextGroup* group = visual->FlyingTextGroup.Get())
                for (const auto& item : group->FlyingTexts)
                    if (const std::optional<Rect> glyphs = item ? item->GlyphsOnScreen() : std::nullopt)
                        labels.push_back({figure, "number", *glyphs});
        }
        return labels;
    }
    static std::string Where(const Rect& rect) {
        return fmt::format("{:.0f},{:.0f} {:.0f}x{:.0f}", rect.Min.x, rect.Min.y, rect.Size.x, rect.Size.y);
    }
    /// Each two labels of two figures that lie over one another, by more than a sliver.
    void CheckNoTwoFiguresLabelsMeet(const std::vector<Label>& labels, const std::string& where) {
        constexpr float Sliver = 2.0f;
        for (size_t a = 0; a < labels.size(); ++a)
            for (size_t b = a + 1; b < labels.size(); ++b) {
                if (labels[a].Figure == labels[b].Figure) continue;
                const Rect& one = labels[a].OnScreen;
                const Rect& other = labels[b].OnScreen;
                const float across = std::min(one.Max().x, other.Max().x) - std::max(one.Min.x, other.Min.x);
                const float up = std::min(one.Max().y, other.Max().y) - std::max(one.Min.y, other.Min.y);
                if (across > Sliver && up > Sliver)
                    Problems.push_back(fmt::format("{}: {}'s {} at {} lies over {}'s {} at {}", where,
                                                   labels[a].Figure->Name(), labels[a].What, Where(one),
                                                   labels[b].Figure->Name(), labels[b].What, Where(other)));
            }
    }

    /// Each number seen now that has moved aside since the frame before faster than its full height in a fifteenth of
    /// a second: a jump that the eye loses it in, where a glide would be followed. `across` keeps where each stood.
    void CheckNoNumberJumps(std::map<const FlyingText*, float>& across, const std::string& where) {
        for (const Combatant* figure : Standing()) {
            const FlyingTextGroup* group = figure->VisualEntity.As<EntityVisualBase>()->FlyingTextGroup.Get();
            for (const auto& item : group ? group->FlyingTexts : std::vector<Engine::Ref<FlyingText>>{}) {
                const std::optional<Rect> glyphs = item ? item->GlyphsOnScreen() : std::nullopt;
                if (!glyphs || item->WorldText->Color.a < 0.05f) {
                    across.erase(item.Get());
                    continue;
                }
                const auto [before, seen] = across.try_emplace(item.Get(), glyphs->Center().x);
                // Its height as it ends, since it grows in from small.
                const float height = glyphs->Size.y / std::max(item->Owner().LocalScale().y, 0.1f);
                const float most = height * 15.0f * Engine::Time().DeltaTime();
                if (!seen && std::abs(glyphs->Center().x - before->second) > most)
                    Problems.push_back(fmt::format("{}: {}'s number jumps {:.0f} px aside at {:.2f} s", where,
                                                   figure->Name(), glyphs->Center().x - before->second,
                                                   Engine::Time().ScaledTime()));
                before->second = glyphs->Center().x;
            }
        }
    }

    /// Each number grown to its size that is wider than its group lets it be beside its figure, unless it is drawn as
    /// small as the group allows: a word that spans its neighbours too reads as theirs.
    void CheckNumbersKeepToTheirFigures(const std::string& where) {
        const Engine::Camera& camera = *Camera().CombatCameraComponent;
        for (const Combatant* figure : Standing()) {
            const auto* visual = figure->VisualEntity.As<EntityVisualBase>();
            const FlyingTextGroup* group = visual->FlyingTextGroup.Get();
            const std::optional<Rect> body = visual->StandingOnScreen(camera);
            if (!group || !body || group->FitToFigure <= 0) continue;
            for (const auto& item : group->FlyingTexts) {
                const std::optional<Rect> glyphs = item ? item->GlyphsOnScreen() : std::nullopt;
                if (!glyphs || item->Fit <= group->SmallestFit + 1e-3f) continue;
                // A figure's width changes a little as it moves on the spot.
                if (glyphs->Size.x > body->Size.x * group->FitToFigure * 1.15f + 2.0f)
                    Problems.push_back(fmt::format("{}: {}'s number is {:.0f} px wide over a figure {:.0f} px wide",
                                                   where, figure->Name(), glyphs->Size.x, body->Size.x));
            }
        }
    }

    void Put(Combatant& hero, const KorvexGridCell& cell) {
        Stand(hero, cell);
        Taken_.insert(&cell);
    }

    /// Where the acting hero stands in the crowd.
    KorvexGridCell* ActingCell = nullptr;
    /// A foe in none of the columns, where there is one, else the one between two heroes.
    const Combatant* Loner = nullptr;
    /// The foe right before the acting hero, between two heroes.
    const Combatant* Aimed = nullptr;
    std::vector<std::string> Problems;
    Testing::WordsRead Read;
    float Lowest = 1.0f, LowestLegs = 1.0f;
    std::vector<float> OwnShares;
    /// Of the figures right before another, those whose edge was looked at, and those that stand apart from it.
    int Edged = 0, Apart = 0;
    int Hidden = 0;
    float LeastTinted = 1.0f;
    /// The views in which a bar lay over another figure's body.
    int BarsOverFigures = 0;
    Vec2 Farthest{0.0f};

private:
    std::set<const KorvexGridCell*> Taken_;
    Engine::TemporaryFolder Files_;
    std::map<std::string, Engine::Color> SilhouetteColours_;
};

// In every room of the bosses, crowded: every figure shows most of what it draws, through those before it where they
// hide it, and every bar stands over its own figure's head, never a cell away.
TEST_P(SlowCrowdedRooms, EveryFigureShowsEnoughOfItselfAndEveryBarStandsOverItsHead) {
    const std::vector<std::string> rooms = BossRooms();
    ASSERT_GT(rooms.size(), 8u);
    int crowded = 0;
    for (const std::string& room : rooms) {
        if (LoadCrowded(room)) {
            ++crowded;
            CombatCamera& camera = Camera();
            const std::string where = fmt::format("{} at {}x{}", room, GetParam().x, GetParam().y);
            View().HighlightCurrent(*ActingCell);
            Await(camera.TurnStartFocusEnemy(nullptr));
            Wait(1);
            CheckEveryFigureShows(where + ", overview");
            CheckEveryBarIsOverItsHead(where + ", overview");
            Await(camera.TurnStartFocusPlayer(Hero(0)));
            Wait(1);
            CheckEveryFigureShows(where + ", close-up");
            CheckEveryBarIsOverItsHead(where + ", close-up");
            // A foe's turn, one who stands in none of the columns: none of the heroes acts.
            View().HighlightCurrent(*Loner->OccupiedCell());
            Await(camera.TurnStartFocusEnemy(nullptr));
            Wait(1);
            CheckEveryFigureShows(where + ", a foe's turn");
            CheckEveryBarIsOverItsHead(where + ", a foe's turn");
        }
        UnloadBattle();
    }
    EXPECT_GE(crowded, 6) << "the bosses' rooms leave no room to crowd";
    EXPECT_THAT(Problems, testing::IsEmpty());
    std::printf("least shown %.2f, of legs %.2f, bars at most %.2f across and %.2f up\n", Lowest, LowestLegs,
                Farthest.x, Farthest.y);
    if (!OwnShares.empty())
        std::printf("of %zu figures hidden in part, own colours shown least %.2f, on average %.2f\n", OwnShares.size(),
                    std::ranges::min(OwnShares),
                    std::accumulate(OwnShares.begin(), OwnShares.end(), 0.0f) / static_cast<float>(OwnShares.size()));
}

// In every room of the bosses, crowded, in a foe's turn: a hero and a foe who stand one right behind the other stay two
// shapes, the front one's edge in its side's colour drawn across the one behind.
TEST_P(SlowCrowdedRooms, AFigureBeforeAnotherIsEdgedAcrossItInItsSidesColour) {
    InEachCrowdedBossRoom(
        [this](const std::string& where) {
            CheckEveryFigureIsEdgedOverTheOneBehind(Hero(1), *Aimed, where);
            CheckEveryFigureIsEdgedOverTheOneBehind(*Aimed, Hero(0), where);
        },
        false);
    EXPECT_THAT(Problems, testing::IsEmpty());
    // The camera looks down steeply enough that a third of the figures right before another stand apart from it on the
    // screen; the rest still overlap it.
    EXPECT_GT(Edged, 2 * Apart) << Edged << " edged, " << Apart << " apart";
    std::printf("figures right before another: %d overlap it, %d stand apart\n", Edged, Apart);
}

// In every room of the bosses, crowded, in a foe's turn and in the acting hero's close-up: no bar lies across the body
// of a figure further back above its feet, nor whole and at its size on its feet, where it would read as that figure's.
TEST_P(SlowCrowdedRooms, NoBarLiesAcrossAFigureBehindItsOwn) {
    InEachCrowdedBossRoom([this](const std::string& where) { CheckNoBarLiesAcrossAnother(where); });
    EXPECT_THAT(Problems, testing::IsEmpty());
}

// In every room of the bosses, crowded, in a foe's turn and in the acting hero's close-up: no figure shows through the
// bar of one who stands before it, so that in a tight melee every bar's fill and end read plainly.
TEST_P(SlowCrowdedRooms, NoFigureShowsThroughABarBeforeIt) {
    InEachCrowdedBossRoom([this](const std::string& where) { CheckNothingShowsThroughABar(where); });
    EXPECT_GT(BarsOverFigures, 2) << "no bar lay over another figure";
    EXPECT_THAT(Problems, testing::IsEmpty());
}

// In every room of the bosses, crowded, as the acting hero aims at the foe before him and then as a sweep strikes that
// foe and everyone around it at once: no figure's bar, hit chance or number lies over another figure's, so that each
// reads as its own, and none of those numbers goes before it can be read.
TEST_P(SlowCrowdedRooms, NoTwoFiguresLabelsLieOverOneAnother) {
    int crowded = 0, shown = 0;
    for (const std::string& room : BossRooms()) {
        if (LoadCrowded(room)) {
            ++crowded;
            CombatCamera& camera = Camera();
            CombatVisualiser& view = View();
            view.HighlightCurrent(*ActingCell);
            for (const bool closeUp : {false, true}) {
                const std::string where =
                    fmt::format("{} at {}x{}, {}", room, GetParam().x, GetParam().y, closeUp ? "close-up" : "overview");
                Await(closeUp ? camera.TurnStartFocusPlayer(Hero(0)) : camera.TurnStartFocusEnemy(nullptr));
                Wait(1);
                CheckNoTwoFiguresLabelsMeet(Labels(), where);
                // The aim: its chance is the aimed foe's label.
                view.ShowAttackArc(ActingCell->WorldPosition, Aimed->Owner().Position(), 85);
                Wait(0.3);
                std::vector<Label> aiming = Labels();
                if (const std::optional<Rect> chance = view.AttackLabelOnScreen())
                    aiming.push_back({Aimed, "hit chance", *chance});
                else
                    Problems.push_back(where + ": the aim shows no hit chance");
                CheckNoTwoFiguresLabelsMeet(aiming, where + ", aiming");
                view.HideAttackArc();
                // A sweep on the aimed foe and everyone around it at once, its numbers seen as they rise.
                const Engine::Vec2i aimedAt = Aimed->OccupiedCell()->Coordinates;
                for (const Combatant* figure : Standing()) {
                    const KorvexGridCell* cell = figure->OccupiedCell();
                    FlyingTextGroup* group = figure->VisualEntity.As<EntityVisualBase>()->FlyingTextGroup.Get();
                    if (cell && group && std::abs(cell->Coordinates.x - aimedAt.x) <= 1 &&
                        std::abs(cell->Coordinates.y - aimedAt.y) <= 1)
                        shown += group->ShowFlyingText("Strong 12", group->Damage, StatusType::None) != nullptr;
                }
                // Watched frame by frame as they rise: each number keeps the place that it took, or glides from
                // it, and never jumps aside.
                // Each is seen long enough to be read, too, rather than give way early.
                const double from = Engine::Time().ScaledTime();
                std::map<const FlyingText*, float> across;
                const auto watchWords = [&] {
                    for (const Combatant* figure : Standing())
                        if (const FlyingTextGroup* group =
                                figure->VisualEntity.As<EntityVisualBase>()->FlyingTextGroup.Get())
                            Read.Watch(*group, figure->Name(), where);
                };
                for (const double at : {0.2, 0.5, 0.9, 2.4}) {
                    while (Engine::Time().ScaledTime() - from < at) {
                        Step();
                        CheckNoNumberJumps(across, where);
                        watchWords();
                    }
                    if (at > 2) continue;
                    CheckNoTwoFiguresLabelsMeet(Labels(), fmt::format("{}, numbers after {:.1f} s", where, at));
                    if (at > 0.4) CheckNumbersKeepToTheirFigures(where);
                }
            }
        }
        UnloadBattle();
    }
    EXPECT_GE(crowded, 6) << "the bosses' rooms leave no room to crowd";
    EXPECT_THAT(Problems, testing::IsEmpty());
    EXPECT_EQ(Read.Ended(), shown) << "a number was never seen whole";
    EXPECT_THAT(Read.Unread(), testing::IsEmpty());
    std::printf("numbers seen: %d, the shortest for %.2f s\n", Read.Ended(),
                Read.SeenFor().empty() ? 0.0f : Read.SeenFor().front());
}

// In every room of the bosses, crowded, in a foe's turn and in the acting hero's close-up: what the figures before it
// hide of a figure is drawn over them, flat, in its side's colour, so that two figures in one column read as two; and a
// figure that nothing hides is drawn as it always was.
TEST_P(SlowCrowdedRooms, WhatFiguresBeforeItHideOfAFigureShowsInItsSidesColour) {
    InEachCrowdedBossRoom([this](const std::string& where) { CheckHiddenPartsShowInTheirSidesColours(where); });
    EXPECT_GT(Hidden, 0) << "nothing was hidden";
    EXPECT_THAT(Problems, testing::IsEmpty());
    std::printf("hidden pixels looked at: %d, least share of them tinted %.2f\n", Hidden, LeastTinted);
}

// In every room of the bosses, crowded, in a foe's turn and in the acting hero's close-up: every figure of a column,
// before the acting one, before another or behind it, is drawn whole, so that it reads as one person and not as a ghost
// in a heap; what it hides of another is shown by that one's shape, as the test above asks.
TEST_P(SlowCrowdedRooms, EveryFigureOfAColumnIsDrawnWhole) {
    InEachCrowdedBossRoom([this](const std::string& where) { CheckEveryFigureIsDrawnWhole(where); });
    EXPECT_THAT(Problems, testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Screens, SlowCrowdedRooms,
                         testing::Values(Engine::Vec2i(1024, 768), Engine::Vec2i(1280, 720), Engine::Vec2i(1920, 1080),
                                         Engine::Vec2i(2520, 1080)),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.x, info.param.y); });

}  // namespace
