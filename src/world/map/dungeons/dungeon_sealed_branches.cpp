/*
 * Shows the branches that the player does not hold on a fixed set of cards. Enabling the component
 * runs Refresh, which walks Master in order, keeps what IsSealed accepts and gives each branch a
 * card with its opening text. The card then loads its picture by itself, without holding up the
 * row. Loaded_ remembers the branches shown, so that OnDisable can unload their pictures after the
 * cards have let go of them.
 */
#include "world/map/dungeons/dungeon_sealed_branches.h"

#include "core/core_manager.h"
#include "core/services/i_localisation_manager.h"
#include "core/services/i_tool_tip_manager.h"
#include "data/content/records/content_dungeon_branch_data.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/map_data.h"
#include "engine/reflect/type.h"
#include "engine/render/resources/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "world/map/dungeons/branch_data.h"
#include "world/map/dungeons/dungeon_branch.h"
#include "world/map/dungeons/dungeon_content.h"

namespace Korvex::Map {

using Studio::Core::CoreManager;
using Studio::Presentation::Localised;

void DungeonSealedBranches::Describe(Engine::Type<DungeonSealedBranches>& type) {
    type.Field("Master", &DungeonSealedBranches::Master, Engine::Required);
    type.Field("Row", &DungeonSealedBranches::Row, Engine::Required);
}

void DungeonSealedBranches::OnWake() {
    Cards_.clear();
    if (!Row) return;
    // Inactive cards are included because Refresh and Clear switch the row and its cards off, and
    // a search for active ones would miss them.
    for (auto* card : Row->GetComponentsInChildren<DungeonSealedCard>(Engine::Inactive::Include))
        Cards_.emplace_back(card);
}

// Without dungeon data the player counts as holding nothing, so every branch that has not expired
// is sealed.
bool DungeonSealedBranches::IsSealed(const Content::ContentDungeonBranchData& record,
                                     const PlayerDungeonData* dungeons) {
    return !(dungeons && dungeons->Branches.ContainsKey(record.ID)) && !record.Expired();
}

std::string DungeonSealedBranches::OpeningText(const Content::ContentDungeonBranchData& record, int loopIndex) {
    // The player's level, which the branch's level is compared with, is the loop index plus one.
    const int act = record.UnlockLevel;
    // With an UnlockLevel of 3, loop index 1 still waits, since 1 < 2, and loop index 2 does not.
    const bool waitsForAct = loopIndex < act - 1;
    // A prerequisite without a content record has no name to show, so it is treated as none and
    // the text names the act alone.
    const auto prerequisite = record.PrerequisiteBranch.empty() ? nullptr : BranchRecord(record.PrerequisiteBranch);
    if (prerequisite && waitsForAct)
        return Localised("DUNGEON_SEALED_ACT_AFTER", act,
                         Studio::Presentation::InSentence(prerequisite->InterfaceName));
    if (prerequisite)
        return Localised("DUNGEON_SEALED_AFTER", Studio::Presentation::InSentence(prerequisite->InterfaceName));
    // Reached without a prerequisite, whether or not the act has come. A level of 0 reads as act
    // 1.
    return Localised("OPENS_IN_ACT", std::max(act, 1));
}

void DungeonSealedBranches::Refresh() {
    const auto* db = CoreManager::DB();
    const auto dungeons = db ? db->Get<PlayerDungeonData>() : nullptr;
    const auto map = db ? db->Get<MapData>() : nullptr;
    const int loop = map ? map->LoopIndex.Value() : 0;
    size_t shown = 0;
    if (Master) {
        for (const auto& branch : Master->Branches) {
            const auto record = branch ? BranchRecord(branch->ID) : nullptr;
            if (!record || !IsSealed(*record, dungeons.get())) continue;
            // With four cards and six sealed branches, the loop ends at the fifth, and the last
            // two are neither shown nor loaded.
            if (shown >= Cards_.size()) break;
            if (Cards_[shown]) Cards_[shown]->Show(branch, record->InterfaceName, OpeningText(*record, loop));
            // Refresh can run several times before OnDisable; listing a branch once keeps it from
            // being unloaded twice.
            if (std::ranges::find(Loaded_, branch) == Loaded_.end()) Loaded_.push_back(branch);
            ++shown;
        }
    }
    // Hides cards that an earlier call filled and this one did not need.
    for (size_t i = shown; i < Cards_.size(); ++i) {
        if (Cards_[i]) Cards_[i]->Clear();
    }
    if (Row) Row->SetActive(shown > 0);
}

// The cards are cleared first, so that they no longer hold a sprite when its branch is unloaded.
void DungeonSealedBranches::OnDisable() {
    for (const auto& card : Cards_) {
        if (card) card->Clear();
    }
    // Only pictures of branches still sealed: those of the player's branches belong to the dungeon service.
    const auto* db = CoreManager::DB();
    const auto dungeons = db ? db->Get<PlayerDungeonData>() : nullptr;
    for (const auto& branch : Loaded_) {
        if (!(dungeons && dungeons->Branches.ContainsKey(branch->ID))) branch->Unload();
    }
    Loaded_.clear();
}

void DungeonSealedCard::Describe(Engine::Type<DungeonSealedCard>& type) {
    type.Field("Title", &DungeonSealedCard::Title, Engine::Required);
    type.Field("Opening", &DungeonSealedCard::Opening, Engine::Required);
    type.Field("Art", &DungeonSealedCard::Art);
    type.Field("NoteOver", &DungeonSealedCard::NoteOver, Engine::Required);
    type.Action("Tap", &DungeonSealedCard::Tap);
}

void DungeonSealedCard::Tap() {
    auto* tooltips = CoreManager::ToolTip();
    // Branch_ is null on a cleared card, which has nothing to explain. The note reuses the text on
    // the card, so the two cannot differ.
    if (!tooltips || !Branch_ || !Opening) return;
    tooltips->Show(Localised("DUNGEON_SEALED_NOTE", Opening->GetText()), NoteOver.Get(), Engine::Color(1.0f), false,
                   false);
}

void DungeonSealedCard::Show(std::shared_ptr<DungeonBranch> branch, const std::string& title,
                             const std::string& opening) {
    Branch_ = std::move(branch);
    Title->SetText(title);
    Opening->SetText(opening);
    // Emptied before the load starts, so that the picture of the previous branch does not stand
    // under the new title.
    if (Art) Art->Sprite = nullptr;
    Owner().SetActive(true);
    LoadArtAsync(Branch_).Forget();
}

// Takes its own pointer to the branch, because Branch_ can change during the wait. Clear sets
// Branch_ to null, so a picture that arrives after it is dropped as well.
Engine::Task<> DungeonSealedCard::LoadArtAsync(std::shared_ptr<DungeonBranch> branch) {
    auto sprite = co_await branch->LoadBGSprite();
    // Another branch may have taken the card meanwhile.
    if (Art && Branch_ == branch) Art->Sprite = std::move(sprite);
}

void DungeonSealedCard::Clear() {
    Branch_ = nullptr;
    if (Art) Art->Sprite = nullptr;
    Owner().SetActive(false);
}

}  // namespace Korvex::Map
