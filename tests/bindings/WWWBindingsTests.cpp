/*
 * Checks the script-side WWW class at two levels. The recording tests install a factory whose
 * requests use no network: it notes what each request was made with in Recorded(), and the test
 * completes a request by calling Finish through Live(). The loopback tests install the iPhone
 * factory and talk to a local HTTP server, pumping the URL connections by hand until the script
 * reports done. Both share a base fixture that resets the lists, the connection settings and the
 * factory. Most outcomes come back from the scenarios as "error | size | body" text.
 */
#include "Classes/Nexil/URLConnection.h"
#include "Classes/Nexil/WWWConnection.h"
#include "Classes/Nexil/iPhoneWWW.h"
#include "Runtime/foundation/www/WWW.h"
#include "bindings/WWWBindings.h"
#include "Runtime/graphics/image/ImageRef.h"
#include "Runtime/graphics/textures/ImageFileCodecs.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Classes/support/LoopbackHttpServer.h"
#include "tests/bindings/ServicesFixture.h"

#include "Runtime/Mono/ScriptingArrays.h"

#include <mono/metadata/appdomain.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// What the recording platform request was made with, and what happened to it.
struct RecordedRequest
{
    std::string url;
    bool hasPostData = false;
    std::string postData;
    int postLength = 0;
    WWWHeaders headers;
    int cancels = 0;
    bool destroyed = false;
};

// Entries stand in order of creation, which is why tests address them by index. The list shares
// ownership with the requests, so a record can still be read after its request is gone.
std::vector<std::shared_ptr<RecordedRequest>>& Recorded()
{
    static std::vector<std::shared_ptr<RecordedRequest>> s_Requests;
    return s_Requests;
}

// The factory reads these two when it creates a request, so a test sets them before the script
// starts one; changing them later leaves existing requests as they are.
int s_NextType = 1;
int s_NextSecurityPolicy = WWW::kSecurityPolicyAccessAllowed;

// A platform request without network; the test finishes it with a body.
class RecordingRequest : public WWW
{
public:
    RecordingRequest(std::shared_ptr<RecordedRequest> record, int type, int securityPolicy)
        : WWW(false, 0, 0), m_Record(std::move(record)), m_Type(type), m_SecurityPolicy(securityPolicy)
    {
    }
    // Writes to the shared record instead of a member, since the test looks at the flag after this
    // object no longer exists.
    ~RecordingRequest() override { m_Record->destroyed = true; }

    // The body is stored before the flag is set, because progress, readiness and download
    // completion all derive from m_Done. There is no partial state: progress jumps from 0 to 1.
    void Finish(const std::string& body)
    {
        m_Body.assign(body.begin(), body.end());
        m_Done = true;
    }

    const uint8_t* GetData() override { return m_Body.data(); }
    const uint8_t* GetPartialData() override { return m_Body.data(); }
    size_t GetSize() override { return m_Body.size(); }
    size_t GetPartialSize() override { return m_Body.size(); }
    double GetETA() override { return 0.0; }
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    // Counts and does nothing else, so a test can tell a cancelled request from one that was
    // merely destroyed.
    void Cancel() override { ++m_Record->cancels; }
    float GetProgress() override { return m_Done ? 1.0f : 0.0f; }
    float GetUploadProgress() override { return 0.0f; }
    const char* GetUrl() override { return m_Record->url.c_str(); }
    bool IsDataReady() override { return m_Done; }
    // Returns at once even when the request is unfinished; only Finish completes it.
    void BlockUntilDone() override {}
    int GetType() override { return m_Type; }
    int GetSecurityPolicy() override { return m_SecurityPolicy; }
    bool IsDownloadingDone() override { return m_Done; }

private:
    std::shared_ptr<RecordedRequest> m_Record;
    int m_Type;
    int m_SecurityPolicy;
    std::vector<uint8_t> m_Body;
    bool m_Done = false;
};

// These pointers do not own the requests and are not removed when a request is deleted, so an
// entry may be used only while its request lives. Tests therefore call back() straight after
// creating one.
std::vector<RecordingRequest*>& Live()
{
    static std::vector<RecordingRequest*> s_Live;
    return s_Live;
}

WWW* CreateRecordingRequest(const char* url, const char* postData, int postLength, const WWWHeaders& headers, bool, int,
                            uint32_t)
{
    auto record = std::make_shared<RecordedRequest>();
    record->url = url;
    // Presence and length are kept apart because they mean different things: a null pointer is no
    // body, while a non-null pointer with length 0 is an empty body.
    record->hasPostData = postData != nullptr;
    record->postLength = postLength;
    // The length check also keeps a length of -1 from turning into a huge size_t. Copying by
    // length rather than to a terminator preserves zero bytes, so "a\0b" is stored as 3 bytes.
    if (postData != nullptr && postLength > 0)
        record->postData.assign(postData, size_t(postLength));
    record->headers = headers;
    Recorded().push_back(record);
    auto* request = new RecordingRequest(record, s_NextType, s_NextSecurityPolicy);
    Live().push_back(request);
    // The caller takes over the request; the lists here never delete it.
    return request;
}

// Bounds every wait for the network: about 10 s.
constexpr int kMaxPumpTurns = 1000;
constexpr int kPumpWaitMilliseconds = 10;

class WWWBindings : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        Recorded().clear();
        Live().clear();
        s_NextType = 1;
        s_NextSecurityPolicy = WWW::kSecurityPolicyAccessAllowed;
        // The settings are global, so assigning a default-constructed object keeps one test's
        // values from reaching the next.
        GetWWWConnectionSettings() = WWWConnectionSettings();
    }
    void TearDown() override
    {
        // Requests dropped on other threads wait for the main thread to end them. They are
        // released first, while the factory and the base fixture's services are still in place.
        ReleaseWWWRequestsDroppedOffMainThread();
        SetWWWPlatformFactory(nullptr);
        GetWWWConnectionSettings() = WWWConnectionSettings();
        ServicesFixture::TearDown();
    }

    std::string Scenario(const char* method, std::vector<void*> arguments = {})
    {
        return Call("WWWScenarios", method, std::move(arguments));
    }

    MonoArray* Strings(const std::vector<const char*>& texts)
    {
        MonoArray* array = mono_array_new(mono_domain_get(), mono_get_string_class(), texts.size());
        // Elements are references to managed objects, so they are stored with mono_array_setref,
        // which tells the garbage collector about the write; a plain memory copy would not.
        for (size_t i = 0; i < texts.size(); ++i)
            mono_array_setref(array, i, ManagedString(texts[i]));
        return array;
    }

    MonoArray* Bytes(const std::string& bytes)
    {
        MonoArray* array = mono_array_new(mono_domain_get(), mono_get_byte_class(), bytes.size());
        // Empty input still yields an array of length 0, not null, and the post data test relies
        // on that difference. Only the copy is skipped.
        if (!bytes.empty())
            std::memcpy(mono_array_addr_with_size(array, 1, 0), bytes.data(), bytes.size());
        return array;
    }

    // Each turn advances the connections, asks the script, and waits only if the request is
    // unfinished. When the turns run out it returns false, so callers assert the result and a
    // stuck transfer fails the test instead of hanging it.
    bool PumpUntilDone()
    {
        for (int turn = 0; turn < kMaxPumpTurns; ++turn)
        {
            PumpURLConnections();
            if (Scenario("IsDone") == "True")
                return true;
            WaitForURLConnections(kPumpWaitMilliseconds);
        }
        return false;
    }
};

class RecordingWWWBindings : public WWWBindings
{
protected:
    void SetUp() override
    {
        WWWBindings::SetUp();
        // Installed after the base set-up; the base TearDown removes it again by setting a null
        // factory.
        SetWWWPlatformFactory(&CreateRecordingRequest);
    }
};

TEST_F(RecordingWWWBindings, HeaderPairs_LaterNamesWin_ATrailingNameIsIgnored)
{
    // The pairs are a flat list of alternating names and values. In {"A", "1", "B"} the last name
    // has no value and is dropped, and in {"A", "1", "A", "2"} the second value replaces the
    // first.
    const struct
    {
        std::vector<const char*> pairs;
        WWWHeaders expected;
    } cases[] = {
        {{"A", "1", "A", "2"}, {{"A", "2"}}},
        {{"A", "1", "B"}, {{"A", "1"}}},
        {{}, {}},
        {{"B", "x", "C", "y"}, {{"B", "x"}, {"C", "y"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pairs.size());
        // Emptied for each case so that index 0 is the request this case made.
        Recorded().clear();
        Scenario("Init", {ManagedString("http://host/path"), nullptr, Strings(c.pairs)});
        ASSERT_EQ(Recorded().size(), 1u);
        WWWHeaders expected = c.expected;
        // Requests to http servers name the engine that sends them.
        expected["X-Nexil-Version"] = "2.7.4f3";
        EXPECT_EQ(Recorded()[0]->headers, expected);
    }
    Recorded().clear();
    // A file address with no header array leaves the headers empty, so the version header is not
    // added to requests of this kind.
    Scenario("Init", {ManagedString("file:///data/x"), nullptr, nullptr});
    EXPECT_TRUE(Recorded()[0]->headers.empty());
}

TEST_F(RecordingWWWBindings, PostData_NullIsNoBody_EmptyIsAnEmptyBody)
{
    Scenario("Init", {ManagedString("http://host/"), nullptr, nullptr});
    Scenario("Init", {ManagedString("http://host/"), Bytes(""), nullptr});
    Scenario("Init", {ManagedString("http://host/"), Bytes(std::string("a\0b", 3)), nullptr});
    ASSERT_EQ(Recorded().size(), 3u);
    EXPECT_FALSE(Recorded()[0]->hasPostData);
    // A missing body is passed on with length -1, which keeps it distinct from the empty body's 0.
    EXPECT_EQ(Recorded()[0]->postLength, -1);
    EXPECT_TRUE(Recorded()[1]->hasPostData);
    EXPECT_EQ(Recorded()[1]->postLength, 0);
    EXPECT_EQ(Recorded()[2]->postLength, 3);
    EXPECT_EQ(Recorded()[2]->postData, std::string("a\0b", 3));
}

TEST_F(RecordingWWWBindings, Bytes_AreEmptyUntilDone_ThenACopyOfTheData)
{
    Scenario("Get", {ManagedString("http://host/data")});
    // Before completion the script gets an array of length 0 rather than null, unlike the cached
    // download in the next test, which prints null.
    EXPECT_EQ(Scenario("Result"), "no error | 0 | ");
    EXPECT_EQ(Scenario("IsDone"), "False");
    EXPECT_EQ(Scenario("Progress"), "0");
    Live().back()->Finish("payload");
    EXPECT_EQ(Scenario("IsDone"), "True");
    EXPECT_EQ(Scenario("Progress"), "1");
    EXPECT_EQ(Scenario("Result"), "no error | 7 | payload");
}

TEST_F(RecordingWWWBindings, CachedDownloadsAndRefusedPolicies_GiveNoData)
{
    // Type 2 marks the request as a cached download: although it finishes with a body, scripts get
    // null and a log entry that points them to the assetBundle property.
    s_NextType = 2;
    Scenario("Get", {ManagedString("http://host/bundle")});
    Live().back()->Finish("archive");
    EXPECT_EQ(Scenario("Result"), "no error | null | ");
    EXPECT_EQ(Log().CountOf("WWWCached data can only be accessed using the assetBundle property!"), 1);

    // The type goes back to 1 so that the exception below can come only from the security policy.
    // The body has fully arrived, yet the script must not see it.
    s_NextType = 1;
    s_NextSecurityPolicy = 0;
    Scenario("Get", {ManagedString("http://other/")});
    Live().back()->Finish("secret");
    EXPECT_EQ(Scenario("Result"),
              "threw System.Security.SecurityException: No valid crossdomain policy available to allow access");
}

TEST_F(RecordingWWWBindings, FinalizerTwice_ReleasesOnce_LaterMembersRaiseDisposed)
{
    Scenario("Get", {ManagedString("http://host/")});
    const std::string disposed = "System.NullReferenceException: WWW class has already been disposed.";
    // Running the finalizer a second time must not release the request again, and the four later
    // uses each answer with the disposed error.
    EXPECT_EQ(Scenario("FinalizeTwiceThenUse"), disposed + " | " + disposed + " | " + disposed + " | " + disposed);
    ASSERT_EQ(Recorded().size(), 1u);
    EXPECT_TRUE(Recorded()[0]->destroyed);
    // The finalizer does not cancel; Dispose does.
    EXPECT_EQ(Recorded()[0]->cancels, 0);

    Scenario("Get", {ManagedString("http://host/")});
    EXPECT_EQ(Scenario("Dispose"), "disposed");
    EXPECT_EQ(Recorded()[1]->cancels, 1);
    EXPECT_TRUE(Recorded()[1]->destroyed);
    // A second Dispose finds nothing left to release: it succeeds quietly and the cancel count
    // stays at 1.
    EXPECT_EQ(Scenario("Dispose"), "disposed");
    EXPECT_EQ(Recorded()[1]->cancels, 1);
}

TEST_F(RecordingWWWBindings, RequestDroppedOnAnotherThread_EndsOnTheMainThread)
{
    Scenario("Get", {ManagedString("http://host/")});
    EXPECT_EQ(Scenario("DisposeOnAnotherThread"), "disposed elsewhere");
    ASSERT_EQ(Recorded().size(), 1u);
    // Disposing on the other thread only queues the request. It is neither cancelled nor destroyed
    // until the main thread releases the queue, and then both happen.
    EXPECT_FALSE(Recorded()[0]->destroyed);
    EXPECT_EQ(Recorded()[0]->cancels, 0);
    ReleaseWWWRequestsDroppedOffMainThread();
    EXPECT_EQ(Recorded()[0]->cancels, 1);
    EXPECT_TRUE(Recorded()[0]->destroyed);

    // The next request made on the main thread also lets go of the dropped ones.
    Scenario("Get", {ManagedString("http://host/")});
    Scenario("DisposeOnAnotherThread");
    // This third request triggers the release of the second, which is index 1; index 0 was already
    // ended by the explicit call above.
    Scenario("Get", {ManagedString("http://host/")});
    EXPECT_TRUE(Recorded()[1]->destroyed);
}

// Runs the scenarios through the iPhone factory and real HTTP. Transfers advance when the test
// pumps the connections, so each test must pump before it expects data.
class LoopbackWWWBindings : public WWWBindings
{
protected:
    void SetUp() override
    {
        WWWBindings::SetUp();
        InstallIPhoneWWWFactory();
    }
};

TEST_F(LoopbackWWWBindings, Get_DeliversTheBodyAndSendsTheEngineVersion)
{
    LoopbackHttpServer server(
        [](const LoopbackHttpServer::Request&)
        { return LoopbackHttpServer::Simple(200, "OK", "hello world", {"Content-Type: text/plain"}); });
    Scenario("Get", {ManagedString(server.Url("/greeting.txt"))});
    ASSERT_TRUE(PumpUntilDone());
    EXPECT_EQ(Scenario("Result"), "no error | 11 | hello world");
    EXPECT_EQ(Scenario("Progress"), "1");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/greeting.txt");
    EXPECT_EQ(requests[0].Header("X-Nexil-Version"), "2.7.4f3");
    EXPECT_EQ(Scenario("Dispose"), "disposed");
}

class LoopbackWWWTextureBindings : public LoopbackWWWBindings
{
protected:
    // Adds the texture classes that creating a downloaded texture needs, the base class before the
    // derived one.
    void RegisterExtraClasses() override
    {
        Object::RegisterClassCallbacks(Texture::kClassID, &Texture::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterClassCallbacks(Texture2D::kClassID, &Texture2D::RegisterClass, nullptr, nullptr, nullptr);
    }

    // The texture the scenario's answer names; checks its size.
    Texture2D* Downloaded(int width, int height)
    {
        // The answer must be an object id, a width and a height. Anything else, such as "null",
        // fails the scan; the text is then reported and null returned, so callers assert the
        // pointer before using it.
        const std::string answer = Scenario("Texture");
        int id = 0;
        int readWidth = 0;
        int readHeight = 0;
        if (std::sscanf(answer.c_str(), "%d | %d | %d", &id, &readWidth, &readHeight) != 3)
        {
            ADD_FAILURE() << answer;
            return nullptr;
        }
        EXPECT_EQ(readWidth, width);
        EXPECT_EQ(readHeight, height);
        // The id is looked up among objects already loaded, and the cast gives null if it belongs
        // to some other type.
        return dynamic_cast<Texture2D*>(Object::FindLoadedObject(id));
    }
};

// A PNG served over the loopback: the request's texture holds its pixels with
// the image's bottom row as row 0, every row and column in place (the image
// is 3 x 2, each pixel its own colour); a body that is no image gives the
// 8 x 8 question-mark picture; every ask makes a new texture.
TEST_F(LoopbackWWWTextureBindings, Texture_IsTheDownloadedImage_OrTheQuestionMarkForOtherData)
{
    constexpr int kWidth = 3;
    constexpr int kHeight = 2;
    std::vector<uint8_t> rgba(kWidth * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            uint8_t* pixel = &rgba[size_t((y * kWidth + x) * 4)];
            // Red encodes the column (40, 120, 200) and green the row (30, 180), so pixel (2, 1)
            // is 200, 180, 9. Any swapped or mirrored row or column therefore shows as a wrong
            // colour.
            pixel[0] = uint8_t(40 + 80 * x);
            pixel[1] = uint8_t(30 + 150 * y);
            pixel[2] = 9;
            pixel[3] = 255;
        }
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodeToPNG(ImageRef(kWidth, kHeight, kWidth * 4, RGBA32, rgba.data()), png));
    // The server's handler refers to this string, so it is declared before the server and thus
    // destroyed after it.
    const std::string body(png.begin(), png.end());
    LoopbackHttpServer server(
        [&body](const LoopbackHttpServer::Request& request)
        {
            if (request.target == "/picture.png")
                return LoopbackHttpServer::Simple(200, "OK", body, {"Content-Type: image/png"});
            return LoopbackHttpServer::Simple(200, "OK", "not a picture", {"Content-Type: text/plain"});
        });

    Scenario("Get", {ManagedString(server.Url("/picture.png"))});
    EXPECT_EQ(Scenario("Texture"), "null") << "nothing while the transfer runs";
    ASSERT_TRUE(PumpUntilDone());
    Texture2D* texture = Downloaded(kWidth, kHeight);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->GetTextureFormat(), ARGB32);
    const uint8_t* pixels = texture->GetRawImageData();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            // The source has its bytes in red, green, blue, alpha order and the texture in alpha,
            // red, green, blue, so each colour sits one byte later in the texture. Alpha is not
            // compared.
            const uint8_t* argb = pixels + size_t((y * kWidth + x) * 4);
            const uint8_t* sent = &rgba[size_t((y * kWidth + x) * 4)];
            EXPECT_EQ(argb[1], sent[0]) << x << ", " << y;
            EXPECT_EQ(argb[2], sent[1]) << x << ", " << y;
            EXPECT_EQ(argb[3], sent[2]) << x << ", " << y;
        }
    Texture2D* again = Downloaded(kWidth, kHeight);
    EXPECT_NE(again, texture);

    Scenario("Get", {ManagedString(server.Url("/notes.txt"))});
    ASSERT_TRUE(PumpUntilDone());
    Texture2D* questionMark = Downloaded(8, 8);
    ASSERT_NE(questionMark, nullptr);
    // The format differs too: the placeholder is RGB24, while the downloaded PNG became ARGB32.
    EXPECT_EQ(questionMark->GetTextureFormat(), RGB24);
}

TEST_F(LoopbackWWWBindings, RefusedStatus_IsTheError)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&)
                              { return LoopbackHttpServer::Simple(404, "Not Found", "missing"); });
    Scenario("Get", {ManagedString(server.Url("/nothing"))});
    ASSERT_TRUE(PumpUntilDone());
    // The server's body "missing" is withheld from the script, so the size is 0 and the status
    // stands in the error's place.
    EXPECT_EQ(Scenario("Result"), "404: not found | 0 | ");
}

TEST_F(LoopbackWWWBindings, Progress_IsReceivedOverExpectedWhileTheBodyArrives)
{
    const std::string half(1000, 'a');
    LoopbackHttpServer server(
        [&](const LoopbackHttpServer::Request&)
        {
            LoopbackHttpServer::Response response;
            // The first part carries the headers and 1000 of the 2000 announced bytes. The server
            // then holds the rest until Release, which keeps progress at 1000 / 2000 = 0.5 for as
            // long as the checks need.
            response.parts = {"HTTP/1.1 200 OK\r\nContent-Length: 2000\r\nConnection: close\r\n\r\n" + half, half};
            response.holdAfterFirstPart = true;
            return response;
        });
    Scenario("Get", {ManagedString(server.Url("/big"))});
    // PumpUntilDone would use up all its turns here, since a held transfer cannot finish. This
    // loop stops at the first sign of progress instead.
    for (int turn = 0; turn < kMaxPumpTurns && Scenario("Progress") == "0"; ++turn)
    {
        PumpURLConnections();
        WaitForURLConnections(kPumpWaitMilliseconds);
    }
    EXPECT_EQ(Scenario("Progress"), "0.5");
    EXPECT_EQ(Scenario("IsDone"), "False");
    EXPECT_EQ(Scenario("Result"), "no error | 0 | ");
    server.Release();
    ASSERT_TRUE(PumpUntilDone());
    // The first 16 characters cover the error and the size and leave out the 2000 letters of the
    // body.
    EXPECT_EQ(Scenario("Result").substr(0, 16), "no error | 2000 ");
}

TEST_F(LoopbackWWWBindings, UrlEncodedForm_IsPostedWithItsContentType)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&)
                              { return LoopbackHttpServer::Simple(200, "OK", "stored"); });
    MonoArray* fields = Strings({"a=1", "b c=2", "name=Zoë&co"});
    // The three nulls mean no file is attached, and such a form is sent url-encoded rather than as
    // multipart.
    Scenario("PostForm", {ManagedString(server.Url("/form")), fields, nullptr, nullptr, nullptr});
    ASSERT_TRUE(PumpUntilDone());
    EXPECT_EQ(Scenario("Result"), "no error | 6 | stored");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    // A space turns into a plus sign, ë into its two UTF-8 bytes as %c3%ab, and the ampersand
    // inside a value into %26 so that it cannot be read as a field separator.
    EXPECT_EQ(requests[0].body, "a=1&b+c=2&name=Zo%c3%ab%26co");
}

TEST_F(LoopbackWWWBindings, FormWithAFile_IsPostedAsMultipartWithItsBoundary)
{
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&)
                              { return LoopbackHttpServer::Simple(200, "OK", "ok"); });
    MonoArray* fields = Strings({"player=Ada"});
    // The last three arguments are the file's field name, its file name and its contents, as the
    // expected body below shows.
    Scenario("PostForm", {ManagedString(server.Url("/upload")), fields, ManagedString("save"),
                          ManagedString("slot ü.txt"), ManagedString("level=3")});
    ASSERT_TRUE(PumpUntilDone());
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const std::string contentType = requests[0].Header("Content-Type");
    const std::string prefix = "multipart/form-data; boundary=\"";
    // The prefix and the closing quote are asserted before the boundary is cut out, because the
    // length calculation would wrap around on a shorter header.
    ASSERT_EQ(contentType.substr(0, prefix.size()), prefix);
    ASSERT_EQ(contentType.back(), '"');
    const std::string boundary = contentType.substr(prefix.size(), contentType.size() - prefix.size() - 1);
    EXPECT_EQ(boundary.size(), 40u);
    // The boundary is read from the request's own header, so the body must use that same one. Each
    // delimiter is a line break, two hyphens and the boundary, with two more hyphens after the
    // last. The non-ASCII file name is sent as an encoded word in which the space becomes an
    // underscore and ü becomes =C3=BC.
    EXPECT_EQ(requests[0].body, "\r\n--" + boundary +
                                    "\r\nContent-Type: text/plain; charset=\"utf-8\"\r\n"
                                    "Content-Disposition: form-data; name=\"player\"\r\n\r\nAda"
                                    "\r\n--" +
                                    boundary +
                                    "\r\nContent-Type: text/plain\r\n"
                                    "Content-Disposition: form-data; name=\"save\"; "
                                    "filename=\"=?utf-8?Q?slot_=C3=BC.txt?=\"\r\n\r\nlevel=3"
                                    "\r\n--" +
                                    boundary + "--\r\n");
}

TEST_F(LoopbackWWWBindings, DisposeDuringTheTransfer_CancelsIt)
{
    LoopbackHttpServer server(
        [](const LoopbackHttpServer::Request&)
        {
            LoopbackHttpServer::Response response;
            // Two of the ten announced bytes arrive before the hold, which gives the progress of
            // 0.2 checked below.
            response.parts = {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\nConnection: close\r\n\r\nab", "cdefghij"};
            response.holdAfterFirstPart = true;
            return response;
        });
    Scenario("Get", {ManagedString(server.Url("/slow"))});
    for (int turn = 0; turn < kMaxPumpTurns && Scenario("Progress") == "0"; ++turn)
    {
        PumpURLConnections();
        WaitForURLConnections(kPumpWaitMilliseconds);
    }
    EXPECT_EQ(Scenario("Progress"), "0.2");
    // Requests of earlier tests that scripts dropped stay until they are collected.
    const size_t running = GetRunningURLConnectionCount();
    EXPECT_EQ(Scenario("Dispose"), "disposed");
    EXPECT_EQ(GetRunningURLConnectionCount(), running - 1);
    // The rest is let go only after the count was checked, so the drop by one comes from Dispose
    // and not from the transfer ending by itself.
    server.Release();
}
} // namespace
