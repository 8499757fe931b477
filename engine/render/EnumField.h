// Scene-file codec for enums that designers write by name ("Spot", "Box") or by number.
// Include only from the .cpp that reflects the field.
#pragma once

#include <array>
#include <string>

#include "engine/reflect/FieldCodec.h"

namespace engine {

template <class E, size_t N>
struct NamedEnumCodec {
    static bool Read(const json& j, E& v, ReadContext& c, const std::array<const char*, N>& names) {
        if (j.is_number()) {
            long long i = 0;
            if (!WholeNumberIn(j, 0, static_cast<long long>(N) - 1, i))
                return c.Fail("value out of range (0 to " + std::to_string(N - 1) + ")");
            v = static_cast<E>(i);
            return true;
        }
        if (j.is_string()) {
            for (size_t i = 0; i < N; ++i)
                if (j.get<std::string>() == names[i]) {
                    v = static_cast<E>(i);
                    return true;
                }
        }
        std::string expected = "expected one of";
        for (const char* n : names) expected += std::string(" ") + n;
        return c.Fail(expected);
    }
    static json Write(const E& v, const std::array<const char*, N>& names) {
        size_t i = static_cast<size_t>(v);
        return i < N ? json(names[i]) : json(static_cast<int>(v));
    }
};

}  // namespace engine
