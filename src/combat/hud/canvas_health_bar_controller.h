// The health and shield bar of one entity on the battle HUD: the fill, the preview of a change, the shield and its
// gain, tick marks, and the entity's name, level and numbers. Each entity visual with health carries one; the presenter
// binds it, the health-change command animates real changes, and the player's control previews planned ones.
#pragma once

#include <optional>

#include "core/hero_traits.h"
#include "engine/animation/curve.h"
#include "engine/async/signals.h"
#include "engine/base/ordered_map.h"
#include "engine/base/rectangles.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace Engine

namespace Korvex::Combat {

class KorvexCEHealth;
class KorvexCEShield;
class KorvexEntityBase;
class EntityVisualBase;

class CanvasHealthBarController : public Engine::Component {
public:
    /// `Standard` follows its entity on screen; `Boss` and `Current` sit at fixed places.
    ENGINE_NESTED_ENUM(HealthBarDisplayType, Standard, Boss, Current);

    /// Shown while the owner is weak against a previewed attacker of the alignment that beats it.
    struct WeaknessHighlight {
        static void Describe(Engine::Type<WeaknessHighlight>& type);

        CharacterAlignment Alignment = CharacterAlignment::None;
        Engine::Ref<Engine::SceneObject> WeaknessObject;
    };

    static void Describe(Engine::Type<CanvasHealthBarController>& type);

    void Init(Engine::Ref<Engine::SceneObject> worldSpaceAnchor, Engine::Ref<Engine::Camera> uiCamera,
              Engine::Ref<Engine::Camera> alternativeCamera, bool opponentbar);
    void SetAsOpponentHealthbar();
    void SetRootTransform(HealthBarDisplayType type, Engine::Ref<Engine::SceneObject> parent);
    void ParentToCanvasTransform();
    void SetComponents(const KorvexEntityBase& entity, KorvexCEHealth* healthComp, KorvexCEShield* shieldComp);
    void SetDisplayType(HealthBarDisplayType type);
    /// Marks the bar's figure as the leader, or not. At the acting one's place the portrait beside the name wears the
    /// crown, and the bar's own would lie on the name: there the crown goes to the figure's stand-in on the field.
    void SetLeader(bool leader);
    bool Leader() const { return Leader_; }
    /// Hangs the crown under the bar, on its wearer's head, or puts it back over the bar where it was authored. Over
    /// the bar of a figure right before another, the crown would lie on the figure behind and crown it instead.
    void SetLeaderMarkUnder(bool under);
    bool LeaderMarkUnder() const { return LeaderMarkUnder_; }

    /// Animates a real change over `PreviewTime`, then takes it over. Changes queue behind one another.
    void SetAndStartHealthChange(int healthChangeAmount, int tempChangeAmount, int currentMaxHealth);
    /// Shows what the simulation's planned values would do, and lights the weakness markers.
    void PreviewSimulatedHealthChange(CharacterAlignment characterAlignment);
    void ResetSimulatedPreview();
    /// Back to the entity's starting health, as its record now gives it, and under the entity again.
    void ResetToInitial();

    void UpdateHealthBarVisuals();
    void UpdateSegmentVisuals();

    Engine::Ref<Engine::RectTransform> HealthbarRoot;
    /// The crown of the one foe whose fall wins the room. It stands over the bar, or under it where the field puts it
    /// there, and goes where the bar goes, so the field's spacing of the bars keeps it clear of every other bar.
    /// `SetLeader` shows it.
    Engine::Ref<Engine::SceneObject> LeaderMark;
    /// Where the crown stands when it hangs under the bar: from the middle of the bar's foot to the middle of the
    /// crown's top.
    Engine::Vec2 LeaderMarkUnderOffset{0, 0};
    Engine::Ref<Engine::SceneObject> WorldSpaceAnchor;
    Engine::Ref<Engine::Camera> Camera;
    Engine::Ref<Engine::Camera> AlternativeCamera;
    bool IsOpponentBar = false;
    /// Whether the field brought the bar down off the figure behind onto its own figure's body. A word that the
    /// figure raises then rises onto it rather than stay under it, on the legs, where the head of one who stands right
    /// in front would be as near.
    bool OnItsBody = false;
    Engine::Ref<Engine::RectTransform> HealthbarBaseRect;
    Engine::Ref<Engine::RectTransform> HealthbarRect;
    Engine::Ref<Engine::RectTransform> PreviewDeltaRect;
    Engine::Ref<Engine::RectTransform> TempHealthbarRect;
    Engine::Ref<Engine::RectTransform> TempHealthPreviewRect;
    std::vector<Engine::Ref<Engine::RectTransform>> SegmentBarRects;
    std::vector<Engine::Ref<Engine::Image>> SegmentBarImages;
    std::vector<float> SegmentBarWidths{4, 8};
    std::vector<WeaknessHighlight> WeakAgainstHighlights;
    Engine::Ref<Engine::Image> HealthbarImage;
    Engine::Ref<Engine::Image> HealthDeltaPreviewImage;
    Engine::Ref<Engine::Image> TempHealthbarImage;
    Engine::Ref<Engine::Image> TempHealthPreviewImage;
    std::shared_ptr<Engine::Sprite> EnemyHealthSprite;
    /// The fill of a living opponent at or below `LowHealthFraction` of its health: brighter than the full fill, so
    /// that a small bar on its last points reads as a living figure's at a glance. Without one the full fill stays.
    std::shared_ptr<Engine::Sprite> EnemyLowHealthSprite;
    float LowHealthFraction = 0;
    std::shared_ptr<Engine::Sprite> HealPreviewSprite;
    std::shared_ptr<Engine::Sprite> DamagePreviewSprite;
    std::vector<std::shared_ptr<Engine::Sprite>> SegmentTierSprites;
    std::vector<std::shared_ptr<Engine::Sprite>> SegmentTierCapSprites;
    std::vector<float> MaxHPTiers{100, 500};
    float HealthBarHeight = 10;
    float FullHealthWidth = 76;
    /// The least width of the fill while any health is left, so that a foe on its last points never shows a bar that
    /// reads as empty.
    float LeastLivingWidth = 0;
    float PreviewTime = 1;
    Engine::Curve FadeCurve = Engine::Curve::Linear();
    float Health = 100;
    float MaxHealth = 100;
    /// Positive heals, negative damages.
    float HealthPreview = 0;
    float TempHealth = 0;
    /// The largest shield since the shield was last empty, so that the scale holds while a shield wears down.
    float MaxTempHealth = 0;
    float TempHealthPreview = 0;
    int MaxSegmentsToDisplay = 10;
    int HealthBorderBuffer = 2;
    float SegmentCapSwitchBuffer = 0;
    float HealthPreviewCompletion = 0;
    HealthBarDisplayType HealthBarType = HealthBarDisplayType::Standard;
    Engine::Ref<Engine::Text> NameText;
    Engine::Ref<Engine::Text> LevelClassText;
    Engine::Ref<Engine::Text> HealthText;
    Engine::Vec3 ScaleXMask{1, 0, 0};
    Engine::Vec3 ScaleYMask{0, 1, 0};
    Engine::Vec3 NegativeXMask{-1, 1, 1};
    /// The most of the field that a following bar spans at its figure, in world units, so that the bars of two
    /// figures side by side stay apart however far the camera stands; 0 keeps the bar at its own size.
    float WidestWorldWidth = 0;
    /// The bar that stands in for this one over its figure while this one is shown at the acting one's fixed place, so
    /// that the figure that acts keeps its health in sight on the field. Shared by every figure's bar; the presenter
    /// sets it, and a bar with none shows no stand-in.
    Engine::Ref<CanvasHealthBarController> Echo;
    /// The bar that stands in for a boss's over its figure, while the boss's own bar shows at the boss's fixed place:
    /// the field marks the boss, and his crown, as it marks every other figure with its bar. The presenter sets it; a
    /// battle has one boss.
    Engine::Ref<CanvasHealthBarController> BossEcho;
    CharacterAlignment OwningCharacterAlignment = CharacterAlignment::None;
    Engine::Ref<Combat::KorvexCEHealth> HealthComponent;
    Engine::Ref<Combat::KorvexCEShield> ShieldComponent;
    Engine::OrderedMap<HealthBarDisplayType, Engine::Ref<Engine::SceneObject>> HealthBarRootTransforms;
    /// Set while no change animates.
    Engine::AsyncManualResetEvent HealthbarUpdateWaitHandle{true};

    /// The scale of a following bar whose anchor stands there, as this camera sees it.
    float FollowingScale(const Engine::Camera& camera, Engine::Vec3 anchor) const;
    /// The camera that a following bar is seen through: the combat camera, or the rig's while that one is off.
    const Engine::Camera* FollowedCamera() const;
    /// Puts a following bar at its anchor's place on the screen, at the size the field allows there.
    void FollowAnchor();
    /// What the bar takes up on the screen where it stands now, with the marks that go with it and show: the leader's
    /// crown over it and the status icons under it.
    Engine::Rect MarkedScreenRect() const;
    /// Where a following bar, with the marks that it shows now, would stand on the screen with its anchor at `anchor`,
    /// as this camera sees it, before the field spaces it from the other bars.
    Engine::Rect FollowingRect(const Engine::Camera& camera, Engine::Vec3 anchor) const;
    /// The bar that this one stands in for, while it does.
    const CanvasHealthBarController* EchoOf() const { return EchoOf_.Get(); }
    /// The bar that stands over the figure: this one when it follows it, else its stand-in while that stands in for
    /// it, else none.
    const CanvasHealthBarController* OverFigure() const {
        if (HealthBarType == HealthBarDisplayType::Standard) return this;
        const CanvasHealthBarController* standIn = StandIn();
        return standIn && standIn->EchoOf() == this ? standIn : nullptr;
    }

protected:
    void OnLateUpdate() override;

private:
    void SetValues(int currentHealth, int maxHealth, int tempHealth);
    /// The name, and a hero's level and class, as the entity's record has them.
    void ShowNameAndLevel(const KorvexEntityBase& entity);
    void SetHealthText();
    void SetHealthText(float health);
    /// The health that the fill shows part of the way through a real change, as far as `HealthPreviewCompletion` has
    /// taken it.
    float EasedHealth(int healthChange, int tempHealthChange) const;
    Engine::Task<> AnimatePreviewAsync(int healthChange, int tempHealthChange);
    Engine::Task<> SetAndStartHealthChangeAsyncVoid(int healthChangeAmount, int tempChangeAmount, int currentMaxHealth);
    void ShowWeakness(bool show, CharacterAlignment alignment = CharacterAlignment::None);
    /// Everything the bar's width stands for: health and the largest shield.
    float Scale() const;
    float HealthWidth(float health, float scale) const;
    void SetWidth(const Engine::Ref<Engine::RectTransform>& rect, float width) const;
    /// Puts an opponent's low-health fill on while it lives on its last points, and the full one back after.
    void ShowLowHealth();
    static void Place(const Engine::Ref<Engine::RectTransform>& rect, float x);
    /// The bar that stands in for this one at its figure while this one stands at a fixed place: the acting one's or
    /// the boss's.
    CanvasHealthBarController* StandIn() const {
        return HealthBarType == HealthBarDisplayType::Current ? Echo.Get()
               : HealthBarType == HealthBarDisplayType::Boss  ? BossEcho.Get()
                                                              : nullptr;
    }
    /// Shows the stand-in at this bar's figure with this bar's values, or hides it when the figure is not in sight.
    void ShowEcho();
    void HideEcho();
    /// Takes over what the source shows, and redraws when that changed.
    void Mirror(const CanvasHealthBarController& source);
    void ShowLeaderMark();
    /// A figure shown as acting that falls leaves the acting one's place with its fall, rather than naming the fallen
    /// with the health it had before the last blow until the next turn begins.
    void LeaveActingPlaceIfFallen();

    /// The fill that an opponent's bar shows above its low health.
    bool Opponent_ = false;

    Engine::Ref<CanvasHealthBarController> EchoOf_;
    Engine::Ref<EntityVisualBase> Figure_;
    bool Leader_ = false;
    bool LeaderMarkUnder_ = false;
    /// The crown's place over the bar as authored, kept while it hangs under the bar.
    struct MarkPlace {
        Engine::Vec2 AnchorMin, AnchorMax, Pivot, Position;
    };
    std::optional<MarkPlace> LeaderMarkOver_;
    /// Where the status icons stand under the bar as authored, kept while the crown hangs between them and the bar.
    std::optional<Engine::Vec2> IconsUnderBar_;
};

}  // namespace Korvex::Combat
