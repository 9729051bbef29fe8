#include "data/save/records/shown_records.h"

#include <algorithm>
#include <sstream>
#include <vector>

#include "core/core_manager.h"
#include "data/save/i_database_manager.h"
#include "data/save/records/player_data.h"
#include "engine/application/preferences.h"

namespace Studio::Data::Database {

namespace {

/// The installation's preference that holds what was shown before the save was loaded, one `Kind id` a line, in the
/// order shown. On the device, not in memory: a game closed as the tutorial's battle is won, before its save is made,
/// goes on in the town at the next launch, and that save is to have them too.
constexpr const char* HeldPreference = "ShownBeforeTheSave";

using HeldRecord = std::pair<ShownKind, std::string>;

std::vector<HeldRecord> ReadHeld() {
    std::vector<HeldRecord> held;
    std::istringstream lines(Engine::Prefs().GetString(HeldPreference));
    for (std::string line; std::getline(lines, line);) {
        const size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        const std::optional<ShownKind> kind = Engine::ParseEnum<ShownKind>(std::string_view(line).substr(0, blank));
        if (kind) held.emplace_back(*kind, line.substr(blank + 1));
    }
    return held;
}

bool Holds(const std::vector<HeldRecord>& held, const HeldRecord& record) {
    return std::ranges::find(held, record) != held.end();
}

void WriteHeldToDevice(const std::vector<HeldRecord>& held) {
    if (held.empty()) return Engine::Prefs().DeleteKey(HeldPreference);
    std::string lines;
    for (const auto& [kind, id] : held) lines += Engine::EnumName(kind) + " " + id + "\n";
    Engine::Prefs().SetString(HeldPreference, std::move(lines));
}

/// Null until the save has been loaded: before that, a `DialogueData` that can be reached is not the player's own.
std::shared_ptr<DialogueData> LoadedRecord() {
    auto* db = Core::CoreManager::DB();
    if (!db || !db->LoadDataWaitHandle().IsSet()) return nullptr;
    return db->Get<DialogueData>();
}

DatabaseValueList<std::string>& ListOf(DialogueData& data, ShownKind kind) {
    switch (kind) {
        case ShownKind::Dialogue:
            return data.CompletedDialogues_;
        case ShownKind::Cinematic:
            return data.CompletedCinematics_;
        case ShownKind::NoteToldTwice:
            return data.NotesToldTwice_;
        case ShownKind::NoteOwed:
            return data.NotesOwed_;
        case ShownKind::Note:
            break;
    }
    return data.ExplainedNotes_;
}

bool Add(DialogueData& data, ShownKind kind, const std::string& id) {
    DatabaseValueList<std::string>& list = ListOf(data, kind);
    if (list.ContainsValue(id)) return false;
    list.AddAndWrap(id);
    return true;
}

}  // namespace

bool ShownRecords::WriteHeld() {
    if (!Engine::Prefs().HasKey(HeldPreference)) return false;
    const std::shared_ptr<DialogueData> data = LoadedRecord();
    if (!data) return false;
    bool changed = false;
    for (const auto& [kind, id] : ReadHeld()) changed = Add(*data, kind, id) || changed;
    Engine::Prefs().DeleteKey(HeldPreference);
    return changed;
}

bool ShownRecords::IsHeld(ShownKind kind, const std::string& id) {
    return Holds(ReadHeld(), {kind, id});
}

bool ShownRecords::IsShown(ShownKind kind, const std::string& id) {
    WriteHeld();
    if (const std::shared_ptr<DialogueData> data = LoadedRecord()) return ListOf(*data, kind).ContainsValue(id);
    return IsHeld(kind, id);
}

bool ShownRecords::Record(ShownKind kind, const std::string& id) {
    WriteHeld();
    if (const std::shared_ptr<DialogueData> data = LoadedRecord()) return Add(*data, kind, id);
    std::vector<HeldRecord> held = ReadHeld();
    if (Holds(held, {kind, id})) return false;
    held.emplace_back(kind, id);
    WriteHeldToDevice(held);
    return true;
}

void ShownRecords::Forget(ShownKind kind, const std::string& id) {
    if (std::vector<HeldRecord> held = ReadHeld(); std::erase(held, HeldRecord{kind, id}) > 0) WriteHeldToDevice(held);
    const std::shared_ptr<DialogueData> data = LoadedRecord();
    if (!data) return;
    DatabaseValueList<std::string>& list = ListOf(*data, kind);
    if (const auto entry = list.Find([&](const auto& item) { return item.Value() == id; })) list.Remove(*entry);
}

}  // namespace Studio::Data::Database
