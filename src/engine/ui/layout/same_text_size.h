// One size for a row of labels that the eye compares, such as the names on a row of cards.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace Engine {

class Text;

/// Sets every active label below its object whose object bears `Name` at one size: the largest at which each of them
/// fits its box, up to the size that each was authored with. A label that fits at its own size is drawn no larger than
/// the one that has to shrink most, so that neighbours read alike. The labels are looked at again whenever one of them
/// changes its words or its width, or a label comes or goes.
class SameTextSize : public Component {
public:
    static void Describe(Type<SameTextSize>& type);

    std::string Name;

protected:
    void OnLateUpdate() override;

private:
    struct Seen {
        const Text* Label;
        std::string Words;
        float Width;
        bool operator==(const Seen&) const = default;
    };

    std::vector<Seen> Seen_;
    /// Each label's size as authored, before this made it smaller.
    std::map<const Text*, float> Authored_;
};

}  // namespace Engine
