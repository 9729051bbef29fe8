// The results screen of a battle, and the place where the battle's outcome enters the save: it records the result on
// the map, pays the old act's rewards when the win completed an act, gives experience to every surviving hero and
// applies the encounter's rewards; then it shows the heroes, the rewards, a title and the buttons that lead on. Part of
// the combat scene's post-battle interface; the presenter fills it when the encounter ends.
#pragma once

#include "data/save/rewards/reward_data.h"
#include "engine/async/signals.h"
#include "engine/scene/component.h"
#include "presentation/audio/sound_ids.h"

namespace Engine {
class Animator;
class Text;
}  // namespace Engine

namespace Korvex::Characters {
class CharacterInstanceData;
}

namespace Korvex::Widgets {
class ItemThumbnail;
}

namespace Korvex::Combat {

class CombatSimulator;
class Encounter;
class HeroMissionEndThumbnail;
class XPConfig;

/// One hero of the battle, as the results screen shows it.
struct CombatantMeta {
    std::shared_ptr<Characters::CharacterInstanceData> Instance;
    /// Saved before the battle's experience.
    int InitialLevel = 0;
    int InitialXP = 0;
    /// What this battle actually gave.
    int TotalXPGain = 0;
    bool Died = false;
};

class EndOfMissionScreen : public Engine::Component {
public:
    static void Describe(Engine::Type<EndOfMissionScreen>& type);

    void Populate(bool victory);
    void Cleanup();
    /// The show animation calls it: the experience bars may fill from here on.
    void AllowXPAnimation() { XPAllowedWaitHandle.Set(); }
    Engine::Task<> ApplyToDB();
    bool IsReplay() const;
    /// Only a repeated win of a completed campaign node is a replay; special battles always pay in full.
    static bool IsReplay(const Encounter& encounter);

    void Continue();
    void Next();
    void Return();
    void Upgrade();
    void Lineup();
    void Train();
    void Replay();
    /// The back key leads on as the screen's way out does: Continue, or Return after a dungeon's floor. While the
    /// heroes' bars still fill, it shows their end instead, as a tap does.
    void Back();
    /// True while a hero's bar still counts the battle's experience; the ways on wait for its end.
    bool BarsFilling() const;

    bool Victory() const { return Victory_; }

    Engine::Ref<Engine::Animator> Animator;
    Engine::Ref<Combat::CombatSimulator> CombatSimulator;
    std::shared_ptr<Combat::XPConfig> XPConfig;
    Engine::Ref<Engine::Text> Header;
    Engine::Ref<Engine::Text> NextFloorEncounterID;
    Engine::Ref<Engine::SceneObject> ContentRoot;
    Engine::Ref<Engine::SceneObject> ContinueButton;
    Engine::Ref<Engine::SceneObject> NextButton;
    Engine::Ref<Engine::SceneObject> ReturnButton;
    Engine::Ref<Engine::SceneObject> ReplayButton;
    Engine::Ref<Engine::SceneObject> TrainButton;
    std::vector<Engine::Ref<Engine::SceneObject>> DefeatObjects;
    /// Says after a defeat what lost the battle.
    Engine::Ref<Engine::Text> DefeatHint;
    std::vector<Engine::Ref<Engine::SceneObject>> VictoryObjects;
    std::vector<Engine::Ref<HeroMissionEndThumbnail>> Heros;
    std::vector<Engine::Ref<Widgets::ItemThumbnail>> Rewards;
    /// Among the rewards, after a region master's fall: the act's mask, or the region's piece of it, by name.
    Engine::Ref<Engine::SceneObject> MaskReward;
    Engine::Ref<Engine::Text> MaskRewardName;
    bool LoopReset = false;
    std::vector<Studio::Data::Database::RewardData> AppliedRewards;
    std::vector<CombatantMeta> CombatantInfo;
    Studio::Presentation::SoundEvent BGMusic{};
    Studio::Presentation::SoundEvent ResultSFX{};
    Engine::AsyncManualResetEvent XPAllowedWaitHandle;

private:
    Engine::Task<> FillAsync();
    Engine::Task<> ReplayAsync();
    void ShowDefeatHint();
    void ShowButtons(bool shown);
    Engine::Task<> ShowButtonsOnceFilledAsync(int fill);
    void ShowRewards();
    std::shared_ptr<Encounter> CurrentEncounter() const;

    /// What the win added to the act's mask.
    enum class MaskShare { None, Piece, Whole };
    MaskShare MaskWon_ = MaskShare::None;
    bool Victory_ = false;
    /// Counts the fills, so that a fill's late steps know that a newer one has begun.
    int Fill_ = 0;
};

}  // namespace Korvex::Combat
