// Lower-casing of ASCII letters only, the same whatever the locale.
#pragma once

#include <string>
#include <string_view>

std::string AsciiLower(std::string_view text);
