/*
 * Downloads from a small local server and from files on disk, and checks that a download gives
 * either the whole body or an error with no bytes. OneShotServer answers from its own thread with
 * a reply that the test wrote out in full, so broken and truncated replies are easy to make. Fetch
 * keeps the server alive and steps the game until the download has ended.
 */
#include "platform/cloud/downloader.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "support/game_fixture.h"

namespace Platform {
namespace {

/// Listens on the loopback address, answers one request with `reply` and hangs up.
class OneShotServer {
public:
    explicit OneShotServer(std::string reply) {
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t length = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        // No port is given, so the system picks a free one at bind, and getsockname writes it back
        // into address. The socket listens before the address is handed out, so a client cannot
        // come too early.
        if (bind(Socket_, generic, length) || listen(Socket_, 1) || getsockname(Socket_, generic, &length)) {
            throw std::system_error(errno, std::generic_category());
        }
        Address = fmt::format("http://127.0.0.1:{}/bucket/file?p=1", ntohs(address.sin_port));
        Thread_ = std::thread([this, reply = std::move(reply)] { Answer(reply); });
    }

    ~OneShotServer() {
        // Shutting the socket down wakes the thread if it still waits in accept, since join would
        // otherwise hang. The socket is closed only after the thread has finished with it.
        shutdown(Socket_, SHUT_RDWR);
        Thread_.join();
        close(Socket_);
    }

    std::string Address;

private:
    void Answer(const std::string& reply) const {
        const int client = accept(Socket_, nullptr, nullptr);
        if (client < 0) return;
        std::string request;
        // Reads byte by byte up to the blank line that ends the request's headers, or until the
        // client hangs up.
        for (char byte = 0; !request.ends_with("\r\n\r\n") && read(client, &byte, 1) == 1;) request += byte;
        // MSG_NOSIGNAL turns a client that has gone into an error code, where SIGPIPE would end
        // the test program.
        send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        close(client);
    }

    int Socket_ = socket(AF_INET, SOCK_STREAM, 0);
    std::thread Thread_;
};

class DownloaderTest : public Testing::GameFixture {
protected:
    // Keeps a proxy set in the environment from catching requests to the loopback address.
    DownloaderTest() { setenv("no_proxy", "127.0.0.1", 1); }

    Download Fetch(const std::string& reply) {
        const OneShotServer server(reply);
        const auto download = DownloadAsync(server.Address);
        // The network runs in real time, and the game far faster.
        const auto hasEnded = [&] {
            // The pause gives the server's thread and the network real time between frames.
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return download.IsCompleted();
        };
        StepUntil("the download", hasEnded, 300);
        return download.Result();
    }
};

TEST_F(DownloaderTest, GivesTheWholeBodyOrAnError) {
    // A body of zero bytes would come out empty if it were handled as a C string anywhere.
    const std::string body(300000, '\0');
    const Download whole = Fetch("HTTP/1.1 200 OK\r\nContent-Length: 300000\r\n\r\n" + body);
    EXPECT_EQ(whole.Error, "");
    EXPECT_TRUE(whole.Bytes == body);

    // A status of 200 is not enough: the third reply promises 100 bytes and sends 9. The redirect
    // to a local file is not followed and stays a 302, and a server that hangs up without a reply
    // gives status 0.
    for (const auto& [reply, status] : {std::pair{"HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone", 404},
                                        {"HTTP/1.1 500 Oops\r\nContent-Length: 4\r\n\r\noops", 500},
                                        {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\ncut short", 200},
                                        {"HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\n\r\n", 302},
                                        {"", 0}}) {
        const Download failed = Fetch(reply);
        EXPECT_FALSE(failed.Succeeded()) << reply;
        EXPECT_EQ(failed.Status, status);
        EXPECT_EQ(failed.Bytes, "");
    }
}

TEST_F(DownloaderTest, AFileArrivesInTheNextFrame) {
    // The name holds characters with a meaning in addresses, such as #, ? and %, so FileAddress
    // has to escape them. The "?p=" added below is a real query and must not count as part of the
    // file's name.
    const std::filesystem::path file = App().DataFolder() / "ödd #name?" / "100%.bin";
    const std::string bytes(2000000, 'x');
    Engine::WriteFile(file, bytes);
    const auto found = DownloadAsync(FileAddress(file) + "?p=12345671234567");
    const auto missing = DownloadAsync(FileAddress(file) + "x");
    // Even a local file is not there at once, so callers meet the same order of events as with the
    // network.
    EXPECT_FALSE(found.IsCompleted());
    Step();
    EXPECT_TRUE(found.Result().Bytes == bytes) << found.Result().Error;
    EXPECT_FALSE(missing.Result().Succeeded());
}

}  // namespace
}  // namespace Platform
