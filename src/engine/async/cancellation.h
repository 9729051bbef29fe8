// Cancelling tasks: tokens that a task tests, and the sources that cancel them.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>

namespace Engine {

/// Ends a task whose timed or polled wait was cancelled. A task that ends this way is never reported as a failure.
class OperationCancelled : public std::runtime_error {
public:
    OperationCancelled() : runtime_error("The operation was cancelled") {}
};

namespace Detail {
struct CancellationState;
}

/// Tells a task that its result is no longer wanted. A default token can never be cancelled.
class CancellationToken {
public:
    CancellationToken() = default;

    bool CanBeCancelled() const { return State_ != nullptr; }
    bool IsCancellationRequested() const;
    void ThrowIfCancellationRequested() const;

    /// Calls `callback` on cancellation (at once, if that has happened), unless `subject` has expired by then.
    void Register(std::weak_ptr<void> subject, std::function<void()> callback) const;

private:
    friend class CancellationSource;

    std::shared_ptr<Detail::CancellationState> State_;
};

/// Cancels the tokens it has handed out. Copies share them; assign `{}` to start afresh. Its end cancels nothing.
class CancellationSource {
public:
    CancellationSource();

    /// A source that is also cancelled by either token.
    static CancellationSource Linked(const CancellationToken& first, const CancellationToken& second = {});

    CancellationToken Token() const { return Token_; }
    bool IsCancellationRequested() const { return Token_.IsCancellationRequested(); }

    /// Runs the registered callbacks inside this call, in order.
    void Cancel();

private:
    CancellationToken Token_;
};

}  // namespace Engine
