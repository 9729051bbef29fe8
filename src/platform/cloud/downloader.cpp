/*
 * Fetches one address with libcurl without blocking the game: the coroutine owns a `Transfer`,
 * advances it once per update until nothing is running, then takes the result from it. Failures
 * come back as text in the `Download`, together with any HTTP status that did arrive.
 */
#include "platform/cloud/downloader.h"

#include <curl/curl.h>

#include "engine/application/application.h"
#include "engine/async/waits.h"
#include "platform/scenario.h"

namespace Platform {
namespace {

constexpr long PatienceSeconds = 20;
// 256 MiB, or 268,435,456 bytes, all of it held in memory.
constexpr size_t LargestDownload = size_t{256} << 20;

/// One request, moved on a little by each call of `Advance`.
class Transfer {
public:
    explicit Transfer(const std::string& address) {
        curl_easy_setopt(Request_, CURLOPT_URL, address.c_str());
        curl_easy_setopt(Request_, CURLOPT_PROTOCOLS_STR, "https,http,file");
        // A server must not lead the game to a local file, nor off a verified connection.
        curl_easy_setopt(Request_, CURLOPT_REDIR_PROTOCOLS_STR, "https");
        curl_easy_setopt(Request_, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(Request_, CURLOPT_MAXREDIRS, 5L);
        // Turns a status of 400 or more into an error, so that an error page is not delivered as
        // the download.
        curl_easy_setopt(Request_, CURLOPT_FAILONERROR, 1L);
        curl_easy_setopt(Request_, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(Request_, CURLOPT_CONNECTTIMEOUT, PatienceSeconds);
        // Together with the next line, gives up after 20 seconds below one byte per second. There
        // is no limit on the total time, so a slow but steady download may finish.
        curl_easy_setopt(Request_, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(Request_, CURLOPT_LOW_SPEED_TIME, PatienceSeconds);
        curl_easy_setopt(Request_, CURLOPT_ERRORBUFFER, Reason_.data());
        curl_easy_setopt(Request_, CURLOPT_WRITEFUNCTION, &Append);
        curl_easy_setopt(Request_, CURLOPT_WRITEDATA, &Bytes_);
        curl_multi_add_handle(Driver_, Request_);
    }

    // libcurl holds the addresses of `Reason_` and `Bytes_`, so the object must stay where it was
    // made.
    Transfer(const Transfer&) = delete;

    ~Transfer() {
        curl_multi_remove_handle(Driver_, Request_);
        curl_easy_cleanup(Request_);
        curl_multi_cleanup(Driver_);
    }

    /// True when the transfer is over.
    bool Advance() {
        int running = 0;
        return curl_multi_perform(Driver_, &running) != CURLM_OK || running == 0;
    }

    // Call once, after `Advance` has returned true: it takes the only completion message and moves
    // the bytes out.
    Download Finish() {
        int queued = 0;
        const CURLMsg* message = curl_multi_info_read(Driver_, &queued);
        const CURLcode code = message ? message->data.result : CURLE_FAILED_INIT;
        long status = 0;
        curl_easy_getinfo(Request_, CURLINFO_RESPONSE_CODE, &status);
        if (code == CURLE_OK) return {.Status = static_cast<int>(status), .Bytes = std::move(Bytes_)};
        // libcurl does not fill the buffer for every failure; the general text of the code then
        // stands in.
        return {.Error = Reason_[0] ? Reason_.data() : curl_easy_strerror(code), .Status = static_cast<int>(status)};
    }

private:
    static size_t Append(char* data, size_t /*size*/, size_t count, void* target) {
        auto& bytes = *static_cast<std::string*>(target);
        // Taking fewer bytes than offered makes libcurl end the transfer with a write error.
        if (bytes.size() + count > LargestDownload) return 0;
        bytes.append(data, count);
        return count;
    }

    CURL* Request_ = curl_easy_init();
    CURLM* Driver_ = curl_multi_init();
    std::array<char, CURL_ERROR_SIZE> Reason_{};
    std::string Bytes_;
};

}  // namespace

Engine::Task<Download> DownloadAsync(std::string address) {
    const CallOutcome outcome = co_await TravelAsync("download/" + address);
    if (outcome != CallOutcome::Proceed) co_return Download{.Error = "The connection was lost"};
    if (!Engine::App().Host().Online) co_return Download{.Error = "The device is offline"};

    Transfer transfer(address);
    while (!transfer.Advance()) {
        // A file is read to its end without yielding, so the speed of the disk cannot change the
        // number of frames.
        if (!address.starts_with("file:")) co_await Engine::NextUpdate();
    }
    co_return transfer.Finish();
}

std::string FileAddress(const std::filesystem::path& path) {
    std::string address = "file://";
    for (const char character : std::filesystem::absolute(path).string()) {
        // `isalnum` is undefined for negative values, which a plain `char` above 127 may have.
        const auto byte = static_cast<unsigned char>(character);
        const bool plain =
            byte < 128 && (std::isalnum(byte) || std::string_view("/-._").find(character) != std::string_view::npos);
        address += plain ? std::string(1, character) : fmt::format("%{:02X}", byte);
    }
    return address;
}

}  // namespace Platform
