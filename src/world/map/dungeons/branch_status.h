// The status of a dungeon branch for the player, its countdown and its requirement, as the branch cards and the branch
// panel show them.
#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/reflect/enum_table.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Korvex::Content {
class ContentDungeonBranchData;
}

namespace Korvex::Map {

class BranchData;
class DungeonBranch;

/// `None` is open: the branch can be entered now.
ENGINE_ENUM(BranchStatus, None, Completed, Locked, Expired);

/// The first that holds: completed, expired, open, else locked.
BranchStatus GetBranchStatus(const DungeonBranch& branch, const BranchData* record,
                             const Content::ContentDungeonBranchData& content);

/// Writes the time until the branch closes or opens, or its expiry; hides both for a branch that never closes.
/// True when a time is shown.
bool ShowBranchCountdown(BranchStatus status, const Content::ContentDungeonBranchData& content, Engine::Text* text,
                         Engine::Image* icon, Engine::Color valid, Engine::Color expired);

/// The text of a word said of the branch, in the form that its name asks for (`DungeonMaster::FeminineNames`).
std::string BranchWord(std::string_view branchID, const std::string& key);

/// Writes what the branch asks of a team in the words of that key, or nothing for no key, and shows the requirement's
/// icon only where the branch has one.
void ShowBranchRequirement(const DungeonBranch& branch, const std::string& key, Engine::Text* text,
                           Engine::Image* icon);

}  // namespace Korvex::Map
