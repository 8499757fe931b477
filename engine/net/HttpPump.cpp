/*
 * Delivers finished HTTP requests once a frame and lets routines wait on them.
 */
#include "engine/net/HttpPump.h"

#include "engine/core/Engine.h"

namespace engine {

void HttpPump::BeginFrame() {
    Http::Poll();
}

std::shared_ptr<HttpRequest> HttpGet(const std::string& url, HttpOptions options) {
    // The result is dropped; the call is there so the pump runs.
    Engine::Get().GetSystem<HttpPump>();
    return Http::Get(url, options);
}

WaitAwaiter AwaitRequest(std::shared_ptr<HttpRequest> request) {
    return WaitUntil([request = std::move(request)] { return !request || request->IsDone(); });
}

}  // namespace engine
