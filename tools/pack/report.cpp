/*
 * Searches and appends under one lock, so two threads cannot both list the same mistake.
 */
#include "pack/report.h"

namespace Pack {

void Report::Error(const Engine::SourcePlace& place, const std::string& reason) {
    std::string error = place.ToString() + ": " + reason;
    const std::scoped_lock lock(Mutex_);
    if (std::ranges::find(Errors_, error) == Errors_.end()) Errors_.push_back(std::move(error));
}

}  // namespace Pack
