// A frame that widens with its words, such as a window's banner, so that a long title keeps the size of a short one.
#pragma once

#include <optional>
#include <string>

#include "engine/scene/component.h"

namespace Engine {

class Text;

/// Widens its rectangle until the label below it whose object bears `Name` fits at the size it was authored with,
/// keeping the room that was authored beside the words, from its own authored width up to its parent's width less
/// `Inset` at each side. Only a title too long for that shrinks, as it would have without this. The label is looked
/// at again whenever its words, its size or the parent's width change.
class GrowsWithText : public Component {
public:
    static void Describe(Type<GrowsWithText>& type);

    std::string Name;
    /// Kept free at each side of the parent, such as the corner where a window has its close button.
    float Inset = 0;

protected:
    void OnLateUpdate() override;

private:
    struct Seen {
        std::string Words;
        float Size;
        float ParentWidth;
        bool operator==(const Seen&) const = default;
    };

    std::optional<Seen> Seen_;
    std::optional<float> AuthoredWidth_;
};

}  // namespace Engine
