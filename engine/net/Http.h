// HTTP GET over worker threads, delivered on the main thread.
//
// Get() queues the request and returns at once; a worker runs the transfer and Poll(),
// called once per frame by the frame loop, hands finished results to their requests. A
// request therefore completes in a later frame than the one that sent it, and every
// read of a request happens on the main thread without locks.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace engine {

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError, DataProcessingError };

struct HttpOptions {
    // The whole transfer, connecting included; 0 or less means the default. No request waits
    // for ever, so nothing that waits on one hangs with it.
    static constexpr long kDefaultTimeoutSeconds = 10;
    long timeoutSeconds = kDefaultTimeoutSeconds;
    std::size_t maxBodyBytes = 1024 * 1024;  // a longer body ends in DataProcessingError
    // A transfer slower than one byte a second for this long ends too (a server that drips).
    long lowSpeedSeconds = 5;
};

// The shared handle of one request. Main thread only.
class HttpRequest {
public:
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // True once Http::Poll() has delivered the outcome.
    bool IsDone() const { return done_; }
    HttpResult result() const { return result_; }
    // Empty on success; the status line for protocol errors, the transfer error otherwise.
    const std::string& error() const { return error_; }
    // The body as received (also for error statuses and cut-off bodies).
    const std::string& text() const { return text_; }
    // The final HTTP status, 0 when no HTTP reply came (or for file:// links).
    long status() const { return status_; }

    // Frees the body and error texts. A request still running is cancelled and never
    // becomes done. Dropping the last handle cancels a running request too.
    void Dispose();

private:
    friend class Http;
    explicit HttpRequest(std::shared_ptr<std::atomic<bool>> cancel);

    std::shared_ptr<std::atomic<bool>> cancel_;  // read by the worker
    bool done_ = false;
    bool disposed_ = false;
    HttpResult result_ = HttpResult::InProgress;
    std::string error_;
    std::string text_;
    long status_ = 0;
};

class Http {
public:
    // Starts a GET of an http://, https:// or file:// link. Never blocks.
    static std::shared_ptr<HttpRequest> Get(const std::string& url, HttpOptions options = {});
    // Main thread, once per frame: delivers what the workers finished since the last call.
    static void Poll();
    // Cancels running requests (they end as ConnectionError "Request cancelled"), joins the
    // workers and delivers what they finished. Safe to call twice; a later Get starts anew.
    static void Shutdown();
    // Requests sent and not yet delivered.
    static int InFlight();
    // Requests the workers finished that the next Poll will deliver.
    static int ReadyForPoll();

private:
    friend class HttpRequest;
    static void DeliverFinished();
    static void WakeWorker();
};

}  // namespace engine
