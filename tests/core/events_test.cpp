/*
 * Checks the two ways in which game code announces things: the event log, whose entries carry
 * typed parameters that authored condition strings are matched against, and event channels, assets
 * that listener components subscribe to. The log tests build or log events and look at what
 * matches or is heard. The channel test collects the listeners' names in a string, so their order
 * and absence show in one comparison.
 */
#include "core/events/events.h"

#include "core/events/game_event.h"
#include "support/game_fixture.h"

namespace {

using namespace Studio::Core;

using EventLog = Testing::GameFixture;

TEST_F(EventLog, AuthoredConditionsMatchByKindValueAndThreshold) {
    const auto event = EventsBase::GetEventArgs(EventType::EnterRoom, 1, Events::State("E2"), Events::Battle("E1"),
                                                Events::Count(0), Events::Role(Korvex::CharacterRole::Tank),
                                                Events::Alignment(Korvex::CharacterAlignment::Chaos, 3));
    // Conditions are triples of kind, value and threshold, and an empty list matches. Values are
    // case-sensitive, a kind that the event lacks fails, and a threshold is a minimum: the event's
    // Chaos 3 meets 3 but not 4. The last row matches although the event's role is Tank.
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"Battle|E1|0|", true},
        {"Battle|e1|0|", false},
        {"Battle|E2|0|", false},
        {"Battle|E1|0||RoomIndex|0|0", false},
        {"Alignment|Chaos|3", true},
        {"Alignment|Chaos|4", false},
        {"Role|Healer|0|Count|x|y", true},
    };
    for (const auto& [conditions, matches] : cases) {
        EXPECT_EQ(EventsBase::CheckParams(EventsBase::GetParamsFromString(conditions), event.Params), matches)
            << conditions;
    }

    // Two fields do not fill a triple, so an error is logged and the list comes back empty.
    ExpectError("uneven number of parameters specified: State|Hub");
    EXPECT_TRUE(EventsBase::GetParamsFromString("State|Hub").empty());
    EXPECT_EQ(
        EventsBase::GetParamsFromInspectableParams({{{"State", "Hub", 0}, {"Count", "", 2}}}).at(1)->ParamThreshold, 2);
}

TEST_F(EventLog, AValueOfZeroReachesNobody) {
    const Engine::Object owner;
    std::string heard;
    EventsBase::EventLoggedEvent().Subscribe(
        &owner, [&](const auto& event) { heard += event.template Find<Events::State>()->Value; });
    // If this event were delivered, the text heard would be ForgeHub.
    EventsBase::LogEvent(EventType::StateEnter, 0, Events::State("Forge"));
    EventsBase::LogEvent(EventType::StateEnter, 1, Events::State("Hub"));
    EXPECT_EQ(heard, "Hub");
}

using EventChannel = Testing::GameFixture;

TEST_F(EventChannel, ListenersAreCalledNewestFirstAndOnlyWhileEnabled) {
    Define("Test/Selected: !GameEvent_Transform {}");
    const auto channel = Engine::Assets().Get<GameEvent_Transform>("Test/Selected");
    std::string heard;
    const auto listen = [&](const char* name, const char* field) -> Engine::Component& {
        auto& listener = *Build(fmt::format("GameEventListener_Transform: {{{}: Test/Selected}}", field))
                              .GetComponent<GameEventListener_Transform>();
        // The name is captured by value because the callback outlives this call of listen; heard
        // belongs to the test and is shared by reference.
        listener.Raised.Subscribe(&listener, [&heard, name](Engine::SceneObject*) { heard += name; });
        return listener;
    };
    const auto raise = [&] {
        channel->Invoke(nullptr);
        // Hands back what was heard and clears it, so each raise is judged alone.
        return std::exchange(heard, "");
    };

    listen("a", "GameEvent");
    listen("b", "GameEvent");
    Engine::Component& disabledWhileLoading = listen("c", "GameEventRef");
    Engine::Component& destroyedWhileLoading = listen("d", "GameEventRef");
    // One step lets the references start loading; the changes below must come before the channel
    // arrives, and the three later steps give it time to do so.
    Step();
    disabledWhileLoading.SetEnabled(false);
    destroyedWhileLoading.Owner().SetActive(false);
    destroyedWhileLoading.Destroy();
    Step(3);
    // b was added after a and so is called first; c and d must not have subscribed when their load
    // finished.
    EXPECT_EQ(raise(), "ba");

    // Enabling subscribes c after all, now as the newest listener.
    disabledWhileLoading.SetEnabled(true);
    EXPECT_EQ(raise(), "cba");
}

}  // namespace
