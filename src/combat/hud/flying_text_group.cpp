#include "combat/hud/flying_text_group.h"

#include "combat/visuals/commands/status_commands.h"
#include "engine/reflect/type.h"
#include "presentation/localisation/i_localisation_manager.h"

namespace Korvex::Combat {

void FlyingTextGroup::Describe(Engine::Type<FlyingTextGroup>& type) {
    type.Field("Damage", &FlyingTextGroup::Damage);
    type.Field("Heal", &FlyingTextGroup::Heal);
    type.Field("Shield", &FlyingTextGroup::Shield);
}

void FlyingTextGroup::ShowFlyingText(const std::string& text, std::optional<Engine::Color> color, StatusType) {
    const Engine::Color used = color.value_or(Shown.empty() ? Engine::Color(1.0f) : Shown.back().second);
    Shown.emplace_back(text, used);
}

namespace {

std::string WithPrefix(const std::string& prefixKey, const std::string& text) {
    const std::string prefix = prefixKey.empty() ? std::string() : Studio::Presentation::Localised(prefixKey);
    return prefix.empty() ? text : fmt::format("{}\n{}", prefix, text);
}

}  // namespace

void FlyingTextGroup::ShowFlyingTextFromCommand(const CESCShowFlyingText& command) {
    if (command.DoNotLocaliseString) return ShowFlyingText(command.StringToShow);
    ShowFlyingText(WithPrefix(command.PrefixString, Studio::Presentation::Localised(command.StringToShow)));
}

Engine::Task<> FlyingTextGroup::WaitForFlyingTextFromCommand(std::shared_ptr<CESCWaitFlyingText> command,
                                                             Engine::CancellationToken) {
    ShowFlyingText(WithPrefix(command->PrefixString, Studio::Presentation::Localised(command->StringToShow)));
    // TODO: wait for the text's start, its end or the gap after it, once the group really shows texts.
    return {};
}

}  // namespace Korvex::Combat
