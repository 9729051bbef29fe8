// The greyed look of a battle control that is dim: the control fades its look to a tenth, which over a house or a
// tree leaves its disc and its word unread, so a grey twin of the disc, its icon and its word stands under the look
// while it is dim, at full strength, and reads as greyed. It follows the look's group, and the icon and the word that
// the look shows now, as the ability's for the acting hero. On the control; the control's template owns the twin.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
template <class T>
class Type;
}  // namespace Engine

namespace Korvex::Combat {

class GreyedLook : public Engine::Component {
public:
    static void Describe(Engine::Type<GreyedLook>& type);

    /// Whether the look is dim, as the control leaves it: below half its strength.
    bool Dim() const;

    /// The group through which the control dims its look.
    Engine::Ref<Engine::CanvasGroup> Look;
    /// The grey twin, shown while the look is dim.
    Engine::Ref<Engine::SceneObject> Greyed;
    /// The look's icon and word, and the twin's, which take the same picture and text.
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::Image> GreyIcon;
    Engine::Ref<Engine::Text> Label;
    Engine::Ref<Engine::Text> GreyLabel;

protected:
    void OnLateUpdate() override;
};

}  // namespace Korvex::Combat
