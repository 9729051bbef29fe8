#pragma once

#include "data/content/tables/multi_data_table_base.h"

namespace Studio::Presentation {

struct LocalisationTableEntry : Data::Framework::DataTableEntryBase {
    static void Describe(Engine::Type<LocalisationTableEntry>& type);

    std::string ID;
    std::optional<std::string> ENGLISH;
    std::optional<std::string> GERMAN;
    std::optional<std::string> SPANISH;
    /// 0 for no size tag.
    float SIZE = 0;
    /// Hexadecimal, without "#"; empty for no colour tag.
    std::string COLOUR;
};

/// The downloaded texts, beside the localisation service in the first scene.
class LocalisationTable final : public Data::Framework::MultiDataTableBase<LocalisationTableEntry> {
public:
    static constexpr const char* Folder = "client/localisation_data/";
    static std::string ManifestPath() { return std::string(Folder) + "localisation_data.manifest"; }

    /// Raised when a file of the group "Initial" has been read.
    Engine::Event<> EarlyCacheBuild;

private:
    std::string ManifestFilePath() const override { return ManifestPath(); }
    void OnSubTableLoadComplete(const SubTable& subTable) override;
    void OnGroupLoaded(const std::string& group) override;
    void OnGroupUnloaded(const std::string& group) override { OnGroupLoaded(group); }
};

}  // namespace Studio::Presentation
