/*
 * Works out where a branch stands for the player and writes that into the texts and icons that the
 * caller passes in. `GetBranchStatus` picks the status from the player's record and the content
 * schedule, and `ShowBranchCountdown` uses it to choose between a countdown, an expiry word and
 * nothing. Results are not remembered between calls, so a caller must ask again as time passes.
 */
#include "world/map/dungeons/branch_status.h"

#include "core/localised_formats.h"
#include "core/services/i_localisation_manager.h"
#include "data/content/records/content_dungeon_branch_data.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "world/map/dungeons/dungeon_branch.h"
#include "world/map/dungeons/dungeon_system.h"

namespace Korvex::Map {

using Content::DungeonBranchType;
using Studio::Presentation::Localised;

BranchStatus GetBranchStatus(const DungeonBranch& branch, const BranchData* record,
                             const Content::ContentDungeonBranchData& content) {
    // Completion is tested first, so a finished branch stays Completed even once its content has
    // expired.
    if (branch.IsCompleted(record)) return BranchStatus::Completed;
    if (content.Expired()) return BranchStatus::Expired;
    if (content.Available()) return BranchStatus::None;
    return BranchStatus::Locked;
}

std::string BranchWord(std::string_view branchID, const std::string& key) {
    const auto* dungeons = Studio::Core::CoreManager::Get<DungeonSystem>();
    // A static list gives the reference below something lasting to bind to when there is no system
    // or no master.
    static const std::vector<std::string> none;
    const auto& feminine = dungeons && dungeons->Master ? dungeons->Master->FeminineNames : none;
    return Localised(Studio::Presentation::KeyInForm(key, branchID, feminine));
}

bool ShowBranchCountdown(BranchStatus status, const Content::ContentDungeonBranchData& content, Engine::Text* text,
                         Engine::Image* icon, Engine::Color valid, Engine::Color expired) {
    auto show = [&](bool shown, Engine::Color color) {
        if (text) {
            text->Color = color;
            text->Owner().SetActive(shown);
        }
        if (icon) {
            icon->Color = color;
            icon->Owner().SetActive(shown);
        }
    };
    auto write = [&](std::string_view format, double seconds) {
        if (text)
            text->SetText(Localised(format, Studio::Core::CoreUtilities::GetLocalisedTimeString(seconds, 2, true)));
    };
    // Text and icon start out shown, with the text empty. A case that breaks out of the switch
    // reaches the hiding at the end, and the text stays empty.
    if (text) text->SetText("");
    show(true, valid);
    const bool permanent = content.Type == DungeonBranchType::Permanent;
    switch (status) {
        case BranchStatus::None:
            if (permanent) break;
            write("DUNGEON_CLOSE", content.TimeRemaining());
            return true;
        case BranchStatus::Locked:
            if (permanent) break;
            write("DUNGEON_OPEN", content.TimeUntilUnlock());
            return true;
        // A permanent branch is not excepted here, unlike in the two cases above.
        case BranchStatus::Expired:
            if (text) text->SetText(BranchWord(content.ID, "DUNGEON_STATE_EXPIRED"));
            show(true, expired);
            return true;
        case BranchStatus::Completed:
            break;
    }
    show(false, valid);
    return false;
}

void ShowBranchRequirement(const DungeonBranch& branch, const std::string& key, Engine::Text* text,
                           Engine::Image* icon) {
    if (text) text->SetText(key.empty() ? std::string() : Localised(key));
    if (icon) {
        // A null icon is assigned too, so the picture of a branch shown earlier does not remain.
        icon->Sprite = branch.RequirementIcon;
        icon->Owner().SetActive(branch.RequirementIcon != nullptr);
    }
}

}  // namespace Korvex::Map
