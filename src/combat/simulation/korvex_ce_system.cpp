/*
 * Instantiates the effect engine's templates for the game's own entity base class.
 */
#include "combat/simulation/korvex_ce_system.h"

#include "combat/effects/instantiation.inl"
#include "combat/simulation/entities/korvex_entity_base.h"

COMBAT_EFFECTS_INSTANTIATE(Korvex::Combat::KorvexEntityBase);
