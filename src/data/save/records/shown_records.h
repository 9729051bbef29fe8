// What the player has already been shown, as the save's `DialogueData` keeps it: the dialogues, the cinematics and the
// battle's notes, each by its id, so that none comes to the player a second time. Of the notes it keeps too those told
// a second time, after a first telling taken away unread, and those that a battle left owed to a later one. Free
// functions over the running application's save and preferences.
//
// The tutorial plays before there is a save to write to: a new player's save is made only as it ends, and loaded
// after. What is shown meanwhile is held in the installation's preferences, and written to the save at the first call
// once it has been loaded, so that a note or a dialogue of the tutorial is not shown again in the first mission, nor
// after a restart.
#pragma once

#include <string>

#include "engine/reflect/enum_table.h"

namespace Studio::Data::Database {

ENGINE_ENUM(ShownKind, Dialogue, Cinematic, Note, NoteToldTwice, NoteOwed);

namespace ShownRecords {

/// Shown to this player: recorded in the loaded save, or held for it.
bool IsShown(ShownKind kind, const std::string& id);

/// Records it as shown; false when it was already.
bool Record(ShownKind kind, const std::string& id);

/// Takes it back, as shown to nobody: in the save, and from what is held.
void Forget(ShownKind kind, const std::string& id);

/// Writes what was held into the save, once it has been loaded; true when that changed the save, which then wants a
/// push. Every other call does this first.
bool WriteHeld();

/// Held on the device for a save that is not loaded yet.
bool IsHeld(ShownKind kind, const std::string& id);

}  // namespace ShownRecords

}  // namespace Studio::Data::Database
