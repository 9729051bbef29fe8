// The message banner as the framework and the features reach it; `InformationBanner` fills it.
#pragma once

#include <optional>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/reflect/enum_table.h"

namespace Studio::Presentation {

ENGINE_ENUM(InformationType, Positive, Neutral, Negative);

/// A message that shows for a moment. A scene service, reached as `CoreManager::InfoBanner`.
class IInformationBanner {
public:
    static constexpr float DefaultDisplayTime = -1.0f;

    virtual ~IInformationBanner() = default;

    /// The title and the message are localised when they are keys.
    virtual void ShowInfoPopUp(const std::string& title, const std::string& message, InformationType messageType,
                               float displayTime = DefaultDisplayTime, float yOffset = 0.0f) = 0;
    virtual void Cancel() = 0;
    /// Moves the banner that shows now down from where it was shown, and aside where a row has no room at its place,
    /// to the first place where it lies clear of every one of these screen areas, with a gap of that many pixels, a
    /// tenth of its height unless said; where nothing below has room, up from where it was shown. Where the screen has
    /// no such place it stays where it was shown, and says so with false.
    virtual bool KeepClearOf(const std::vector<Engine::Rect>& taken, std::optional<float> gap = {}) = 0;
};

}  // namespace Studio::Presentation
