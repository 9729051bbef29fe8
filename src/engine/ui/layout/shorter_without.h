// A window that is only as tall as what it shows: the band at its foot that holds a row of buttons is left out while
// none of them shows, as while a screen still counts what it shows before it offers the ways on.
#pragma once

#include <optional>

#include "engine/scene/component.h"

namespace Engine {

class SceneObject;

/// Shortens its rectangle by `By` while `Part` shows none of its children, and gives it back its authored height once
/// one shows, in the same frame, so that a button never shows outside the frame. Which edge stays where it is follows
/// the rectangle's pivot: a pivot on the top edge keeps what hangs from the top in place.
class ShorterWithout : public Component {
public:
    static void Describe(Type<ShorterWithout>& type);

    /// The authored height, before any shortening; the rectangle's own height until it first lays itself out.
    float FullHeight() const;

    Ref<SceneObject> Part;
    /// In the interface's units.
    float By = 0;

protected:
    void OnLateUpdate() override;

private:
    std::optional<float> Authored_;
};

}  // namespace Engine
