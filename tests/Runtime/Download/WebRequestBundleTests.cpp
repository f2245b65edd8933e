// A web request whose response is a web archive: the request's stream seam
// creates a NexilWebStream, feeds it as bytes arrive, and the finished stream
// opens as a bundle.
#include "tests/Runtime/Download/AssetBundleFixture.h"
#include "tests/Runtime/foundation/www/FakeWWW.h"

namespace
{
class WebRequestBundleTest : public AssetBundleFixture
{
protected:
    void SetUp() override
    {
        AssetBundleFixture::SetUp();
        InstallNexilWebStreams();
    }
    void TearDown() override
    {
        SetWebStreamFactory(nullptr);
        AssetBundleFixture::TearDown();
    }

    // The request receives the archive in pieces, then is done.
    static FakeRequest* Download(const std::vector<uint8_t>& archive, size_t piece, uint32_t crc = 0)
    {
        FakeRequest::Arguments arguments;
        arguments.url = "http://user:secret@host/hero.nexil3d";
        arguments.crc = crc;
        FakeRequest* request = new FakeRequest(arguments);
        for (size_t offset = 0; offset < archive.size(); offset += piece)
        {
            const size_t size = std::min(piece, archive.size() - offset);
            request->Receive(std::string(archive.begin() + long(offset), archive.begin() + long(offset + size)),
                             offset + size == archive.size());
        }
        request->GetWebStream()->Stop();
        return request;
    }
};
} // namespace

TEST_F(WebRequestBundleTest, ArchiveResponseOpensAsABundle)
{
    const std::vector<uint8_t> archive = BuildArchive({{"CAB-hero", BuildBundleFile(StandardBundle())}});
    FakeRequest* request = Download(archive, 7000);
    ASSERT_NE(request->GetWebStream(), nullptr);
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->GetError(), nullptr);

    AssetBundle* bundle =
        AssetBundle::LoadFromStream(static_cast<NexilWebStream*>(request->GetWebStream()), request->GetUrl(), true);
    ASSERT_NE(bundle, nullptr);
    EXPECT_NE(bundle->LoadNamedObject("assets/hero.png", Texture2D::kClassID), nullptr);
    // The bundle keeps the stream (and its blocks) after the request is gone.
    request->Release();
    EXPECT_EQ(bundle->GetWebStream()->GetReferenceCount(), 1);
    EXPECT_NE(bundle->LoadNamedObject("assets/sword.png", Texture2D::kClassID), nullptr);
    UnloadAssetBundle(*bundle, true);
}

TEST_F(WebRequestBundleTest, FailedArchiveReportsItsErrorWithTheURL)
{
    std::vector<uint8_t> archive = BuildArchive({{"CAB-hero", BuildBundleFile(StandardBundle())}});
    archive.resize(archive.size() - 50);
    FakeRequest* request = Download(archive, 1 << 20);
    EXPECT_TRUE(request->IsDone());
    ASSERT_NE(request->GetError(), nullptr);
    EXPECT_STREQ(request->GetError(), "Bad file length. URL: http://host/hero.nexil3d");
    EXPECT_EQ(AssetBundle::LoadFromStream(static_cast<NexilWebStream*>(request->GetWebStream()), request->GetUrl(),
                                          true),
              nullptr);
    request->Release();
}

TEST_F(WebRequestBundleTest, PlainResponseStaysADownload)
{
    FakeRequest::Arguments arguments;
    arguments.url = "http://host/page.html";
    FakeRequest* request = new FakeRequest(arguments);
    request->Receive("<html><body>hello</body></html>", true);
    EXPECT_EQ(request->GetWebStream(), nullptr);
    EXPECT_EQ(request->GetSize(), 31u);
    request->Release();
}
