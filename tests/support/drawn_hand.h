// Where the dialogue's hints draw their hands, as the tests that keep them off what the player reads see them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/rectangles.h"
#include "engine/render/resources/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Testing {

/// The picture of a hand whose fingertip is at `tip`, as the box around its turned picture, without the empty margin
/// of the picture beyond the fingertip.
inline Engine::Rect HandPicture(const Engine::SceneObject& icon, Engine::Vec2 tip) {
    const Engine::Rect picture = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(icon)).ScreenRect();
    Engine::Vec2 low = picture.Min, high = picture.Max();
    for (int axis = 0; axis < 2; ++axis) {
        if (picture.Center()[axis] > tip[axis])
            low[axis] = std::max(low[axis], tip[axis]);
        else
            high[axis] = std::min(high[axis], tip[axis]);
    }
    return {low, high - low};
}

/// The drawn hand of the tap hint.
inline Engine::Rect HandDrawn(const Engine::SceneObject& hand) {
    const Engine::SceneObject* icon = Engine::Scenes().FindObject("Dialogue/Box/TapHere/Hand/Bob/Icon");
    return HandPicture(icon ? *icon : hand, Engine::Vec2(hand.Position()));
}

/// The drawn hand of the drag hint, whose fingertip is where it presses.
inline Engine::Rect DragHandDrawn(const Engine::SceneObject& drag) {
    const Engine::SceneObject* icon = Engine::Scenes().FindObject("Dialogue/Box/DragHere/Icon");
    return HandPicture(icon ? *icon : drag, Engine::Vec2(drag.Position()));
}

/// Where a picture on the screen draws its opaque pixels, sampled `across` times along each of its sides; empty for an
/// object that shows no picture.
inline std::vector<Engine::Vec2> DrawnPoints(const Engine::SceneObject& icon, int across) {
    std::vector<Engine::Vec2> points;
    const auto* image = icon.GetComponent<Engine::Image>();
    if (!image || !image->Sprite) return points;
    const Engine::Bitmap& picture = image->Sprite->Picture();
    const auto corners = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(icon)).WorldCorners();
    const Engine::Vec2 low(corners[0]), up = Engine::Vec2(corners[1]) - low, right = Engine::Vec2(corners[3]) - low;
    for (int x = 0; x < across; ++x) {
        for (int y = 0; y < across; ++y) {
            const Engine::Vec2 share = (Engine::Vec2(x, y) + 0.5f) / static_cast<float>(across);
            const Engine::Vec2i texel(share * Engine::Vec2(picture.Size));
            if (picture.At(texel.x, texel.y).a >= 128) points.push_back(low + right * share.x + up * share.y);
        }
    }
    return points;
}

/// Whether the hand's picture draws any of its opaque pixels inside `rect` on the screen: what the player sees of it
/// over what lies there, not the box around it.
inline bool HandCovers(const Engine::SceneObject& icon, const Engine::Rect& rect) {
    const auto* image = icon.GetComponent<Engine::Image>();
    if (!image || !image->Sprite)
        return Engine::Overlap(Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(icon)).ScreenRect(), rect,
                               0.5f);
    return std::ranges::any_of(DrawnPoints(icon, 96), [&](Engine::Vec2 point) {
        return point.x > rect.Min.x && point.x < rect.Max().x && point.y > rect.Min.y && point.y < rect.Max().y;
    });
}

/// How opaque `image` is drawn at `point` of the screen, from its picture's pixel there, its colour and the groups
/// that fade it; 0 off it, and for a glow.
inline float OpacityAt(const Engine::Image& image, Engine::Vec2 point) {
    // A glow adds light to what lies under it, which shows through.
    if (!image.IsActiveAndEnabled() || !image.Sprite || image.Additive) return 0;
    const Engine::SceneObject& owner = image.Owner();
    const auto corners = Engine::RectTransform::Of(const_cast<Engine::SceneObject&>(owner)).WorldCorners();
    const Engine::Vec2 low(corners[0]), up = Engine::Vec2(corners[1]) - low, right = Engine::Vec2(corners[3]) - low;
    const float det = right.x * up.y - right.y * up.x;
    if (std::abs(det) < 1e-3f) return 0;
    const Engine::Vec2 rel = point - low;
    const Engine::Vec2 share{(rel.x * up.y - rel.y * up.x) / det, (right.x * rel.y - right.y * rel.x) / det};
    if (share.x < 0 || share.y < 0 || share.x >= 1 || share.y >= 1) return 0;
    const Engine::Bitmap& picture = image.Sprite->Picture();
    const Engine::Vec2i texel(share * Engine::Vec2(picture.Size));
    return picture.At(texel.x, texel.y).a / 255.0f * image.Color.a * Engine::CanvasGroup::Opacity(owner);
}

/// The tap hint's hand's picture, when the dialogue shows it.
inline const Engine::SceneObject* TapHandIcon() {
    return Engine::Scenes().FindObject("Dialogue/Box/TapHere/Hand/Bob/Icon");
}

/// Whether a finger reads as pointing at `meant` and at none of `rivals`, named: its `tip` lies more than `tipMargin`
/// from each rival, and the middle of its drawn `hand` nearer `meant` than any rival by more than `handMargin`.
inline testing::AssertionResult PointsPlainlyAt(Engine::Vec2 tip, const Engine::Rect& hand, const Engine::Rect& meant,
                                                const std::vector<std::pair<std::string, Engine::Rect>>& rivals,
                                                float tipMargin, float handMargin) {
    testing::AssertionResult result = testing::AssertionSuccess();
    bool failed = false;
    const auto show = [](const Engine::Rect& r) {
        return "(" + std::to_string(r.Min.x) + ", " + std::to_string(r.Min.y) + ") " + std::to_string(r.Size.x) + "x" +
               std::to_string(r.Size.y);
    };
    for (const auto& [name, rival] : rivals) {
        const std::vector<Engine::Rect> one{rival};
        if (Engine::Distance(tip, rival) <= Engine::Distance(tip, meant) + tipMargin) {
            if (!failed) result = testing::AssertionFailure();
            failed = true;
            result << "the fingertip at (" << tip.x << ", " << tip.y << ") lies near " << name << " " << show(rival)
                   << "; ";
        }
        if (!Engine::ClearlyNearer(hand.Center(), meant, one, handMargin)) {
            if (!failed) result = testing::AssertionFailure();
            failed = true;
            result << "the hand " << show(hand) << " lies as near " << name << " " << show(rival) << " as "
                   << show(meant) << "; ";
        }
    }
    return result;
}

}  // namespace Testing
