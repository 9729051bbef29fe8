/*
 * Keeps the cancelled flag and the callbacks in one state, shared by a source, its copies and
 * their tokens. Cancelling sets the flag, which is never cleared, and then runs the callbacks
 * whose subjects still live.
 */
#include "engine/async/cancellation.h"

namespace Engine {

struct Detail::CancellationState {
    struct Registration {
        std::weak_ptr<void> Subject;
        std::function<void()> Callback;
    };

    // Taken by value, so that the state outlives a callback that drops its last other owner.
    static void Cancel(std::shared_ptr<CancellationState> state) {
        // A repeated call, even from inside a callback, ends here, so no callback runs twice.
        if (!state || std::exchange(state->Cancelled, true)) return;
        for (const Registration& registration : std::exchange(state->Registrations, {})) {
            // The lock keeps the subject alive while its callback runs.
            if (const auto subject = registration.Subject.lock()) registration.Callback();
        }
    }

    bool Cancelled = false;
    std::vector<Registration> Registrations;
};

bool CancellationToken::IsCancellationRequested() const {
    return State_ && State_->Cancelled;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCancelled();
}

void CancellationToken::Register(std::weak_ptr<void> subject, std::function<void()> callback) const {
    if (!State_) return;
    if (State_->Cancelled) return callback();
    // Dead registrations are swept out here, so that they do not pile up on a token that lives
    // long.
    std::erase_if(State_->Registrations, [](const auto& registration) { return registration.Subject.expired(); });
    State_->Registrations.push_back({std::move(subject), std::move(callback)});
}

CancellationSource::CancellationSource() {
    Token_.State_ = std::make_shared<Detail::CancellationState>();
}

CancellationSource CancellationSource::Linked(const CancellationToken& first, const CancellationToken& second) {
    CancellationSource source;
    // Weak, because a strong pointer in the callback would keep the state alive, and the
    // registration would never expire.
    const std::weak_ptr state = source.Token_.State_;
    for (const CancellationToken* token : {&first, &second}) {
        token->Register(state, [state] { Detail::CancellationState::Cancel(state.lock()); });
    }
    return source;
}

void CancellationSource::Cancel() {
    Detail::CancellationState::Cancel(Token_.State_);
}

}  // namespace Engine
