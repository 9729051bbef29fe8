// Objects and the weak handles that refer to them.
//
// A plain `T&` or `T*` is safe until the next `co_await`. Whatever is kept longer is a `Ref<T>`, or a `shared_ptr`
// when the holder shares in owning it.
#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

namespace Engine {

template <class T>
class Type;

/// Thrown by dereferencing a handle whose object is gone.
class DestroyedObjectError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

/// The base of everything that a `Ref` can point to, that can subscribe to an event, or that content can name by
/// class. While an object is owned by a `shared_ptr`, its member coroutines keep it in memory.
class Object : public std::enable_shared_from_this<Object> {
public:
    Object() = default;
    /// A copy is another object: handles go on pointing to the original.
    Object(const Object&) : enable_shared_from_this() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    bool IsDestroyed() const { return Alive_ && !*Alive_; }

    /// Outlives the object, and tells handles whether it is alive.
    const std::shared_ptr<bool>& AliveFlag() const;

protected:
    void MarkDestroyed() { *AliveFlag() = false; }

private:
    mutable std::shared_ptr<bool> Alive_;
};

/// The owning pointer to an object that was made with `std::make_shared`.
template <std::derived_from<Object> T>
std::shared_ptr<T> Shared(T& object) {
    return {object.shared_from_this(), &object};
}

/// A class's name with its namespaces, joined by dots. For messages only: never store or hash it.
std::string DisplayName(const std::type_info& type);

namespace Detail {
[[noreturn]] void ThrowDeadRef(bool wasSet);
}

/// A weak handle: unset, alive or destroyed. It tests false unless alive, and dereferencing it then throws.
/// `T` is an `Object` or an interface that one implements; a header that only stores the handle can forward-declare it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U* target) : Target_(target) {
        if (target) Alive_ = dynamic_cast<const Object&>(*target).AliveFlag();
    }

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(U& target) : Ref(&target) {}

    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const std::shared_ptr<U>& target) : Ref(target.get()) {}

    template <class U>
        requires(!std::same_as<U, T> && std::convertible_to<U*, T*>)
    Ref(const Ref<U>& other) : Target_(other.Get()), Alive_(other.Alive_) {}

    /// Null unless alive.
    T* Get() const { return *this ? Target_ : nullptr; }

    /// Null unless alive and of that class.
    template <class U>
    U* As() const {
        return dynamic_cast<U*>(Get());
    }

    /// True also when the object has since been destroyed.
    bool IsSet() const { return Alive_ != nullptr; }
    bool IsDestroyed() const { return Alive_ && !*Alive_; }
    explicit operator bool() const { return Alive_ && *Alive_; }

    T& operator*() const {
        if (!*this) Detail::ThrowDeadRef(IsSet());
        return *Target_;
    }
    T* operator->() const { return &**this; }

    /// Handles are equal when they were given the same object, even after its end.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return Alive_ == other.Alive_;
    }
    bool operator==(const T* other) const { return Get() == other; }

    size_t Hash() const { return std::hash<const void*>()(Alive_.get()); }

private:
    template <class U>
    friend class Ref;

    T* Target_ = nullptr;
    std::shared_ptr<bool> Alive_;
};

template <class T>
Ref(T*) -> Ref<T>;

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>> {
    size_t operator()(const Engine::Ref<T>& ref) const { return ref.Hash(); }
};
