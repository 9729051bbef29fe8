#include "combat/hud/flying_text_group.h"

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "engine/async/clock.h"
#include "engine/async/waits.h"
#include "engine/base/rectangles.h"
#include "engine/input/finger.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Korvex::Combat {
namespace {

/// What a showing text draws on the screen: its glyphs, which stand in the middle of its rectangle, as it is scaled
/// now.
std::optional<Engine::Rect> GlyphsOf(const Korvex::Combat::FlyingText& item) {
    const Engine::Text* text = item.IsActiveAndEnabled() ? item.WorldText.Get() : nullptr;
    if (!text || !text->IsActiveAndEnabled() || text->GetText().empty()) return std::nullopt;
    const Engine::Rect box = Engine::RectTransform::Of(text->Owner()).ScreenRect();
    const Engine::Vec2 scale(text->Owner().WorldScale());
    const Engine::Vec2 size = glm::min(text->Layout().Extent * glm::abs(scale), box.Size);
    return Engine::Rect{box.Center() - size * 0.5f, size};
}

/// How far the point lies from the rectangle; 0 inside it.
float DistanceTo(const Engine::Rect& rect, Engine::Vec2 point) {
    return glm::length(glm::max(glm::max(rect.Min - point, point - rect.Max()), Engine::Vec2(0)));
}

}  // namespace

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;

void FlyingText::Describe(Engine::Type<FlyingText>& type) {
    type.Field("WorldText", &FlyingText::WorldText);
    type.Field("DisplayTime", &FlyingText::DisplayTime);
    type.Field("Speed", &FlyingText::Speed);
    type.Field("XOffsetScaleCurve", &FlyingText::XOffsetScaleCurve);
    type.Field("YOffsetScaleCurve", &FlyingText::YOffsetScaleCurve);
    type.Field("ZOffsetScaleCurve", &FlyingText::ZOffsetScaleCurve);
    type.Field("SpeedScale", &FlyingText::SpeedScale);
    type.Field("ScaleCurve", &FlyingText::ScaleCurve);
    type.Field("AlphaCurve", &FlyingText::AlphaCurve);
}

void FlyingText::SetTextAlpha(float alpha) {
    if (WorldText) WorldText->Color.a = alpha;
}

void FlyingText::Clear() {
    CurrentTime = 0;
    SetTextAlpha(0);
    Owner().SetLocalScale({1, 1, 1});
    Owner().SetLocalPosition({});
    if (WorldText) WorldText->SetEnabled(false);
}

void FlyingText::OnWake() {
    Clear();
    if (WorldText) WorldText->SetText("");
}

void FlyingText::OnDisable() {
    Clear();
}

void FlyingText::OnEnable() {
    SetTextAlpha(0);
    if (WorldText) WorldText->SetEnabled(true);
    StartWaitHandle.Set();
}

void FlyingText::OnUpdate() {
    const float dt = Engine::Time().DeltaTime();
    if (CurrentTime > TimeBetweenTexts) TimeBetweenTextsWaitHandle.Set();
    const float u = DisplayTime > 0 ? CurrentTime / DisplayTime : 1.0f;
    if (u >= 1) {
        CompleteEvent.Raise(this);
        TimeBetweenTextsWaitHandle.Set();
        CompleteWaitHandle.Set();
        SetEnabled(false);
        return;
    }
    SetTextAlpha(AlphaCurve.Evaluate(u));
    const float scale = ScaleCurve.Evaluate(u);
    Owner().SetLocalScale({scale, scale, scale});
    const Engine::Vec3 velocity{XOffsetScaleCurve.Evaluate(u), YOffsetScaleCurve.Evaluate(u),
                                ZOffsetScaleCurve.Evaluate(u)};
    Owner().SetLocalPosition(Owner().LocalPosition() + velocity * (Speed * dt * SpeedScale.Evaluate(u)));
    CurrentTime += dt;
}

void FlyingText::EndWithin(float seconds) {
    CurrentTime = std::max(CurrentTime, DisplayTime - seconds);
}

void FlyingTextGroup::Describe(Engine::Type<FlyingTextGroup>& type) {
    type.Field("FlyingTexts", &FlyingTextGroup::FlyingTexts);
    type.Field("Normal", &FlyingTextGroup::Normal);
    type.Field("Damage", &FlyingTextGroup::Damage);
    type.Field("Heal", &FlyingTextGroup::Heal);
    type.Field("Shield", &FlyingTextGroup::Shield);
    type.Field("DelayBetweenTexts", &FlyingTextGroup::DelayBetweenTexts);
}

void FlyingTextGroup::OnWake() {
    for (const auto& text : FlyingTexts) {
        if (!text) continue;
        AvailableTexts.push_back(text);
        text->CompleteEvent.Subscribe(this, &FlyingTextGroup::OnFlyingTextComplete);
        text->TimeBetweenTexts = DelayBetweenTexts;
    }
    TimeSinceLastShow = DelayBetweenTexts;
    ReleaseLoopAsync().Forget();
}

void FlyingTextGroup::OnEnable() {
    // Disabling the group ends its loop, and a hero screen is disabled whenever the player leaves it: without a new
    // loop its gains would queue and never rise.
    if (!ReleaseLoopRunning_) ReleaseLoopAsync().Forget();
}

void FlyingTextGroup::Init(Engine::SceneObject* parent, Engine::Ref<Engine::SceneObject> worldSpaceAnchor,
                           Engine::Ref<Engine::Camera> uiCamera, Engine::Ref<Engine::Camera> alternativeCamera) {
    Owner().SetParent(parent, Engine::Keep::LocalPose);
    Owner().SetAsLastSibling();
    WorldSpaceAnchor = worldSpaceAnchor;
    Camera = uiCamera;
    AlternativeCamera = alternativeCamera;
}

void FlyingTextGroup::OnUpdate() {
    TimeSinceLastShow = std::clamp(TimeSinceLastShow + Engine::Time().DeltaTime(), 0.0f, DelayBetweenTexts);
}

void FlyingTextGroup::OnLateUpdate() {
    if (!WorldSpaceAnchor) return;
    const Engine::Camera* camera = Camera && Camera->IsActiveAndEnabled() ? Camera.Get() : AlternativeCamera.Get();
    if (!camera) return;
    const Engine::Vec3 screen = camera->WorldToScreenPoint(WorldSpaceAnchor->Position());
    Owner().SetPosition({screen.x, screen.y, 0});
    // A foe at the far edge of the field sends its numbers up under the turn strip: they stop short of it instead.
    const FlyingTextBounds* bounds = Owner().GetComponentInParent<FlyingTextBounds>();
    const std::optional<Engine::Rect> drawn = bounds ? DrawnRect() : std::nullopt;
    if (!drawn) return;
    const Engine::Vec2 clearance = bounds->ClearanceFor(*drawn);
    Owner().SetPosition({screen.x + clearance.x, screen.y + clearance.y, 0});
}

void FlyingTextGroup::StandAside(const FlyingTextBounds& bounds) {
    const std::optional<Engine::Rect> drawn = DrawnRect();
    const Engine::Camera* camera = Camera && Camera->IsActiveAndEnabled() ? Camera.Get() : AlternativeCamera.Get();
    const EntityVisualBase* figure =
        WorldSpaceAnchor ? WorldSpaceAnchor->GetComponentInParent<EntityVisualBase>() : nullptr;
    const std::optional<Engine::Rect> own =
        drawn && camera && figure ? FlyingTextBounds::FigureOnScreen(*figure, *camera) : std::nullopt;
    if (!own) {
        Sidestep_ = 0;
        return;
    }
    Sidestep_ = bounds.SidestepFor(*drawn, *own, bounds.OtherFigures(figure, *camera), Sidestep_);
    if (Sidestep_ == 0) return;
    Engine::Rect moved = *drawn;
    moved.Min.x += Sidestep_;
    const Engine::Vec2 clearance = bounds.ClearanceFor(moved);
    Owner().SetPosition(Owner().Position() + Engine::Vec3(Sidestep_ + clearance.x, clearance.y, 0));
}

std::optional<Engine::Rect> FlyingTextGroup::DrawnRect() const {
    std::optional<Engine::Rect> drawn;
    for (const auto& item : FlyingTexts) {
        const std::optional<Engine::Rect> glyphs = item ? GlyphsOf(*item) : std::nullopt;
        if (glyphs) drawn = drawn ? Engine::Union(*drawn, *glyphs) : *glyphs;
    }
    return drawn;
}

void FlyingTextBounds::Describe(Engine::Type<FlyingTextBounds>& type) {
    type.Field("KeepClearOf", &FlyingTextBounds::KeepClearOf);
    type.Field("Gap", &FlyingTextBounds::Gap);
    type.Field("FigureGap", &FlyingTextBounds::FigureGap);
    type.Field("LiftSpeed", &FlyingTextBounds::LiftSpeed);
    type.Field("SamePlace", &FlyingTextBounds::SamePlace);
    type.Field("ReplacedFadeTime", &FlyingTextBounds::ReplacedFadeTime);
}

void FlyingTextBounds::OnStart() {
    AfterEveryLateUpdate([this] {
        EndWordsOfTheReplacedFallen();
        StandTextsAside();
        StackTexts();
    });
}

void FlyingTextBounds::EndWordsOfTheReplacedFallen() {
    std::vector<FlyingTextGroup*> fallen;
    std::vector<Engine::Vec3> standing;
    for (const auto& child : Owner().Children()) {
        auto* group = child->ActiveInHierarchy() ? child->GetComponent<FlyingTextGroup>() : nullptr;
        const Engine::SceneObject* anchor = group ? group->WorldSpaceAnchor.Get() : nullptr;
        const auto* figure = anchor ? anchor->GetComponentInParent<EntityVisualBase>() : nullptr;
        if (!figure) continue;
        if (figure->HasFlag(EntityVisualFlag::OutOfCombat))
            fallen.push_back(group);
        else if (anchor->ActiveInHierarchy())
            standing.push_back(anchor->Position());
    }
    for (FlyingTextGroup* group : fallen) {
        const Engine::Vec3 place = group->WorldSpaceAnchor->Position();
        const bool taken = std::ranges::any_of(standing, [&](Engine::Vec3 other) {
            const Engine::Vec2 apart(other.x - place.x, other.z - place.z);
            return glm::dot(apart, apart) < SamePlace * SamePlace;
        });
        if (!taken) continue;
        for (const auto& item : group->FlyingTexts)
            if (item && item->Enabled()) item->EndWithin(ReplacedFadeTime);
    }
}

void FlyingTextBounds::StandTextsAside() {
    for (const auto& child : Owner().Children()) {
        if (auto* group = child->ActiveInHierarchy() ? child->GetComponent<FlyingTextGroup>() : nullptr)
            group->StandAside(*this);
    }
}

void FlyingTextBounds::StackTexts() {
    struct Showing {
        FlyingText* Item;
        Engine::Rect Glyphs;
    };
    std::vector<Showing> showing;
    for (const auto& child : Owner().Children()) {
        const FlyingTextGroup* group = child->ActiveInHierarchy() ? child->GetComponent<FlyingTextGroup>() : nullptr;
        if (!group) continue;
        for (const auto& item : group->FlyingTexts) {
            if (const std::optional<Engine::Rect> glyphs = item ? GlyphsOf(*item) : std::nullopt)
                showing.push_back({item.Get(), *glyphs});
        }
    }
    // The newest text keeps its place, just over its figure; of two that started together, the lower one. Each older
    // text steps up above the newer ones that it would cover, so that a flurry stands as a column over its figure.
    std::ranges::stable_sort(showing, [](const Showing& a, const Showing& b) {
        if (a.Item->CurrentTime != b.Item->CurrentTime) return a.Item->CurrentTime < b.Item->CurrentTime;
        return a.Glyphs.Min.y < b.Glyphs.Min.y;
    });
    const float gap = Gap / Engine::Finger::ScalingFactor();
    for (std::size_t older = 1; older < showing.size(); ++older) {
        Engine::Rect& glyphs = showing[older].Glyphs;
        const float from = glyphs.Min.y;
        float up = 0;
        // Each move up can bring it onto another of those before it, so all of them are tried again after one.
        for (bool moved = true; moved;) {
            moved = false;
            for (std::size_t newer = 0; newer < older; ++newer) {
                const Engine::Rect& below = showing[newer].Glyphs;
                if (!Engine::Overlap(glyphs, below, 0)) continue;
                const float step = below.Max().y + gap - glyphs.Min.y;
                glyphs.Min.y += step;
                up += step;
                moved = true;
            }
        }
        // It glides up rather than jumps, while the newer one, which starts faint and small, grows in under it.
        up = std::min(up, LiftSpeed / Engine::Finger::ScalingFactor() * Engine::Time().DeltaTime());
        glyphs.Min.y = from + up;
        // A text climbs from where it stands, so it keeps the move and goes on rising above the one under it.
        if (up > 0) {
            Engine::SceneObject& item = showing[older].Item->Owner();
            item.SetPosition(item.Position() + Engine::Vec3(0, up, 0));
        }
    }
}

Engine::Vec2 FlyingTextBounds::ClearanceFor(Engine::Rect drawn) const {
    const float gap = Gap / Engine::Finger::ScalingFactor();
    Engine::Vec2 moved(0);
    for (const auto& part : KeepClearOf) {
        if (!part || !part->ActiveInHierarchy() || Engine::CanvasGroup::Opacity(*part) < 0.05f) continue;
        const Engine::Rect in = Engine::RectTransform::Of(*part).ScreenRect();
        if (!Engine::Overlap(drawn, in, 0)) continue;
        // Texts rise, so they never go up to get out of the way.
        const float down = in.Min.y - gap - drawn.Max().y;
        const float left = in.Min.x - gap - drawn.Max().x;
        const float right = in.Max().x + gap - drawn.Min.x;
        Engine::Vec2 step(0, down);
        float shortest = -down;
        if (-left < shortest) step = {left, 0}, shortest = -left;
        if (right < shortest) step = {right, 0};
        drawn.Min += step;
        moved += step;
    }
    return moved;
}

float FlyingTextBounds::SidestepFor(Engine::Rect drawn, Engine::Rect own, std::span<const Engine::Rect> others,
                                    float kept) const {
    const float aside = FigureGap / Engine::Finger::ScalingFactor(), over = Gap / Engine::Finger::ScalingFactor();
    const auto clearAfter = [&](float step) {
        Engine::Rect moved = drawn;
        moved.Min.x += step;
        // Still over its own figure: across the figure's middle, and nearer that figure than any other.
        const Engine::Vec2 middle = moved.Center();
        if (own.Center().x < moved.Min.x || own.Center().x > moved.Max().x) return false;
        const float nearest = DistanceTo(own, middle);
        return std::ranges::none_of(others, [&](const Engine::Rect& other) {
            const Engine::Rect around{other.Min - Engine::Vec2(aside, over),
                                      other.Size + 2.0f * Engine::Vec2(aside, over)};
            return Engine::Overlap(moved, around, 0) || DistanceTo(other, middle) < nearest;
        });
    };
    if (clearAfter(kept)) return kept;
    if (clearAfter(0)) return 0;
    // Each way out lies just past an edge of a figure in the way; the nearest that clears them all is taken.
    std::vector<float> steps;
    for (const Engine::Rect& other : others) {
        steps.push_back(other.Min.x - aside - drawn.Max().x);
        steps.push_back(other.Max().x + aside - drawn.Min.x);
    }
    std::ranges::stable_sort(steps, {}, [](float step) { return std::abs(step); });
    for (const float step : steps) {
        if (clearAfter(step)) return step;
    }
    return 0;
}

std::optional<Engine::Rect> FlyingTextBounds::FigureOnScreen(const EntityVisualBase& figure,
                                                             const Engine::Camera& camera) {
    std::optional<Engine::Rect> seen = figure.StandingOnScreen(camera);
    // The acting one's bar sits at its fixed place, and a stand-in over its figure.
    const CanvasHealthBarController* bar =
        figure.HealthbarController ? figure.HealthbarController->OverFigure() : nullptr;
    if (bar && bar->IsActiveAndEnabled() && bar->HealthbarRoot && bar->HealthbarRoot->Owner().ActiveInHierarchy()) {
        const Engine::Rect drawn = bar->HealthbarRoot->ScreenRect();
        seen = seen ? Engine::Union(*seen, drawn) : drawn;
    }
    return seen;
}

std::vector<Engine::Rect> FlyingTextBounds::OtherFigures(const EntityVisualBase* own,
                                                         const Engine::Camera& camera) const {
    std::vector<Engine::Rect> others;
    for (const auto& child : Owner().Children()) {
        const auto* group = child->ActiveInHierarchy() ? child->GetComponent<FlyingTextGroup>() : nullptr;
        const Engine::SceneObject* anchor = group ? group->WorldSpaceAnchor.Get() : nullptr;
        const auto* figure = anchor ? anchor->GetComponentInParent<EntityVisualBase>() : nullptr;
        // A figure whose bar is hidden, as the acting one's may be, still stands in the way.
        if (!figure || figure == own || figure->HasFlag(EntityVisualFlag::OutOfCombat) ||
            !figure->Owner().ActiveInHierarchy())
            continue;
        if (const std::optional<Engine::Rect> seen = FigureOnScreen(*figure, camera)) others.push_back(*seen);
    }
    return others;
}

Engine::Task<> FlyingTextGroup::ReleaseLoopAsync() {
    const Engine::CancellationToken destroyed = DestroyToken();
    ReleaseLoopRunning_ = true;
    while (!destroyed.IsCancellationRequested() && IsActiveAndEnabled()) {
        if (!QueuedTexts.empty()) {
            co_await Engine::WaitUntil([this] { return TimeSinceLastShow >= DelayBetweenTexts; }, destroyed);
            TimeSinceLastShow = 0;
            const Engine::Ref<FlyingText> next = QueuedTexts.front();
            QueuedTexts.pop_front();
            if (next) next->SetEnabled(true);
        }
        co_await Engine::NextUpdate(destroyed);
    }
    ReleaseLoopRunning_ = false;
}

FlyingText* FlyingTextGroup::Queue(const std::string& text, const Engine::Color* colour) {
    while (!AvailableTexts.empty() && !AvailableTexts.front()) AvailableTexts.pop_front();
    if (AvailableTexts.empty()) return nullptr;
    FlyingText& item = *AvailableTexts.front();
    AvailableTexts.pop_front();
    if (item.WorldText) {
        item.WorldText->SetText(text);
        if (colour) item.WorldText->Color = *colour;
    }
    QueuedTexts.emplace_back(&item);
    return &item;
}

FlyingText* FlyingTextGroup::ShowFlyingText(const std::string& toShow) {
    return Queue(toShow, nullptr);
}

FlyingText* FlyingTextGroup::ShowFlyingText(const std::string& stringToShow, Engine::Color colour, StatusType) {
    return Queue(stringToShow, &colour);
}

std::string FlyingTextGroup::CommandText(const std::string& prefix, const std::string& toShow) {
    const std::string text = Localised(toShow);
    const std::string prefixText = prefix.empty() ? std::string() : Localised(prefix);
    return prefixText.empty() ? text : Engine::Format("{0}\n{1}", prefixText, text);
}

FlyingText* FlyingTextGroup::ShowCommandText(const std::string& prefix, const std::string& toShow, bool doNotLocalise) {
    if (AvailableTexts.empty() || !CoreManager::Loc()) return nullptr;
    return Queue(doNotLocalise ? toShow : CommandText(prefix, toShow), nullptr);
}

Engine::Task<> FlyingTextGroup::WaitForCommandText(std::string prefix, std::string toShow, bool waitOnStart,
                                                   bool waitOnComplete, Engine::CancellationToken token) {
    if (AvailableTexts.empty() || !CoreManager::Loc()) co_return;
    FlyingText* item = Queue(CommandText(prefix, toShow), nullptr);
    if (!item) co_return;
    // The wait is registered before the loop can release the text, so it sees this showing.
    Engine::AsyncAutoResetEventAll& handle = waitOnComplete ? item->CompleteWaitHandle
                                             : waitOnStart  ? item->StartWaitHandle
                                                            : item->TimeBetweenTextsWaitHandle;
    co_await handle.WaitAsync(token);
}

void FlyingTextGroup::OnFlyingTextComplete(FlyingText* text) {
    AvailableTexts.emplace_back(text);
}

}  // namespace Korvex::Combat
