/*
 * Passes the settings link through from AdLinks, so the first call may read the links file.
 */
#include "game/ads/Ad_ID.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/ads/AdLinks.h"

const std::string& Ad_ID::jsonLink() {
    return AdLinks::Current().adSettings;
}

void Ad_ID::Reflect(engine::TypeBuilder<Ad_ID>&) {}
REGISTER_TYPE(Ad_ID)
