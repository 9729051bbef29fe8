/*
 * Picks the template for a field by state and graphics level. GetRef tries the entry for the
 * current state, then the one for the current major state, and ends at DefaultReference.
 */
#include "state/device_profiled_reference.h"

#include "core/device/kernel.h"
#include "engine/reflect/type.h"
#include "state/state_manager.h"

namespace Studio::Utility {

using List = GameObjectDeviceProfiledAssetReferenceList;
using StateManagement::StateManager;

void List::Entry::Describe(Engine::Type<Entry>& type) {
    type.Field("State", &Entry::State, Engine::Required);
    type.Field("LowReference", &Entry::LowReference);
    type.Field("MediumReference", &Entry::MediumReference);
    type.Field("HighReference", &Entry::HighReference);
}

void List::Describe(Engine::Type<List>& type) {
    type.Field("DefaultReference", &List::DefaultReference, Engine::Required);
    type.Field("Entries", &List::Entries);
}

// A map is read field by field; a node of another kind goes to DefaultReference as a whole and
// adds no entries.
void List::Read(const Engine::DataNode& node, Engine::Reader& reader) {
    if (node.IsMap()) return reader.ReadFields(Engine::TypeOf<List>(), this, node);
    DefaultReference.Read(node, reader);
}

Engine::TemplateReference List::GetRef() const {
    auto chosen = GetRefInternal(StateManager::CurrentState());
    // Reached both when no entry names the current state and when the entry found yields no
    // reference for the graphics level.
    if (!chosen) chosen = GetRefInternal(StateManager::CurrentMajorState());
    return Engine::TemplateReference(chosen.value_or(DefaultReference).Address());
}

std::optional<Engine::TemplateReference> List::GetRefInternal(StateManagement::StateType state) const {
    // The first entry for a state wins, so a second one for the same state has no effect.
    const auto entry = std::ranges::find(Entries, state, &Entry::State);
    if (entry == Entries.end()) return std::nullopt;
    return Core::Kernel::ForGraphicsLevel(entry->LowReference, entry->MediumReference, entry->HighReference);
}

}  // namespace Studio::Utility
