/*
 * Runs HttpClient against a real server on loopback, which listens on a thread of its own, and
 * checks that each request is answered exactly once and never from inside Send. HttpTest::Send
 * records the callbacks of a request in an Answer; Drain, Poll or Shutdown then delivers them. The
 * client is shared by the tests, so it is shut down after each one and must work again for the
 * next.
 */
#include "engine/http.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Both big routes send this many bytes, so a limit of 4096 must pass and 4095 must fail. It is a
// multiple of the 512-byte piece below, which makes the chunked answer exactly as long.
constexpr std::size_t kBigBody = 4096;

// A server on loopback with one route per kind of answer; /hang answers only when the test ends.
class LocalServer {
public:
    LocalServer() {
        server_.Get("/hello",
                    [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // Body and content type come back in one string, so a single comparison covers both.
            res.set_content(req.body + "|" + req.get_header_value("Content-Type"), "text/plain");
        });
        server_.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("nope", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(kBigBody, 'b'), "text/plain");
        });
        server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
            // Called again and again with the number of bytes sent so far: eight pieces of 512,
            // then done. A chunked answer states no length up front, so the client can notice the
            // excess only while receiving.
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                const std::string piece(512, 'c');
                if (offset < kBigBody) return sink.write(piece.data(), piece.size());
                sink.done();
                return true;
            });
        });
        server_.Get("/to-ftp",
                    [](const httplib::Request&, httplib::Response& res) { res.set_redirect("ftp://127.0.0.1/x"); });
        server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The flag is tested before waiting, so a request that arrives after the release is
            // answered at once.
            released_.wait(lock, [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.set_keep_alive_max_count(1);  // nothing lingers when the test ends
        // Binding here and not on the thread means the port is known before a test asks for a Url.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~LocalServer() {
        {
            // Set under the lock, so a handler cannot miss the wake-up between testing the flag
            // and going to sleep. The handlers must be let go before the join, which would
            // otherwise wait for them forever.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        while (!server_.is_running()) std::this_thread::yield();
        // Stopping a server that is not running yet has no effect, hence the wait above: a very
        // short test would otherwise leave the join waiting on a server that starts afterwards.
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A loopback port that nobody listens on.
int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which makes the system pick a free one at bind; getsockname reads it
    // back. Once the socket is closed, a connection to that port is refused.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0)
        throw std::runtime_error("no loopback port to bind");
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

// What the callbacks of one request saw.
struct Answer {
    // A count and not a flag, so that a second answer to the same request shows.
    int calls = 0;
    bool calledInsideSend = false;
    HttpResponse response;
};

class HttpTest : public testing::Test {
protected:
    // Runs before server_ is destroyed, so the client has let go of its requests while the server
    // still exists.
    void TearDown() override { HttpClient::Get().Shutdown(); }

    // Replaces any done the request already has. The answer is written through the pointer and
    // must live until the callback has run.
    void Send(HttpRequest request, Answer* answer) {
        request.done = [this, answer](const HttpResponse& response) {
            ++answer->calls;
            // insideSend_ is true only during the call to the client, so a callback run straight
            // from Send is caught; the |= keeps that finding if another call follows.
            answer->calledInsideSend |= insideSend_;
            answer->response = response;
        };
        insideSend_ = true;
        HttpClient::Get().Send(std::move(request));
        insideSend_ = false;
    }

    LocalServer server_;
    bool insideSend_ = false;
};

TEST_F(HttpTest, EveryRequestIsAnsweredOnceOnPoll) {
    using Method = HttpRequest::Method;
    // A status such as 404 means no success but is not an error: code and body arrive and the
    // error text stays empty. An answer over the limit keeps its code 200 but loses its data.
    // Where no answer came at all the code is 0. The address of nine mebibytes is longer than
    // libcurl accepts for a string, so that request fails before any transfer.
    const struct {
        const char* what;
        Method method;
        std::string url;
        double timeoutSeconds;
        std::size_t maxBytes;
        bool succeeded;
        long code;
        std::string data;  // "*" for any
        bool hasError;
        const char* error = nullptr;  // the exact text, where it matters
    } cases[] = {
        {"get", Method::Get, server_.Url("/hello"), 10, 1 << 20, true, 200, "hello", false},
        {"post", Method::Post, server_.Url("/echo"), 10, 1 << 20, true, 200,
         "a=1&b=2|application/x-www-form-urlencoded", false},
        {"not found", Method::Get, server_.Url("/status/404"), 10, 1 << 20, false, 404, "nope", false},
        {"server error", Method::Get, server_.Url("/status/500"), 10, 1 << 20, false, 500, "nope", false},
        {"at the size limit", Method::Get, server_.Url("/big"), 10, kBigBody, true, 200, std::string(kBigBody, 'b'),
         false},
        {"too large", Method::Get, server_.Url("/big"), 10, kBigBody - 1, false, 200, "", true},
        {"too large, no length", Method::Get, server_.Url("/big-chunked"), 10, 1000, false, 200, "", true},
        {"time-out", Method::Get, server_.Url("/hang"), 0.3, 1 << 20, false, 0, "", true},
        {"refused", Method::Get, "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 10, 1 << 20, false, 0, "",
         true},
        {"other scheme", Method::Get, "file:///etc/hostname", 10, 1 << 20, false, 0, "", true},
        {"redirect to another scheme", Method::Get, server_.Url("/to-ftp"), 10, 1 << 20, false, 302, "*", true},
        {"refused by curl at once", Method::Get, "http://" + std::string(9 << 20, 'a'), 10, 1 << 20, false, 0, "",
         true},
        {"no address", Method::Post, "", 10, 1 << 20, false, 0, "", true, "the request has no address"},
    };
    // Sized once and never grown, because the callbacks hold pointers to its elements.
    std::vector<Answer> answers(std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        HttpRequest request;
        request.method = cases[i].method;
        request.url = cases[i].url;
        request.body = "a=1&b=2";
        request.timeoutSeconds = cases[i].timeoutSeconds;
        request.maxResponseBytes = cases[i].maxBytes;
        Send(std::move(request), &answers[i]);
        // Holds even for requests that fail at once, such as the one with no address: their answer
        // waits too, and they count as in flight below.
        EXPECT_EQ(answers[i].calls, 0) << cases[i].what;
    }
    EXPECT_EQ(HttpClient::Get().InFlight(), static_cast<int>(std::size(cases)));
    HttpClient::Get().Drain(10);
    EXPECT_EQ(HttpClient::Get().InFlight(), 0);
    // Nothing should be left to deliver; a second answer would raise calls to 2 and fail the check
    // below.
    HttpClient::Get().Poll();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const Answer& answer = answers[i];
        SCOPED_TRACE(c.what);
        EXPECT_EQ(answer.calls, 1);
        EXPECT_FALSE(answer.calledInsideSend);
        EXPECT_EQ(answer.response.succeeded, c.succeeded);
        EXPECT_EQ(answer.response.responseCode, c.code);
        if (c.data != "*") {
            EXPECT_EQ(answer.response.data, c.data);
        }
        EXPECT_EQ(!answer.response.error.empty(), c.hasError) << answer.response.error;
        if (c.error) {
            EXPECT_EQ(answer.response.error, c.error);
        }
    }
}

TEST_F(HttpTest, ShutdownFailsWhatIsInFlightOnceEach) {
    std::vector<Answer> answers(3);
    for (Answer& answer : answers) {
        HttpRequest request;
        request.method = HttpRequest::Method::Get;
        // This route does not answer while the test runs, so the requests are sure to be in flight
        // at Shutdown.
        request.url = server_.Url("/hang");
        Send(std::move(request), &answer);
    }
    // One callback sends again while the client closes: that one is answered too.
    Answer late;
    HttpRequest first;
    first.url = server_.Url("/hang");
    first.done = [&](const HttpResponse&) {
        HttpRequest again;
        again.url = server_.Url("/hang");
        Send(std::move(again), &late);
    };
    // Goes to the client directly, since the helper would overwrite the callback set above.
    HttpClient::Get().Send(std::move(first));
    HttpClient::Get().Poll();
    // Three from the loop and this one; the request in the callback is not sent until Shutdown
    // runs it.
    EXPECT_EQ(HttpClient::Get().InFlight(), 4);

    HttpClient::Get().Shutdown();
    EXPECT_EQ(HttpClient::Get().InFlight(), 0);
    HttpClient::Get().Poll();
    // The first request has no Answer of its own; that late was answered proves its callback ran.
    for (const Answer* answer : {&answers[0], &answers[1], &answers[2], &late}) {
        EXPECT_EQ(answer->calls, 1);
        EXPECT_FALSE(answer->response.succeeded);
        EXPECT_FALSE(answer->response.error.empty());
    }
}

}  // namespace
}  // namespace engine
