// The field behind the results of a battle: a camera that takes over from the battle's own when the results come,
// so that the window stands over the room where the battle ended, dimmed by its veil, rather than over black. The
// battle's camera is switched off there because it places the bars and words of the HUD; this one places nothing.
// On the presenter's post-battle object, which the presenter shows and hides with the results.
#pragma once

#include "engine/base/object.h"
#include "engine/scene/component.h"

namespace Engine {
class Camera;
template <class T>
class Type;
}  // namespace Engine

namespace Korvex::Combat {

/// Each time it is shown, stands where `Source` stands and sees as it sees, and keeps that view while it is shown.
class PostBattleView : public Engine::Component {
public:
    static void Describe(Engine::Type<PostBattleView>& type);

    /// The battle's camera, whose last view it keeps.
    Engine::Ref<Engine::Camera> Source;

private:
    void OnEnable() override;
};

}  // namespace Korvex::Combat
