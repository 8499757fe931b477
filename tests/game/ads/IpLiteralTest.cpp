/*
 * Runs a table of echo replies through IpLiteral: a reply that is one bare IPv4 or IPv6 address
 * after outer white space is removed comes back as text, and the other replies in the table give
 * an empty optional.
 */
#include <gtest/gtest.h>

#include "game/ads/IpLiteral.h"

namespace {

TEST(IpLiteral, TakesOnlyABareAddressAfterTrimming) {
    struct Case {
        std::string reply;
        const char* address;  // null: refused
    } cases[] = {
        {"203.0.113.7", "203.0.113.7"},
        {"203.0.113.7\n", "203.0.113.7"},
        {"  203.0.113.7 \r\n", "203.0.113.7"},
        {"2001:db8::1", "2001:db8::1"},
        {"\t2001:DB8:0:0:0:0:0:1\n", "2001:DB8:0:0:0:0:0:1"},
        {"::ffff:192.0.2.1", "::ffff:192.0.2.1"},
        {"", nullptr},
        {" \n", nullptr},
        {"1.2.3.4/../x", nullptr},
        {"1.2.3.4?country=ru", nullptr},
        {"1.2.3.4#x", nullptr},
        {"1.2.3.4 5.6.7.8", nullptr},
        {"1.2. 3.4", nullptr},
        {"1.2.3", nullptr},
        {"1.2.3.4.5", nullptr},
        {"256.1.1.1", nullptr},
        {"01.2.3.4x", nullptr},
        {"[2001:db8::1]", nullptr},
        {"fe80::1%eth0", nullptr},
        {"localhost", nullptr},
        {"<html>1.2.3.4</html>", nullptr},
        {std::string("1.2.3.4\0/x", 10), nullptr},
        {"1.2.3.4\n5.6.7.8", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        auto got = IpLiteral(c.reply);
        if (c.address) {
            ASSERT_TRUE(got.has_value());
            // Compared as text: upper-case digits and written-out zeros come back as sent, not
            // normalised.
            EXPECT_EQ(*got, c.address);
        } else {
            EXPECT_FALSE(got.has_value()) << *got;
        }
    }
}

}  // namespace
