// The end of a record fetch's request: connection and protocol errors stop the fetch with
// "Error fetching data: " and the error text; success and data-processing errors hand the
// body on to the mapping.
#pragma once

#include "engine/core/Log.h"
#include "engine/net/Http.h"

// True, with the line written at `level`, when the fetch ends here.
bool FetchFailed(const engine::HttpRequest& request, engine::LogLevel level);
