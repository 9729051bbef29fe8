// Single downloads over https or http, or from a file.
#pragma once

#include <filesystem>
#include <string>

#include "engine/async/task.h"

namespace Platform {

struct Download {
    bool Succeeded() const { return Error.empty(); }

    /// Why the network or the server failed; `Bytes` is then empty.
    std::string Error;
    /// The HTTP status; 0 for a file, or when no answer came.
    int Status = 0;
    std::string Bytes;
};

/// One GET of an https://, http:// or file:// address, with certificates verified. It never throws. A file arrives in
/// the next frame, so that a stepped game stays repeatable.
Engine::Task<Download> DownloadAsync(std::string address);

/// The file:// address of a file or folder.
std::string FileAddress(const std::filesystem::path& path);

}  // namespace Platform
