/*
 * Walks the collected widgets from the front to find what lies behind the dialogue's overlay:
 * which object a point reaches, and whether a full-screen blocker stands before a hint's target.
 * The cover component asks the second question in its late update and hides or restores the hint's
 * parts by the answer. That answer and the list of held parts stay between updates, so that
 * SetShown can defer a part while the window stands.
 */
#include "dialogue/hints/hint_cover.h"

#include "dialogue/dialogue_box.h"
#include "dialogue/hints/hint_point.h"
#include "engine/application/application.h"
#include "engine/input/pointer.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/widget_tree.h"

namespace Studio::Dialogue {
namespace {

bool Stops(const Engine::ShownWidget& shown) {
    return shown.State.BlocksRaycasts && shown.Source->BlocksPointer();
}

// The clip area is tested as well as the shape, so a widget scrolled out of its mask is not picked
// there.
bool Picks(const Engine::ShownWidget& shown, Engine::Vec2 point) {
    return shown.State.Clip.Area.Contains(point) && shown.Source->Transform().ContainsScreenPoint(point);
}

/// A margin for rounding at the screen's edges.
constexpr float Slack = 1.0f;

bool FillsScreen(const Engine::ShownWidget& shown) {
    const Engine::Vec2 screen(Engine::App().ScreenSize());
    const Engine::Rect rect = shown.Source->Transform().ScreenRect();
    // On a 1920 by 1080 screen, a rectangle from 0.5 to 1919.5 across still fills the width, while
    // one that starts at 2 does not.
    return rect.Min.x <= Slack && rect.Min.y <= Slack && rect.Max().x >= screen.x - Slack &&
           rect.Max().y >= screen.y - Slack;
}

}  // namespace

Engine::SceneObject* PickBeneath(Engine::Vec2 point, const Engine::SceneObject& overlay) {
    const std::vector<Engine::ShownWidget> widgets = Engine::CollectWidgets();
    for (auto shown = widgets.rbegin(); shown != widgets.rend(); ++shown) {
        const Engine::SceneObject& owner = shown->Source->Owner();
        if (owner.IsChildOf(overlay) || !Stops(*shown) || !Picks(*shown, point)) continue;
        return const_cast<Engine::SceneObject*>(&owner);
    }
    return nullptr;
}

Engine::SceneObject* PointerHandlerBeneath(Engine::Vec2 point, const Engine::SceneObject& overlay) {
    Engine::SceneObject* object = PickBeneath(point, overlay);
    while (object && object->GetComponents<Engine::IPointerHandler>().empty()) object = object->Parent();
    return object;
}

// With a null target or one of the world, nothing ends the walk early, so whichever blocking
// full-screen widget is met first covers it.
bool IsCoveredByWindow(const Engine::SceneObject& overlay, const Engine::SceneObject* target) {
    const bool onInterface = target && IsInterfaceObject(*target);
    const std::vector<Engine::ShownWidget> widgets = Engine::CollectWidgets();
    for (auto shown = widgets.rbegin(); shown != widgets.rend(); ++shown) {
        const Engine::SceneObject& owner = shown->Source->Owner();
        // Front to back: the target's own widgets come before any window that stands behind it.
        if (onInterface && owner.IsChildOf(*target)) return false;
        if (owner.IsChildOf(overlay) || !Stops(*shown)) continue;
        // The frontmost full-screen blocker decides alone. Its parent stands for the window, so a
        // backdrop that is a sibling of the target's branch does not cover it.
        if (FillsScreen(*shown)) return !(onInterface && target->IsChildOf(*shown->Source->Owner().Parent()));
    }
    return false;
}

void HintCover::Describe(Engine::Type<HintCover>& type) {
    type.Field("Follows", &HintCover::Follows);
    type.Field("Hides", &HintCover::Hides);
}

// When following, the first active hint with a cover decides, even if its target is null.
const Engine::SceneObject* HintCover::Shown() const {
    if (Follows.empty()) return Target.Get();
    for (const auto& hint : Follows) {
        const auto* cover = hint ? hint->GetComponent<HintCover>() : nullptr;
        if (cover && hint->ActiveInHierarchy()) return cover->Target.Get();
    }
    return nullptr;
}

std::vector<Engine::SceneObject*> HintCover::Parts() const {
    std::vector<Engine::SceneObject*> parts;
    if (!Hides.empty()) {
        for (const auto& each : Hides) {
            if (each) parts.push_back(each.Get());
        }
        return parts;
    }
    for (const auto& child : Owner().Children()) parts.push_back(child.get());
    return parts;
}

void HintCover::SetShown(Engine::SceneObject& part, bool shown) {
    // Dropping the old entry first keeps a part listed at most once, and makes a request to hide
    // cancel an earlier wait.
    std::erase_if(HeldBack_, [&part](const Engine::Ref<Engine::SceneObject>& held) { return held.Get() == &part; });
    if (shown && Covered_) {
        HeldBack_.emplace_back(&part);
        shown = false;
    }
    if (part.ActiveSelf() != shown) part.SetActive(shown);
}

void HintCover::OnLateUpdate() {
    const auto* box = Owner().GetComponentInParent<DialogueBox>();
    if (!box) return;
    Covered_ = IsCoveredByWindow(box->Owner(), Shown());
    if (Covered_) {
        for (Engine::SceneObject* part : Parts()) {
            // Parts held since an earlier update are inactive by now, so they are not listed
            // twice.
            if (!part->ActiveSelf()) continue;
            part->SetActive(false);
            HeldBack_.emplace_back(part);
        }
        return;
    }
    // Only what the window held back comes back: a part that the hint has put away by itself stays away.
    for (const auto& held : HeldBack_) {
        if (held && !held->ActiveSelf()) held->SetActive(true);
    }
    HeldBack_.clear();
}

}  // namespace Studio::Dialogue
