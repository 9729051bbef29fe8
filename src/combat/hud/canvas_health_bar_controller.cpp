#include "combat/hud/canvas_health_bar_controller.h"
#include "combat/hud/panels/status_icon_controller.h"
#include "heroes/character_factory.h"

#include "combat/simulation/entities/combatant.h"
#include "combat/simulation/stats/korvex_ce_health.h"
#include "combat/simulation/stats/stat_components.h"
#include "combat/visuals/entities/entity_visual_base.h"
#include "core/services/i_localisation_manager.h"
#include "engine/async/clock.h"
#include "engine/base/numbers.h"
#include "engine/reflect/type.h"
#include "engine/render/camera.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "heroes/character_instance_data.h"
#include "heroes/data/character_static_data.h"

namespace Korvex::Combat {
namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

}  // namespace

using Type = CanvasHealthBarController;

void Type::WeaknessHighlight::Describe(Engine::Type<WeaknessHighlight>& type) {
    type.Field("Alignment", &WeaknessHighlight::Alignment);
    type.Field("WeaknessObject", &WeaknessHighlight::WeaknessObject);
}

// The images, texts and markers are registered without Required, so the methods that use them test
// for null first.
void Type::Describe(Engine::Type<CanvasHealthBarController>& type) {
    type.Field("HealthbarRoot", &Type::HealthbarRoot, Engine::Required);
    type.Field("LeaderMark", &Type::LeaderMark);
    type.Field("LeaderMarkUnderOffset", &Type::LeaderMarkUnderOffset);
    type.Field("WorldSpaceAnchor", &Type::WorldSpaceAnchor);
    type.Field("Camera", &Type::Camera);
    type.Field("AlternativeCamera", &Type::AlternativeCamera);
    type.Field("IsOpponentBar", &Type::IsOpponentBar);
    type.Field("HealthbarBaseRect", &Type::HealthbarBaseRect, Engine::Required);
    type.Field("HealthbarRect", &Type::HealthbarRect, Engine::Required);
    type.Field("PreviewDeltaRect", &Type::PreviewDeltaRect, Engine::Required);
    type.Field("TempHealthbarRect", &Type::TempHealthbarRect, Engine::Required);
    type.Field("TempHealthPreviewRect", &Type::TempHealthPreviewRect, Engine::Required);
    type.Field("SegmentBarRects", &Type::SegmentBarRects);
    type.Field("SegmentBarImages", &Type::SegmentBarImages);
    type.Field("SegmentBarWidths", &Type::SegmentBarWidths);
    type.Field("WeakAgainstHighlights", &Type::WeakAgainstHighlights);
    type.Field("HealthbarImage", &Type::HealthbarImage);
    type.Field("HealthDeltaPreviewImage", &Type::HealthDeltaPreviewImage);
    type.Field("TempHealthbarImage", &Type::TempHealthbarImage);
    type.Field("TempHealthPreviewImage", &Type::TempHealthPreviewImage);
    type.Field("EnemyHealthSprite", &Type::EnemyHealthSprite);
    type.Field("EnemyLowHealthSprite", &Type::EnemyLowHealthSprite);
    type.Field("LowHealthFraction", &Type::LowHealthFraction);
    type.Field("HealPreviewSprite", &Type::HealPreviewSprite);
    type.Field("DamagePreviewSprite", &Type::DamagePreviewSprite);
    type.Field("SegmentTierSprites", &Type::SegmentTierSprites);
    type.Field("SegmentTierCapSprites", &Type::SegmentTierCapSprites);
    type.Field("MaxHPTiers", &Type::MaxHPTiers);
    type.Field("HealthBarHeight", &Type::HealthBarHeight);
    type.Field("FullHealthWidth", &Type::FullHealthWidth);
    type.Field("LeastLivingWidth", &Type::LeastLivingWidth);
    type.Field("PreviewTime", &Type::PreviewTime);
    type.Field("FadeCurve", &Type::FadeCurve);
    type.Field("MaxSegmentsToDisplay", &Type::MaxSegmentsToDisplay);
    type.Field("HealthBorderBuffer", &Type::HealthBorderBuffer);
    type.Field("SegmentCapSwitchBuffer", &Type::SegmentCapSwitchBuffer);
    type.Field("HealthBarType", &Type::HealthBarType);
    type.Field("NameText", &Type::NameText);
    type.Field("LevelClassText", &Type::LevelClassText);
    type.Field("HealthText", &Type::HealthText);
    type.Field("WidestWorldWidth", &Type::WidestWorldWidth);
}

// Stores where to follow and through which camera, but no health: that comes with SetComponents or
// SetValues. Passing false for opponentbar leaves an opponent look set earlier in place.
void Type::Init(Engine::Ref<Engine::SceneObject> worldSpaceAnchor, Engine::Ref<Engine::Camera> uiCamera,
                Engine::Ref<Engine::Camera> alternativeCamera, bool opponentbar) {
    WorldSpaceAnchor = worldSpaceAnchor;
    Camera = uiCamera;
    AlternativeCamera = alternativeCamera;
    HealthPreviewCompletion = 0;
    if (opponentbar) SetAsOpponentHealthbar();
}

// The ordinary enemy sprite is set here first because ShowLowHealth returns early when there is no
// low-health sprite, and would then leave the old one showing.
void Type::SetAsOpponentHealthbar() {
    Opponent_ = true;
    if (HealthbarImage) HealthbarImage->Sprite = EnemyHealthSprite;
    ShowLowHealth();
}

// Only an opponent's bar changes its look. With MaxHealth 40 and LowHealthFraction 0.25, health 1
// to 10 counts as low; 11 does not, and neither does 0.
void Type::ShowLowHealth() {
    if (!HealthbarImage || !Opponent_ || !EnemyLowHealthSprite) return;
    const bool low = Health > 0 && Health <= MaxHealth * LowHealthFraction;
    HealthbarImage->Sprite = low ? EnemyLowHealthSprite : EnemyHealthSprite;
}

// Only records the parent. The bar moves there at the next SetDisplayType, so the parents have to
// be registered before that call.
void Type::SetRootTransform(HealthBarDisplayType type, Engine::Ref<Engine::SceneObject> parent) {
    HealthBarRootTransforms[type] = parent;
}

void Type::ParentToCanvasTransform() {
    if (!HealthbarRoot) return;
    Engine::SceneObject& root = HealthbarRoot->Owner();
    // Both tests are needed: the type may have no entry, or an entry whose object is null. Either
    // way the bar keeps its present parent.
    if (const auto* parent = HealthBarRootTransforms.Find(HealthBarType); parent && *parent) {
        root.SetParent(parent->Get(), Engine::Keep::LocalPose);
        root.SetLocalPosition({});
        // A following bar may have been shrunk to its figure's place on the field; a fixed place shows it whole.
        root.SetLocalScale({1, 1, 1});
    } else if (!HealthBarRootTransforms.empty()) {
        // A bar that no presenter has set up, as on a development stage, simply stays with its figure.
        Engine::Log::Error("No transform registerd for health bar type: {}", Engine::EnumName(HealthBarType));
    }
    // Set whichever branch ran, so a bar that stayed with its figure loses its tilt too.
    root.SetRotation(Engine::Quat(1, 0, 0, 0));
}

// Either component may be null and then counts as zero. They stay bound after this call:
// PreviewSimulatedHealthChange reads their simulated values and ResetToInitial reads the health
// again. Figure_ is kept to notice the figure's fall.
void Type::SetComponents(const KorvexEntityBase& entity, KorvexCEHealth* healthComp, KorvexCEShield* shieldComp) {
    HealthComponent = healthComp;
    ShieldComponent = shieldComp;
    Figure_ = entity.VisualEntity.As<EntityVisualBase>();
    const auto* alignment = entity.GetCEComponent<KorvexCEAlignment>();
    OwningCharacterAlignment = alignment ? alignment->Value() : CharacterAlignment::None;
    ShowNameAndLevel(entity);
    SetValues(healthComp ? healthComp->Value() : 0, healthComp ? healthComp->MaxValue : 0,
              shieldComp ? shieldComp->Value() : 0);
}

// An entity that is no Combatant, or has no CharacterInstanceData, leaves both texts as they were.
// The level line also needs ClassData.
void Type::ShowNameAndLevel(const KorvexEntityBase& entity) {
    const auto* combatant = dynamic_cast<const Combatant*>(&entity);
    if (const auto* hero = combatant ? combatant->CharacterInstanceData.get() : nullptr) {
        if (NameText) NameText->SetText(hero->Name);
        if (LevelClassText && hero->ClassData) {
            std::string className = Characters::ClassNameOf(*hero);
            if (className.empty()) className = Studio::Presentation::Localised("HEALTHBAR_NO_CLASS");
            // A foe's name says what it is: its kind, which said again under it reads twice, or a name of its own, as
            // a region's master has, under which a kind ("The Thorn Warden", "Lvl. 4 Crone") reads as someone else.
            // Its level stands alone there, as the act's boss's does; a hero's class tells the company apart.
            const bool levelAlone = className == hero->Name || entity.HasCategory(GridEntityCategory::Enemy);
            LevelClassText->SetText(
                levelAlone ? Studio::Presentation::Localised("HEALTHBAR_LEVEL", hero->Level)
                           : Studio::Presentation::Localised("HEALTHBAR_LEVEL_CLASS", hero->Level, className));
        }
    }
}

// Jumps to the given numbers without animation. HealthPreview and MaxTempHealth are not touched
// here, so the room that an earlier, larger shield took in the scale stays.
void Type::SetValues(int currentHealth, int maxHealth, int tempHealth) {
    Health = static_cast<float>(currentHealth);
    MaxHealth = static_cast<float>(maxHealth);
    TempHealth = static_cast<float>(tempHealth);
    HealthPreviewCompletion = 0;
    UpdateSegmentVisuals();
    UpdateHealthBarVisuals();
    SetHealthText();
}

void Type::SetDisplayType(HealthBarDisplayType type) {
    HealthBarType = type;
    HideEcho();
    const bool texts = type != HealthBarDisplayType::Standard;
    for (const auto* text : {&HealthText, &NameText, &LevelClassText})
        if (*text) (*text)->SetEnabled(texts);
    // One segment makes each tick step a whole tier value: for a tier of 100, ticks stand 100
    // apart instead of 10 apart as with ten segments. It shows from the next UpdateSegmentVisuals
    // on.
    if (type == HealthBarDisplayType::Boss) MaxSegmentsToDisplay = 1;
    ShowLeaderMark();
    ParentToCanvasTransform();
    // The field may have drawn it see-through over a figure behind; in the acting one's place it is read whole.
    if (type != HealthBarDisplayType::Standard && HealthbarRoot) {
        for (auto* look : HealthbarRoot->Owner().GetComponentsInChildren<Engine::CanvasGroup>()) look->Alpha = 1;
    }
}

void Type::SetLeader(bool leader) {
    Leader_ = leader;
    ShowLeaderMark();
}

// Moves the mark between its own place and one below the bar, and shifts the status icons to make
// room. A call that asks for the present state returns at once, so it can be repeated freely.
void Type::SetLeaderMarkUnder(bool under) {
    if (!LeaderMark || under == LeaderMarkUnder_) return;
    Engine::RectTransform& mark = Engine::RectTransform::Of(*LeaderMark);
    // Saved once, before the first move. Read any later, it could record the place under the bar
    // and the mark would have no way back.
    if (!LeaderMarkOver_)
        LeaderMarkOver_ = MarkPlace{mark.AnchorMin(), mark.AnchorMax(), mark.Pivot(), mark.AnchoredPosition()};
    // Under the bar, the mark's top centre is pinned to the bottom centre of its parent, then
    // moved by LeaderMarkUnderOffset.
    const MarkPlace place =
        under ? MarkPlace{{0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 1.0f}, LeaderMarkUnderOffset} : *LeaderMarkOver_;
    mark.SetAnchorMin(place.AnchorMin);
    mark.SetAnchorMax(place.AnchorMax);
    mark.SetPivot(place.Pivot);
    mark.SetAnchoredPosition(place.Position);
    // The status icons hang under the bar too: under the crown there, as on the crown they would hide it.
    if (HealthbarRoot) {
        const Engine::Rect crown = mark.ScreenRect();
        // Screen pixels for each layout unit of the mark: 40 pixels for a height of 20 units gives
        // 2. A mark without height gives 0, which skips the shift below.
        const float perUnit = mark.Size().y > 0 ? crown.Size.y / mark.Size().y : 0.0f;
        for (StatusIconController* icons : HealthbarRoot->Owner().GetComponentsInChildren<StatusIconController>()) {
            Engine::RectTransform& row = Engine::RectTransform::Of(icons->Owner());
            if (!IconsUnderBar_) IconsUnderBar_ = row.AnchoredPosition();
            // Back to the saved place before measuring, so that shifts do not add up over repeated
            // switches; with the mark on top again, this is also what restores the row.
            row.SetAnchoredPosition(*IconsUnderBar_);
            // How far the row's top reaches above the mark's lower edge, in pixels. With the top
            // at 100, the edge at 70 and 2 pixels to the unit, the row goes down 15 units.
            const float down = row.ScreenRect().Max().y - crown.Min.y;
            if (under && perUnit > 0 && down > 0)
                row.SetAnchoredPosition(*IconsUnderBar_ - Engine::Vec2{0.0f, down / perUnit});
        }
    }
    LeaderMarkUnder_ = under;
}

// The mark is left out in the Current place, even for a leader.
void Type::ShowLeaderMark() {
    if (LeaderMark) LeaderMark->SetActive(Leader_ && HealthBarType != HealthBarDisplayType::Current);
}

void Type::OnLateUpdate() {
    // Comes first because it may turn the bar back to Standard, and the steps below depend on the
    // display type.
    LeaveActingPlaceIfFallen();
    if (StandIn()) ShowEcho();
    // A stand-in whose bar has left its fixed place, is hidden with its figure, or is gone, leaves the field.
    if (EchoOf_.IsSet() && (!EchoOf_ || EchoOf_->StandIn() != this || !EchoOf_->Owner().ActiveInHierarchy() ||
                            !WorldSpaceAnchor || !WorldSpaceAnchor->ActiveInHierarchy())) {
        EchoOf_ = nullptr;
        Owner().SetActive(false);
        return;
    }
    FollowAnchor();
}

void Type::LeaveActingPlaceIfFallen() {
    if (HealthBarType != HealthBarDisplayType::Current || !Figure_) return;
    if (!Figure_->HasFlag(EntityVisualFlag::DeathAnimPlaying)) return;
    SetDisplayType(HealthBarDisplayType::Standard);
    // Over the fallen figure it would still read the health before the blow; the figure's own hiding follows later.
    Owner().SetActive(false);
}

// The first camera counts only while it is active and enabled; otherwise the alternative is used,
// which may be null, so callers have to check the result.
const Engine::Camera* Type::FollowedCamera() const {
    return Camera && Camera->IsActiveAndEnabled() ? Camera.Get() : AlternativeCamera.Get();
}

// Bars in a fixed place are left alone here, as their parent decides where they stand.
void Type::FollowAnchor() {
    if (HealthBarType != HealthBarDisplayType::Standard || !WorldSpaceAnchor || !HealthbarRoot) return;
    const Engine::Camera* camera = FollowedCamera();
    if (!camera) return;
    const Engine::Vec3 anchor = WorldSpaceAnchor->Position();
    const Engine::Vec3 screen = camera->WorldToScreenPoint(anchor);
    Engine::SceneObject& root = HealthbarRoot->Owner();
    // The screen point is used directly as a position, so the canvas has to measure in screen
    // pixels. The depth in z is dropped to keep the bar in the canvas plane.
    root.SetPosition({screen.x, screen.y, 0});
    const float scale = FollowingScale(*camera, anchor);
    root.SetLocalScale({scale, scale, 1});
}

void Type::ShowEcho() {
    CanvasHealthBarController* standIn = StandIn();
    if (!standIn || standIn == this) return;
    // A boss keeps his place in the HUD as he falls; over the fallen figure the stand-in would read as a living foe's.
    const bool fallen = Figure_ && Figure_->HasFlag(EntityVisualFlag::DeathAnimPlaying);
    if (fallen || !WorldSpaceAnchor || !WorldSpaceAnchor->ActiveInHierarchy() || !Owner().ActiveInHierarchy()) {
        HideEcho();
        return;
    }
    // Mirrored before it is switched on, so it does not appear with another figure's numbers.
    // FollowAnchor comes last because it needs the anchor and cameras that Mirror copies.
    standIn->Mirror(*this);
    standIn->Owner().SetActive(true);
    standIn->FollowAnchor();
}

void Type::HideEcho() {
    for (const auto* standIn : {&Echo, &BossEcho}) {
        if (*standIn && (*standIn)->EchoOf_.Get() == this) {
            (*standIn)->EchoOf_ = nullptr;
            (*standIn)->Owner().SetActive(false);
        }
    }
}

// Called on each late update while the source is shown, so it redraws only when a number differs.
// The source itself is not changed; the const is cast away because EchoOf_ holds a mutable
// reference.
void Type::Mirror(const CanvasHealthBarController& source) {
    EchoOf_ = const_cast<CanvasHealthBarController&>(source);
    WorldSpaceAnchor = source.WorldSpaceAnchor;
    Camera = source.Camera;
    AlternativeCamera = source.AlternativeCamera;
    if (HealthbarImage && source.HealthbarImage) HealthbarImage->Sprite = source.HealthbarImage->Sprite;
    Opponent_ = source.Opponent_;
    if (Leader_ != source.Leader_) SetLeader(source.Leader_);
    // std::tie builds a tuple of references, so assigning theirs to mine writes the source's
    // values straight into this bar's fields. A field that affects the drawing has to stand in
    // both lists, at the same position.
    auto mine = std::tie(Health, MaxHealth, TempHealth, MaxTempHealth, HealthPreview, TempHealthPreview,
                         HealthPreviewCompletion, MaxSegmentsToDisplay);
    const auto theirs =
        std::tie(source.Health, source.MaxHealth, source.TempHealth, source.MaxTempHealth, source.HealthPreview,
                 source.TempHealthPreview, source.HealthPreviewCompletion, source.MaxSegmentsToDisplay);
    if (mine != theirs) {
        mine = theirs;
        UpdateSegmentVisuals();
        UpdateHealthBarVisuals();
    }
    // Markers are paired by index, up to the shorter list, so both bars need them in the same
    // order.
    for (size_t index = 0; index < std::min(WeakAgainstHighlights.size(), source.WeakAgainstHighlights.size());
         ++index) {
        const auto& shown = source.WeakAgainstHighlights[index].WeaknessObject;
        if (const auto& marker = WeakAgainstHighlights[index].WeaknessObject; marker && shown)
            marker->SetActive(shown->ActiveSelf());
    }
}

// The smallest screen rectangle around the bar, its leader mark and its status icons. Only what is
// active in the hierarchy counts, so a hidden mark or icon does not widen it.
Engine::Rect Type::MarkedScreenRect() const {
    if (!HealthbarRoot) return {};
    Engine::Rect rect = HealthbarRoot->ScreenRect();
    if (LeaderMark && LeaderMark->ActiveInHierarchy())
        rect = Engine::Union(rect, Engine::RectTransform::Of(*LeaderMark).ScreenRect());
    for (const StatusIconController* icons : HealthbarRoot->Owner().GetComponentsInChildren<StatusIconController>()) {
        for (const StatusIconController::StatusToIcon& icon : icons->StatusIcons)
            if (icon.SpriteObject && icon.SpriteObject->ActiveInHierarchy())
                rect = Engine::Union(rect, Engine::RectTransform::Of(*icon.SpriteObject).ScreenRect());
    }
    return rect;
}

// Works out which rectangle the bar would cover at an anchor without moving it. The result is
// empty when there is no root or no parent to take the scale from.
Engine::Rect Type::FollowingRect(const Engine::Camera& camera, Engine::Vec3 anchor) const {
    const Engine::SceneObject* parent = HealthbarRoot ? HealthbarRoot->Owner().Parent() : nullptr;
    if (!parent) return {};
    // The marked shape about the bar's pivot, taken from where the bar stands now at the size it stands at, and put
    // at the anchor's place at the size that the field gives it there.
    const Engine::SceneObject& root = HealthbarRoot->Owner();
    // The divisor for the change of size below; a bar scaled to nothing has no shape to measure.
    const float now = root.WorldScale().x;
    if (now == 0.0f) return {};
    const float there = FollowingScale(camera, anchor) * parent->WorldScale().x;
    const Engine::Rect marked = MarkedScreenRect();
    const Engine::Vec2 pivot(root.Position());
    const Engine::Vec2 point(camera.WorldToScreenPoint(anchor));
    // With the pivot at (100,100), a shape from (60,90) of size (80,20), half the present size and
    // an anchor point at (300,200), the result starts at (280,195) and measures (40,10).
    return {point + (marked.Min - pivot) * (there / now), marked.Size * (there / now)};
}

// A WidestWorldWidth of zero or less turns the limit off and gives scale 1.
float Type::FollowingScale(const Engine::Camera& camera, Engine::Vec3 anchor) const {
    const Engine::SceneObject* parent = HealthbarRoot ? HealthbarRoot->Owner().Parent() : nullptr;
    if (WidestWorldWidth <= 0 || !parent) return 1.0f;
    // Shrunk evenly, never grown: the span that the field allows at this depth, over the bar's own width there.
    const Engine::Vec3 across = camera.Owner().Right() * (WidestWorldWidth * 0.5f);
    // Projects the two ends of a world-space line through the anchor, lying along the camera's
    // right, and takes their distance in pixels. That distance shrinks as the figure stands
    // further off.
    const float span = glm::length(Engine::Vec2(camera.WorldToScreenPoint(anchor + across)) -
                                   Engine::Vec2(camera.WorldToScreenPoint(anchor - across)));
    // The width before the root's own scale, taken from the local rect and the parent. Using the
    // root's world scale would feed the last result into the next one. An allowed span of 90
    // against a width of 120 gives 0.75; a span of 200 gives 1.
    const float own = HealthbarRoot->LocalRect().Size.x * parent->WorldScale().x;
    return own > 0 ? std::min(1.0f, span / own) : 1.0f;
}

// The amount of health that the full width stands for. MaxHealth 40, shield 5, a coming gain of 5
// and MaxTempHealth 8 give 50. Counting the shield's peak keeps the bar from rescaling while the
// shield wears down.
float Type::Scale() const {
    return MaxHealth + std::max(TempHealth + TempHealthPreview, MaxTempHealth);
}

// Keeps a living combatant visible. With a full width of 200 and a least width of 6, health 1 of
// 100 would be 2 wide and is drawn 6 wide, while health 0 stays at 0. The inner min keeps the
// least width within the bar.
float Type::HealthWidth(float health, float scale) const {
    const float width = FullHealthWidth * Clamp01(health / scale);
    return health > 0 ? std::max(width, std::min(LeastLivingWidth, FullHealthWidth)) : width;
}

void Type::SetWidth(const Engine::Ref<Engine::RectTransform>& rect, float width) const {
    if (!rect) return;
    const Engine::Vec3 size = ScaleYMask * HealthBarHeight + ScaleXMask * width;
    rect->SetSize({size.x, size.y});
}

// Moves along the bar only. Callers line the parts up by passing the summed widths of those before
// them.
void Type::Place(const Engine::Ref<Engine::RectTransform>& rect, float x) {
    if (rect) rect->SetAnchoredPosition({x, 0});
}

// Redraws the bar from its fields and may be called at any point of a change. The width is shared
// out in order: health, the strip of the pending change, the shield, then the shield still to
// come.
void Type::UpdateHealthBarVisuals() {
    const float W = FullHealthWidth, b = static_cast<float>(HealthBorderBuffer);
    if (HealthbarBaseRect) HealthbarBaseRect->SetSize({W + 2 * b, HealthBarHeight + 2 * b});
    // The limits are written back to the fields, not just applied to the drawing. They come before
    // Scale, which reads both shield values.
    Health = std::clamp(Health, 0.0f, MaxHealth);
    TempHealth = std::max(0.0f, TempHealth);
    TempHealthPreview = std::max(0.0f, TempHealthPreview);
    ShowLowHealth();
    const float S = Scale();
    const float h = std::clamp(Health, 0.0f, S);
    const float s = W * Clamp01(TempHealth / S), p = W * Clamp01(TempHealthPreview / S);
    const float c = HealthPreviewCompletion;
    // Off when no health change is pending, which is why the last branch can leave the strip's
    // rect as it is.
    if (HealthDeltaPreviewImage) HealthDeltaPreviewImage->SetEnabled(HealthPreview != 0);
    if (HealthPreview > 0) {
        if (HealthDeltaPreviewImage) HealthDeltaPreviewImage->Sprite = HealPreviewSprite;
        // The part of the heal already counted moves into the fill, the rest stays as the strip.
        // With W 200, scale 100, health 40, a heal of 20 and completion 0.5, the fill is 100 wide
        // and the strip 20, so the shield starts at 120.
        const float a = HealthPreview * Clamp01(c);
        const float f = HealthWidth(h + a, S);
        SetWidth(HealthbarRect, f);
        // Capped by the room left beside fill and shield, so a heal beyond full health does not
        // push the shield out of the bar.
        const float d = std::min(W * Clamp01((HealthPreview - a) / S), W - f - s);
        SetWidth(PreviewDeltaRect, d);
        Place(PreviewDeltaRect, f);
        SetWidth(TempHealthbarRect, s);
        Place(TempHealthbarRect, f + d);
        SetWidth(TempHealthPreviewRect, p);
        Place(TempHealthPreviewRect, f + d + s);
    } else if (HealthPreview < 0) {
        if (HealthDeltaPreviewImage) HealthDeltaPreviewImage->Sprite = DamagePreviewSprite;
        // Here k is the width of the whole blow, shield loss included. With W 200, scale 100,
        // health 50, shield 10 and a blow of 30, f is 100, s is 20 and k is 60.
        float f = HealthWidth(h, S);
        float k = std::min(W * Clamp01(std::abs(HealthPreview) / S), f + s);
        // A blow that leaves some health leaves the fill its least width, beside the true size of the blow; one that
        // leaves none takes the whole fill, however wide its least width made it.
        if (std::abs(HealthPreview) < h + TempHealth) {
            // With a least width of 10, W 200, scale 100, health 4, no shield and a blow of 2, the
            // fill widens from 10 to 14, so that the blow's 4 can be shown and 10 remains.
            const float least = std::min(LeastLivingWidth, W);
            f = std::min(W, std::max(f, least + k - s));
            k = std::min(k, std::max(0.0f, f + s - least));
        } else {
            // Health 1 drawn 10 wide and hit for 1 would lose only 2 of its width, so the strip is
            // stretched over all of it.
            k = f + s;
        }
        // What is left of the strip shrinks towards its left end. In the example with k 60,
        // completion 0.5 leaves it 30 wide, from 60 to 90, and the fill ends at 90; at completion
        // 1 the fill ends at 60.
        const float e = k * (1 - Clamp01(c));
        SetWidth(PreviewDeltaRect, e);
        Place(PreviewDeltaRect, f + s - k);
        SetWidth(HealthbarRect, std::clamp(f, 0.0f, f + s - (k - e)));
        SetWidth(TempHealthbarRect, s - k);
        Place(TempHealthbarRect, f);
        SetWidth(TempHealthPreviewRect, p);
        Place(TempHealthPreviewRect, f + s + k);
    } else {
        const float f = HealthWidth(h, S);
        SetWidth(HealthbarRect, f);
        SetWidth(TempHealthbarRect, s);
        Place(TempHealthbarRect, f);
        SetWidth(TempHealthPreviewRect, p);
        Place(TempHealthPreviewRect, f + s);
    }
}

// Spreads the ticks over the same scale that the fill uses, so it has to run again whenever Scale
// may have changed. With fewer than two tiers, or a tier without a tick width, the ticks stay as
// they are.
void Type::UpdateSegmentVisuals() {
    if (MaxHPTiers.size() < 2 || SegmentBarWidths.size() < MaxHPTiers.size()) return;
    const float S = Scale(), W = FullHealthWidth, H = HealthBarHeight;
    const float m = static_cast<float>(std::max(MaxSegmentsToDisplay, 1));
    // Chooses the tick step by size. With tiers 100 and 500 and ten segments, a scale of 80 has
    // ticks every 10 and stronger ones every 50; above 100 both steps become 50, as there is no
    // further tier.
    const size_t t = S > MaxHPTiers[0] ? 1 : 0;
    const size_t u = std::min(t + 1, MaxHPTiers.size() - 1);
    const float unit = MaxHPTiers[t] / m, major = MaxHPTiers[u] / m;
    for (const auto& rect : SegmentBarRects)
        if (rect) rect->Owner().SetActive(false);
    // One more than the whole steps, for the tick at zero: a scale of 80 in steps of 10 needs 9.
    // The number of tick rects sets the upper limit.
    const int count = std::min(static_cast<int>(SegmentBarRects.size()), static_cast<int>(S / unit) + 1);
    const auto sprite = [](const std::vector<std::shared_ptr<Engine::Sprite>>& sprites, size_t tier) {
        return tier < sprites.size() ? sprites[tier] : nullptr;
    };
    float amount = 0;
    bool majorDue = false;
    for (int i = 0; i < count; ++i) {
        const auto& rect = SegmentBarRects[i];
        if (!rect) continue;
        Engine::Image* image = i < static_cast<int>(SegmentBarImages.size()) ? SegmentBarImages[i].Get() : nullptr;
        Engine::SceneObject& tick = rect->Owner();
        // Undoes the mirroring that an earlier pass may have given this tick as the end cap.
        tick.SetLocalScale({1, 1, 1});
        size_t tier = t;
        const auto* sprites = &SegmentTierSprites;
        if (i == 0) {
            // The first tick is the bar's starting cap. It takes the stronger tier once the scale,
            // with a pending heal added, reaches one major step.
            tier = S + std::max(HealthPreview, 0.0f) >= major ? u : t;
            sprites = &SegmentTierCapSprites;
        } else if (majorDue) {
            // The flag was raised by the tick before, so this one stands on a major step. In steps
            // of 10 with a major step of 50, the ticks 0 to 4 add up to 50 and tick 5 is the
            // strong one.
            tier = u;
            // The buffer is a width, turned into health by the tier's value over W. Ticks do not
            // pass the scale, so with a buffer of 0 only one standing right at S is the end; a
            // negative buffer also takes one a little short of it.
            if (unit * static_cast<float>(i) >= S + SegmentCapSwitchBuffer * MaxHPTiers[t] / W) {
                // The last tick is the bar's end, drawn as a mirrored cap.
                sprites = &SegmentTierCapSprites;
                tick.SetLocalScale(NegativeXMask);
            }
            majorDue = false;
            amount = 0;
        }
        if (image) image->Sprite = sprite(*sprites, tier);
        rect->SetSize({SegmentBarWidths[tier], H});
        tick.SetActive(true);
        // With W 200, a scale of 80, steps of 10 and a border of 2, ticks stand 25 apart and tick
        // 3 is at 77.
        rect->SetAnchoredPosition({static_cast<float>(i) * W * unit / S + static_cast<float>(HealthBorderBuffer), 0});
        amount += unit;
        if (amount >= major) majorDue = true;
    }
}

void Type::SetHealthText() {
    SetHealthText(Health);
}

// Takes the number to show, so the animation can write a running value while Health keeps the old
// one.
void Type::SetHealthText(float health) {
    if (HealthText) HealthText->SetText(Engine::Format("{0}/{1}", health, MaxHealth));
}

// With health 50, a shield loss of 10 and a health loss of 20, HealthPreview is -30. At completion
// 0.2 only 6 is eaten, all from the shield, and 50 shows; at 0.5 it is 45, and at 1 it is 30.
float Type::EasedHealth(int healthChange, int tempHealthChange) const {
    const float c = Clamp01(HealthPreviewCompletion);
    const float change = static_cast<float>(healthChange);
    if (healthChange >= 0) return Health + change * c;
    // The bar's fill eats the lost shield first, so the health that it shows starts to fall only after that.
    const float shieldLost = tempHealthChange < 1 ? static_cast<float>(-tempHealthChange) : 0.0f;
    const float eaten = std::abs(HealthPreview) * c - shieldLost;
    return Health - std::clamp(eaten, 0.0f, -change);
}

// Returns without waiting for the animation; the change goes on by itself.
void Type::SetAndStartHealthChange(int healthChangeAmount, int tempChangeAmount, int currentMaxHealth) {
    SetAndStartHealthChangeAsyncVoid(healthChangeAmount, tempChangeAmount, currentMaxHealth).Forget();
}

Engine::Task<> Type::SetAndStartHealthChangeAsyncVoid(int healthChangeAmount, int tempChangeAmount,
                                                      int currentMaxHealth) {
    // One change at a time: of several that wait, the first to wake takes the handle and the others wait on.
    while (!HealthbarUpdateWaitHandle.IsSet()) co_await HealthbarUpdateWaitHandle.WaitAsync(DestroyToken());
    // The wait can also end because the bar is being destroyed, and then no field should be
    // touched.
    if (IsDestroyed()) co_return;
    HealthbarUpdateWaitHandle.Reset();
    HealthPreviewCompletion = 0;
    HealthPreview = static_cast<float>(healthChangeAmount);
    // Taken over before the animation, so that all of it is drawn against the new maximum. Health
    // and TempHealth keep their old values until the end, as the drawing applies the preview on
    // top of them.
    MaxHealth = static_cast<float>(currentMaxHealth);
    // A lost shield joins the health change as one blow, so -20 and -10 become -30. A gained
    // shield has a preview of its own.
    if (tempChangeAmount < 1)
        HealthPreview = static_cast<float>(healthChangeAmount + tempChangeAmount);
    else
        TempHealthPreview = static_cast<float>(tempChangeAmount);
    co_await AnimatePreviewAsync(healthChangeAmount, tempChangeAmount);
    if (!IsDestroyed()) {
        TempHealth += static_cast<float>(tempChangeAmount);
        Health += static_cast<float>(healthChangeAmount);
        // A shield worn below nothing is simply gone: the health change that the caller passed is the whole of it.
        if (TempHealth <= 0) TempHealth = MaxTempHealth = 0;
        // The peak only rises while a shield lasts. It falls back to 0 above, when the shield is
        // gone, and the scale shrinks to MaxHealth again.
        if (TempHealth > MaxTempHealth) MaxTempHealth = TempHealth;
        // Cleared once the change is in the fields and before the redraw; otherwise the change
        // would be drawn a second time on top of the new values.
        HealthPreview = TempHealthPreview = 0;
        UpdateHealthBarVisuals();
        UpdateSegmentVisuals();
        SetHealthText();
    }
    // Outside the test on purpose: it is reached even if the bar was destroyed meanwhile, so that
    // a waiting change wakes and ends.
    HealthbarUpdateWaitHandle.Set();
}

Engine::Task<> Type::AnimatePreviewAsync(int healthChange, int tempHealthChange) {
    // Markers lit by a preview go out as soon as the real change begins.
    ShowWeakness(false);
    // A shield that only grows, or no change at all, has nothing to count down, so the caller
    // applies it at once.
    if (healthChange == 0 && tempHealthChange >= 0) co_return;
    for (float timer = 0; timer <= PreviewTime;) {
        if (IsDestroyed()) co_return;
        // The curve shapes the progress, and the clamp keeps an overshooting curve within the bar.
        // A PreviewTime of zero draws the finished state straight away. The last pass may fall
        // short of the curve's end, which the caller's redraw settles.
        HealthPreviewCompletion = Clamp01(FadeCurve.Evaluate(PreviewTime > 0 ? timer / PreviewTime : 1.0f));
        timer += Engine::Time().SmoothDeltaTime();
        UpdateHealthBarVisuals();
        // The numbers count with the fill, whole points at a time, so that the two never tell different stories.
        SetHealthText(Engine::Round(EasedHealth(healthChange, tempHealthChange)));
        co_await Engine::NextUpdate();
    }
}

void Type::ShowWeakness(bool show, CharacterAlignment alignment) {
    // Showing lights the markers of that alignment and leaves the others as they are.
    for (const WeaknessHighlight& highlight : WeakAgainstHighlights) {
        if (highlight.WeaknessObject && (!show || highlight.Alignment == alignment))
            highlight.WeaknessObject->SetActive(show);
    }
}

// Shows what the simulation expects as a still strip, without changing Health or TempHealth.
// ResetSimulatedPreview takes it away again.
void Type::PreviewSimulatedHealthChange(CharacterAlignment characterAlignment) {
    if (HealthComponent)
        HealthPreview = static_cast<float>(HealthComponent->SimulatedValue() - HealthComponent->Value());
    // Has to follow the health part, which sets HealthPreview afresh, while a shield loss is added
    // to it. Health from 30 to 18 and shield from 5 to 0 give -17.
    if (ShieldComponent) {
        const int change = ShieldComponent->SimulatedValue() - ShieldComponent->Value();
        if (change < 1)
            HealthPreview += static_cast<float>(change);
        else
            TempHealthPreview = static_cast<float>(change);
    }
    // Lights the marker of this bar's own alignment, and only if that is what GetWeakerAligment
    // returns for the alignment passed in.
    if (Characters::CharacterUtilities::GetWeakerAligment(characterAlignment) == OwningCharacterAlignment)
        ShowWeakness(true, OwningCharacterAlignment);
    // Zero keeps the strip at its full size, as nothing has been counted down yet.
    HealthPreviewCompletion = 0;
    UpdateHealthBarVisuals();
    UpdateSegmentVisuals();
}

void Type::ResetSimulatedPreview() {
    HealthPreview = TempHealthPreview = 0;
    UpdateHealthBarVisuals();
    UpdateSegmentVisuals();
    ShowWeakness(false);
}

// Clears the shield with its peak and reads health and maximum from the bound component again.
// Without a component, the bar is simply filled to the maximum it already has.
void Type::ResetToInitial() {
    TempHealth = MaxTempHealth = 0;
    // The figure was set up anew from its record, which a level-up since the bar was bound may have changed.
    if (const KorvexCEHealth* health = HealthComponent.Get()) {
        MaxHealth = static_cast<float>(health->MaxValue);
        Health = static_cast<float>(health->Value());
        if (health->OwningEntity) ShowNameAndLevel(*health->OwningEntity);
    } else {
        Health = MaxHealth;
    }
    // Goes back under the figure's anchor, whatever parents were registered with SetRootTransform.
    if (HealthbarRoot && WorldSpaceAnchor)
        HealthbarRoot->Owner().SetParent(WorldSpaceAnchor.Get(), Engine::Keep::LocalPose);
    UpdateHealthBarVisuals();
    UpdateSegmentVisuals();
    SetHealthText();
}

}  // namespace Korvex::Combat
