/*
 * Downloads one JSON record. Awake sets the link, so it is in place when Start begins the request.
 * A failed request or a reply that does not parse ends the routine with _Data unchanged.
 */
#include "game/ads/getData.h"

#include "engine/core/Log.h"
#include "engine/net/HttpPump.h"
#include "engine/reflect/JsonRecord.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdLinks.h"
#include "game/ads/RecordFetch.h"

using namespace engine;

void getData::DataRz::Reflect(TypeBuilder<DataRz>& t) {
    t.Field("name", &DataRz::name);
    t.Field("version", &DataRz::version);
    t.Field("features", &DataRz::features);
}

void getData::Reflect(TypeBuilder<getData>& t) {
    t.Field("_Data", &getData::_Data);
}
REGISTER_TYPE(getData)

void getData::Awake() {
    dropboxLink = AdLinks::Current().infoRecord;
}

void getData::Start() {
    StartRoutine(GetDataFromDropbox());
}

Routine getData::GetDataFromDropbox() {
    auto request = HttpGet(dropboxLink);
    co_await AwaitRequest(request);
    if (FetchFailed(*request, LogLevel::Error)) co_return;
    // Parsed into a local first, so _Data is replaced as a whole and only after a successful
    // parse.
    DataRz record;
    if (!FromJson(request->text(), record)) co_return;
    _Data = record;
    Log::Info("Data from Dropbox: " + request->text());
}
