// Outside text quoted in an error line: short, and with control bytes shown as \xNN, so a
// hostile file cannot flood the log or drive the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::string Excerpt(std::string_view text, std::size_t maxBytes = 48);

}  // namespace engine
