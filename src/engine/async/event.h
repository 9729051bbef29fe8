// Multicast events, whose subscribers are kept by owner and skipped once their owner is destroyed.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "engine/base/object.h"

namespace Engine {

/// A multicast event. Raising it calls a snapshot of the subscribers in subscription order, so they may subscribe,
/// unsubscribe and raise it again meanwhile. Duplicates are allowed, and subscribers of a destroyed owner are skipped.
template <class... Args>
class Event {
public:
    /// `method` may be a coroutine, which is then started and not awaited.
    template <std::derived_from<Object> Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Subscribe(Owner* owner, Method method) {
        Add({Ref<const Object>(owner), KeyOf(method),
             [owner, method](Args... args) { static_cast<void>((owner->*method)(args...)); }});
    }

    /// Calls `handler` for as long as `owner` lives. Only `UnsubscribeAll` removes it.
    void Subscribe(const Object* owner, std::function<void(Args...)> handler) {
        Add({Ref<const Object>(owner), {}, std::move(handler)});
    }

    /// Removes the latest subscription of that owner and method, if there is one.
    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    void Unsubscribe(const Object* owner, Method method) {
        for (auto entry = Subscribers_.end(); entry != Subscribers_.begin();) {
            if (--entry; entry->Owner == owner && entry->Method == KeyOf(method)) {
                Subscribers_.erase(entry);
                return;
            }
        }
    }

    void UnsubscribeAll(const Object* owner) {
        std::erase_if(Subscribers_, [owner](const Subscriber& entry) { return entry.Owner == owner; });
    }

    void Clear() { Subscribers_.clear(); }

    bool HasSubscribers() const {
        return std::ranges::any_of(Subscribers_, [](const Subscriber& entry) { return bool(entry.Owner); });
    }

    void Raise(Args... args) const {
        const std::vector<Subscriber> snapshot = Subscribers_;
        for (const Subscriber& entry : snapshot) {
            if (entry.Owner) entry.Call(args...);
        }
    }

private:
    using MethodKey = std::array<char, sizeof(void (Object::*)())>;

    struct Subscriber {
        Ref<const Object> Owner;
        MethodKey Method;
        std::function<void(Args...)> Call;
    };

    template <class Method>
    static MethodKey KeyOf(Method method) {
        static_assert(sizeof(method) == sizeof(MethodKey));
        MethodKey key;
        std::memcpy(key.data(), &method, key.size());
        return key;
    }

    void Add(Subscriber subscriber) {
        std::erase_if(Subscribers_, [](const Subscriber& entry) { return !entry.Owner; });
        Subscribers_.push_back(std::move(subscriber));
    }

    std::vector<Subscriber> Subscribers_;
};

}  // namespace Engine
