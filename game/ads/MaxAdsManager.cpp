/*
 * Registers MaxAdsManager with the type registry and adds no behaviour.
 */
#include "game/ads/MaxAdsManager.h"

#include "engine/reflect/TypeRegistry.h"

REGISTER_TYPE(MaxAdsManager)
