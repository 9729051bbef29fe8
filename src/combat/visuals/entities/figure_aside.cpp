/*
 * Registers the note's key as a required field, tied to "Text" by NameIn.
 */
#include "combat/visuals/entities/figure_aside.h"

#include "engine/reflect/type.h"

namespace Korvex::Combat {

void FigureAside::Describe(Engine::Type<FigureAside>& type) {
    type.Field("Note", &FigureAside::Note, Engine::Required | Engine::NameIn("Text"));
}

}  // namespace Korvex::Combat
