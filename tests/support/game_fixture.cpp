/*
 * Runs a game without a first scene and turns a test's YAML into its assets and objects. Define,
 * UseSource and Build share one library and one report, so a later call can build on an earlier
 * one's definitions. Mistakes gather in the report and throw at the next check, which UseSource
 * leaves to the following Define or Build.
 */
#include "support/game_fixture.h"

#include "app/game_types.h"
#include "engine/assets/template.h"
#include "engine/base/text.h"
#include "engine/input/input_event.h"
#include "pack/rooms/rooms.h"
#include "pack/yaml.h"

namespace Testing {

GameFixture::GameFixture() {
    Korvex::RegisterGameTypes(Types);
    Options.Application.Types = &Types;
    Options.FirstScene.clear();
}

void GameFixture::TearDown() {
    Finish();
}

void GameFixture::TapInOneFrame(Engine::Vec2 point) {
    using Kind = Engine::InputEvent::Kind;
    for (const Kind kind : {Kind::PointerMove, Kind::PointerDown, Kind::PointerUp})
        App().Post({.Type = kind, .Position = point});
    Step();
}

void GameFixture::Define(const std::string& yaml) {
    const Engine::DataNode document = Parse(yaml);
    Library_.AddAll(document);
    const std::vector<std::string> rooms = Pack::ExpandRooms(Library_, Report_);
    // The whole library is expanded, but only keys of this document and those ExpandRooms returned
    // become assets; definitions from UseSource just serve as material.
    for (const Engine::DataNode& definition : Library_.ExpandAll()) {
        if (document.Find(definition.Key) || std::ranges::count(rooms, definition.Key) != 0)
            Engine::Assets().Define(definition);
    }
    // Checked after the loop, so some assets may already be defined when this throws.
    FailOnContentMistakes();
}

void GameFixture::UseSource(const std::string& file) {
    const std::optional<std::string> yaml = Engine::ReadFile("content/" + file);
    if (!yaml) throw Drive::Failure("Cannot read content/" + file + "; tests run from the top of the repository");
    Library_.AddAll(Pack::ParseYaml(*yaml, file, Report_));
}

Engine::SceneObject& GameFixture::Build(const std::string& yaml, Engine::SceneObject* parent) {
    Engine::DataNode definition = Library_.Expand(Parse(yaml));
    FailOnContentMistakes();
    definition.Key = "Built";
    Engine::Reader reader;
    std::shared_ptr<Engine::Template> source;
    Engine::ReadValue(source, definition, reader);
    // Stops on errors logged while reading, before the template is dereferenced.
    FailOnUnexpectedErrors();
    return Engine::Instantiate(*source, parent);
}

Engine::DataNode GameFixture::Parse(const std::string& yaml) {
    return Pack::ParseYaml(yaml, "(test)", Report_);
}

void GameFixture::FailOnContentMistakes() const {
    if (!Report_.Errors().empty()) throw Drive::Failure(Engine::Join(Report_.Errors(), "\n"));
}

}  // namespace Testing
