// The HTTP client: libcurl's multi interface, polled once a frame.
//
// Each request has a time-out and a size limit, and its callback runs exactly once, on the game's thread,
// never from inside Send.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    bool succeeded = false;  // transport worked and the status was 2xx
    long responseCode = 0;
    std::string data;
    std::string error;  // curl's error text when the transport failed
};

struct HttpRequest {
    enum class Method { Get, Post };
    Method method = Method::Post;
    std::string url;
    std::string body;
    std::string contentType = "application/x-www-form-urlencoded";
    double timeoutSeconds = 20.0;
    std::size_t maxResponseBytes = 1 << 20;
    std::function<void(const HttpResponse&)> done;
};

class HttpClient {
public:
    static HttpClient& Get();
    void Send(HttpRequest request);
    // Advances transfers and delivers the finished ones. Called once a frame.
    void Poll();
    // Blocks (briefly) until every request in flight has been answered; the harness's "wait".
    void Drain(double maxSeconds);
    int InFlight() const;
    // Cancels everything; the callbacks are still called once, as failures.
    void Shutdown();

private:
    HttpClient();
    ~HttpClient();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
