// What passes between the main thread and the HTTP worker: a job in, a completion out.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/net/Http.h"

namespace engine::net {

struct HttpJob {
    std::string url;
    HttpOptions options;
    std::shared_ptr<std::atomic<bool>> cancel;  // set by Dispose or by the request's end
    std::weak_ptr<HttpRequest> request;         // never dereferenced by the worker
};

struct HttpCompletion {
    std::weak_ptr<HttpRequest> request;
    HttpResult result = HttpResult::ConnectionError;
    std::string error;
    std::string body;
    long status = 0;
};

inline constexpr const char* kCancelledText = "Request cancelled";

}  // namespace engine::net
