/*
 * Reads the source folder, serves the sources to the build steps by kind, then checks and writes
 * the result. Steps take their sources and may declare or expect names meanwhile. `Finish` comes
 * last: expectations are only collected until then, so a name may be used before it is declared.
 */
#include "pack/content_build.h"

#include "engine/assets/asset_store.h"
#include "engine/base/files.h"
#include "pack/yaml.h"

namespace Pack {

using Engine::DataNode;

// Members are initialised in the order of their declaration, so `SourceFolder_`, which moves the
// path away, must be declared after `Bucket`, which still reads it.
ContentBuild::ContentBuild(std::filesystem::path sourceFolder, const std::filesystem::path& outputFolder)
    : Output(outputFolder, Mistakes),
      Bucket(Output, sourceFolder / "cloud" / Platform::DeploymentSettings::FileName),
      SourceFolder_(std::move(sourceFolder)) {
    Engine::Assets().SetFolder(outputFolder);
    for (const std::filesystem::path& file : FilesBelow(SourceFolder_)) ReadSource(file);
}

void ContentBuild::ReadSource(const std::filesystem::path& file) {
    const std::optional<std::string> bytes = Engine::ReadFile(file);
    if (!bytes) throw std::runtime_error("Cannot read " + file.string());
    if (file.extension() != ".yaml") return Output.Write("files" / file.lexically_relative(SourceFolder_), *bytes);

    DataNode document = ParseYaml(*bytes, file, Mistakes);
    // "menu.texts.yaml" has the stem "menu.texts" and so the kind "texts"; "menu.yaml" has no kind
    // and holds definitions.
    if (file.stem().has_extension()) {
        SourcesByKind_[file.stem().extension().string().substr(1)].push_back(std::move(document));
    } else {
        Definitions.AddAll(document);
    }
}

std::vector<DataNode> ContentBuild::TakeSources(std::string_view kind) {
    // Extracting removes the kind, which is how `Finish` knows that a step has taken it. A second
    // call gets an empty list.
    auto entry = SourcesByKind_.extract(std::string(kind));
    return entry ? std::move(entry.mapped()) : std::vector<DataNode>();
}

void ContentBuild::Publish() {
    // The asset store was given the output folder, so pending files are flushed before the
    // definitions go to it.
    Output.Flush();
    Published_ = Definitions.ExpandAll();
    for (const DataNode& definition : Published_) Engine::Assets().Define(definition);
}

void ContentBuild::Finish() {
    for (const auto& [kind, sources] : SourcesByKind_)
        Mistakes.Error(sources.front(), "no step builds '" + kind + "' files");
    Publish();

    // All stay loaded, so that none is read twice.
    std::vector<std::shared_ptr<Engine::Asset>> loaded;
    for (const DataNode& definition : Published_) {
        Engine::Reader reader(this);
        loaded.push_back(Engine::Assets().Link(DataNode::Scalar(definition.Key, definition.Place), reader));
    }
    // Comes after the linking, as an asset's type can only be tested once it is loaded.
    CheckExpectations();

    // The bucket writes its manifests through `Output`, so it must finish first.
    Bucket.Finish();
    Output.Finish();
    // The catalogue is written only when no mistake was recorded.
    if (!Mistakes.Errors().empty()) return;
    Engine::WriteFile(Output.Path() / Engine::AssetStore::CatalogueFile,
                      Engine::AssetStore::EncodeCatalogue(Published_));
}

void ContentBuild::ExpectName(std::string_view list, const DataNode& name) {
    ExpectedNames_.push_back({std::string(list), name});
}

void ContentBuild::ExpectAsset(const DataNode& address, Engine::ObjectTest test, const std::type_info& wanted) {
    ExpectedAssets_.push_back({address, test, &wanted});
}

void ContentBuild::CheckExpectations() {
    for (const auto& [list, name] : ExpectedNames_) {
        // A list that nobody declared is created empty here, so its names are reported as unknown.
        if (!Names_[list].contains(name.Text)) Mistakes.Error(name, fmt::format("unknown {} '{}'", list, name.Text));
    }
    for (const auto& [address, test, wanted] : ExpectedAssets_) {
        const std::shared_ptr<Engine::Asset> asset = Engine::Assets().FindLoaded(address.Text);
        if (!Engine::Assets().Contains(address.Text)) {
            Mistakes.Error(address, fmt::format("unknown asset '{}'", address.Text));
        } else if (asset && !test(*asset)) {
            // An asset that is known but not loaded passes without a type check.
            Mistakes.Error(address,
                           fmt::format("the asset '{}' is not a {}", address.Text, Engine::DisplayName(*wanted)));
        }
    }
}

std::vector<std::filesystem::path> FilesBelow(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.push_back(entry);
    }
    // The iteration order of a directory is unspecified; sorting keeps builds repeatable, down to
    // the numbering of texts.
    std::ranges::sort(files);
    return files;
}

}  // namespace Pack
