// The transient message strip: a title and a message on a band coloured by kind, which fades in, stays, fades out
// and hides itself. One component on the boot scene; it hides on every change of state.
#pragma once

#include "core/services/i_information_banner.h"
#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/geometry.h"
#include "state/listener_handler_component.h"

namespace Engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Engine

namespace Studio::Presentation {

class InformationBanner : public StateManagement::ListenerHandlerComponent,
                          public IInformationBanner,
                          public StateManagement::IStateHandler<StateManagement::State::All> {
public:
    static void Describe(Engine::Type<InformationBanner>& type);

    void ShowInfoPopUp(const std::string& title, const std::string& message, InformationType messageType,
                       float displayTime = DefaultDisplayTime, float yOffset = 0.0f) override;
    void Cancel() override;
    bool KeepClearOf(const std::vector<Engine::Rect>& taken, std::optional<float> gap = {}) override;

    bool IsShowing() const;
    float Alpha() const;

    void OnExitState(StateManagement::State::All, StateManagement::StateType) override;

    float FadeInTime = 0.1f;
    float FadeOutTime = 0.3f;
    float DisplayTime = 1.0f;
    /// The band's height, in canvas units, for a message without a title; 0 keeps the authored height.
    float UntitledHeight = 0.0f;

private:
    void OnStart() override;
    void SetAlpha(float alpha) const;
    void Hide() const;
    /// The timelines that were running end here, quietly; the next show starts from a fresh source unless it has one.
    void ReplaceSource();
    Engine::Task<> TimelineAsync(Engine::CancellationToken token, float displayTime, InformationType messageType);
    Engine::Task<> FadeOutAsync(Engine::CancellationToken token);

    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Message;
    Engine::Ref<Engine::Image> Banner;
    Engine::Ref<Engine::RectTransform> Root;
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    Engine::Color PositiveColour{0.3f, 0.7f, 0.35f, 1};
    Engine::Color NeutralColour{0.3f, 0.4f, 0.6f, 1};
    Engine::Color NegativeColour{0.7f, 0.2f, 0.2f, 1};

    /// Shared by every timeline that runs.
    float FadeInRemaining = 0;
    float FadeOutRemaining = 0;
    Engine::Vec2 InitialRootPosition{0};
    float InitialRootHeight = 0;
    std::optional<Engine::CancellationSource> CancellationSource;
};

}  // namespace Studio::Presentation
