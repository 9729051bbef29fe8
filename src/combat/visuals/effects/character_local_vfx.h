// Everything that belongs to one character model's look in battle: its effect sets, its impact points, and the
// dissolve by which it fades in and out. It sits on the model's object, beside the entity visual that drives it.
#pragma once

#include "engine/animation/curve.h"
#include "engine/reflect/enum_table.h"
#include "engine/scene/component.h"

namespace Engine {
class Renderer;
}

namespace Korvex::Combat {

ENGINE_ENUM(Bloodtype, Organic, Mechanical);

class GridBloodManager;

class CharacterLocalVFX : public Engine::Component {
public:
    static void Describe(Engine::Type<CharacterLocalVFX>& type);

    bool IsAlphaEroding() const { return IsAlphaEroding_; }
    std::vector<Engine::Renderer*> OpaqueRenderers() const;

    void ResetLocalVFX();
    /// 0 is fully visible, 1 fully dissolved.
    void AlphaClipFadeIn(float duration);
    void AlphaClipFadeOut(float duration);
    /// The animation event of a death: the body dissolves.
    void DeathFade();

    Engine::SceneObject& GetImpactTransform(int slot);
    /// A node of this model that the caller places where a hit lands.
    Engine::SceneObject& GetBlendedImpactTransform();
    /// A splat on the floor of the current room, when a room's blood painter has taken this character on.
    void PlayBloodFX(Engine::SceneObject& at);
    /// The impact of this character's attack (or critical attack) where it lands on `destination`, with blood on an
    /// organic body unless hidden. A line effect first travels there, and the blood waits for its arrival.
    Engine::Task<> PlayImpactVFX(bool critical, Engine::Ref<Engine::SceneObject> source,
                                 Engine::Ref<Engine::SceneObject> target, Engine::Ref<CharacterLocalVFX> destination,
                                 bool hideBlood);
    /// The animation event of a strike: "Attack", "CriticalAttack" or "Ability1" to "Ability3".
    void PlayLocalVFX(std::string set);

    Bloodtype Blood = Bloodtype::Organic;
    /// Set by the blood painter of the room that holds this character.
    Engine::Ref<GridBloodManager> ActiveBloodManager;
    std::vector<Engine::Ref<Engine::SceneObject>> AttackVFX;
    std::vector<Engine::Ref<Engine::SceneObject>> AttackImpactVFX;
    std::vector<Engine::Ref<Engine::SceneObject>> CriticalAttackVFX;
    std::vector<Engine::Ref<Engine::SceneObject>> CriticalAttackImpactVFX;
    std::vector<Engine::Ref<Engine::SceneObject>> Ability1VFX;
    std::vector<Engine::Ref<Engine::SceneObject>> Ability2VFX;
    std::vector<Engine::Ref<Engine::SceneObject>> Ability3VFX;
    std::vector<Engine::Ref<Engine::SceneObject>> VFXSlots;
    std::vector<Engine::Ref<Engine::SceneObject>> ImpactPoints;
    std::vector<Engine::Ref<Engine::Renderer>> ErosionRenderables;
    Engine::Ref<Engine::SceneObject> DeathVFX;
    float DeathFadeDuration = 1.0f;
    float CurrentAlphaClip = 1.0f;

private:
    Engine::Task<> FadeAsync(float from, float to, float duration);
    void ApplyAlphaClip(float cutoff);

    bool IsAlphaEroding_ = false;
    /// Each fade's number: a newer one ends the older.
    int Fade_ = 0;
    Engine::Ref<Engine::SceneObject> BlendedImpactTransform_;
};

}  // namespace Korvex::Combat
