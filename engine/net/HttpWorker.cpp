/*
 * Runs HTTP transfers on one background thread. Submit queues a job under the mutex and wakes the
 * loop in Run, which turns jobs into transfers, drives them and posts each outcome to a completed
 * list that TakeCompleted empties. The mutex guards just the queued and completed lists, since
 * running transfers belong to the worker thread.
 */
#include "engine/net/HttpWorker_internal.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/core/Log.h"

namespace engine::net {
namespace {

// A cancelled transfer normally ends on its next progress callback; one that curl does
// not call back for this long is taken out of the multi handle instead.
constexpr auto kCancelGrace = std::chrono::seconds(1);
constexpr int kIdleWaitMs = 1000;
constexpr int kStoppingWaitMs = 10;

bool InitCurlOnce() {
    static const bool ok = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ok;
}

}  // namespace

HttpWorker::HttpWorker() {
    if (!InitCurlOnce()) {
        Log::Error("HTTP: libcurl could not be initialised");
        // Returning here leaves the thread unstarted, which Submit detects through joinable() and
        // answers with an immediate failed completion.
        return;
    }
    multi_ = curl_multi_init();
    if (!multi_) {
        Log::Error("HTTP: could not create the transfer queue");
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    Stop();
    // Must follow Stop: the worker uses this handle until it is joined.
    if (multi_) curl_multi_cleanup(multi_);
}

void HttpWorker::Submit(HttpJob job) {
    if (!thread_.joinable()) {
        Complete({job.request, HttpResult::ConnectionError, "HTTP client is not running", "", 0});
        return;
    }
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(job));
    }
    Wake();
}

void HttpWorker::Wake() {
    if (multi_) curl_multi_wakeup(multi_);
}

std::vector<HttpCompletion> HttpWorker::TakeCompleted() {
    std::lock_guard lock(mutex_);
    return std::exchange(completed_, {});
}

int HttpWorker::CompletedCount() {
    std::lock_guard lock(mutex_);
    return static_cast<int>(completed_.size());
}

void HttpWorker::Stop() {
    // Set before the wake, so the woken loop already sees it.
    stopping_ = true;
    Wake();
    if (thread_.joinable()) thread_.join();
}

void HttpWorker::Complete(HttpCompletion completion) {
    std::lock_guard lock(mutex_);
    completed_.push_back(std::move(completion));
}

void HttpWorker::Run() {
    while (true) {
        StartQueued();
        int stillRunning = 0;
        curl_multi_perform(multi_, &stillRunning);
        CollectFinished();
        AbandonStuckCancels();
        // Leaves only once nothing runs and nothing is queued, so jobs still waiting at shutdown
        // get a cancelled completion first.
        if (stopping_ && running_.empty()) {
            std::lock_guard lock(mutex_);
            if (queued_.empty()) break;
        }
        // Sleeps until there is socket activity, a wakeup or the timeout; the shorter wait while
        // stopping keeps the cancel grace checked often.
        curl_multi_poll(multi_, nullptr, 0, stopping_ ? kStoppingWaitMs : kIdleWaitMs, nullptr);
    }
}

void HttpWorker::StartQueued() {
    std::vector<HttpJob> jobs;
    {
        std::lock_guard lock(mutex_);
        // Empties the queue in one short lock. Complete takes the same non-recursive mutex, so
        // calling it with the lock held would deadlock.
        jobs.swap(queued_);
    }
    for (HttpJob& job : jobs) {
        if (stopping_ || (job.cancel && job.cancel->load())) {
            Complete({job.request, HttpResult::ConnectionError, kCancelledText, "", 0});
            continue;
        }
        auto transfer = std::make_unique<CurlTransfer>(std::move(job), stopping_);
        if (transfer->setupFailure()) {
            Complete(*transfer->setupFailure());
            continue;
        }
        CURLMcode added = curl_multi_add_handle(multi_, transfer->handle());
        if (added != CURLM_OK) {
            Complete(transfer->Finish(CURLE_FAILED_INIT));
            continue;
        }
        running_.push_back(std::move(transfer));
    }
}

void HttpWorker::CollectFinished() {
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        // Copied out first, because removing the handle in Finish invalidates the message.
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        CurlTransfer* transfer = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
        if (transfer) Finish(transfer, code);
    }
}

void HttpWorker::AbandonStuckCancels() {
    auto now = std::chrono::steady_clock::now();
    // Gathered first, since Finish erases from the list being looped over. A cancel first seen at
    // 5.0 s is left alone at 5.4 s and ended at 6.0 s.
    std::vector<CurlTransfer*> stuck;
    for (auto& transfer : running_) {
        if (!transfer->CancelRequested()) continue;
        if (!transfer->cancelSeen) transfer->cancelSeen = now;
        if (now - *transfer->cancelSeen >= kCancelGrace) stuck.push_back(transfer.get());
    }
    for (CurlTransfer* transfer : stuck) Finish(transfer, CURLE_ABORTED_BY_CALLBACK);
}

void HttpWorker::Finish(CurlTransfer* transfer, CURLcode code) {
    curl_multi_remove_handle(multi_, transfer->handle());
    Complete(transfer->Finish(code));
    auto owned = std::find_if(running_.begin(), running_.end(),
                              [&](const auto& t) { return t.get() == transfer; });
    // Destroys the transfer, so it comes after the handle is detached and the completion is built.
    if (owned != running_.end()) running_.erase(owned);
}

}  // namespace engine::net
