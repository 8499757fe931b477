// The thread that runs every transfer on one libcurl multi handle, so a request that
// never answers holds up neither the others nor shutdown.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/CurlTransfer_internal.h"
#include "engine/net/HttpJob_internal.h"

namespace engine::net {

class HttpWorker {
public:
    HttpWorker();
    ~HttpWorker();  // stops and joins
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    void Submit(HttpJob job);
    // Makes the worker look at its queue and its cancel flags now.
    void Wake();
    std::vector<HttpCompletion> TakeCompleted();
    int CompletedCount();
    // Cancels every transfer through its progress callback and joins the thread.
    void Stop();

private:
    void Run();
    void StartQueued();
    void CollectFinished();
    void AbandonStuckCancels();
    void Complete(HttpCompletion completion);
    void Finish(CurlTransfer* transfer, CURLcode code);

    CURLM* multi_ = nullptr;
    std::atomic<bool> stopping_{false};
    std::mutex mutex_;
    std::vector<HttpJob> queued_;
    std::vector<HttpCompletion> completed_;
    std::vector<std::unique_ptr<CurlTransfer>> running_;  // worker thread only
    std::thread thread_;
};

}  // namespace engine::net
