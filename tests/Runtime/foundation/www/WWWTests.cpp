#include "Runtime/foundation/time/MonotonicClock.h"
#include "tests/Runtime/foundation/www/FakeWWW.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
FakeRequest::Arguments s_LastArguments;

WWW* CreateFakeRequest(const char* url, const char* postData, int postLength, const WWWHeaders& headers,
                       bool cached, int cacheVersion, uint32_t crc)
{
    s_LastArguments = FakeRequest::Arguments{url, postData, postLength, headers, cached, cacheVersion, crc};
    return new FakeRequest(s_LastArguments);
}

class PlatformFactoryTest : public ::testing::Test
{
protected:
    void SetUp() override { SetWWWPlatformFactory(CreateFakeRequest); }
    void TearDown() override { SetWWWPlatformFactory(nullptr); }
};

double s_Now = 0.0;
double FakeClock()
{
    return s_Now;
}

std::string Bytes(const char* text, size_t length)
{
    return std::string(text, length);
}
} // namespace

struct HeaderCase
{
    const char* url;
    WWWHeaders given;
    WWWHeaders sent;
};

class WWWCreateHeaders : public PlatformFactoryTest, public ::testing::WithParamInterface<HeaderCase>
{
};

TEST_P(WWWCreateHeaders, EngineVersionHeader_GoesOnlyToHttpUrls)
{
    const HeaderCase& c = GetParam();
    WWW* request = WWW::Create(c.url, nullptr, -1, c.given, false, 0, 0);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(s_LastArguments.headers, c.sent);
    EXPECT_EQ(s_LastArguments.url, c.url);
    EXPECT_EQ(request->GetReferenceCount(), 1);
    request->Release();
}

INSTANTIATE_TEST_SUITE_P(
    Urls, WWWCreateHeaders,
    ::testing::Values(HeaderCase{"https://example.com/a", {}, {{"X-Nexil-Version", "2.7.4f3"}}},
                      HeaderCase{"http://example.com/a",
                                 {{"X-Nexil-Version", "1.0"}, {"Accept", "*/*"}},
                                 {{"X-Nexil-Version", "2.7.4f3"}, {"Accept", "*/*"}}},
                      HeaderCase{"http", {}, {{"X-Nexil-Version", "2.7.4f3"}}},
                      HeaderCase{"ftp://example.com/file", {}, {}},
                      HeaderCase{"htt", {}, {}},
                      HeaderCase{"file:///data/x", {{"Accept", "*/*"}}, {{"Accept", "*/*"}}},
                      HeaderCase{"HTTP://example.com/", {}, {}}));

TEST_F(PlatformFactoryTest, Create_PassesBodyAndCacheSettingsThrough)
{
    const char body[] = "a=1";
    WWW* request = WWW::Create("http://example.com/post", body, 3, {}, true, 7, 0xC0FFEEu);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(s_LastArguments.postData, body);
    EXPECT_EQ(s_LastArguments.postLength, 3);
    EXPECT_TRUE(s_LastArguments.cached);
    EXPECT_EQ(s_LastArguments.cacheVersion, 7);
    EXPECT_EQ(s_LastArguments.crc, 0xC0FFEEu);
    EXPECT_TRUE(request->IsCached());
    request->Release();
}

TEST(WWW, Create_WithoutPlatformRequest_ReturnsNull)
{
    EXPECT_EQ(WWW::Create("https://example.com", nullptr, -1, {}, false, 0, 0), nullptr);
}

TEST(WWW, LastRelease_DeletesTheRequestAndReleasesItsStream)
{
    FakeWebStreamFactory factory;
    ScopedWebStreamFactory scoped(&factory);
    bool requestDestroyed = false;
    bool streamDestroyed = false;
    factory.streamDestroyed = &streamDestroyed;
    FakeRequest* request = new FakeRequest({"http://example.com/archive"}, &requestDestroyed);
    request->Receive(Bytes("ARCHIVE\0", 8));
    ASSERT_NE(factory.created, nullptr);
    EXPECT_EQ(factory.created->references, 1);

    request->Retain();
    EXPECT_EQ(request->GetReferenceCount(), 2);
    request->Release();
    EXPECT_FALSE(requestDestroyed);
    EXPECT_EQ(request->GetReferenceCount(), 1);
    request->Release();
    EXPECT_TRUE(requestDestroyed);
    EXPECT_TRUE(streamDestroyed);
}

TEST(WWW, BaseDefaults_AreAccessAllowedAndNoError)
{
    FakeRequest request({"http://example.com/"});
    EXPECT_EQ(request.GetSecurityPolicy(), 1);
    EXPECT_EQ(request.GetError(), nullptr);
    EXPECT_EQ(request.GetResponseHeaders(), "");
    EXPECT_EQ(request.GetWebStream(), nullptr);
    EXPECT_FALSE(request.IsCached());
    EXPECT_EQ(request.GetThreadPriorityField(), 2);
    EXPECT_EQ(request.GetStreamArchiveSize(), 0u);
}

TEST(WWW, FeedWebStream_WithoutStreamFactory_StaysPlainDownload)
{
    FakeRequest request({"http://example.com/"});
    request.Receive(Bytes("ARCHIVE\0", 8), true);
    EXPECT_EQ(request.GetWebStream(), nullptr);
    EXPECT_TRUE(request.IsDone());
}

TEST(WWW, FeedWebStream_PlainResponse_IsClassifiedOnceAndNeverParsedAgain)
{
    FakeWebStreamFactory factory;
    ScopedWebStreamFactory scoped(&factory);
    FakeRequest request({"http://example.com/"});
    request.Receive(Bytes("<html>\0", 7));
    request.Receive("more");
    request.Receive("end", true);
    ASSERT_EQ(factory.parsed.size(), 1u);
    EXPECT_EQ(factory.created, nullptr);
    EXPECT_EQ(request.GetWebStream(), nullptr);
    EXPECT_TRUE(request.IsDone());
    EXPECT_EQ(request.GetLockDepth(), 0);
}

TEST(WWW, FeedWebStream_IncompleteHeader_IsParsedAgainFromTheStart)
{
    FakeWebStreamFactory factory;
    ScopedWebStreamFactory scoped(&factory);
    FakeRequest request({"http://example.com/"});
    request.Receive("ARC");
    EXPECT_EQ(request.GetError(), nullptr);
    request.Receive(Bytes("HIVE\0data", 9));
    ASSERT_EQ(factory.parsed.size(), 2u);
    EXPECT_EQ(factory.parsed[0], "ARC");
    EXPECT_EQ(factory.parsed[1], Bytes("ARCHIVE\0data", 12));
    ASSERT_NE(factory.created, nullptr);
    // Everything received so far goes to the stream, nothing twice.
    EXPECT_EQ(factory.created->appended, Bytes("ARCHIVE\0data", 12));
    request.Receive("tail");
    request.Receive("", true);
    EXPECT_EQ(factory.parsed.size(), 2u);
    EXPECT_EQ(factory.created->appended, Bytes("ARCHIVE\0datatail", 16));
    EXPECT_TRUE(factory.created->allReceived);
    EXPECT_EQ(request.GetLockDepth(), 0);
}

TEST(WWW, FeedWebStream_CreatesStreamWithCacheSettingsOnlyWhenCached)
{
    struct Case
    {
        bool cached;
        bool expectUrl;
        int expectVersion;
    };
    for (const Case& c : {Case{true, true, 5}, Case{false, false, 0}})
    {
        SCOPED_TRACE(c.cached);
        FakeWebStreamFactory factory;
        ScopedWebStreamFactory scoped(&factory);
        FakeRequest request({"http://example.com/bundle", nullptr, -1, {}, c.cached, 5, 0x1234u});
        request.SetThreadPriority(4);
        request.Receive(Bytes("ARCHIVE\0", 8));
        ASSERT_NE(factory.created, nullptr);
        EXPECT_EQ(factory.created->hasCacheUrl, c.expectUrl);
        if (c.expectUrl)
        {
            EXPECT_EQ(factory.created->cacheUrl, "http://example.com/bundle");
        }
        EXPECT_EQ(factory.created->cacheVersion, c.expectVersion);
        EXPECT_EQ(factory.created->crc, 0x1234u);
        ASSERT_FALSE(factory.created->priorities.empty());
        EXPECT_EQ(factory.created->priorities.back(), 4);
        EXPECT_EQ(request.GetWebStream(), factory.created);
        EXPECT_EQ(request.IsCached(), c.expectUrl);
    }
}

TEST(WWW, WithStream_DoneStateAndArchiveSizeComeFromTheStream)
{
    FakeWebStreamFactory factory;
    ScopedWebStreamFactory scoped(&factory);
    FakeRequest request({"http://example.com/"});
    request.Receive(Bytes("ARCHIVE\0", 8), true);
    FakeWebStream* stream = factory.created;
    ASSERT_NE(stream, nullptr);

    EXPECT_TRUE(request.IsDownloadingDone());
    EXPECT_FALSE(request.IsDone()) << "the stream still works on the data";
    stream->done = true;
    EXPECT_TRUE(request.IsDone());

    stream->archiveSize = 4096;
    EXPECT_EQ(request.GetStreamArchiveSize(), 0u) << "header not parsed yet";
    stream->headerParsed = true;
    EXPECT_EQ(request.GetStreamArchiveSize(), 4096u);

    request.SetThreadPriority(0);
    EXPECT_EQ(stream->priorities.back(), 0);
}

TEST(WWW, GetError_OwnErrorComesFirst)
{
    FakeWebStreamFactory factory;
    ScopedWebStreamFactory scoped(&factory);
    FakeRequest request({"http://example.com/"});
    request.Receive(Bytes("ARCHIVE\0", 8));
    factory.created->failed = true;
    factory.created->error = "stream broke";
    request.SetErrorMessage("Couldn't connect");
    EXPECT_STREQ(request.GetError(), "Couldn't connect");
}

TEST(WWW, GetError_FailedStream_AppendsUrlOnce)
{
    FakeWebStreamFactory factory;
    ScopedWebStreamFactory scoped(&factory);
    FakeRequest request({"http://example.com/a.nexil3d"});
    request.Receive(Bytes("ARCHIVE\0", 8));
    EXPECT_EQ(request.GetError(), nullptr);
    factory.created->failed = true;
    factory.created->error = "Failed to decompress data";

    const std::string expected = "Failed to decompress data URL: http://example.com/a.nexil3d";
    EXPECT_EQ(request.GetError(), expected);
    EXPECT_EQ(request.GetError(), expected);
    EXPECT_TRUE(request.IsDone());
}

TEST(WWW, GetError_FailedStream_LeavesUrlCredentialsOut)
{
    FakeWebStreamFactory factory;
    ScopedWebStreamFactory scoped(&factory);
    FakeRequest request({"https://player:s3cret@example.com/save?x=1"});
    request.Receive(Bytes("ARCHIVE\0", 8));
    factory.created->failed = true;
    factory.created->error = "Bad archive";
    const char* error = request.GetError();
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error, "Bad archive URL: https://example.com/save?x=1");
    EXPECT_EQ(std::strstr(error, "s3cret"), nullptr);
}

TEST(WWW, RemoveUrlCredentials_StripsOnlyTheAuthorityUserInfo)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://example.com/a", "http://example.com/a"},
        {"http://user:pass@example.com/a", "http://example.com/a"},
        {"http://user@example.com", "http://example.com"},
        {"ftp://us:p@ss@host:21/f", "ftp://host:21/f"},
        {"http://example.com/path@name?mail=a@b", "http://example.com/path@name?mail=a@b"},
        {"http://example.com?q=a@b", "http://example.com?q=a@b"},
        {"mailto:someone@example.com", "mailto:someone@example.com"},
        {"", ""},
    };
    for (const auto& [url, expected] : cases)
    {
        SCOPED_TRACE(url);
        EXPECT_EQ(RemoveUrlCredentials(url), expected);
    }
}

TEST(WWW, CalculateEta_UsesTheAverageRateWithAMinimumElapsedTime)
{
    struct Case
    {
        int64_t received;
        int64_t total;
        double start;
        double now;
        double expected;
    };
    const Case cases[] = {
        {1000, 3000, 0.0, 0.05, 0.2}, // elapsed counts as 0.1 s: 10,000 bytes/s
        {1000, 3000, 10.0, 12.0, 4.0},
        {3000, 3000, 0.0, 1.0, 0.0},
        {4000, 3000, 0.0, 1.0, 0.0}, // more than announced: nothing remains
        {0, 0, 0.0, 1.0, 0.0},
    };
    SetMonotonicClock(FakeClock);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.received);
        s_Now = c.now;
        EXPECT_DOUBLE_EQ(CalculateEta(c.received, c.total, c.start), c.expected);
    }
    s_Now = 1.0;
    EXPECT_TRUE(std::isinf(CalculateEta(0, 3000, 0.0))) << "no rate yet";
    SetMonotonicClock(nullptr);
}

TEST(WWW, GetMonotonicSeconds_DefaultClockNeverDecreases)
{
    SetMonotonicClock(nullptr);
    const double first = GetMonotonicSeconds();
    const double second = GetMonotonicSeconds();
    EXPECT_GE(first, 0.0);
    EXPECT_GE(second, first);
}
