#pragma once

#include "engine/assets/asset_reference.h"
#include "state/state_type.h"

namespace Studio::Utility {

/// A field that names a template, and can name others for certain states and graphics levels. A plain address is
/// short for `{DefaultReference: address}`.
class GameObjectDeviceProfiledAssetReferenceList {
public:
    struct Entry {
        static void Describe(Engine::Type<Entry>& type);

        StateManagement::StateProperty State;
        std::optional<Engine::TemplateReference> LowReference;
        std::optional<Engine::TemplateReference> MediumReference;
        std::optional<Engine::TemplateReference> HighReference;
    };

    static void Describe(Engine::Type<GameObjectDeviceProfiledAssetReferenceList>& type);
    void Read(const Engine::DataNode& node, Engine::Reader& reader);

    /// For the current state, or else the current major state, or else the default. The reference is a new one, which
    /// the caller loads and releases by itself.
    Engine::TemplateReference GetRef() const;

    int Count() const { return static_cast<int>(Entries.size()); }
    void AddEntry(Entry entry) { Entries.push_back(std::move(entry)); }

    Engine::TemplateReference DefaultReference;
    std::vector<Entry> Entries;

private:
    std::optional<Engine::TemplateReference> GetRefInternal(StateManagement::StateType state) const;
};

}  // namespace Studio::Utility
