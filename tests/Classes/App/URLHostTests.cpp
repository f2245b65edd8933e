#include "Classes/App/URLHost.h"

#include <gtest/gtest.h>

TEST(URLHostTests, Host_IsTheAuthorityWithoutUserAndPort)
{
    struct Case
    {
        const char* url;
        const char* host;
    };
    const Case cases[] = {
        {"nexilgame://safepay/?resultStatus=9000", "safepay"},
        {"nexilgame://safepay", "safepay"},
        {"https://user:secret@example.com:8443/path?q#f", "example.com"},
        {"http://[::1]:80/", "[::1]"},
        {"nexilgame://other/safepay", "other"},
        {"nexilgame:safepay", ""},
        {"mailto:someone@safepay", ""},
        {"no scheme at all", ""},
        {"nexilgame://", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(URLHost(c.url), c.host);
    }
}
