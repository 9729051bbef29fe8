// The alignment icon on an entity's figure. The presenter sets it when the figure is made.
#pragma once

#include "engine/scene/component.h"
#include "widgets/enum_sprite_tables.h"

namespace Engine {
class Image;
}

namespace Korvex::Combat {

class AlignmentIconController : public Engine::Component {
public:
    static void Describe(Engine::Type<AlignmentIconController>& type);

    /// `None` hides the icon.
    void SetIcon(CharacterAlignment alignment);

    Engine::Ref<Engine::Image> AlignmentIcon;
    std::shared_ptr<Widgets::AlignmentSpriteEnumTable> IconTable;
};

}  // namespace Korvex::Combat
