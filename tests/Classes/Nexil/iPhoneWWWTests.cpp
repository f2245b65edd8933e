#include "Classes/Nexil/HTTPStatusText.h"
#include "Classes/Nexil/URLConnection.h"
#include "Classes/Nexil/WWWConnection.h"
#include "Classes/Nexil/iPhoneWWW.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/foundation/www/IWebStream.h"
#include "tests/Classes/support/LoopbackHttpServer.h"
#include "tests/Classes/support/LoopbackTlsIdentity.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace
{
using Response = LoopbackHttpServer::Response;
using Request = LoopbackHttpServer::Request;

// Bounds every wait for the network: about 10 s.
constexpr int kMaxPumpTurns = 1000;
constexpr int kPumpWaitMilliseconds = 10;

bool PumpUntil(const std::function<bool()>& condition)
{
    for (int turn = 0; turn < kMaxPumpTurns; ++turn)
    {
        PumpURLConnections();
        if (condition())
            return true;
        WaitForURLConnections(kPumpWaitMilliseconds);
    }
    return false;
}

// A few more turns, for what must not happen.
void PumpTurns(int turns)
{
    for (int turn = 0; turn < turns; ++turn)
    {
        PumpURLConnections();
        WaitForURLConnections(kPumpWaitMilliseconds);
    }
}

double s_Now = 0.0;
double TestClock()
{
    return s_Now;
}

// Counts what a request hands to the web-archive layer; never recognises an archive.
class CountingWebStreamFactory : public WebStreamFactory
{
public:
    IWebStream::HeaderResult ParseHeader(const uint8_t* begin, const uint8_t* end) override
    {
        ++parseCalls;
        bytesSeen = size_t(end - begin);
        return IWebStream::kNotWebArchive;
    }
    IWebStream* Create(const char*, int, uint32_t) override { return nullptr; }
    int parseCalls = 0;
    size_t bytesSeen = 0;
};

struct ReleaseWWW
{
    void operator()(WWW* request) const
    {
        if (request)
            request->Release();
    }
};
using WWWPtr = std::unique_ptr<WWW, ReleaseWWW>;
} // namespace

class iPhoneWWWTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetWWWConnectionSettings() = WWWConnectionSettings();
        InstallIPhoneWWWFactory();
        SetWebStreamFactory(&m_Streams);
        s_Now = 100.0;
        m_PreviousClock = SetMonotonicClock(&TestClock);
    }
    void TearDown() override
    {
        SetMonotonicClock(m_PreviousClock);
        SetWebStreamFactory(nullptr);
        SetWWWPlatformFactory(nullptr);
        GetWWWConnectionSettings() = WWWConnectionSettings();
    }

    static WWWPtr Get(const std::string& url) { return WWWPtr(WWW::Create(url.c_str(), nullptr, -1, {}, false, 0, 0)); }
    static bool WaitDone(WWW& request)
    {
        return PumpUntil([&] { return request.IsDownloadingDone(); });
    }
    static std::string Body(WWW& request)
    {
        const uint8_t* data = request.GetData();
        return data ? std::string(reinterpret_cast<const char*>(data), request.GetSize()) : std::string();
    }

    CountingWebStreamFactory m_Streams;
    MonotonicClockFunction m_PreviousClock = nullptr;
};

TEST_F(iPhoneWWWTests, Get_DeliversBodyHeaderLinesAndEngineVersion)
{
    LoopbackHttpServer server([](const Request&) {
        return LoopbackHttpServer::Simple(200, "OK", "hello", {"X-Test: one", "x-test: two", "Content-Type: text/plain"});
    });
    WWWPtr request = Get(server.Url("/file.txt"));
    ASSERT_NE(request, nullptr);
    EXPECT_FALSE(request->IsDataReady());
    ASSERT_TRUE(WaitDone(*request));

    EXPECT_EQ(Body(*request), "hello");
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(request->GetProgress(), 1.0f);
    EXPECT_EQ(request->GetETA(), 0.0);
    EXPECT_EQ(request->GetType(), 1);
    EXPECT_EQ(request->GetResponseHeaders(),
              "Content-Length: 5\nConnection: close\nX-Test: one, two\nContent-Type: text/plain\n");
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].method, "GET");
    EXPECT_EQ(server.Requests()[0].target, "/file.txt");
    EXPECT_EQ(server.Requests()[0].Header("X-Nexil-Version"), WWW::kEngineVersion);
    EXPECT_GE(m_Streams.parseCalls, 1);
}

TEST_F(iPhoneWWWTests, UrlCredentials_AreStrippedKeepingTheQuery_AndAnswerOnlyTheFirstChallenge)
{
    GetWWWConnectionSettings().allowURLCredentialsOverHTTP = true;
    LoopbackHttpServer server([](const Request& request) {
        if (request.Header("Authorization") == "Basic dTpw")
            return LoopbackHttpServer::Simple(200, "OK", "secret");
        return LoopbackHttpServer::Simple(401, "Unauthorized", "no", {"WWW-Authenticate: Basic realm=\"r\""});
    });
    const std::string url = "http://u:p@127.0.0.1:" + std::to_string(server.Port()) + "/x?q=1&r=2#frag";
    WWWPtr request = Get(url);
    EXPECT_STREQ(request->GetUrl(), server.Url("/x?q=1&r=2#frag").c_str());
    ASSERT_TRUE(WaitDone(*request));

    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(Body(*request), "secret");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].target, "/x?q=1&r=2");
    EXPECT_EQ(requests[0].Header("Authorization"), "");
    EXPECT_EQ(requests[1].target, "/x?q=1&r=2");
}

TEST_F(iPhoneWWWTests, SecondChallenge_IsCancelled_AndTheRequestFails)
{
    GetWWWConnectionSettings().allowURLCredentialsOverHTTP = true;
    LoopbackHttpServer server([](const Request&) {
        return LoopbackHttpServer::Simple(401, "Unauthorized", "no", {"WWW-Authenticate: Basic realm=\"r\""});
    });
    WWWPtr request = Get("http://u:wrong@127.0.0.1:" + std::to_string(server.Port()) + "/x");
    ASSERT_TRUE(WaitDone(*request));

    ASSERT_NE(request->GetError(), nullptr);
    EXPECT_STREQ(request->GetError(), kURLErrorUserCancelledAuthentication);
    ASSERT_EQ(server.Requests().size(), 2u);
    EXPECT_EQ(server.Requests()[1].Header("Authorization"), "Basic dTp3cm9uZw==");
    EXPECT_EQ(request->GetSize(), 0u);
}

TEST_F(iPhoneWWWTests, ChallengeWithoutUsableCredentials_IsCancelledAtOnce)
{
    struct Case
    {
        const char* name;
        const char* userPart;
        bool allowOverHTTP;
    };
    const Case cases[] = {
        {"no credentials", "", true},
        {"empty password", "u:@", true},
        {"user only", "u@", true},
        {"plain http without the setting", "u:p@", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetWWWConnectionSettings().allowURLCredentialsOverHTTP = c.allowOverHTTP;
        LoopbackHttpServer server([](const Request&) {
            return LoopbackHttpServer::Simple(401, "Unauthorized", "no", {"WWW-Authenticate: Basic realm=\"r\""});
        });
        WWWPtr request = Get(std::string("http://") + c.userPart + "127.0.0.1:" + std::to_string(server.Port()) + "/x");
        ASSERT_TRUE(WaitDone(*request));
        EXPECT_STREQ(request->GetError(), kURLErrorUserCancelledAuthentication);
        EXPECT_EQ(server.Requests().size(), 1u);
    }
}

TEST_F(iPhoneWWWTests, RefusedStatus_EndsWithStatusAndText_AndFeedsNothing)
{
    LoopbackHttpServer server(
        [](const Request&) { return LoopbackHttpServer::Simple(404, "Not Found", "missing page body"); });
    WWWPtr request = Get(server.Url("/none"));
    ASSERT_TRUE(WaitDone(*request));
    PumpTurns(5);

    EXPECT_STREQ(request->GetError(), ("404: " + LocalizedStringForStatusCode(404)).c_str());
    EXPECT_STREQ(request->GetError(), "404: not found");
    EXPECT_TRUE(request->IsDataReady());
    EXPECT_EQ(request->GetSize(), 0u);
    EXPECT_EQ(m_Streams.parseCalls, 0);
}

TEST_F(iPhoneWWWTests, Post_SendsTheBodyWithItsLength_AndLengthZeroGoesOutAsGet)
{
    LoopbackHttpServer server([](const Request&) { return LoopbackHttpServer::Simple(200, "OK", "ok"); });
    const std::string body = "a=1&b=2";
    WWWHeaders headers{{"Content-Length", "999"}, {"Content-Type", "application/x-www-form-urlencoded"}};
    WWWPtr post(WWW::Create(server.Url("/form").c_str(), body.data(), int(body.size()), headers, false, 0, 0));
    EXPECT_EQ(post->GetUploadProgress(), 0.0f);
    ASSERT_TRUE(WaitDone(*post));
    EXPECT_EQ(post->GetUploadProgress(), 1.0f);

    WWWPtr empty(WWW::Create(server.Url("/empty").c_str(), body.data(), 0, {}, false, 0, 0));
    ASSERT_TRUE(WaitDone(*empty));

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].Header("Content-Length"), "7");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].body, "");
}

TEST_F(iPhoneWWWTests, KnownLength_GivesProgressAndEtaMidway)
{
    LoopbackHttpServer server([](const Request&) {
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 20\r\nConnection: close\r\n\r\n";
        return Response{{head + "0123456789", "abcdefghij"}, true};
    });
    WWWPtr request = Get(server.Url("/big"));
    s_Now = 102.0;
    ASSERT_TRUE(PumpUntil([&] { return request->GetSize() == 10; }));

    auto* platform = static_cast<iPhoneWWW*>(request.get());
    EXPECT_FALSE(request->IsDownloadingDone());
    EXPECT_FLOAT_EQ(request->GetProgress(), 0.5f);
    // 10 bytes left at 10 bytes in 2 s.
    EXPECT_DOUBLE_EQ(request->GetETA(), 2.0);
    EXPECT_EQ(platform->GetExpectedSize(), 20u);
    EXPECT_EQ(request->GetUploadProgress(), 1.0f);

    server.Release();
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(Body(*request), "0123456789abcdefghij");
    EXPECT_EQ(request->GetProgress(), 1.0f);
    EXPECT_EQ(request->GetETA(), 0.0);
}

TEST_F(iPhoneWWWTests, UnknownLength_ProgressStaysZeroUntilDone_AndEtaIsZero)
{
    LoopbackHttpServer server([](const Request&) {
        const std::string head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n";
        return Response{{head + "5\r\nfirst\r\n", "6\r\nsecond\r\n0\r\n\r\n"}, true};
    });
    WWWPtr request = Get(server.Url("/stream"));
    ASSERT_TRUE(PumpUntil([&] { return request->GetSize() == 5; }));
    EXPECT_EQ(request->GetProgress(), 0.0f);
    EXPECT_EQ(request->GetETA(), 0.0);
    EXPECT_EQ(static_cast<iPhoneWWW*>(request.get())->GetExpectedSize(), 0u);

    server.Release();
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(Body(*request), "firstsecond");
    EXPECT_EQ(request->GetProgress(), 1.0f);
}

TEST_F(iPhoneWWWTests, Cancel_StopsTheTransfer_AndTheRequestIsNeitherDoneNorFailed)
{
    LoopbackHttpServer server([](const Request&) {
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 20\r\nConnection: close\r\n\r\n";
        return Response{{head + "0123456789", "abcdefghij"}, true};
    });
    WWWPtr request = Get(server.Url("/big"));
    ASSERT_TRUE(PumpUntil([&] { return request->GetSize() == 10; }));
    request->Cancel();
    server.Release();
    // The abort is seen at the next packet; nothing after it arrives.
    PumpTurns(30);

    EXPECT_FALSE(request->IsDownloadingDone());
    EXPECT_FALSE(request->IsDataReady());
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_LE(request->GetSize(), 20u);
    const size_t sizeAfterAbort = request->GetSize();
    PumpTurns(10);
    EXPECT_EQ(request->GetSize(), sizeAfterAbort);
}

TEST_F(iPhoneWWWTests, BodyOverTheLimit_FailsTheRequest)
{
    GetWWWConnectionSettings().maxBodyBytes = 8;
    LoopbackHttpServer server(
        [](const Request&) { return LoopbackHttpServer::Simple(200, "OK", std::string(20, 'x')); });
    WWWPtr request = Get(server.Url("/big"));
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_STREQ(request->GetError(), kURLErrorBodyTooLarge);
    EXPECT_LE(request->GetSize(), 8u);
}

// The bound holds as the body arrives, in parts: exactly the limit reads and
// one byte more fails, whether the head states the length or the body runs
// to the end of the connection.
TEST_F(iPhoneWWWTests, BodyOfTheLimitReads_AndOneByteMoreFails_StatedOrNot)
{
    constexpr size_t kLimit = 64;
    struct Case
    {
        size_t length;
        bool stated;
        bool reads;
    };
    for (const Case& edge : {Case{kLimit, false, true}, Case{kLimit + 1, false, false}, Case{kLimit, true, true},
                             Case{kLimit + 1, true, false}})
    {
        SCOPED_TRACE(std::to_string(edge.length) + (edge.stated ? " bytes, stated" : " bytes, unstated"));
        GetWWWConnectionSettings().maxBodyBytes = kLimit;
        const std::string body(edge.length, 'x');
        LoopbackHttpServer server([&](const Request&) {
            std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
            if (edge.stated)
                head += "Content-Length: " + std::to_string(edge.length) + "\r\n";
            return Response{{head + "\r\n" + body.substr(0, 10), body.substr(10)}, false};
        });
        WWWPtr request = Get(server.Url("/edge"));
        ASSERT_TRUE(WaitDone(*request));
        if (edge.reads)
        {
            EXPECT_EQ(request->GetError(), nullptr);
            EXPECT_EQ(Body(*request), body);
        }
        else
        {
            EXPECT_STREQ(request->GetError(), kURLErrorBodyTooLarge);
            EXPECT_LE(request->GetSize(), kLimit);
        }
    }
}

// A stated length past the bound fails from the head alone: the server holds
// the body back, and the request does not wait for it.
TEST_F(iPhoneWWWTests, StatedLengthPastTheLimit_FailsBeforeTheBodyArrives)
{
    GetWWWConnectionSettings().maxBodyBytes = 64;
    LoopbackHttpServer server([](const Request&) {
        return Response{{"HTTP/1.1 200 OK\r\nContent-Length: 65\r\nConnection: close\r\n\r\n", std::string(65, 'x')},
                        true};
    });
    WWWPtr request = Get(server.Url("/held"));
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_STREQ(request->GetError(), kURLErrorBodyTooLarge);
    EXPECT_EQ(request->GetSize(), 0u);
    server.Release();
}

TEST_F(iPhoneWWWTests, TransportFailure_EndsWithThePlatformsDescription)
{
    int closedPort = 0;
    {
        LoopbackHttpServer server([](const Request&) { return LoopbackHttpServer::Simple(200, "OK", ""); });
        closedPort = server.Port();
    }
    WWWPtr request = Get("http://127.0.0.1:" + std::to_string(closedPort) + "/x");
    ASSERT_TRUE(WaitDone(*request));
    ASSERT_NE(request->GetError(), nullptr);
    EXPECT_NE(std::string(request->GetError()), "");
    EXPECT_EQ(request->GetSize(), 0u);
}

TEST_F(iPhoneWWWTests, UnknownDelegateOrProviderClass_IsReported_AndTheDefaultRuns)
{
    GetWWWConnectionSettings().connectionDelegateClassName = "NoSuchDelegate";
    GetWWWConnectionSettings().requestProviderClassName = "NoSuchProvider";
    LoopbackHttpServer server([](const Request&) { return LoopbackHttpServer::Simple(200, "OK", "fine"); });
    LogCapture log;
    WWWPtr request = Get(server.Url("/x"));
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(Body(*request), "fine");
    EXPECT_EQ(log.CountContaining("You MUST subclass NexilWWWConnectionDelegate"), 1);
    EXPECT_EQ(log.CountContaining("You MUST implement NexilWWWRequestProvider protocol"), 1);
}

TEST_F(iPhoneWWWTests, RegisteredProvider_BuildsTheRequest)
{
    class TaggingProvider : public NexilWWWRequestDefaultProvider
    {
    public:
        URLRequest allocRequestForHTTPMethod(const std::string& method, const std::string& url,
                                             const URLHeaderFields& headers) override
        {
            URLRequest request = NexilWWWRequestDefaultProvider::allocRequestForHTTPMethod(method, url, headers);
            request.headerFields.emplace_back("X-Provider", "tagging");
            return request;
        }
    };
    RegisterWWWRequestProviderClass("TaggingProvider", [] { return std::make_unique<TaggingProvider>(); });
    GetWWWConnectionSettings().requestProviderClassName = "TaggingProvider";
    LoopbackHttpServer server([](const Request&) { return LoopbackHttpServer::Simple(200, "OK", ""); });
    WWWPtr request = Get(server.Url("/x"));
    ASSERT_TRUE(WaitDone(*request));
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Header("X-Provider"), "tagging");
}

TEST_F(iPhoneWWWTests, ReleasingARunningRequest_StopsItsTransfer)
{
    LoopbackHttpServer server([](const Request&) {
        const std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 20\r\nConnection: close\r\n\r\n";
        return Response{{head + "0123456789", "abcdefghij"}, true};
    });
    WWWPtr request = Get(server.Url("/big"));
    ASSERT_TRUE(PumpUntil([&] { return request->GetSize() == 10; }));
    request.reset();
    EXPECT_EQ(GetRunningURLConnectionCount(), 0u);
    server.Release();
    PumpTurns(3);
}

TEST(HTTPStatusTextTests, KnownCodesHaveTheirText_OthersTheirClasses)
{
    EXPECT_EQ(LocalizedStringForStatusCode(404), "not found");
    EXPECT_EQ(LocalizedStringForStatusCode(500), "internal server error");
    EXPECT_EQ(LocalizedStringForStatusCode(499), "client error");
    EXPECT_EQ(LocalizedStringForStatusCode(599), "server error");
    EXPECT_EQ(LocalizedStringForStatusCode(999), "server error");
}

TEST(WWWConnectionDelegateTests, SelfSignedVariant_TrustsTheConfiguredCertificateForListedHostsOnly)
{
    WWWConnectionSettings& settings = GetWWWConnectionSettings();
    settings = WWWConnectionSettings();
    settings.selfSignedCertificateHosts = {"dev.example.invalid"};
    settings.selfSignedCertificateFile = "/path/to/dev-cert.pem";
    settings.maxBodyBytes = 4096;

    NexilWWWConnectionSelfSignedCertDelegate listed;
    listed.initWithURL("https://dev.example.invalid:8443/x", nullptr);
    EXPECT_EQ(listed.connectionOptions().trustedCertificateFile, "/path/to/dev-cert.pem");
    EXPECT_EQ(listed.connectionOptions().maxBodyBytes, 4096u);

    NexilWWWConnectionSelfSignedCertDelegate other;
    other.initWithURL("https://other.example.invalid/x", nullptr);
    EXPECT_EQ(other.connectionOptions().trustedCertificateFile, "");

    NexilWWWConnectionDelegate plain;
    plain.initWithURL("https://dev.example.invalid/x", nullptr);
    EXPECT_EQ(plain.connectionOptions().trustedCertificateFile, "");
    settings = WWWConnectionSettings();
}

TEST(WWWConnectionDelegateTests, ExtractUserPass_KeepsEverythingButTheCredentials)
{
    struct Case
    {
        const char* url;
        const char* stripped;
        const char* user;
        const char* password;
    };
    const Case cases[] = {
        {"http://u:p@host:81/a/b?x=1&y=2#top", "http://host:81/a/b?x=1&y=2#top", "u", "p"},
        {"https://us%40er:p%3Aw@host/", "https://host/", "us@er", "p:w"},
        {"http://host/path?q=u:p@x", "http://host/path?q=u:p@x", "", ""},
        {"http://user@host/", "http://host/", "user", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        NexilWWWConnectionDelegate delegate;
        delegate.initWithURL(c.url, nullptr);
        EXPECT_EQ(delegate.url(), c.stripped);
        EXPECT_EQ(delegate.user(), c.user);
        EXPECT_EQ(delegate.password(), c.password);
    }
}

TEST_F(iPhoneWWWTests, EncodedBody_ArrivesDecoded_AndItsLengthCountsAsUnknown)
{
    // "hello hello hello hello" compressed with gzip.
    const unsigned char gzip[] = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0xff, 0xcb, 0x48, 0xcd, 0xc9,
                                  0xc9, 0x57, 0xc8, 0x40, 0x27, 0x01, 0xe3, 0x51, 0x3d, 0x8d, 0x17, 0x00, 0x00, 0x00};
    const std::string body(reinterpret_cast<const char*>(gzip), sizeof(gzip));
    LoopbackHttpServer server(
        [&](const Request&) { return LoopbackHttpServer::Simple(200, "OK", body, {"Content-Encoding: gzip"}); });
    WWWPtr request = Get(server.Url("/z"));
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(Body(*request), "hello hello hello hello");
    EXPECT_EQ(static_cast<iPhoneWWW*>(request.get())->GetExpectedSize(), 0u);
}

class SelfSignedHostTests : public iPhoneWWWTests
{
protected:
    void SetUp() override
    {
        iPhoneWWWTests::SetUp();
        const std::string file = ::testing::TempDir() + "nexil-loopback-cert-" + std::to_string(::getpid()) + ".pem";
        m_Identity = std::make_unique<LoopbackTlsIdentity>(file);
        ASSERT_TRUE(m_Identity->valid());
        m_Server = std::make_unique<LoopbackHttpServer>(
            [](const Request&) { return LoopbackHttpServer::Simple(200, "OK", "over tls"); },
            m_Identity->serverContext());
    }
    void TearDown() override
    {
        m_Server.reset();
        m_Identity.reset();
        iPhoneWWWTests::TearDown();
    }
    // The self-signed delegate, with 127.0.0.1 listed and the certificate trusted.
    static void TrustTheLoopbackHost(const std::string& certificateFile)
    {
        WWWConnectionSettings& settings = GetWWWConnectionSettings();
        settings.connectionDelegateClassName = "NexilWWWConnectionSelfSignedCertDelegate";
        settings.selfSignedCertificateHosts = {"127.0.0.1"};
        settings.selfSignedCertificateFile = certificateFile;
    }

    std::unique_ptr<LoopbackTlsIdentity> m_Identity;
    std::unique_ptr<LoopbackHttpServer> m_Server;
};

TEST_F(SelfSignedHostTests, ListedHost_IsReachedWithItsConfiguredCertificate)
{
    TrustTheLoopbackHost(m_Identity->certificateFile());
    WWWPtr request = Get(m_Server->Url("/secure"));
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(Body(*request), "over tls");
}

TEST_F(SelfSignedHostTests, SelfSignedServer_IsRefusedUnlessItsHostIsListed)
{
    struct Case
    {
        const char* name;
        const char* delegateClass;
        std::vector<std::string> hosts;
    };
    const Case cases[] = {
        {"default delegate", "NexilWWWConnectionDelegate", {"127.0.0.1"}},
        {"host not listed", "NexilWWWConnectionSelfSignedCertDelegate", {"other.example.invalid"}},
        {"no hosts", "NexilWWWConnectionSelfSignedCertDelegate", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WWWConnectionSettings& settings = GetWWWConnectionSettings();
        settings.connectionDelegateClassName = c.delegateClass;
        settings.selfSignedCertificateHosts = c.hosts;
        settings.selfSignedCertificateFile = m_Identity->certificateFile();
        WWWPtr request = Get(m_Server->Url("/secure"));
        ASSERT_TRUE(WaitDone(*request));
        ASSERT_NE(request->GetError(), nullptr);
        EXPECT_NE(std::string(request->GetError()).find("certificate"), std::string::npos) << request->GetError();
        EXPECT_EQ(request->GetSize(), 0u);
    }
}

TEST_F(SelfSignedHostTests, TrustedCertificate_IsAcceptedOnlyUnderTheRequestedHostName)
{
    struct Case
    {
        const char* certifiedName;
        bool accepted;
    };
    // The request always goes to 127.0.0.1, the listed host.
    const Case cases[] = {{"127.0.0.1", true}, {"127.0.0.2", false}, {"other.example.invalid", false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.certifiedName);
        const std::string file = ::testing::TempDir() + "nexil-named-cert-" + std::to_string(::getpid()) + ".pem";
        LoopbackTlsIdentity identity(file, c.certifiedName);
        ASSERT_TRUE(identity.valid());
        LoopbackHttpServer server([](const Request&) { return LoopbackHttpServer::Simple(200, "OK", "named"); },
                                  identity.serverContext());
        TrustTheLoopbackHost(identity.certificateFile());
        WWWPtr request = Get(server.Url("/named"));
        ASSERT_TRUE(WaitDone(*request));
        if (c.accepted)
        {
            EXPECT_EQ(request->GetError(), nullptr);
            EXPECT_EQ(Body(*request), "named");
        }
        else
        {
            ASSERT_NE(request->GetError(), nullptr);
            EXPECT_NE(std::string(request->GetError()).find("127.0.0.1"), std::string::npos) << request->GetError();
            EXPECT_EQ(request->GetSize(), 0u);
            // The handshake was refused before any request was sent.
            EXPECT_TRUE(server.Requests().empty());
        }
    }
}

TEST_F(SelfSignedHostTests, ClientDroppingTheConnectionAfterTheHandshake_LeavesTheServerServing)
{
    {
        SSL_CTX* context = SSL_CTX_new(TLS_client_method());
        ASSERT_NE(context, nullptr);
        SSL_CTX_set_verify(context, SSL_VERIFY_NONE, nullptr);
        const int socketFd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(uint16_t(m_Server->Port()));
        ASSERT_EQ(connect(socketFd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        SSL* ssl = SSL_new(context);
        SSL_set_fd(ssl, socketFd);
        EXPECT_EQ(SSL_connect(ssl), 1);
        // Closing with the server's session tickets unread resets the
        // connection, so the server's next write finds it broken.
        pollfd entry{socketFd, POLLIN, 0};
        poll(&entry, 1, 2000);
        close(socketFd);
        SSL_free(ssl);
        SSL_CTX_free(context);
    }
    // The server answers one connection at a time: this answer comes after
    // it has written to the dropped one.
    TrustTheLoopbackHost(m_Identity->certificateFile());
    WWWPtr request = Get(m_Server->Url("/after"));
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(Body(*request), "over tls");
}

TEST_F(iPhoneWWWTests, FileUrl_IsReadWithoutProtocolHeaders)
{
    const std::string path = ::testing::TempDir() + "nexil-www-file-" + std::to_string(::getpid()) + ".txt";
    {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fputs("local bytes", file);
        std::fclose(file);
    }
    WWWPtr request = Get("file://" + path);
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(Body(*request), "local bytes");
    EXPECT_EQ(request->GetResponseHeaders(), "");
    std::remove(path.c_str());
}

TEST_F(iPhoneWWWTests, RedirectToALocalFile_IsRefused)
{
    LoopbackHttpServer server([](const Request&) {
        return LoopbackHttpServer::Simple(302, "Found", "", {"Location: file:///etc/hostname"});
    });
    WWWPtr request = Get(server.Url("/go"));
    ASSERT_TRUE(WaitDone(*request));
    EXPECT_NE(request->GetError(), nullptr);
    EXPECT_EQ(request->GetSize(), 0u);
}
