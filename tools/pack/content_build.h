#pragma once

#include "engine/reflect/type.h"
#include "pack/bucket/bucket.h"
#include "pack/library.h"
#include "pack/output_folder.h"

namespace Pack {

/// One run of the content build, as its steps see it. It needs a running application that knows the game's classes.
///
/// Under the source folder, "name.yaml" holds definitions by address, "name.KIND.yaml" is left to the step that asks
/// for that kind, and any other file is packed as it is, for a `PackedFile` field to name by its path.
class ContentBuild final : public Engine::ContentChecker {
public:
    ContentBuild(std::filesystem::path sourceFolder, const std::filesystem::path& outputFolder);

    /// The "*.KIND.yaml" files in path order, as they are written: `Definitions.Expand` applies the shorthand.
    std::vector<Engine::DataNode> TakeSources(std::string_view kind);

    /// Reads a node into anything that can be a field, and reports its mistakes.
    template <class T>
    T Read(const Engine::DataNode& node) {
        T value{};
        Engine::Reader reader(this);
        Engine::ReadValue(value, node, reader);
        return value;
    }

    /// Adds to a list that `Engine::NameIn` fields are checked against.
    void DeclareName(const std::string& list, std::string name) { Names_[list].insert(std::move(name)); }

    /// Makes the definitions so far loadable through `Engine::Assets()`, for a step that works from loaded assets.
    void Publish();

    /// Loads every asset with the game's own loader, checks the names and references, and, if nothing at all is wrong,
    /// writes the catalogue.
    void Finish();

    void Report(const Engine::SourcePlace& place, std::string message) override { Mistakes.Error(place, message); }
    void ExpectName(std::string_view list, const Engine::DataNode& name) override;
    void ExpectAsset(const Engine::DataNode& address, Engine::ObjectTest test, const std::type_info& wanted) override;

    Pack::Report Mistakes;
    Library Definitions{Mistakes};
    OutputFolder Output;
    Pack::Bucket Bucket;

private:
    struct ExpectedName {
        std::string List;
        Engine::DataNode Name;
    };

    struct ExpectedAsset {
        Engine::DataNode Address;
        Engine::ObjectTest Test;
        const std::type_info* Wanted;
    };

    void ReadSource(const std::filesystem::path& file);
    void CheckExpectations();

    std::filesystem::path SourceFolder_;
    std::map<std::string, std::vector<Engine::DataNode>, std::less<>> SourcesByKind_;
    std::vector<Engine::DataNode> Published_;
    std::map<std::string, std::set<std::string>> Names_;
    std::vector<ExpectedName> ExpectedNames_;
    std::vector<ExpectedAsset> ExpectedAssets_;
};

/// The regular files in and below a folder, in path order.
std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder);

}  // namespace Pack
