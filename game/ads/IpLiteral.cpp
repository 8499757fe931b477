#include "game/ads/IpLiteral.h"

#include <arpa/inet.h>

#include <array>

std::optional<std::string> IpLiteral(std::string_view reply) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    size_t first = reply.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return std::nullopt;
    size_t last = reply.find_last_not_of(kBlanks);
    std::string text(reply.substr(first, last - first + 1));
    // inet_pton reads a C string, so an embedded NUL would cut the text short unseen.
    if (text.find('\0') != std::string::npos) return std::nullopt;
    std::array<unsigned char, 16> address{};
    if (inet_pton(AF_INET, text.c_str(), address.data()) == 1) return text;
    if (inet_pton(AF_INET6, text.c_str(), address.data()) == 1) return text;
    return std::nullopt;
}
