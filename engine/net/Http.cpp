/*
 * Connects main-thread request handles to the worker. Get submits a job holding a cancel flag and
 * a weak reference to its request; Poll and Shutdown move finished completions into the requests
 * still alive. The worker and the in-flight count live in one static state, used without locks and
 * so from the main thread only.
 */
#include "engine/net/Http.h"

#include <utility>

#include "engine/net/HttpWorker_internal.h"

namespace engine {
namespace {

// Main-thread state of the client; the worker starts with the first request.
struct HttpState {
    std::unique_ptr<net::HttpWorker> worker;
    int inFlight = 0;
};

HttpState& State() {
    static HttpState state;
    return state;
}

}  // namespace

HttpRequest::HttpRequest(std::shared_ptr<std::atomic<bool>> cancel) : cancel_(std::move(cancel)) {}

HttpRequest::~HttpRequest() {
    if (!done_) cancel_->store(true);
}

void HttpRequest::Dispose() {
    if (!done_) {
        cancel_->store(true);
        Http::WakeWorker();
    }
    disposed_ = true;
    // Swapping with a temporary releases the memory, which clear() need not do.
    std::string().swap(error_);
    std::string().swap(text_);
}

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, HttpOptions options) {
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    // The constructor is private, so make_shared could not call it.
    std::shared_ptr<HttpRequest> request(new HttpRequest(cancel));
    HttpState& state = State();
    if (!state.worker) state.worker = std::make_unique<net::HttpWorker>();
    ++state.inFlight;
    state.worker->Submit({url, options, std::move(cancel), request});
    return request;
}

void Http::Poll() {
    HttpState& state = State();
    // DeliverFinished uses the worker unchecked, so its callers make sure there is one.
    if (state.worker) DeliverFinished();
}

void Http::Shutdown() {
    HttpState& state = State();
    if (!state.worker) return;
    // Stopping first lets the cancelled requests be delivered below, before the worker is
    // destroyed.
    state.worker->Stop();
    DeliverFinished();
    state.worker.reset();
}

int Http::InFlight() {
    return State().inFlight;
}

int Http::ReadyForPoll() {
    HttpState& state = State();
    return state.worker ? state.worker->CompletedCount() : 0;
}

void Http::DeliverFinished() {
    HttpState& state = State();
    for (net::HttpCompletion& completion : state.worker->TakeCompleted()) {
        // Counted down before the skip, so dropped and disposed requests leave the count too.
        --state.inFlight;
        std::shared_ptr<HttpRequest> request = completion.request.lock();
        if (!request || request->disposed_ || request->done_) continue;
        request->result_ = completion.result;
        request->error_ = std::move(completion.error);
        request->text_ = std::move(completion.body);
        request->status_ = completion.status;
        request->done_ = true;
    }
}

void Http::WakeWorker() {
    HttpState& state = State();
    if (state.worker) state.worker->Wake();
}

}  // namespace engine
