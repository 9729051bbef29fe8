// A window that is only as tall as what it shows: the band at its foot that holds a row of buttons is left out while
// none of them shows, as while a screen still counts what it shows before it offers the ways on.
#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace Engine {

class SceneObject;

/// Shortens its rectangle by `By` while `Part` shows none of its children, and gives it back its authored height once
/// one shows, in the same frame, so that a button never shows outside the frame. Which edge stays where it is follows
/// the rectangle's pivot: a pivot on the top edge keeps what hangs from the top in place. Several on one object add
/// their cuts up, each for its own part, so that a window can leave out two bands that show at different times.
class ShorterWithout : public Component {
public:
    static void Describe(Type<ShorterWithout>& type);

    /// The height once `Part` shows, the other parts of the object as they are now; the rectangle's own height until
    /// it first lays itself out.
    float FullHeight() const;

    Ref<SceneObject> Part;
    /// In the interface's units.
    float By = 0;

protected:
    void OnLateUpdate() override;

private:
    /// What it takes off now.
    float Cut() const;
    /// The first of the object's, which keeps the authored height and lays the rectangle out for all of them.
    ShorterWithout& First() const;

    std::optional<float> Authored_;
};

}  // namespace Engine
