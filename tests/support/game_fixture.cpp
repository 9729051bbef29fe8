#include "support/game_fixture.h"

#include "app/game_types.h"
#include "engine/assets/template.h"
#include "engine/base/text.h"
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

void GameFixture::Define(const std::string& yaml) {
    const Engine::DataNode document = Parse(yaml);
    Library_.AddAll(document);
    for (const Engine::DataNode& definition : Library_.ExpandAll()) {
        if (document.Find(definition.Key)) Engine::Assets().Define(definition);
    }
    FailOnContentMistakes();
}

Engine::SceneObject& GameFixture::Build(const std::string& yaml, Engine::SceneObject* parent) {
    Engine::DataNode definition = Library_.Expand(Parse(yaml));
    FailOnContentMistakes();
    definition.Key = "Built";
    Engine::Reader reader;
    std::shared_ptr<Engine::Template> source;
    Engine::ReadValue(source, definition, reader);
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
