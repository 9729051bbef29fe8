#include "combat/hud/flying_text_group.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "core/services/i_dialogue_system.h"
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
    Seen_ = 0;
    Pushed_ = Engine::Vec2(0);
    Place_.reset();
    Stretch_ = 1;
    Fit = 1;
    Fitted = false;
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
    GaveWay_ = false;
    SetTextAlpha(0);
    if (WorldText) WorldText->SetEnabled(true);
    StartWaitHandle.Set();
}

void FlyingText::OnUpdate() {
    const float dt = Engine::Time().DeltaTime();
    if (CurrentTime > TimeBetweenTexts) TimeBetweenTextsWaitHandle.Set();
    const float length = ShowingSeconds();
    const float u = length > 0 ? CurrentTime / length : 1.0f;
    if (u >= 1) {
        CompleteEvent.Raise(this);
        TimeBetweenTextsWaitHandle.Set();
        CompleteWaitHandle.Set();
        SetEnabled(false);
        return;
    }
    const float alpha = AlphaCurve.Evaluate(u);
    SetTextAlpha(alpha);
    if (alpha >= 0.05f) Seen_ += dt;
    const float scale = ScaleCurve.Evaluate(u) * Fit;
    Owner().SetLocalScale({scale, scale, scale});
    const Engine::Vec3 velocity{XOffsetScaleCurve.Evaluate(u), YOffsetScaleCurve.Evaluate(u),
                                ZOffsetScaleCurve.Evaluate(u)};
    Owner().SetLocalPosition(Owner().LocalPosition() + velocity * (Speed / Stretch_ * dt * SpeedScale.Evaluate(u)));
    CurrentTime += dt;
}

void FlyingText::EndWithin(float seconds) {
    CurrentTime = std::max(CurrentTime, ShowingSeconds() - seconds);
}

void FlyingText::EndNow() {
    GaveWay_ = true;
    CurrentTime = ShowingSeconds();
    SetTextAlpha(0);
}

bool FlyingText::KeepToItsNumber() {
    if (!WorldText) return false;
    const std::string said = WorldText->GetText();
    // Its markup aside: the kind of a blow stands in a smaller size after its number.
    std::string plain;
    for (size_t at = 0; at < said.size(); ++at) {
        if (said[at] == '<') {
            const size_t end = said.find('>', at);
            if (end == std::string::npos) break;
            at = end;
            plain += ' ';
            continue;
        }
        plain += said[at];
    }
    for (size_t start = 0; start < plain.size();) {
        const size_t end = std::min(plain.find(' ', start), plain.size());
        const std::string word = plain.substr(start, end - start);
        start = end + 1;
        if (std::ranges::none_of(word, [](char letter) { return letter >= '0' && letter <= '9'; })) continue;
        if (word == said) return false;
        WorldText->SetText(word);
        return true;
    }
    return false;
}

void FlyingText::Linger(float seconds) {
    if (DisplayTime > 0) Stretch_ = std::max(1.0f, seconds / DisplayTime);
}

std::optional<Engine::Rect> FlyingText::GlyphsOnScreen() const {
    // Its glyphs stand in the middle of its rectangle, as it is scaled now.
    const Engine::Text* text = IsActiveAndEnabled() ? WorldText.Get() : nullptr;
    if (!text || !text->IsActiveAndEnabled() || text->GetText().empty()) return std::nullopt;
    const Engine::Rect box = Engine::RectTransform::Of(text->Owner()).ScreenRect();
    const Engine::Vec2 scale(text->Owner().WorldScale());
    const Engine::Vec2 size = glm::min(text->Layout().Extent * glm::abs(scale), box.Size);
    return Engine::Rect{box.Center() - size * 0.5f, size};
}

std::optional<Engine::Rect> FlyingText::LargestGlyphsOnScreen() const {
    const std::optional<Engine::Rect> glyphs = GlyphsOnScreen();
    const float now = std::abs(Owner().LocalScale().x);
    if (!glyphs || now <= 1e-3f) return glyphs;
    float largest = 0;
    constexpr int Samples = 32;
    for (int i = 0; i <= Samples; ++i) largest = std::max(largest, ScaleCurve.Evaluate(float(i) / Samples));
    // Before its first update its scale is not yet its fitting's.
    const Engine::Vec2 size = glyphs->Size * std::max(largest * Fit / now, 1.0f);
    return Engine::Rect{glyphs->Center() - size * 0.5f, size};
}

bool FlyingText::Unseen() const {
    return IsActiveAndEnabled() && (!WorldText || WorldText->Color.a < 0.05f);
}

void FlyingTextGroup::Describe(Engine::Type<FlyingTextGroup>& type) {
    type.Field("FlyingTexts", &FlyingTextGroup::FlyingTexts);
    type.Field("Normal", &FlyingTextGroup::Normal);
    type.Field("Damage", &FlyingTextGroup::Damage);
    type.Field("HeroDamage", &FlyingTextGroup::HeroDamage);
    type.Field("FoeDamage", &FlyingTextGroup::FoeDamage);
    type.Field("HeroLossSeconds", &FlyingTextGroup::HeroLossSeconds);
    type.Field("Heal", &FlyingTextGroup::Heal);
    type.Field("Shield", &FlyingTextGroup::Shield);
    type.Field("DelayBetweenTexts", &FlyingTextGroup::DelayBetweenTexts);
    type.Field("RiseFromBody", &FlyingTextGroup::RiseFromBody);
    type.Field("FitToFigure", &FlyingTextGroup::FitToFigure);
    type.Field("SmallestFit", &FlyingTextGroup::SmallestFit);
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
    Engine::Vec3 screen = camera->WorldToScreenPoint(WorldSpaceAnchor->Position());
    if ((RiseFromBody > 0 || FitToFigure > 0) &&
        std::ranges::any_of(FlyingTexts, [](const auto& item) { return item && item->Enabled(); }))
        if (const auto* figure = WorldSpaceAnchor->GetComponentInParent<EntityVisualBase>())
            if (const std::optional<Engine::Rect> body = figure->StandingOnScreen(*camera)) {
                if (RiseFromBody > 0) screen.y = std::min(screen.y, body->Min.y + body->Size.y * RiseFromBody);
                for (const auto& item : FlyingTexts)
                    if (item && item->Enabled() && !item->Fitted) FitToWidth(*item, body->Size.x);
            }
    Owner().SetPosition({screen.x, screen.y, 0});
    // A foe at the far edge of the field sends its numbers up under the turn strip: they stop short of it instead.
    const FlyingTextBounds* bounds = Owner().GetComponentInParent<FlyingTextBounds>();
    const std::optional<Engine::Rect> drawn = bounds ? DrawnRect() : std::nullopt;
    if (!drawn) return;
    const Engine::Vec2 clearance = bounds->ClearanceFor(*drawn);
    Owner().SetPosition({screen.x + clearance.x, screen.y + clearance.y, 0});
}

void FlyingTextGroup::FitToWidth(FlyingText& item, float figure) const {
    item.Fitted = true;
    Engine::Text* text = item.WorldText.Get();
    if (FitToFigure <= 0 || !text || text->GetText().empty()) return;
    // Laid out as its template has it first, on one line.
    Engine::RectTransform& box = Engine::RectTransform::Of(text->Owner());
    if (!item.Size_) item.Size_ = box.Size();
    box.SetSize(*item.Size_);
    // Measured as the text stands when its curve has grown it to its size: screen pixels for each of its own.
    const float grown = std::abs(text->Owner().WorldScale().x / std::max(std::abs(item.Owner().LocalScale().x), 1e-3f));
    const float allowed = figure * FitToFigure;
    if (grown <= 0.0f || allowed <= 0.0f || text->Layout().Extent.x * grown <= allowed) return;
    // It stays on one line, drawn smaller down to the least that still reads: a word and its number split over two
    // lines stand twice as tall and reach down into the bars of the figures in front.
    const float wide = text->Layout().Extent.x * grown;
    if (wide > allowed) item.Fit = std::clamp(allowed / wide, SmallestFit, 1.0f);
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
        Placed_ = false;
        return;
    }
    const float wanted = bounds.SidestepFor(*drawn, *own, bounds.OtherFigures(figure, *camera), Sidestep_);
    // Words that show already glide to their new place, so the eye follows them instead of losing them.
    const float most = bounds.GlideSpeed / Engine::Finger::ScalingFactor() * Engine::Time().DeltaTime();
    Sidestep_ = Placed_ ? Sidestep_ + std::clamp(wanted - Sidestep_, -most, most) : wanted;
    Placed_ = true;
    if (Sidestep_ == 0) return;
    Engine::Rect moved = *drawn;
    moved.Min.x += Sidestep_;
    const Engine::Vec2 clearance = bounds.ClearanceFor(moved);
    Owner().SetPosition(Owner().Position() + Engine::Vec3(Sidestep_ + clearance.x, clearance.y, 0));
}

std::optional<Engine::Rect> FlyingTextGroup::DrawnRect() const {
    std::optional<Engine::Rect> drawn;
    for (const auto& item : FlyingTexts) {
        const std::optional<Engine::Rect> glyphs = item ? item->GlyphsOnScreen() : std::nullopt;
        if (glyphs) drawn = drawn ? Engine::Union(*drawn, *glyphs) : *glyphs;
    }
    return drawn;
}

void FlyingTextBounds::Describe(Engine::Type<FlyingTextBounds>& type) {
    type.Field("KeepClearOf", &FlyingTextBounds::KeepClearOf);
    type.Field("Gap", &FlyingTextBounds::Gap);
    type.Field("FigureGap", &FlyingTextBounds::FigureGap);
    type.Field("LiftSpeed", &FlyingTextBounds::LiftSpeed);
    type.Field("GlideSpeed", &FlyingTextBounds::GlideSpeed);
    type.Field("BodyClearLines", &FlyingTextBounds::BodyClearLines);
    type.Field("ReadableSeconds", &FlyingTextBounds::ReadableSeconds);
    type.Field("ReadableShare", &FlyingTextBounds::ReadableShare);
    type.Field("SamePlace", &FlyingTextBounds::SamePlace);
    type.Field("ReplacedFadeTime", &FlyingTextBounds::ReplacedFadeTime);
}

void FlyingTextBounds::OnStart() {
    AfterEveryLateUpdate([this] {
        EndWordsOfTheReplacedFallen();
        StandTextsAside();
        StackTexts();
        EndLingeringWordsOverOthers();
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

void FlyingTextBounds::EndLingeringWordsOverOthers() {
    // How far a point lies outside a rectangle on the screen; none inside it.
    const auto apart = [](const Engine::Rect& rect, Engine::Vec2 point) {
        const float dx = std::max({rect.Min.x - point.x, 0.0f, point.x - rect.Max().x});
        const float dy = std::max({rect.Min.y - point.y, 0.0f, point.y - rect.Max().y});
        return std::sqrt(dx * dx + dy * dy);
    };
    for (const auto& child : Owner().Children()) {
        FlyingTextGroup* group = child->ActiveInHierarchy() ? child->GetComponent<FlyingTextGroup>() : nullptr;
        if (!group) continue;
        const Engine::Camera* camera =
            group->Camera && group->Camera->IsActiveAndEnabled() ? group->Camera.Get() : group->AlternativeCamera.Get();
        const auto* figure =
            group->WorldSpaceAnchor ? group->WorldSpaceAnchor->GetComponentInParent<EntityVisualBase>() : nullptr;
        const std::optional<Engine::Rect> own = camera && figure ? FigureOnScreen(*figure, *camera) : std::nullopt;
        if (!own) continue;
        std::optional<std::vector<Engine::Rect>> others;
        for (const auto& item : group->FlyingTexts) {
            if (!item || !item->Enabled() || !item->Lingers()) continue;
            const std::optional<Engine::Rect> glyphs = item->GlyphsOnScreen();
            if (!glyphs) continue;
            if (!others) others = OtherFigures(figure, *camera);
            const Engine::Vec2 middle = glyphs->Center();
            // A few pixels' margin, so that words that stand as near to a friend as to their own give way too.
            const float mine = apart(*own, middle) + 4.0f / Engine::Finger::ScalingFactor();
            if (std::ranges::any_of(*others, [&](const Engine::Rect& other) { return apart(other, middle) < mine; }))
                item->EndNow();
        }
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
        const FlyingTextGroup* Group;
        Engine::Rect Glyphs;
    };
    std::vector<Showing> showing;
    /// Each group's figure from its feet up, and the bar over it, as far as they are seen.
    struct Figure {
        std::optional<Engine::Rect> Body, Bar, Marked;
        /// Whether that bar came down onto the figure's body.
        bool BarOnBody = false;
    };
    std::vector<std::pair<const FlyingTextGroup*, Figure>> figures;
    const auto whole = [](const Figure& figure) -> std::optional<Engine::Rect> {
        if (figure.Body && figure.Bar) return Engine::Union(*figure.Body, *figure.Bar);
        return figure.Body ? figure.Body : figure.Bar;
    };
    for (const auto& child : Owner().Children()) {
        const FlyingTextGroup* group = child->ActiveInHierarchy() ? child->GetComponent<FlyingTextGroup>() : nullptr;
        if (!group) continue;
        Figure figure;
        const auto* visual =
            group->WorldSpaceAnchor ? group->WorldSpaceAnchor->GetComponentInParent<EntityVisualBase>() : nullptr;
        const Engine::Camera* camera =
            group->Camera && group->Camera->IsActiveAndEnabled() ? group->Camera.Get() : group->AlternativeCamera.Get();
        if (visual && camera && !visual->HasFlag(EntityVisualFlag::OutOfCombat) &&
            visual->Owner().ActiveInHierarchy()) {
            figure.Body = visual->StandingOnScreen(*camera);
            const CanvasHealthBarController* bar =
                visual->HealthbarController ? visual->HealthbarController->OverFigure() : nullptr;
            if (bar && bar->IsActiveAndEnabled() && bar->HealthbarRoot &&
                bar->HealthbarRoot->Owner().ActiveInHierarchy()) {
                figure.Bar = bar->HealthbarRoot->ScreenRect();
                // With the crown over it and the status icons under it: a word over the crown hides whose fall wins.
                figure.Marked = bar->MarkedScreenRect();
                figure.BarOnBody = bar->OnItsBody;
            }
        }
        figures.emplace_back(group, figure);
        // A word not seen yet takes its place for the size it grows to, so that growing does not move it again.
        for (const auto& item : group->FlyingTexts) {
            if (const std::optional<Engine::Rect> glyphs = !item            ? std::nullopt
                                                           : item->Unseen() ? item->LargestGlyphsOnScreen()
                                                                            : item->GlyphsOnScreen())
                showing.push_back({item.Get(), group, *glyphs});
        }
    }
    if (showing.empty()) return;
    // The shown parts of the HUD, which the words stop short of, are in the way of a word that moves, too.
    std::vector<Engine::Rect> hud;
    for (const auto& part : KeepClearOf)
        if (part && part->ActiveInHierarchy() && Engine::CanvasGroup::Opacity(*part) >= 0.05f)
            hud.push_back(Engine::RectTransform::Of(*part).ScreenRect());
    // So is the guide's hand: a word that rose under it would be hidden while the hand points beside it.
    auto* dialogue = Studio::Core::CoreManager::IsNull() ? nullptr : Studio::Core::CoreManager::Dialogue();
    if (const std::optional<Engine::Rect> hand = dialogue ? dialogue->ShownHandRect() : std::nullopt)
        hud.push_back(*hand);
    const auto figureOf = [&](const FlyingTextGroup* group) -> const Figure& {
        return std::ranges::find(figures, group, &std::pair<const FlyingTextGroup*, Figure>::first)->second;
    };
    // The newest text keeps its place; of two that started together, the lower one. Each older text of the same
    // figure steps up above the newer ones that it would cover, so that a flurry stands as a column over its figure.
    std::ranges::stable_sort(showing, [](const Showing& a, const Showing& b) {
        if (a.Item->CurrentTime != b.Item->CurrentTime) return a.Item->CurrentTime < b.Item->CurrentTime;
        return a.Glyphs.Min.y < b.Glyphs.Min.y;
    });
    const float gap = Gap / Engine::Finger::ScalingFactor();
    const float maxLift = LiftSpeed / Engine::Finger::ScalingFactor() * Engine::Time().DeltaTime();
    const float maxGlide = GlideSpeed / Engine::Finger::ScalingFactor() * Engine::Time().DeltaTime();
    const auto readableOf = [&](const FlyingText& item) {
        return std::min(ReadableSeconds, ReadableShare * item.ShowingSeconds());
    };
    std::vector<Showing> placed;
    for (Showing& text : showing) {
        const Figure& own = figureOf(text.Group);
        Engine::Rect& glyphs = text.Glyphs;
        const float from = glyphs.Min.y;
        const Engine::Vec2 rising = glyphs.Min;
        // The other figures themselves are best left in sight too: a word across three figures in a row hides two that
        // it does not speak of. A word takes a place clear of them before it is seen, where a move is not seen either;
        // once seen, it keeps clear of them as long as it is, and it never moves only to leave them.
        // Whether a place keeps clear of one part of every other figure.
        const auto clearOfTheirs = [&](std::optional<Engine::Rect> Figure::* part) {
            std::vector<Engine::Rect> theirs;
            for (const auto& [group, figure] : figures)
                if (group != text.Group && figure.*part) theirs.push_back(*(figure.*part));
            return [theirs = std::move(theirs)](const Engine::Rect& rect) {
                return std::ranges::none_of(theirs,
                                            [&](const Engine::Rect& other) { return Engine::Overlap(rect, other, 0); });
            };
        };
        const auto clearOfBodies = clearOfTheirs(&Figure::Body);
        // The other figures' bars, with their crowns and icons: no word ever lies over them, nor glides across them.
        const auto offTheirBars = clearOfTheirs(&Figure::Marked);
        const bool unseen = text.Item->Unseen();
        const bool keptOffBodies = clearOfBodies(glyphs);
        // Where it is drawn from this frame on, and the place that the words after it keep clear of.
        const auto settle = [&] {
            const Engine::Vec2 delta = glyphs.Center() - text.Item->GlyphsOnScreen()->Center();
            if (delta != Engine::Vec2(0)) {
                Engine::SceneObject& item = text.Item->Owner();
                item.SetPosition(item.Position() + Engine::Vec3(delta, 0));
            }
            text.Item->Pushed_ += delta;
            text.Item->Place_ = glyphs.Center();
            placed.push_back(text);
        };
        // A word that has to give way before it could be read stays still where it stood instead, until it has been
        // seen long enough: a blow's number gone in a glance is lost to the player, and a word that holds still is
        // read where one that jumps or glides across a figure is not.
        const float readable = readableOf(*text.Item);
        const auto giveWay = [&] {
            const Engine::Rect held{text.Item->Place_.value_or(glyphs.Center()) - glyphs.Size * 0.5f, glyphs.Size};
            // A blow's bare number, which has nothing left to drop, is held even over a neighbour's bar: for the
            // moment it takes to read, who was hurt and by how much matters more than the bar under it.
            const bool bareNumber = text.Item->WorldText && !text.Item->WorldText->GetText().empty() &&
                                    std::ranges::all_of(text.Item->WorldText->GetText(), [](char letter) {
                                        return (letter >= '0' && letter <= '9') || letter == '-' || letter == '+';
                                    });
            if (text.Item->SeenSeconds() < readable && text.Item->Place_ && (offTheirBars(held) || bareNumber)) {
                glyphs = held;
                settle();
                return;
            }
            text.Item->EndWithin(0);
            if (text.Item->WorldText) text.Item->WorldText->Color.a = 0;
        };
        // Too wide for the crowd, as a long language's word of how a blow fell is, a word keeps its number alone,
        // which says who was hurt and by how much, and takes its place by that in the next frame, unseen in this one.
        // A word with nothing to drop gives way.
        const auto narrowOrGiveWay = [&] {
            if (!text.Item->KeepToItsNumber()) return giveWay();
            if (text.Item->WorldText) text.Item->WorldText->Color.a = 0;
        };
        bool stacked = false;
        // Each move can bring it onto another of those before it, so all of them are tried again after one.
        for (bool moved = true; moved;) {
            moved = false;
            for (const Showing& newer : placed) {
                if (newer.Group != text.Group) continue;
                // One that stands above a newer one keeps a gap over it as that one rises into it, too.
                const bool under = Engine::Overlap(glyphs, newer.Glyphs, 0);
                const bool close = glyphs.Min.x < newer.Glyphs.Max().x && newer.Glyphs.Min.x < glyphs.Max().x &&
                                   glyphs.Min.y >= newer.Glyphs.Min.y &&
                                   glyphs.Min.y < newer.Glyphs.Max().y + gap - 0.01f;
                if (!under && !close) continue;
                glyphs.Min.y = newer.Glyphs.Max().y + gap;
                moved = stacked = true;
            }
        }
        // It glides up rather than jumps, while the newer one, which starts faint and small, grows in under it.
        glyphs.Min.y = std::min(glyphs.Min.y, from + maxLift);
        // Nor does it cover the health that it changes, while it stands on its figure's body; an older word of a
        // flurry climbs past it. A bar that came down onto the body is the exception: under it lie only the legs,
        // by the head of one who stands right in front, and over it the feet of one right behind. The word rises onto
        // that bar and stays there, in the middle of its own figure, where it reads as that figure's.
        // Unless that lays a word that stood clear of the other figures across them.
        // A word kept up past its own time, as a hero's loss is, stays off even that bar: the player reads the field
        // while it hangs there, and the health under it would be hidden all that while.
        const bool keptUp = text.Item->Lingers() && text.Item->SeenSeconds() > text.Item->DisplayTime;
        if (!stacked && own.Body && own.Bar && own.BarOnBody && !keptUp) {
            const float onBar = std::min(glyphs.Min.y, own.Bar->Center().y - glyphs.Size.y * 0.5f);
            if (unseen || !keptOffBodies || clearOfBodies(Engine::Rect{{glyphs.Min.x, onBar}, glyphs.Size}))
                glyphs.Min.y = onBar;
        } else if (!stacked && own.Body && own.Bar && glyphs.Min.y < own.Bar->Min.y &&
                   Engine::Overlap(glyphs, *own.Bar, 0))
            glyphs.Min.y = own.Bar->Min.y - gap - glyphs.Size.y;
        // The other figures' bars and words are theirs. Where it would cover one, it takes the nearest place that
        // covers none, as long as it still stands by its own figure there: across its middle, from a word's height
        // under its feet to two over its head, where the older words of a flurry stand. Every such place lies just past
        // an edge of something in the way.
        const bool keepOffBodies = unseen || clearOfBodies(glyphs);
        std::vector<Engine::Rect> others = hud;
        for (const auto& [group, figure] : figures)
            if (group != text.Group && figure.Marked) others.push_back(*figure.Marked);
        // Nor does it hide the health that it changes, unless that bar came down onto the body, as above.
        if (own.Marked && (!own.BarOnBody || keptUp)) others.push_back(*own.Marked);
        // Nor does it fall back onto the newer words of its own figure.
        std::vector<Engine::Rect> words;
        for (const Showing& other : placed) words.push_back(other.Glyphs);
        // Nor does it start on another figure's older word that has not been seen long enough to be read, and so would
        // hold still under it rather than give way.
        if (unseen)
            for (const Showing& other : showing)
                if (other.Group != text.Group && !other.Item->Unseen() &&
                    other.Item->SeenSeconds() < readableOf(*other.Item))
                    words.push_back(other.Glyphs);
        others.insert(others.end(), words.begin(), words.end());
        const auto clearOf = [&](const Engine::Rect& rect, std::span<const Engine::Rect> of) {
            return std::ranges::none_of(of,
                                        [&](const Engine::Rect& other) { return Engine::Overlap(rect, other, -gap); });
        };
        const auto clear = [&](const Engine::Rect& rect) { return clearOf(rect, others); };
        // Nor is it nearer another figure than its own: pushed down from under the turn strip, a word of a foe on the
        // far row would stand on the head of the one before it, and read as that one's. Nearer by a gap at least: in a
        // crowded column one figure's head meets the next one's feet, and a word on that line reads as either's.
        const auto nearerOwn = [&](const Engine::Rect& rect) {
            const std::optional<Engine::Rect> mine = whole(own);
            if (!mine) return true;
            const float distance = DistanceTo(*mine, rect.Center());
            return std::ranges::none_of(figures, [&](const auto& other) {
                const std::optional<Engine::Rect> theirs =
                    other.first != text.Group ? whole(other.second) : std::nullopt;
                return theirs && DistanceTo(*theirs, rect.Center()) < distance + gap;
            });
        };
        // Off the others' bodies it may stand a little higher: over a row's heads and the bars on them.
        const auto overOwnWithin = [&](const Engine::Rect& rect, float lines) {
            if (!own.Body) return true;
            return rect.Min.x <= own.Body->Center().x && rect.Max().x >= own.Body->Center().x &&
                   rect.Min.y >= own.Body->Min.y - rect.Size.y &&
                   rect.Max().y <= own.Body->Max().y + lines * rect.Size.y && nearerOwn(rect);
        };
        const auto overOwn = [&](const Engine::Rect& rect) { return overOwnWithin(rect, 3.0f); };
        const bool mustMove = !clear(glyphs) || !nearerOwn(glyphs);
        if (mustMove || (unseen && !clearOfBodies(glyphs))) {
            // A little past the gap, so that a place just that far from an edge is not lost to rounding.
            const float past = gap + 0.5f;
            std::vector<float> across{0.0f}, up{0.0f};
            std::vector<Engine::Rect> edges = others;
            // Where a word stands nearer its own figure than another, a little way past the edges of the others' bodies
            // and of its own, is a place to try too.
            for (const auto& [group, figure] : figures)
                if (figure.Body) edges.push_back(*figure.Body);
            for (const Engine::Rect& other : edges) {
                across.push_back(other.Max().x + past - glyphs.Min.x);
                across.push_back(other.Min.x - past - glyphs.Max().x);
                up.push_back(other.Max().y + past - glyphs.Min.y);
                up.push_back(other.Min.y - past - glyphs.Max().y);
            }
            // Where no place over its own figure clears everything, as between a crowd's bars and the turn strip, one
            // that clears the HUD and the other words still does: a word on a bar reads as its own figure's, two words
            // on one spot read as neither.
            std::vector<Engine::Rect> hudAndWords = hud;
            hudAndWords.insert(hudAndWords.end(), words.begin(), words.end());
            const auto nearestWhere = [&](const auto& fits) {
                std::optional<Engine::Vec2> nearest;
                for (const float x : across)
                    for (const float y : up) {
                        const Engine::Vec2 step(x, y);
                        if (nearest && glm::dot(step, step) >= glm::dot(*nearest, *nearest)) continue;
                        if (fits(Engine::Rect{glyphs.Min + step, glyphs.Size})) nearest = step;
                    }
                return nearest;
            };
            std::optional<Engine::Vec2> nearest;
            if (keepOffBodies)
                nearest = nearestWhere([&](const Engine::Rect& moved) {
                    return overOwnWithin(moved, BodyClearLines) && clear(moved) && clearOfBodies(moved);
                });
            const bool clearsBodies = nearest.has_value();
            if (keepOffBodies && !unseen && !clearsBodies && mustMove) {
                // A word seen clear of the others that has to move and finds no place clear of them gives way at once:
                // it would jump onto them, or glide across them, and hide those that it does not speak of.
                giveWay();
                continue;
            }
            if (!nearest && mustMove)
                nearest = nearestWhere([&](const Engine::Rect& moved) { return overOwn(moved) && clear(moved); });
            const bool clearsAll = nearest.has_value();
            // One kept up past its own time that finds no such place has been read: it fades rather than stay on a
            // bar.
            if (!clearsAll && keptUp) {
                // Over another figure's bar it does not stay even to fade.
                if (!offTheirBars(glyphs)) {
                    text.Item->EndNow();
                    continue;
                }
                text.Item->GaveWay_ = true;
                text.Item->EndWithin(ReplacedFadeTime);
                settle();
                continue;
            }
            // A hit's word may lie on its own figure's bar, and on the bodies around, but never on another's bar.
            if (!nearest && mustMove)
                nearest = nearestWhere([&](const Engine::Rect& moved) {
                    return overOwn(moved) && clearOf(moved, hudAndWords) && offTheirBars(moved);
                });
            if (!nearest && !offTheirBars(glyphs)) {
                narrowOrGiveWay();
                continue;
            }
            if (nearest) {
                // A word that is seen already glides aside to that place, where a jump would lose the eye; one that
                // only starts, faint and small, takes it at once, and so does one that would glide across another
                // word, or across a bar or crown that the place it goes to stands clear of.
                if (text.Item->WorldText && text.Item->WorldText->Color.a >= 0.05f) {
                    Engine::Vec2 glide = *nearest;
                    glide.x = std::clamp(glide.x, -maxGlide, maxGlide);
                    // On its way it passes over or under a bar or crown in its path rather than across it.
                    if (clearsAll && glide != *nearest) {
                        // Past the other figures too, where it stood clear of them.
                        std::optional<float> lift;
                        for (const bool pastBodies : {clearsBodies, false}) {
                            for (const float y : up) {
                                if (lift && std::abs(y) >= std::abs(*lift)) continue;
                                const Engine::Rect passing{glyphs.Min + Engine::Vec2(glide.x, y), glyphs.Size};
                                if (overOwnWithin(passing, pastBodies ? BodyClearLines : 3.0f) && clear(passing) &&
                                    (!pastBodies || clearOfBodies(passing)))
                                    lift = y;
                            }
                            if (lift) break;
                        }
                        if (lift) glide.y = *lift;
                    }
                    // A glide that would cross another figure's bar, or word, is a jump instead.
                    if (const Engine::Rect gliding{glyphs.Min + glide, glyphs.Size};
                        clearOf(gliding, words) && offTheirBars(gliding))
                        nearest = glide;
                    // A place that lies farther up or down than a lift goes in a frame, as past a newer word of its
                    // own, would be reached by a jump: the word gives way there instead.
                    if (std::abs(nearest->y) > maxLift) {
                        giveWay();
                        continue;
                    }
                }
                glyphs.Min += *nearest;
            } else if (!clearOf(glyphs, words)) {
                // Two words on one spot read as neither: the older gives way to the newer at once, rather than fade
                // over it.
                narrowOrGiveWay();
                continue;
            }
        } else if (!unseen && glyphs.Min == rising && text.Item->Pushed_ != Engine::Vec2(0)) {
            // A word moved aside stays its own figure's: once nothing keeps it there, as when the close-up draws back
            // from bodies that lunged, or the figure that pushed it walks on, it glides back toward where it rises,
            // as slowly as it glides aside, and only as far as it stays clear of everything in its way, bodies too.
            // It is looked at for the size it still grows to, so that growing does not push it away again.
            const Engine::Vec2 size = glm::max(text.Item->LargestGlyphsOnScreen().value_or(glyphs).Size, glyphs.Size);
            Engine::Vec2 back = -text.Item->Pushed_;
            if (const float length = glm::length(back); length > maxGlide) back *= maxGlide / length;
            for (const Engine::Vec2& step : {back, Engine::Vec2(back.x, 0), Engine::Vec2(0, back.y)}) {
                if (step == Engine::Vec2(0)) continue;
                const Engine::Vec2 middle = glyphs.Center() + step;
                const Engine::Rect grown{middle - size * 0.5f, size};
                // Nor into an older word, which has not taken its place yet in this frame.
                const bool onAWord = std::ranges::any_of(showing, [&](const Showing& other) {
                    return other.Item != text.Item && Engine::Overlap(grown, other.Glyphs, -gap);
                });
                if (!onAWord && overOwnWithin(grown, BodyClearLines) && clear(grown) && clearOfBodies(grown)) {
                    glyphs.Min += step;
                    break;
                }
            }
        }
        settle();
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
    // Nowhere clears them all: the words stay where they stood, since going back over their own figure's middle
    // would only send them out again the next time a way opens, and they would jump to and fro.
    return kept;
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

FlyingText* FlyingTextGroup::ShowLoss(const std::string& text) {
    FlyingText* item = Queue(text, &Damage);
    if (item && !Foe_ && HeroLossSeconds > 0) item->Linger(HeroLossSeconds);
    return item;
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

void FlyingTextGroup::EndAll() {
    QueuedTexts.clear();
    AvailableTexts.clear();
    for (const auto& text : FlyingTexts) {
        if (!text) continue;
        // A disabled screen leaves a showing text enabled, and it would rise again, from its start, with the screen.
        if (text->Enabled()) text->SetEnabled(false);
        text->TimeBetweenTextsWaitHandle.Set();
        text->CompleteWaitHandle.Set();
        AvailableTexts.push_back(text);
    }
    TimeSinceLastShow = DelayBetweenTexts;
}

bool FlyingTextGroup::AllShown() const {
    if (std::ranges::any_of(QueuedTexts, [](const Engine::Ref<FlyingText>& text) { return bool(text); })) return false;
    return std::ranges::all_of(
        FlyingTexts, [](const Engine::Ref<FlyingText>& text) { return !text || !text->IsActiveAndEnabled(); });
}

}  // namespace Korvex::Combat
