#include "state/components/state_content_component.h"

#include "engine/reflect/type.h"

namespace Studio::StateManagement {

void StateContentComponent::Describe(Engine::Type<StateContentComponent>&) {}

Engine::Task<> StateContentComponent::EnableStateContentAsyncVoid() {
    const int request = ++LatestRequest_;
    Owner().SetActive(true);
    Populate();
    Owner().SetActive(false);

    co_await Engine::NextUpdate();
    if (request != LatestRequest_) co_return;
    if (!StateObjectDisableTokenSource) StateObjectDisableTokenSource.emplace();
    Owner().SetActive(true);

    co_await Engine::NextUpdate();
    if (request != LatestRequest_) co_return;
}

Engine::Task<> StateContentComponent::DisableStateContentAsyncVoid() {
    ++LatestRequest_;
    if (auto source = std::exchange(StateObjectDisableTokenSource, std::nullopt)) source->Cancel();
    Owner().SetActive(false);
    Depopulate();
    co_return;
}

}  // namespace Studio::StateManagement
