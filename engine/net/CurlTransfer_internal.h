// One libcurl easy transfer: its options, its callbacks and the mapping of how it ended
// to an HttpResult. Lives on the worker thread only.
#pragma once

#include <curl/curl.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <string>

#include "engine/net/HttpJob_internal.h"

namespace engine::net {

class CurlTransfer {
public:
    // `stopping` is the worker's shutdown flag; it aborts the transfer like its own cancel.
    CurlTransfer(HttpJob job, const std::atomic<bool>& stopping);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* handle() const { return easy_; }
    // Set when the handle could not be created or configured; the transfer is not run.
    const std::optional<HttpCompletion>& setupFailure() const { return setupFailure_; }
    bool CancelRequested() const;
    // When a cancel was first noticed by the worker (to give up on a stuck transfer).
    std::optional<std::chrono::steady_clock::time_point> cancelSeen;

    // The outcome once curl reports the transfer done with `code`.
    HttpCompletion Finish(CURLcode code);

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t);
    void Configure();
    HttpCompletion Completion(HttpResult result, std::string error);

    HttpJob job_;
    const std::atomic<bool>& stopping_;
    CURL* easy_ = nullptr;
    std::optional<HttpCompletion> setupFailure_;
    std::string body_;
    std::string statusLine_;
    bool overLimit_ = false;
    char errorBuffer_[CURL_ERROR_SIZE] = {};
};

}  // namespace engine::net
