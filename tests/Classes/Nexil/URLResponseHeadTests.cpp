// The head of a web response as the server sends it, a line at a time.
#include "Classes/Nexil/URLResponseHead.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace
{
URLResponseHead ReadAll(const std::vector<std::string>& lines)
{
    URLResponseHead head;
    for (const std::string& line : lines)
        head.Read(line.data(), line.size());
    return head;
}

TEST(URLResponseHead, StatusLines_GiveTheirThreeDigits_AnythingElseZero)
{
    struct Case
    {
        const char* line;
        int code;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\n", 200},
        {"HTTP/1.0 401 Unauthorized\r\n", 401},
        {"HTTP/2 304\r\n", 304},
        {"HTTP/1.1  \t404 spaced\r\n", 404},
        {"HTTP/1.1 200\r\n", 200},
        {"HTTP/1.1 2000 OK\r\n", 0},
        {"HTTP/1.1 99999999999999999999999 OK\r\n", 0},
        {"HTTP/1.1 -401\r\n", 0},
        {"HTTP/1.1 20\r\n", 0},
        {"HTTP/1.1 OK\r\n", 0},
        {"HTTP/1.1\r\n", 0},
        {"HTTP/", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        URLResponseHead head;
        head.headerFields.emplace_back("Stale", "from the response before");
        EXPECT_EQ(head.Read(c.line, std::strlen(c.line)), URLResponseHead::Line::kStatus);
        EXPECT_EQ(head.statusCode, c.code);
        EXPECT_TRUE(head.headerFields.empty()) << "a status line begins the response again";
    }
}

TEST(URLResponseHead, Fields_JoinRepeatedNames_AndTheFirstChallengeNamesTheMethod)
{
    const URLResponseHead head = ReadAll({"HTTP/1.1 401 Unauthorized\r\n", "Set-Cookie: a=1\r\n",
                                          "WWW-Authenticate: Digest realm=x\r\n", "set-cookie:  b=2 \r\n",
                                          "WWW-Authenticate: Basic realm=y\r\n", "no colon here\r\n", ": empty name\r\n",
                                          "\r\n"});
    EXPECT_EQ(head.statusCode, 401);
    EXPECT_STREQ(head.challengeMethod.c_str(), kURLAuthenticationMethodHTTPDigest);
    ASSERT_EQ(head.headerFields.size(), 3u);
    EXPECT_EQ(head.headerFields[0], (std::pair<std::string, std::string>{"Set-Cookie", "a=1, b=2"}));
    EXPECT_EQ(head.headerFields[1].second, "Digest realm=x, Basic realm=y");
    EXPECT_EQ(head.headerFields[2], (std::pair<std::string, std::string>{"", "empty name"}));
    URLResponseHead line;
    EXPECT_EQ(line.Read("\r\n", 2), URLResponseHead::Line::kEnd);
    EXPECT_EQ(line.Read("garbage\r\n", 9), URLResponseHead::Line::kOther);
}

TEST(URLResponseHead, AStatedLength_IsPastTheBoundOnlyInDigitsAndUnencoded)
{
    struct Case
    {
        std::vector<std::string> lines;
        bool longer;
    } cases[] = {
        {{"Content-Length: 101\r\n"}, true},
        {{"Content-Length: 100\r\n"}, false},
        {{"Content-Length: 000000000000000000000100\r\n"}, false},
        {{"Content-Length: 18446744073709551616\r\n"}, true},
        {{"Content-Length: 99999999999999999999999999\r\n"}, true},
        {{"Content-Length: 1e9\r\n"}, false},
        {{"Content-Length: -5\r\n"}, false},
        {{"Content-Length:\r\n"}, false},
        {{"Content-Encoding: gzip\r\n", "Content-Length: 5000\r\n"}, false},
        {{"Content-Encoding: identity\r\n", "Content-Length: 5000\r\n"}, true},
        {{}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.lines.empty() ? std::string("none") : c.lines.back());
        EXPECT_EQ(ReadAll(c.lines).StatesBodyLongerThan(100), c.longer);
    }
}

// Heads of random bytes and damaged real ones (the same ones every run): every
// line reads, and what it leaves is in range.
TEST(URLResponseHead, DamagedHeads_ReadWithoutFault)
{
    const std::vector<std::string> seeds = {"HTTP/1.1 401 Unauthorized\r\n", "WWW-Authenticate: Basic realm=\"a\"\r\n",
                                            "Content-Length: 1234\r\n", "Content-Encoding: identity\r\n",
                                            "Set-Cookie: x=y\r\n", "\r\n"};
    std::mt19937 random(238);
    for (int round = 0; round < 20000; ++round)
    {
        URLResponseHead head;
        const int lines = 1 + int(random() % 8);
        for (int l = 0; l < lines; ++l)
        {
            std::string line = seeds[random() % seeds.size()];
            const int damages = int(random() % 4);
            for (int d = 0; d < damages && !line.empty(); ++d)
                line[random() % line.size()] = char(random() % 256);
            if (random() % 5 == 0)
                line.resize(random() % (line.size() + 1));
            head.Read(line.data(), line.size());
            ASSERT_TRUE(head.statusCode >= 0 && head.statusCode <= 999) << head.statusCode;
        }
        head.StatesBodyLongerThan(1000);
        head.IsEncoded();
    }
}
} // namespace
