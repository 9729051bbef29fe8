// What the cloud's interfaces have in common: values, failures and listener registrations.
#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/async/task.h"
#include "engine/reflect/enum_table.h"

namespace Platform {

using CloudValue = std::variant<std::monostate, bool, int64_t, double, std::string>;

/// Named values in order: a function's arguments, a document's fields, an event's parameters.
using CloudFields = std::vector<std::pair<std::string, CloudValue>>;

/// Null when there is no such field.
const CloudValue* FindField(const CloudFields& fields, std::string_view name);

// A passing failure is `Unavailable`, never `Failure`: account linking reads that as "owned by another user".
ENGINE_ENUM(CloudErrorCode, None = 0, Failure = 1, EmailAlreadyInUse = 8, CredentialAlreadyInUse = 10,
            ProviderAlreadyLinked = 15, Cancelled = 58, Unavailable = 100, NotSignedIn, InvalidCredential,
            PermissionDenied, InvalidArgument, NotFound);

/// How every cloud call fails. The message never holds a token.
class CloudError : public std::runtime_error {
public:
    CloudError(CloudErrorCode code, const std::string& message) : runtime_error(message), Code(code) {}

    CloudErrorCode Code;
};

/// A running listener, which stops when this is destroyed or assigned to.
class [[nodiscard]] Listener {
public:
    Listener() = default;
    explicit Listener(std::shared_ptr<void> registration) : Registration_(std::move(registration)) {}
    Listener(Listener&&) = default;
    Listener& operator=(Listener&&) = default;

    void Stop() { Registration_.reset(); }

private:
    std::shared_ptr<void> Registration_;
};

}  // namespace Platform
