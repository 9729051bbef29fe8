#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/reflect/data_node.h"

namespace Pack {

/// The mistakes that a content build has found, each as "file:line: reason". Safe to use from several threads.
class Report {
public:
    /// A mistake in a template shows in everything that uses it; it is listed once.
    void Error(const Engine::SourcePlace& place, const std::string& reason);
    void Error(const Engine::DataNode& node, const std::string& reason) { Error(node.Place, reason); }

    const std::vector<std::string>& Errors() const { return Errors_; }

private:
    std::mutex Mutex_;
    std::vector<std::string> Errors_;
};

}  // namespace Pack
