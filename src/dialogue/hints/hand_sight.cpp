#include "dialogue/hints/hand_sight.h"

#include <algorithm>
#include <iterator>
#include <limits>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/scene/combat_camera.h"
#include "combat/scene/combat_visualiser.h"
#include "combat/simulation/battle/combat_simulator.h"
#include "combat/visuals/entities/combatant_visual.h"
#include "dialogue/dialogue_box.h"
#include "dialogue/hints/hint_point.h"
#include "dialogue/hints/kept_in_sight.h"
#include "engine/application/application.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/render/renderers/sprite_renderer.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/controls/scroll_rect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Studio::Dialogue {

namespace {

/// A picture no larger than this share of the screen is an icon or a bar, which the hand leaves in sight.
constexpr float LargestPicture = 0.015f;
/// A control larger than this share of the screen is a backdrop or a window that takes taps, which the hand may cover.
constexpr float LargestControl = 0.1f;
/// How far into another control the hand may reach before it reads as lying over it, in pixels.
constexpr float ControlEdge = 12;
/// A picture narrower than this share of the screen's height is a mark beside words, not a thing to tap by itself,
/// and one longer than this many times its breadth is a bar or a line.
constexpr float Fingertip = 0.04f, SquareEnough = 1.5f;

bool InOrHolds(const Engine::SceneObject& object, const Engine::SceneObject* target) {
    return target && (&object == target || object.IsChildOf(*target) || target->IsChildOf(object));
}

/// Whether the picture is shown, and small enough to be an icon or a bar.
bool SmallPictureShown(const Engine::Image& image, Engine::Vec2 screen) {
    const Engine::SceneObject& owner = image.Owner();
    if (!image.IsActiveAndEnabled() || image.Color.a < 0.05f || Engine::CanvasGroup::Opacity(owner) < 0.05f)
        return false;
    const Engine::Rect rect = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(owner)).ScreenRect();
    return rect.Size.x * rect.Size.y <= screen.x * screen.y * LargestPicture;
}

/// Whether the picture stands by itself as a thing of its own, as the ring of a level's badge or an emblem: drawn
/// whole rather than stretched from a frame, about as tall as it is wide, at least a fingertip across, and not on a
/// control, whose picture counts as that control. A resting hand laid over it reads as pointing at it. Not a bar or a
/// divider, which is long and thin, nor the plate of a tile.
bool StandsAlone(const Engine::Image& image, const Engine::Rect& rect, Engine::Vec2 screen) {
    if (!image.Sprite || image.Sprite->Border != Engine::Vec4(0)) return false;
    const float shorter = std::min(rect.Size.x, rect.Size.y), longer = std::max(rect.Size.x, rect.Size.y);
    if (shorter < screen.y * Fingertip || longer > shorter * SquareEnough) return false;
    for (const Engine::SceneObject* part = &image.Owner(); part; part = part->Parent()) {
        if (part->GetComponent<Engine::IPointerHandler>()) return false;
    }
    return true;
}

}  // namespace

std::vector<InSight> ScreenInSight(const DialogueBox* box, const Engine::SceneObject* target, const Engine::Camera* cam,
                                   std::initializer_list<const Engine::SceneObject*> pointed, float controls) {
    std::vector<InSight> keep;
    // Every label and number of the screen, and the words that say what the hand shows.
    for (Engine::Text* text : Engine::Scenes().FindComponents<Engine::Text>()) {
        const Engine::SceneObject& owner = text->Owner();
        const bool words = box && text == box->BodyText.Get();
        if (!text->IsActiveAndEnabled() || (target && owner.IsChildOf(*target))) continue;
        if (box && owner.IsChildOf(box->Owner()) && !words) continue;
        if (text->GetText().empty() || Engine::CanvasGroup::Opacity(owner) < 0.05f) continue;
        // A text of the world, as a region's name on the war map, is seen where the camera shows it.
        for (const Engine::Rect& label : TargetLabels(owner, cam)) keep.push_back({label, InSight::Label});
    }
    // And what a small picture shows: an icon, a figure's health bar.
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    for (Engine::Image* image : Engine::Scenes().FindComponents<Engine::Image>()) {
        const Engine::SceneObject& owner = image->Owner();
        if (!SmallPictureShown(*image, screen) || (target && owner.IsChildOf(*target))) continue;
        if (box && owner.IsChildOf(box->Owner())) continue;
        const Engine::Rect rect = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(owner)).ScreenRect();
        // A badge beside the target, as the level's ring beside Level up, says what a label says, and besides a hand
        // that rests on it reads as pointing at it, as at another control: the player takes it for the target.
        const bool alone = controls > InSight::Label && StandsAlone(*image, rect, screen);
        keep.push_back({rect, alone ? InSight::Label + controls : InSight::Label});
    }
    // Whatever else takes a tap, as the card beside the one pointed at: a hand that lies over it reads as pointing at
    // it, though one that only touches its edge does not. Not a backdrop that takes taps across the screen.
    for (Engine::IPointerHandler* handler : Engine::Scenes().FindComponents<Engine::IPointerHandler>()) {
        const auto* component = dynamic_cast<const Engine::Component*>(handler);
        if (!component || dynamic_cast<Engine::ScrollRect*>(handler) || !component->IsActiveAndEnabled()) continue;
        const Engine::SceneObject& owner = component->Owner();
        if (!IsInterfaceObject(owner) || InOrHolds(owner, target)) continue;
        if ((box && owner.IsChildOf(box->Owner())) || Engine::CanvasGroup::Opacity(owner) < 0.05f) continue;
        Engine::Rect rect = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(owner)).ScreenRect();
        if (rect.Size.x * rect.Size.y > screen.x * screen.y * LargestControl) continue;
        const Engine::Vec2 edge = glm::min(Engine::Vec2(ControlEdge), rect.Size * 0.25f);
        keep.push_back({{rect.Min + edge, rect.Size - 2.0f * edge}, controls});
    }
    // The figures that stand beside a foe pointed at, and the bars that the war map draws.
    if (box) std::ranges::copy(WorldInSight(cam, box->Owner(), pointed), std::back_inserter(keep));
    return keep;
}

std::vector<InSight> TargetPictures(const Engine::SceneObject& target) {
    std::vector<InSight> pictures;
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    for (const Engine::Image* image : target.GetComponentsInChildren<Engine::Image>()) {
        const Engine::SceneObject& owner = image->Owner();
        if (&owner == &target || !image->Sprite || !SmallPictureShown(*image, screen)) continue;
        InSight picture{Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(owner)).ScreenRect(),
                        InSight::Label};
        picture.OnTarget = true;
        pictures.push_back(picture);
    }
    return pictures;
}

std::vector<InSight> BattleInSight(const Engine::Camera* cam, std::optional<Engine::Vec2> pointedAt) {
    std::vector<InSight> keep;
    const auto* battle = Engine::Scenes().FindComponent<Korvex::Combat::CombatSimulator>();
    if (!battle) return keep;
    // Whose turn it is, and comes next, and the battle's own buttons. A part that the hand presses on is its target.
    if (const auto* camera = Engine::Scenes().FindComponent<Korvex::Combat::CombatCamera>()) {
        for (const Engine::Rect& part : camera->HudObstacleRects()) {
            if (!pointedAt || !part.Contains(*pointedAt)) keep.push_back({part, InSight::Button});
        }
    }
    // How each figure stands: the lesson asks the player to read the pointed foe's bar before the blow, too.
    for (const auto* figure : Engine::Scenes().FindComponents<Korvex::Combat::CombatantVisual>()) {
        const Korvex::Combat::CanvasHealthBarController* bar = figure->HealthbarController.Get();
        if (!bar || !bar->HealthbarRoot || !bar->HealthbarRoot->Owner().ActiveInHierarchy()) continue;
        if (Engine::CanvasGroup::Opacity(bar->HealthbarRoot->Owner()) < 0.05f) continue;
        keep.push_back({bar->HealthbarRoot->ScreenRect(), InSight::Button});
    }
    // The bubble that names the hero whom the words speak of.
    const auto* presenter = dynamic_cast<const Korvex::Combat::CombatVisualiser*>(battle->CombatVisualiser.Get());
    const Engine::SceneObject* bubble = presenter ? presenter->SpeechBubble.Get() : nullptr;
    if (bubble && cam && bubble->ActiveInHierarchy()) {
        const Engine::Rect rect = PointedRect(*bubble, cam);
        if (rect.Size.x > 0 && rect.Size.y > 0) keep.push_back({rect, InSight::Button});
    }
    // The footprints where the hero will stand once the action shown is done: the words of a walk before a blow name
    // them, and a hand laid over them hides where the walk ends. Not where the hand presses, as at a walk's own goal.
    const Engine::SceneObject* stand = presenter ? presenter->DestinationIndicator.Get() : nullptr;
    if (stand && cam && stand->ActiveInHierarchy()) {
        for (const auto* prints : stand->GetComponentsInChildren<Engine::SpriteRenderer>()) {
            if (!prints->Size) continue;
            const Engine::SceneObject& drawn = prints->Owner();
            // The prints themselves, which the words name: the middle of the picture, inside the marks at the cell's
            // corners, half its width and three fifths of its height. The corners only frame the cell.
            const Engine::Vec2 half = *prints->Size * Engine::Vec2(0.25f, 0.3f);
            Engine::Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
            for (const Engine::Vec2& corner :
                 {Engine::Vec2(-1, -1), Engine::Vec2(1, -1), Engine::Vec2(1, 1), Engine::Vec2(-1, 1)}) {
                const Engine::Vec2 at(cam->WorldToScreenPoint(drawn.TransformPoint(Engine::Vec3(corner * half, 0.0f))));
                low = glm::min(low, at);
                high = glm::max(high, at);
            }
            const Engine::Rect rect{low, high - low};
            if (rect.Size.x > 0 && rect.Size.y > 0 && (!pointedAt || !rect.Contains(*pointedAt)))
                keep.push_back({rect, InSight::Label});
        }
    }
    return keep;
}

Engine::Rect HandAboutTip(Engine::Rect drawn, Engine::Vec2 tip) {
    drawn.Min -= tip;
    const Engine::Vec2 high{drawn.Max().x, std::min(drawn.Max().y, 0.0f)};
    drawn.Min.x = std::max(drawn.Min.x, 0.0f);
    drawn.Size = glm::max(high - drawn.Min, Engine::Vec2(0));
    return drawn;
}

std::vector<Engine::Rect> OpaqueParts(const Engine::SceneObject& picture, int parts) {
    std::vector<Engine::Rect> boxes;
    const auto* image = picture.GetComponent<Engine::Image>();
    if (!image || !image->Sprite || parts <= 0) return boxes;
    const Engine::Bitmap& pixels = image->Sprite->Picture();
    if (pixels.Size.x <= 0 || pixels.Size.y <= 0) return boxes;
    // Enough samples that each box is within a pixel or two of the drawn edge on the largest screen.
    constexpr int Across = 64;
    const float half = 0.5f / Across;
    std::vector<Engine::Vec2> low(static_cast<size_t>(parts * parts), Engine::Vec2(1)),
        high(low.size(), Engine::Vec2(0));
    for (int x = 0; x < Across; ++x) {
        for (int y = 0; y < Across; ++y) {
            const Engine::Vec2 share = (Engine::Vec2(x, y) + 0.5f) / static_cast<float>(Across);
            const Engine::Vec2i texel(share * Engine::Vec2(pixels.Size));
            if (pixels.At(texel.x, texel.y).a < 128) continue;
            const size_t part = static_cast<size_t>(y * parts / Across * parts + x * parts / Across);
            low[part] = glm::min(low[part], share - half);
            high[part] = glm::max(high[part], share + half);
        }
    }
    for (size_t part = 0; part < low.size(); ++part) {
        if (low[part].x <= high[part].x) boxes.push_back({low[part], high[part] - low[part]});
    }
    return boxes;
}

Engine::Rect ShareOnScreen(const Engine::SceneObject& picture, const Engine::Rect& share) {
    const auto corners = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(picture)).WorldCorners();
    const Engine::Vec2 low(corners[0]), up = Engine::Vec2(corners[1]) - low, right = Engine::Vec2(corners[3]) - low;
    Engine::Vec2 least(std::numeric_limits<float>::max()), most(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 4; ++corner) {
        const Engine::Vec2 at{corner & 1 ? share.Max().x : share.Min.x, corner & 2 ? share.Max().y : share.Min.y};
        const Engine::Vec2 point = low + right * at.x + up * at.y;
        least = glm::min(least, point);
        most = glm::max(most, point);
    }
    return {least, most - least};
}

Engine::Rect TurnedAboutTip(const Engine::Rect& hand, const Engine::Quat& turn) {
    Engine::Vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (int corner = 0; corner < 4; ++corner) {
        const Engine::Vec3 point{corner & 1 ? hand.Max().x : hand.Min.x, corner & 2 ? hand.Max().y : hand.Min.y, 0};
        const Engine::Vec2 on(turn * point);
        low = glm::min(low, on);
        high = glm::max(high, on);
    }
    return {low, high - low};
}

}  // namespace Studio::Dialogue
