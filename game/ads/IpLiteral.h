// The IP echo's reply goes into the path of the geolocation link, so it is taken only as a
// bare address: the text trimmed of blanks and line ends, accepted when it is an IPv4
// literal (four decimal parts) or an IPv6 literal (no zone, no brackets).
#pragma once

#include <optional>
#include <string>
#include <string_view>

std::optional<std::string> IpLiteral(std::string_view reply);
