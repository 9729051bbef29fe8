#pragma once

#include "engine/scene/component.h"
#include "presentation/banner/i_information_banner.h"

namespace Studio::Presentation {

// TODO: a placeholder that writes its messages to the log.
class InformationBanner : public Engine::Component, public IInformationBanner {
public:
    void ShowInfoPopUp(const std::string& title, const std::string& message, InformationType, float, float) override {
        Engine::Log::Info("Banner: {} {}", title, message);
    }
    void Cancel() override {}
};

}  // namespace Studio::Presentation
