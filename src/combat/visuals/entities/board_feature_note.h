// What the player is told of a piece of the board that changes the rules where it lies: a teleport pad, rough ground,
// embers, a rune stone. It sits on the piece's own template, beside its tile or environment entity, and names the
// battle's note for it, which a hold on its cell says, and which the room says as it first shows when the piece's rule
// would otherwise be met only by surprise.
#pragma once

#include <vector>

#include "engine/render/bounds.h"
#include "engine/scene/component.h"

namespace Korvex::Combat {

class KorvexGridCell;

class BoardFeatureNote : public Engine::Component {
public:
    static void Describe(Engine::Type<BoardFeatureNote>& type);

    /// The key of the note's text.
    std::string Note;
    /// Said once as the first room that holds the piece shows.
    bool SaidAsTheRoomShows = false;
    /// How high the piece's look stands over its cell, in world units. What stands up is seen over the cell behind,
    /// and a finger on it there still means the piece.
    float StandsUpTo = 0.0f;
};

/// The note of the first piece on the cell that has one: its tile's, or that of what lies on it.
const BoardFeatureNote* FeatureNoteOn(const KorvexGridCell& cell);

/// Of the pieces that stand up from their cells, the cell of the nearest whose look the ray meets above the ground.
KorvexGridCell* RaisedFeatureOnRay(const std::vector<Engine::Ref<KorvexGridCell>>& cells, const Engine::Ray& ray);

}  // namespace Korvex::Combat
