// The dungeon screen's row of branches that the campaign has not opened yet. Each is shown under a seal with its name,
// its picture and when it opens, so that the screen shows from the first act what lies ahead; a branch leaves the row
// once the player holds it, and the list of open branches shows it instead. The screen owns the row and its cards.
#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace Engine

namespace Korvex::Content {
class ContentDungeonBranchData;
}

namespace Korvex::Map {

class DungeonBranch;
class DungeonMaster;
class DungeonSealedCard;
class PlayerDungeonData;

class DungeonSealedBranches : public Engine::Component {
public:
    static void Describe(Engine::Type<DungeonSealedBranches>& type);

    /// Fills the cards with the sealed branches, in the order of `Master`, and hides the cards left over.
    void Refresh();
    /// When a sealed branch opens, in the player's language: the act that it waits for, the branch that must be cleared
    /// first, or both.
    static std::string OpeningText(const Content::ContentDungeonBranchData& record, int loopIndex);
    /// Whether the row shows the branch: one that the player does not hold yet and that will still come.
    static bool IsSealed(const Content::ContentDungeonBranchData& record, const PlayerDungeonData* dungeons);

    std::shared_ptr<DungeonMaster> Master;
    /// Holds the cards, and is hidden while no branch is sealed, so that it takes no room in the row.
    Engine::Ref<Engine::SceneObject> Row;

protected:
    void OnWake() override;
    void OnEnable() override { Refresh(); }
    void OnDisable() override;

private:
    std::vector<Engine::Ref<DungeonSealedCard>> Cards_;
    /// Branches whose pictures the row loaded, to let go of them again.
    std::vector<std::shared_ptr<DungeonBranch>> Loaded_;
};

/// One sealed branch's card.
class DungeonSealedCard : public Engine::Component {
public:
    static void Describe(Engine::Type<DungeonSealedCard>& type);

    void Show(std::shared_ptr<DungeonBranch> branch, const std::string& title, const std::string& opening);
    void Clear();
    /// Says, in a note over the seal, why the branch is closed and when it opens.
    void Tap();

    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Opening;
    Engine::Ref<Engine::Image> Art;
    /// What the note stands over: the seal.
    Engine::Ref<Engine::RectTransform> NoteOver;

private:
    Engine::Task<> LoadArtAsync(std::shared_ptr<DungeonBranch> branch);

    std::shared_ptr<DungeonBranch> Branch_;
};

}  // namespace Korvex::Map
