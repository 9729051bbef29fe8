// The player's level on a screen: a label that shows the saved player level (the campaign loop reached) and follows
// it. Placed on authored screens; it listens from the moment the player record has loaded until it is destroyed.
#pragma once

#include "data/save/model/database_node.h"
#include "engine/scene/component.h"

namespace Engine {
class Text;
}

namespace Korvex::HeroScreens {

class LevelBar : public Engine::Component, public Studio::Data::Database::INotifyDatabaseVariableChangedReceiver {
public:
    static void Describe(Engine::Type<LevelBar>& type);

    Engine::Task<> InitialiseAsync();
    /// At least 1, whatever the save holds.
    void UpdateLevel();

    void HandleVariableChangedEvent(Studio::Data::Database::INotifyDatabaseVariableChanged& sender,
                                    Studio::Data::Database::DatabaseVariableChangeEventArgs& args) override;

    Engine::Ref<Engine::Text> Level;
    bool Initialised = false;

private:
    void OnStart() override;
    void OnDestroy() override;
};

}  // namespace Korvex::HeroScreens
