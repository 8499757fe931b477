/*
 * Sorts a finished request into stop or continue, logging only the two results that stop it.
 */
#include "game/ads/RecordFetch.h"

bool FetchFailed(const engine::HttpRequest& request, engine::LogLevel level) {
    engine::HttpResult result = request.result();
    if (result != engine::HttpResult::ConnectionError &&
        result != engine::HttpResult::ProtocolError)
        return false;
    engine::Log::Write(level, "Error fetching data: " + request.error());
    return true;
}
