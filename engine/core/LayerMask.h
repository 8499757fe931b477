// Layers (0..31) and 32-bit layer masks, with the names from the project settings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct LayerMask {
    uint32_t value = 0;

    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    static LayerMask Everything() { return {0xffffffffu}; }
    static LayerMask Of(int layer) { return {layer >= 0 && layer < 32 ? 1u << layer : 0u}; }
    // Every layer except these.
    LayerMask operator~() const { return {~value}; }
    LayerMask operator|(LayerMask o) const { return {value | o.value}; }
    bool operator==(const LayerMask&) const = default;

    // -1 when no layer has this name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    // A mask of the named layers; unknown names are skipped.
    static LayerMask GetMask(const std::vector<std::string>& names);
};

}  // namespace engine
