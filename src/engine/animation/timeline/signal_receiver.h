// Named signals on a timeline, and the component that turns them into calls. The timeline says when a signal comes; the
// receiver on the director's object says what it does, so one timeline can serve scenes that answer it differently.
//
//     PlayableDirector: {Timeline: {Markers: [!SignalEmitter {Time: 13, Signal: BattleReached}]}}
//     SignalReceiver: {Bindings: {BattleReached: [Battle.Begin, Music.Stop]}}
#pragma once

#include "engine/animation/timeline/timeline_asset.h"
#include "engine/base/ordered_map.h"
#include "engine/scene/action_list.h"

namespace Engine {

/// A marker that names a signal.
class SignalEmitter : public Marker {
public:
    static void Describe(Type<SignalEmitter>& type);

    std::string Signal;
};

/// Runs the calls bound to each signal that its director emits. A signal with no binding does nothing.
class SignalReceiver : public Component, public INotificationReceiver {
public:
    static void Describe(Type<SignalReceiver>& type);

    void OnNotify(const Marker& marker) override;

    OrderedMap<std::string, ActionList> Bindings;
};

}  // namespace Engine
