// The pop-up of the terms, which start-up shows until they are accepted.
#pragma once

#include "engine/scene/component.h"

namespace Studio::Accounts {

/// Stays up until the player accepts the terms of this version.
class TermsPopup : public Engine::Component {
public:
    static void Describe(Engine::Type<TermsPopup>& type);

    void Accept();
};

}  // namespace Studio::Accounts
