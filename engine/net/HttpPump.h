// Ties HTTP to the frame loop: a system that delivers finished requests at the start of
// every frame, and the calls game code uses to send a request and await it in a routine:
//
//   auto request = HttpGet(link);
//   co_await AwaitRequest(request);
//   if (request->result() == HttpResult::Success) ...
#pragma once

#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/System.h"
#include "engine/net/Http.h"

namespace engine {

class HttpPump : public System {
public:
    // Frame step 1: hands finished transfers to their requests.
    void BeginFrame() override;
    SystemOrder order() const override { return SystemOrder::Transfers; }
};

// Sends a GET through Http::Get and makes sure the pump runs, so the request completes in
// a later frame. Needs the engine.
std::shared_ptr<HttpRequest> HttpGet(const std::string& url, HttpOptions options = {});

// Resumes the routine in the first frame after the request is done. The routine keeps the
// request alive while it waits; a request disposed while running never completes, and a
// null request resumes in the next frame.
WaitAwaiter AwaitRequest(std::shared_ptr<HttpRequest> request);

}  // namespace engine
