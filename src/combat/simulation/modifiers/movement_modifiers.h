// Modifiers that move an entity whether it wants to or not.
#pragma once

#include "combat/simulation/modifiers/korvex_modifier_base_data.h"

namespace Korvex::Combat {

class KorvexGridCell;

/// Drives its destination one cell for each application, so the instance's lifetime bounds the distance. When the way
/// is blocked it ends that lifetime and raises a phase, on which collision damage hangs.
class ForcedMovementModifier : public KorvexModifierBaseData {
public:
    static void Describe(Engine::Type<ForcedMovementModifier>& type);

    ArenaGrid::Direction Direction;
    /// The direction is as the destination sees it.
    bool Relative = false;

protected:
    ForcedMovementModifier(ArenaGrid::Direction direction, CombatEffectPhase endPhase);

    void Apply(const Application& applied) override;
    virtual bool HasLostHold(const KorvexEntityBase& /*destination*/) const { return false; }

    /// Previews the damage to whatever the destination would run into, and tells whether it would run into anything.
    bool PreviewCollision(const Application& previewed, int strength) const;

    /// Starts from the real health, so two previews on one entity do not add up.
    void SimulateDamage(KorvexEntityBase& entity, int strength) const;

private:
    Engine::Vec2i Step(const Application& applied) const;
    void Stop(const Application& applied, bool collided) const;

    CombatEffectPhase EndPhase_;
};

class ShoveModifier : public ForcedMovementModifier {
public:
    ShoveModifier() : ForcedMovementModifier(ArenaGrid::Direction::SourceForward, CombatEffectPhase::ShoveEnd) {}

private:
    void Preview(const Application& previewed) override;
};

class PullModifier : public ForcedMovementModifier {
public:
    PullModifier() : ForcedMovementModifier(ArenaGrid::Direction::DestinationToSource, CombatEffectPhase::PullEnd) {}

private:
    void Preview(const Application& previewed) override;
    bool HasLostHold(const KorvexEntityBase& destination) const override;
};

/// Sets the force with which the destination is about to be driven, in percent of the source's strength.
class ShoveStrengthSetModifier : public KorvexModifierBaseData {
public:
    ShoveStrengthSetModifier() : KorvexModifierBaseData(ModifierCategory::Stats) {}

private:
    void Apply(const Application& applied) override;
    void Preview(const Application& previewed) override;
    void StripModifierInternal(KorvexEntityBase& destination, Instance& instance) override;
};

/// Moves the source onto the destination, which is usually a tile.
class TeleportModifier : public KorvexModifierBaseData {
public:
    TeleportModifier() : KorvexModifierBaseData(ModifierCategory::Movement) {}
    static void Describe(Engine::Type<TeleportModifier>& type);

    bool FaceOrignAfterTeleport = false;

private:
    void Apply(const Application& applied) override;
};

}  // namespace Korvex::Combat
