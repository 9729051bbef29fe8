// What a screen asks of an element that tweens in each time the screen is shown: to stand at its start, and to play
// forwards from there. The interface's rectangle tweener implements it; screens name such elements in content.
#pragma once

namespace Studio::StateManagement {

class IContentTweener {
public:
    virtual ~IContentTweener() = default;

    /// Put the element in its start pose.
    virtual void ShowBegin() = 0;
    /// Plays one run forwards, not awaited.
    virtual void Tween() = 0;
    /// From its start pose until its run has ended: the screen is not yet laid out as it will stay.
    virtual bool InMotion() const = 0;
};

}  // namespace Studio::StateManagement
