// Buying the rest of a hero's level with experience items, from the inspect screen.
#include <algorithm>

#include "combat/visuals/entities/entity_visual_base.h"
#include "core/core_manager.h"
#include "core/events/events.h"
#include "core/items/game_object_type.h"
#include "core/services/i_information_banner.h"
#include "data/save/i_database_manager.h"
#include "engine/render/renderers/particle_system.h"
#include "engine/render/renderers/renderer.h"
#include "engine/ui/rect_transform.h"
#include "heroes/character_collection.h"
#include "heroes/character_data.h"
#include "heroes/character_factory.h"
#include "heroes/character_instance_data.h"
#include "screens/heroes/ascend_popup.h"
#include "screens/heroes/balances.h"
#include "screens/heroes/inspect_content.h"
#include "screens/heroes/inspect_vfx_controller.h"
#include "widgets/mini_scene.h"
#include "world/hub/hub_controller.h"

namespace Korvex::HeroScreens {

using Studio::Core::CoreManager;
namespace Items = Studio::Core;

void InspectContent::LevelUp() {
    // The roster raises the level before it takes the items, so a second tap in between could spend them twice, and
    // taps in one frame could carry the hero past its cap before the button hides.
    if (!Character || LevelUpRunning_ || Character->Level >= LevelCap()) return;
    if (HeldItems(Items::XPGameObjectType::TypeID) < CurrentLevelUpCost()) {
        if (auto* banner = CoreManager::InfoBanner()) {
            banner->ShowInfoPopUp(
                "NOTENOUGH_XP_TITLE", "NOTENOUGH_XP_MESSAGE", Studio::Presentation::InformationType::Negative,
                NoteDisplayTime < 0 ? Studio::Presentation::IInformationBanner::DefaultDisplayTime : NoteDisplayTime);
            // Shown at the top, the note lay over the very numbers it explains; in the middle, over the hero.
            std::vector<Engine::Rect> shown;
            for (const auto& object : NoteKeepsClearOf) {
                if (object && object->ActiveInHierarchy())
                    shown.push_back(Engine::RectTransform::Of(*object).ScreenRect());
            }
            if (const std::optional<Engine::Rect> figure = FigureOnScreen()) shown.push_back(*figure);
            banner->KeepClearOf(shown);
        }
        return;
    }
    DoLevelUpAsyncVoid(Character).Forget();
}

std::optional<Engine::Rect> InspectContent::FigureOnScreen() const {
    const auto* hub = CoreManager::Get<Buildings::HubController>();
    const auto* stage = hub ? dynamic_cast<Widgets::FactionMiniScene*>(hub->GetMiniScene("Inspect")) : nullptr;
    if (!Model || !Model->ActiveInHierarchy() || !stage || !stage->Camera) return std::nullopt;
    Engine::Bounds bounds;
    for (const Engine::Renderer* renderer : Model->GetComponentsInChildren<Engine::Renderer>()) {
        // Sparks and glows reach far beyond the figure.
        if (renderer->IsActiveAndEnabled() && !dynamic_cast<const Engine::ParticleSystem*>(renderer))
            bounds.Include(renderer->WorldBounds());
    }
    return Combat::BoxOnScreen(bounds, *stage->Camera);
}

Engine::Task<> InspectContent::DoLevelUpAsyncVoid(Hero hero) {
    auto* roster = CoreManager::Get<Characters::CharacterCollection>();
    auto* factory = CoreManager::Get<Characters::CharacterFactory>();
    if (!roster || !factory) co_return;
    // A page that opened on another hero, or an ascension in between, starts the count again.
    if (BoughtFromHero_.lock() != hero || BoughtAtQuality_ != hero->Quality) {
        BoughtFromHero_ = hero;
        BoughtFromLevel_ = hero->Level;
        BoughtAtQuality_ = hero->Quality;
    }
    LevelUpRunning_ = true;
    try {
        co_await roster->PurchaseCharacterLevelUp(hero);
    } catch (...) {
        LevelUpRunning_ = false;
        throw;
    }
    LevelUpRunning_ = false;
    RefreshStats();
    RefreshLevelInfo();
    RefreshLevelUp();
    if (AscendPopup) AscendPopup->Setup(hero);

    std::shared_ptr<Characters::CharacterInstanceData> lower;
    if (hero->InitData) {
        auto copy = Characters::CharacterInitDataShallowCopy::FromInitData(*hero->InitData);
        copy->Level = std::min(BoughtFromLevel_, hero->Level - 1);
        lower = co_await factory->AsyncGenerateInstanceData(copy, 0);
    }
    const auto delta = [&](int Characters::CharacterInstanceData::* stat) {
        return lower ? (*hero).*stat - (*lower).*stat : 0;
    };
    const int levels = lower ? hero->Level - lower->Level : 1;
    Studio::Core::Events::LogEvent(Studio::Core::EventType::HeroLevelled, 1);
    for (const auto& controller : VFXControllers) {
        // The gains were reckoned on a later frame: the player may have gone on to another hero meanwhile.
        if (controller && Shows(hero))
            controller->PlayLevelUpVFX(
                delta(&Characters::CharacterInstanceData::Rating), delta(&Characters::CharacterInstanceData::Health),
                delta(&Characters::CharacterInstanceData::Strength), delta(&Characters::CharacterInstanceData::Defence),
                delta(&Characters::CharacterInstanceData::Dexterity), levels);
    }
    // A burst of level-ups ends in one push, half a second after the last.
    Studio::Core::TimerManager::ClearTimer(DBWriteHandle);
    DBWriteHandle = Studio::Core::TimerManager::AddTimer(0.5, 1, nullptr, [] {
        if (auto* database = CoreManager::DB()) database->PushDataChanges();
    });
}

}  // namespace Korvex::HeroScreens
