// The team selection's way into its synergy pop-up.
#include "screens/heroes/synergy.h"
#include "world/map/embark/map_korvex_select.h"

namespace Korvex::Map {

void MapKorvexSelect::OpenSynergyMenu(const std::string& synergy) {
    if (auto* popup = Owner().GetComponentInChildren<HeroScreens::SynergyPopup>(Engine::Inactive::Include))
        popup->Open(synergy);
}

}  // namespace Korvex::Map
