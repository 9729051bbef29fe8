#pragma once

#include <map>
#include <vector>

#include "engine/assets/asset.h"

namespace Studio::Presentation {

/// The names that a text may write between two "#", each standing for the text of another key.
class LocalisationMacroData : public Engine::Asset {
public:
    struct LocalisationMacro {
        static void Describe(Engine::Type<LocalisationMacro>& type);

        std::string MacroID;
        std::string LocString;
    };

    static void Describe(Engine::Type<LocalisationMacroData>& type);

    /// Of two entries with one name the first counts.
    void Load();
    using Asset::Load;

    /// Empty for an unknown name.
    std::string GetMacroLocString(std::string_view macroID) const;

private:
    std::vector<LocalisationMacro> Macros;
    std::map<std::string, std::string, std::less<>> MacroDictionary;
};

}  // namespace Studio::Presentation
