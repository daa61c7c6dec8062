/*
 * Sends GET and POST requests through one curl multi handle, driven by whoever calls in rather
 * than by a worker of its own. Each request becomes a Transfer that waits in `active` while curl
 * works on it, moves to `done` once it has an answer, and is freed after Deliver has run its
 * callback. A refused request goes straight to `done`, so callbacks run from Poll, Drain or
 * Shutdown and not from Send. The lists have no lock, so every call belongs on the same thread.
 */
#include "engine/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <list>

#include "engine/log.h"

namespace engine {
namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr long kMaxRedirects = 5;
constexpr double kFallbackTimeoutSeconds = 20.0;
// The longest single wait in Drain, and so roughly how far the waiting itself can overrun the
// deadline.
constexpr int kDrainWaitMs = 20;
constexpr const char* kNoAddress = "the request has no address";

struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using Easy = std::unique_ptr<CURL, EasyCleanup>;

struct HeaderListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using HeaderList = std::unique_ptr<curl_slist, HeaderListFree>;

// Never returns 0, which curl would take as no time-out at all: 0.0001 s rounds to 0 and is raised
// to 1 ms. NaN, infinity, zero and negative values become 20000 ms.
long TimeoutMs(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0) seconds = kFallbackTimeoutSeconds;
    return std::max(1L, std::lround(seconds * 1000.0));
}

// One request from Send until its callback has run.
struct Transfer {
    // Must stay unchanged while curl works, since the body is sent from this string without a
    // copy.
    HttpRequest request;
    Easy easy;
    // curl keeps only the pointer to this list, so it has to live as long as the transfer runs.
    HeaderList headers;
    HttpResponse response;
    // curl writes here through a raw pointer and also holds `this`, so a Transfer must not move in
    // memory once prepared; the lists therefore hold it by unique_ptr.
    char errorText[CURL_ERROR_SIZE] = {};
    // Stopping from Receive reaches Finish as a general write error; this flag keeps the real
    // reason.
    bool tooLarge = false;
    bool inMulti = false;

    // curl's write callback, called once for each piece of the body. It is static because curl
    // takes a plain function pointer; `self` is the CURLOPT_WRITEDATA value.
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        std::string& body = transfer->response.data;
        // Compares with the room left instead of adding, so no sum can overflow, and the min keeps
        // the unsigned subtraction from wrapping. With a limit of 100 and 90 bytes held, 10 more
        // are taken and 11 are refused.
        if (bytes > transfer->request.maxResponseBytes - std::min(body.size(), transfer->request.maxResponseBytes)) {
            transfer->tooLarge = true;
            return 0;  // curl aborts the transfer
        }
        body.append(data, bytes);
        return bytes;
    }

    // Everything curl needs; false when it refuses the request outright.
    bool Prepare() {
        easy.reset(curl_easy_init());
        if (!easy) return false;
        CURL* e = easy.get();
        const long timeout = TimeoutMs(request.timeoutSeconds);
        // The first option that curl refuses ends the chain. The protocol list is set for
        // redirects as well, or a server could send the request on to another scheme. NOSIGNAL
        // keeps curl from using signals, which matter to the whole process. MAXFILESIZE stops a
        // body whose announced size is too large before it is read, while Receive covers sizes not
        // announced; the limit is clamped so that it cannot turn negative as a curl_off_t.
        bool ok = curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_PRIVATE, this) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeout) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Receive) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_WRITEDATA, this) == CURLE_OK &&
                  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                                   static_cast<curl_off_t>(std::min<std::size_t>(
                                       request.maxResponseBytes, std::numeric_limits<curl_off_t>::max()))) == CURLE_OK;
        if (request.method == HttpRequest::Method::Post) {
            // No "Expect: 100-continue": the body goes at once.
            headers.reset(curl_slist_append(nullptr, "Expect:"));
            const std::string type = "Content-Type: " + request.contentType;
            // Appending to a list that is not empty keeps its head, so the pointer that `headers`
            // owns stays right.
            if (headers) curl_slist_append(headers.get(), type.c_str());
            // The size is given explicitly, so a body may contain zero bytes.
            ok = ok && headers && curl_easy_setopt(e, CURLOPT_POST, 1L) == CURLE_OK &&
                 curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size())) ==
                     CURLE_OK &&
                 curl_easy_setopt(e, CURLOPT_POSTFIELDS, request.body.data()) == CURLE_OK &&
                 curl_easy_setopt(e, CURLOPT_HTTPHEADER, headers.get()) == CURLE_OK;
        } else {
            ok = ok && curl_easy_setopt(e, CURLOPT_HTTPGET, 1L) == CURLE_OK;
        }
        return ok;
    }

    void Finish(CURLcode code) {
        // Needs the easy handle, so Finish has to run before Collect releases it.
        if (easy) curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &response.responseCode);
        // Both size checks end here, and the part already received is dropped so that nobody reads
        // a cut-off body.
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            response.error = "the response is larger than " + std::to_string(request.maxResponseBytes) + " bytes";
            response.data.clear();
        } else if (code != CURLE_OK) {
            // The buffer holds the more specific text, but curl does not fill it for every error.
            response.error = errorText[0] ? errorText : curl_easy_strerror(code);
        }
        // A 404 is a working transfer for curl: `succeeded` is false, `error` stays empty and
        // `data` keeps the server's page.
        response.succeeded =
            code == CURLE_OK && !tooLarge && response.responseCode >= 200 && response.responseCode < 300;
    }

    // Replaces the whole response, so nothing half received remains beside the error.
    void Fail(std::string error) {
        response = HttpResponse{};
        response.error = std::move(error);
    }
};

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::list<std::unique_ptr<Transfer>> active;
    std::list<std::unique_ptr<Transfer>> done;  // answered, waiting for the next Poll to call back

    // A null `multi` is tolerated: Send refuses each request and Poll skips curl.
    Impl() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi = curl_multi_init();
    }
    ~Impl() {
        // Too late to call back into the game: the handles are simply let go.
        for (auto& transfer : active)
            if (transfer->inMulti) curl_multi_remove_handle(multi, transfer->easy.get());
        // The easy handles go before the multi handle they were detached from, and curl's global
        // state goes last.
        active.clear();
        done.clear();
        curl_multi_cleanup(multi);
        curl_global_cleanup();
    }

    // Each path puts the transfer in exactly one list, which is what gets every request its one
    // answer.
    void Send(HttpRequest request) {
        auto transfer = std::make_unique<Transfer>();
        transfer->request = std::move(request);
        // A request without an address (a game played without a server) fails plainly, before curl sees it.
        if (transfer->request.url.empty()) return Refuse(std::move(transfer), kNoAddress);
        if (!multi || !transfer->Prepare())
            return Refuse(std::move(transfer), "the request was refused: its address or options are not valid");
        if (const CURLMcode added = curl_multi_add_handle(multi, transfer->easy.get()); added != CURLM_OK)
            return Refuse(std::move(transfer), curl_multi_strerror(added));
        transfer->inMulti = true;
        active.push_back(std::move(transfer));
    }

    // A request that never went out is answered on the next poll, as every other.
    void Refuse(std::unique_ptr<Transfer> transfer, std::string error) {
        transfer->Fail(std::move(error));
        done.push_back(std::move(transfer));
    }

    // Moves the transfers on without blocking, then takes out those that have ended.
    void Collect() {
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found = std::find_if(active.begin(), active.end(), [&](const auto& transfer) {
                return transfer->easy.get() == message->easy_handle;
            });
            if (found == active.end()) continue;
            Transfer& transfer = **found;
            // The result is read before the handle is removed, because removal invalidates
            // `message`.
            transfer.Finish(message->data.result);
            curl_multi_remove_handle(multi, transfer.easy.get());
            transfer.inMulti = false;
            transfer.easy.reset();
            // Relinks the list node without copying, in the order the transfers ended.
            done.splice(done.end(), active, found);
        }
    }

    // Calls back the answers collected so far; requests sent from a callback wait for the next round.
    void Deliver() {
        // The batch is taken out of `done` first, so a callback that sends, or even polls, neither
        // disturbs this loop nor gets an answer delivered twice.
        std::list<std::unique_ptr<Transfer>> ready;
        ready.swap(done);
        for (auto& transfer : ready)
            if (transfer->request.done) transfer->request.done(transfer->response);
    }

    void Poll() {
        // Deliver runs even with nothing active, since refused requests wait in `done`.
        if (multi && !active.empty()) Collect();
        Deliver();
    }

    void Drain(double maxSeconds) {
        using Clock = std::chrono::steady_clock;
        const auto deadline = Clock::now() + std::chrono::duration<double>(std::max(0.0, maxSeconds));
        // One round runs even when `maxSeconds` is zero or negative.
        Poll();
        while (!active.empty() && Clock::now() < deadline) {
            // Sleeps until a socket has news or the wait is over, instead of spinning.
            curl_multi_poll(multi, nullptr, 0, kDrainWaitMs, nullptr);
            Poll();
        }
        if (!active.empty()) Log("http: %zu request(s) still in flight after %.1f s", active.size(), maxSeconds);
    }

    void Shutdown() {
        // A callback may send again; those are cancelled in the next round, until nothing is left.
        while (!active.empty() || !done.empty()) {
            for (auto& transfer : active) {
                curl_multi_remove_handle(multi, transfer->easy.get());
                transfer->inMulti = false;
                transfer->easy.reset();
                transfer->Fail("cancelled: the game is closing");
            }
            // Answers that came before the shutdown are first in line and keep their real result.
            done.splice(done.end(), active);
            Deliver();
        }
        // Connections kept open for reuse are closed too, so that a server that is stopping does not wait for them.
        if (multi) {
            curl_multi_cleanup(multi);
            // A fresh handle lets the client send again after a shutdown.
            multi = curl_multi_init();
        }
    }
};

HttpClient& HttpClient::Get() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {}
HttpClient::~HttpClient() = default;

void HttpClient::Send(HttpRequest request) { impl_->Send(std::move(request)); }
void HttpClient::Poll() { impl_->Poll(); }
void HttpClient::Drain(double maxSeconds) { impl_->Drain(maxSeconds); }
// Counts answers not yet called back too: two active and one done give 3. Inside a callback its
// own batch is no longer counted.
int HttpClient::InFlight() const { return static_cast<int>(impl_->active.size() + impl_->done.size()); }
void HttpClient::Shutdown() { impl_->Shutdown(); }

}  // namespace engine
