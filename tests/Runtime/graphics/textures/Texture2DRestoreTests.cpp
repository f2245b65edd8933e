/*
 * Checks that a texture whose pixels were dropped after loading can be put back on the device from
 * its file. The fixture gives each test a temporary folder and a persistent manager installed as
 * the global store. The test writes a serialized texture there, loads it through the manager,
 * changes its sampler settings, releases it and restores it. The recording device then shows which
 * pixels and settings arrived.
 */
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "tests/Runtime/graphics/textures/TextureTestSupport.h"
#include "tests/support/ByteBlocks.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The texture fixture with a persistent manager over a temporary folder.
class TextureFileFixture : public TextureFixture
{
protected:
    void SetUp() override
    {
        TextureFixture::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "nexil-textures-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in the string's own buffer, so afterwards the
        // pattern holds the name of the folder it made.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
        m_Manager = std::make_unique<PathNamePersistentManager>(2);
        SetPersistentStore(m_Manager.get());
    }
    void TearDown() override
    {
        // Objects go first, while the store is still installed. The store is then cleared before
        // the manager is destroyed, because it was handed a raw pointer to it.
        DeleteAllLiveObjects();
        SetPersistentStore(nullptr);
        m_Manager.reset();
        std::error_code ignored;
        // The overload taking an error code does not throw on a failed removal, so the base
        // teardown below still runs.
        std::filesystem::remove_all(m_Folder, ignored);
        TextureFixture::TearDown();
    }

    std::string m_Folder;
    std::unique_ptr<PathNamePersistentManager> m_Manager;
};
} // namespace

TEST_F(TextureFileFixture, RestoreOnDevice_ReloadsAnUnreadableLoadedTextureAndKeepsRunTimeSamplerSettings)
{
    // A 4x4 RGBA32 texture stored unreadable, with point filtering.
    Texture2D* source = NewTexture(4, 4, RGBA32);
    // The values run from 1 to 3 * 63 + 1 = 190, so no two bytes are equal and a shifted or
    // swapped pixel would show.
    for (int i = 0; i < 64; ++i)
        source->GetRawImageData()[i] = static_cast<UInt8>(3 * i + 1);
    const std::vector<UInt8> original(source->GetRawImageData(), source->GetRawImageData() + 64);
    source->SetIsReadable(false);
    source->GetSettings().m_FilterMode = 0;
    SerializedFileWriter writer;
    writer.AddObject(1, Texture2D::kClassID, StoredBytesOf(*source));
    const std::string path = m_Folder + "/textures.assets";
    ASSERT_TRUE(writer.WriteToFile(path));
    // With the source gone, the pixels uploaded below have to come from the file.
    DestroyObjectByInstanceID(source->GetInstanceID());

    device.uploads.clear();
    // The local identifier 1 is the one given to AddObject above. The cast yields null if the
    // object read is not a Texture2D.
    auto* loaded = dynamic_cast<Texture2D*>(
        static_cast<Object*>(PPtr<Object>(m_Manager->InstanceIDForPathAndLocalID(path, 1))));
    ASSERT_NE(loaded, nullptr);
    // Loading uploads once and lets the pixels go.
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].level0, original);
    EXPECT_EQ(loaded->GetRawImageData(), nullptr);

    // Changed after loading: the file still says point filtering and repeat.
    loaded->SetFilterMode(2);
    loaded->SetWrapMode(1);
    loaded->ReleaseFromDevice(true);
    device.uploads.clear();
    device.params.clear();
    loaded->RestoreOnDevice();

    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].textureID, loaded->GetTextureID());
    EXPECT_EQ(device.uploads[0].level0, original);
    // The file was stored with filter 0, so a 2 here shows that rereading it for the pixels did
    // not overwrite the setting made at run time.
    EXPECT_EQ(loaded->GetFilterMode(), 2);
    EXPECT_EQ(loaded->GetSettings().m_WrapMode, 1);
    ASSERT_FALSE(device.params.empty());
    EXPECT_EQ(device.params.back().filter, 2);
    EXPECT_EQ(device.params.back().wrap, 1);
    EXPECT_EQ(loaded->GetRawImageData(), nullptr);
}
