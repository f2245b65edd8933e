/*
 * Checks the data side of procedural materials and textures: clamping input values, storing and
 * reading back, cloning, resolving references, and the path from a generated image to the device
 * texture. Most tests build objects through the shared fixture, call a method and then read the
 * objects' fields, the fake kit's counters or the fake device's recorded uploads. The upload list
 * grows over a test, so it is often cleared just before the step whose uploads are counted. Tests
 * that install process-wide hooks remove them before they check results.
 */
#include "Runtime/foundation/threads/Thread.h"
#include "tests/Runtime/graphics/procedural/ProceduralTestSupport.h"
#include "tests/support/ByteBlocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

namespace
{
class ProceduralObjectsTest : public ProceduralTest
{
};

struct ClampCase
{
    const char* what;
    int type;
    int internalType;
    std::uint32_t flags;
    float minimum, maximum;
    std::vector<SubstanceEnumItem> items;
    float given[4];
    float expected[4];
};

TEST(SubstanceInputClampValue, NormalisesByKindRangeAndComponentCount)
{
    // The integer vector rounds its three components, 1.5 to 2, 2.4 to 2 and 3.6 to 4, and leaves
    // the fourth at 9.9. Without the clamp flag the range 2 to 8 is ignored, so 1.2 becomes 1. An
    // enum is matched by the whole part of the value: 4.9 counts as 4, which is not listed, and
    // becomes the first item, 3, while 5.7 counts as 5, is found, and keeps its fraction.
    const std::vector<ClampCase> cases = {
        {"clamped integer above", 0, 4, kSubstanceInputClamp, 2, 8, {}, {8.6f, 7, 7, 7}, {8, 7, 7, 7}},
        {"clamped integer below", 0, 4, kSubstanceInputClamp, 2, 8, {}, {1.2f, 0, 0, 0}, {2, 0, 0, 0}},
        {"unclamped integer rounds", 0, 4, 0, 2, 8, {}, {1.2f, 0, 0, 0}, {1, 0, 0, 0}},
        {"integer vector of three", 0, 9, 0, 0, 0, {}, {1.5f, 2.4f, 3.6f, 9.9f}, {2, 2, 4, 9.9f}},
        {"clamped float pair", 0, 1, kSubstanceInputClamp, -1, 1, {}, {-3, 0.5f, 7, 7}, {-1, 0.5f, 7, 7}},
        {"unclamped float untouched", 0, 3, 0, -1, 1, {}, {-3, 0.25f, 7, 8}, {-3, 0.25f, 7, 8}},
        {"image has no components", 0, 5, kSubstanceInputClamp, 0, 1, {}, {4, 4, 4, 4}, {4, 4, 4, 4}},
        {"enum without the value", 7, 4, 0, 0, 0, {{3, "a"}, {5, "b"}, {9, "c"}}, {4.9f, 1, 1, 1}, {3, 1, 1, 1}},
        {"enum with the value", 7, 4, 0, 0, 0, {{3, "a"}, {5, "b"}, {9, "c"}}, {5.7f, 1, 1, 1}, {5.7f, 1, 1, 1}},
    };
    for (const ClampCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        SubstanceInput input;
        input.type = c.type;
        input.internalType = c.internalType;
        input.flags = c.flags;
        input.minimum = c.minimum;
        input.maximum = c.maximum;
        input.enumValues = c.items;
        float values[4] = {c.given[0], c.given[1], c.given[2], c.given[3]};
        input.ClampValue(values);
        for (int i = 0; i < 4; ++i)
            EXPECT_FLOAT_EQ(values[i], c.expected[i]) << i;
    }
}

TEST_F(ProceduralObjectsTest, UpdateAnimation_FollowsTheRateAndAClockThatWentBack)
{
    ProceduralMaterial* material = LinkedMaterial({Input("$time", 21)});
    struct Step
    {
        float clock;
        bool updates;
    };
    // Each step is measured from the last accepted one: 10.030 is 30 ms after 10.000 and too soon,
    // while 10.043 is 43 ms after it and goes through. 5.0 is earlier than the last time, which
    // must count as due, or the animation would freeze until the clock caught up.
    for (const Step step : {Step{10.000f, true}, Step{10.030f, false}, Step{10.043f, true}, Step{5.0f, true}})
    {
        SCOPED_TRACE(step.clock);
        material->UpdateAnimation(step.clock);
        // The last time takes the clock's value only when an update is made, so comparing the two
        // tells whether one was.
        EXPECT_EQ(material->m_LastAnimationTime == step.clock, step.updates);
        if (step.updates)
        {
            SubstanceJob* job = system->FindJob(ProceduralSubstanceSystem::kGeneration, material);
            ASSERT_NE(job, nullptr);
            EXPECT_FLOAT_EQ(job->inputs.at("$time").scalar[0], step.clock);
        }
        // Mode 1 empties the generation queue, so a job found in the next step must have been
        // queued by it.
        system->Update(1);
    }
    material->m_AnimationUpdateRate = 0;
    // A rate of 0 stops the updates: even a clock 95 seconds on leaves the last time at 5.
    material->UpdateAnimation(100.0f);
    EXPECT_EQ(material->m_LastAnimationTime, 5.0f);
}

TEST_F(ProceduralObjectsTest, Transfer_ClearsReadFlagsNamesThePrototypeAndMarksInputsToResend)
{
    ProceduralMaterial* source = NewMaterial(NewPackage("p"), {NewTexture(1)}, {Input("$a", 11)}, "");
    source->SetName("Rock");
    // Of 0x10005 only 0x4 comes back; the bits 0x10000 and 0x1 are dropped on reading.
    source->m_Flags = 0x10005;
    source->m_Inputs[0].flags = kSubstanceInputClearedOnRead | kSubstanceInputChanged;
    source->m_Inputs[0].enumValues = {{4, "four"}};
    source->m_Inputs[0].alteredTexturesUID = {7, 9};
    source->m_Hash.bytes[15] = 0xAB;
    source->m_AnimationUpdateRate = 17;
    const std::vector<UInt8> bytes = StoredBytesOf(*source);
    EXPECT_EQ(source->m_PrototypeName, "Rock");

    auto* read = world.New<ProceduralMaterial>();
    ReadStoredBytes(*read, bytes);
    EXPECT_EQ(read->m_Flags, 0x4u);
    EXPECT_EQ(read->m_PrototypeName, "Rock");
    EXPECT_EQ(read->m_AnimationUpdateRate, 17);
    EXPECT_EQ(read->m_Hash.bytes[15], 0xAB);
    ASSERT_EQ(read->m_Inputs.size(), 1u);
    EXPECT_EQ(read->m_Inputs[0].flags, kSubstanceInputChanged | kSubstanceInputSendToNewHandle);
    EXPECT_EQ(read->m_Inputs[0].enumValues[0].text, "four");
    EXPECT_EQ(read->m_Inputs[0].alteredTexturesUID, (std::set<std::uint32_t>{7, 9}));
    EXPECT_EQ(read->m_Textures, source->m_Textures);
}

TEST_F(ProceduralObjectsTest, SetInputValue_MarksRealChangesOnly)
{
    auto* image = world.New<Texture2D>();
    SubstanceInput texture = Input("tex", 1);
    texture.type = kSubstanceInputTexture;
    texture.value.texture = PPtr<Texture2D>(image);
    ProceduralMaterial* material = NewMaterial(NewPackage("p"), {NewTexture(1)}, {texture, Input("$f", 2, 1)});
    material->m_LoadingBehavior = 4;

    SubstanceValue same;
    same.texture = PPtr<Texture2D>(image);
    material->SetInputValue("tex", same);
    EXPECT_EQ(material->m_Inputs[0].flags & kSubstanceInputChanged, 0u);
    EXPECT_EQ(material->m_Flags & kProceduralChangedSinceTransfer, 0u);

    SubstanceValue pair;
    // The first component repeats the stored 0 and only the second differs, so a check of the
    // first alone would miss the change.
    pair.scalar[0] = 0.0f;
    pair.scalar[1] = 0.5f;
    material->SetInputValue("$f", pair);
    EXPECT_NE(material->m_Inputs[1].flags & kSubstanceInputChanged, 0u);
    EXPECT_NE(material->m_Flags & kProceduralChangedSinceTransfer, 0u);
    EXPECT_EQ(material->m_Inputs[1].value.scalar[1], 0.5f);
    material->SetInputValue("missing", pair);
}

TEST_F(ProceduralObjectsTest, FixedSeed_SettingItRelinksEvenUnchangedAndOnlyOnce)
{
    ProceduralMaterial* material = LinkedMaterial({Input("$randomseed", 31, 4)});
    material->m_Flags |= kProceduralFixedSizeAndSeed;
    const int links = kit.links;
    // The value equals the stored one and would normally be skipped. While the fixed flag is set
    // the material is relinked anyway, inside the call, and the flag is cleared; that is why the
    // second, identical call links nothing.
    material->SetInputValue("$randomseed", SubstanceValue());
    EXPECT_EQ(kit.links, links + 1);
    EXPECT_EQ(material->m_Flags & kProceduralFixedSizeAndSeed, 0u);
    EXPECT_NE(material->GetKitHandle(), nullptr);
    material->SetInputValue("$randomseed", SubstanceValue());
    EXPECT_EQ(kit.links, links + 1);
}

TEST_F(ProceduralObjectsTest, Clone_SharesTexturesUntilTheFirstRebuildThenDuplicatesThem)
{
    ProceduralTexture* texture = NewTexture(3);
    texture->SetName("Albedo");
    ProceduralMaterial* source = NewMaterial(NewPackage("p"), {texture});
    // The clone drops the fixed size and seed flag, keeps the animated one, and gains the two that
    // say its textures are shared and the package owns its data.
    source->m_Flags = kProceduralFixedSizeAndSeed | kProceduralAnimated;
    ProceduralMaterial* copy = ProceduralMaterial::Clone(*source);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->m_Flags, kProceduralSharesTextures | kProceduralPackageOwnsData | kProceduralAnimated);
    EXPECT_EQ(copy->m_TexturePointers, std::vector<ProceduralTexture*>{texture});

    // Until here both materials point at the same texture object. The rebuild gives the copy its
    // own, so that generating for the copy can't overwrite the source's images.
    copy->RebuildTextures();
    EXPECT_EQ(copy->m_Flags & kProceduralSharesTextures, 0u);
    ASSERT_EQ(copy->m_TexturePointers.size(), 1u);
    ProceduralTexture* duplicate = copy->m_TexturePointers[0];
    ASSERT_NE(duplicate, texture);
    EXPECT_EQ(std::string(duplicate->GetName()), "Albedo");
    EXPECT_EQ(duplicate->GetMaterial(), copy);
    EXPECT_EQ(duplicate->m_SubstanceTextureUID, texture->m_SubstanceTextureUID);
    EXPECT_EQ(duplicate->m_SourceTextureID, texture->GetTextureID());
    EXPECT_NE(duplicate->m_UploadFlags & kProceduralNeedsRebind, 0u);
    EXPECT_TRUE(system->IsLoading(copy));
}

// An unload takes a material and its textures in any order: a texture that
// outlives its material finds it gone instead of following a stale pointer,
// keeps the stored reference, and is destroyed without reaching the material.
TEST_F(ProceduralObjectsTest, MaterialDestroyedBeforeItsTexture_TheTextureNoLongerReachesIt)
{
    ProceduralTexture* texture = NewTexture(5);
    ProceduralMaterial* material = NewMaterial(NewPackage("p"), {texture});
    ASSERT_EQ(texture->GetMaterial(), material);
    const int32_t materialID = material->GetInstanceID();

    DeleteObjectLocked(material);
    // The lookup yields null while the stored reference keeps its ID, so a deleted material can be
    // told from one never assigned.
    EXPECT_EQ(texture->GetMaterial(), nullptr);
    EXPECT_EQ(texture->GetMaterialPPtr().GetInstanceID(), materialID);

    DeleteObjectLocked(texture);
    EXPECT_EQ(Object::FindAllDerivedObjects(ProceduralTexture::kClassID, nullptr, false), 0);
}

TEST_F(ProceduralObjectsTest, InstantiatedCopyOfAProceduralMaterial_IsAProceduralClone)
{
    ProceduralMaterial* source = NewMaterial(NewPackage("p"), {NewTexture(3)});
    source->SetName("Lava");
    auto* owner = world.New<Texture2D>();
    // The hooks are what turn an instantiation into a procedural clone. They come off before the
    // first ASSERT, whose early return would otherwise leave them installed for later tests.
    InstallProceduralModuleHooks();
    Material* copy = Material::GetInstantiatedMaterial(source, owner, true);
    UninstallProceduralModuleHooks();
    auto* procedural = dynamic_cast<ProceduralMaterial*>(copy);
    ASSERT_NE(procedural, nullptr);
    EXPECT_EQ(std::string(copy->GetName()), "Lava (Instance)");
    EXPECT_EQ(copy->GetOwner(), owner->GetInstanceID());
    EXPECT_NE(procedural->m_Flags & kProceduralSharesTextures, 0u);
    EXPECT_EQ(procedural->m_Textures, source->m_Textures);
    // Without the module a procedural source is copied as a plain material.
    Material* plain = Material::GetInstantiatedMaterial(source, world.New<Texture2D>(), true);
    EXPECT_EQ(dynamic_cast<ProceduralMaterial*>(plain), nullptr);
}

TEST_F(ProceduralObjectsTest, ResolveReferences_MarksBrokenMaterials)
{
    struct Case
    {
        const char* what;
        bool package, texture;
        int behavior;
        bool broken;
    };
    // A material needs both a package and a texture list, except that loading behaviour 3 does
    // without the package.
    for (const Case c : {Case{"complete", true, true, 1, false}, Case{"no textures", true, false, 1, true},
                         Case{"no package", false, true, 1, true}, Case{"no package, behaviour 3", false, true, 3, false}})
    {
        SCOPED_TRACE(c.what);
        auto* material = world.New<ProceduralMaterial>();
        material->m_LoadingBehavior = c.behavior;
        if (c.package)
            material->m_SubstancePackage = PPtr<SubstanceArchive>(NewPackage("p"));
        if (c.texture)
            material->m_Textures.push_back(PPtr<ProceduralTexture>(NewTexture(1)));
        material->ResolveReferences(false);
        EXPECT_EQ((material->m_Flags & kProceduralBroken) != 0, c.broken);
    }
    // A texture entry naming something else breaks the material too.
    auto* material = world.New<ProceduralMaterial>();
    material->m_SubstancePackage = PPtr<SubstanceArchive>(NewPackage("p"));
    // Built from a bare instance ID, so the reference can name an object of the wrong class; the
    // mismatch only shows when it is resolved.
    material->m_Textures.push_back(PPtr<ProceduralTexture>(world.New<Texture2D>()->GetInstanceID()));
    material->ResolveReferences(true);
    EXPECT_NE(material->m_Flags & kProceduralBroken, 0u);
}

TEST_F(ProceduralObjectsTest, FreshTexture_ShowsTheBluePlaceholder)
{
    ProceduralTexture* texture = NewTexture(1, 0);
    texture->AwakeAfterLoad(kDefaultAwakeFromLoad);
    ASSERT_EQ(device.uploads.size(), 1u);
    const auto& upload = device.uploads[0];
    EXPECT_EQ(upload.textureID, texture->GetTextureID());
    EXPECT_EQ(upload.width, 1);
    EXPECT_EQ(upload.height, 1);
    EXPECT_EQ(upload.format, int(ARGB32));
    EXPECT_EQ(upload.mipCount, 1);
    EXPECT_EQ(upload.uploadFlags, 1);
    // In ARGB32 byte order this is alpha 255, red 0, green 0, blue 255: one opaque blue texel.
    EXPECT_EQ(upload.level0, (std::vector<std::uint8_t>{0xFF, 0x00, 0x00, 0xFF}));
    EXPECT_EQ(texture->m_UploadState, kProceduralPlaceholder);
    EXPECT_EQ(texture->GetSourceWidth(), 1);
    EXPECT_EQ(texture->GetMipLevelCount(), 1);
    EXPECT_EQ(Texture::FindTextureByID(texture->GetTextureID()), texture);
    ASSERT_FALSE(device.params.empty());
    EXPECT_FALSE(device.params.back().hasMips);
}

TEST_F(ProceduralObjectsTest, Transfer_KeepsFormatsInRangeAndLoadingMovesLightmapFormat3To4)
{
    struct Case
    {
        int stored, read;
        TextureFormat format;
    };
    // Stored values 0 to 3 pass unchanged, and both 5 and -1 fall back to 0. Values 1 and 3 lead
    // to the same format, RGBA32.
    for (const Case c : {Case{0, 0, PVRTC_RGBA_4BPP}, Case{1, 1, RGBA32}, Case{2, 2, PVRTC_RGB_4BPP},
                         Case{3, 3, RGBA32}, Case{5, 0, PVRTC_RGBA_4BPP}, Case{-1, 0, PVRTC_RGBA_4BPP}})
    {
        SCOPED_TRACE(c.stored);
        ProceduralTexture* source = NewTexture(9);
        source->m_Format = c.stored;
        source->SetLightmapFormat(3);
        source->m_BakedParameters = TextureParameters{2, 2, 1, 4};
        auto* read = world.New<ProceduralTexture>();
        ReadStoredBytes(*read, StoredBytesOf(*source));
        EXPECT_EQ(read->m_Format, c.read);
        EXPECT_EQ(read->m_SubstanceTextureUID, source->m_SubstanceTextureUID);
        EXPECT_EQ(read->m_BakedParameters.width, 2);
        read->AwakeAfterLoadThreaded();
        EXPECT_EQ(read->m_TextureFormat, c.format);
        EXPECT_EQ(read->GetLightmapFormat(), 4);
    }
}

TEST_F(ProceduralObjectsTest, UploadGenerated_RecreatesTheDeviceTextureOnlyWhenTheShapeChanges)
{
    ProceduralTexture* texture = NewTexture(1);
    texture->AwakeAfterLoad(kDefaultAwakeFromLoad);
    // Nine levels, from 256 down to 1, so the buffer covers the full chain that a mip count of 0
    // stands for.
    std::vector<std::uint8_t> pixels(size_t(CalculateImageMipMapSize(256, 256, RGBA32, 9)), 3);
    SubstanceOutputImage image{pixels.data(), 256, 256, 0};
    device.uploads.clear();
    device.deleted.clear();
    texture->UploadGenerated(image);
    // The upload writes the worked-out count back into the image, so the caller's struct changes
    // from 0 to 9.
    EXPECT_EQ(image.mipCount, 9);
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].mipCount, 9);
    EXPECT_EQ(device.uploads[0].uploadFlags, 1);
    EXPECT_EQ(device.deleted.size(), 1u) << "the placeholder goes";
    EXPECT_EQ(texture->m_UploadState, kProceduralFromGenerated);
    EXPECT_TRUE(texture->HasMipLevels());

    // Same size and mip count as on the device, so the texture is filled again: flag 0, and
    // nothing more deleted.
    texture->UploadGenerated(image);
    EXPECT_EQ(device.uploads.back().uploadFlags, 0);
    EXPECT_EQ(device.deleted.size(), 1u);

    // Both the size and the mip count change, so the old device texture is deleted and a new one
    // made. The larger pixel buffer can be reused, as the smaller image needs only part of it.
    SubstanceOutputImage smaller{pixels.data(), 128, 128, 1};
    texture->UploadGenerated(smaller);
    EXPECT_EQ(device.uploads.back().uploadFlags, 1);
    EXPECT_EQ(device.deleted.size(), 2u);
}

TEST_F(ProceduralObjectsTest, UploadGenerated_SkipsTheQualityLevelsButNeverTheLast)
{
    struct Case
    {
        int quality;
        std::uint8_t mips;
        int skip;
    };
    std::vector<std::uint8_t> pixels(size_t(CalculateImageMipMapSize(16, 16, RGBA32, 5)));
    // The skip is the quality limit held to the mip count minus 1: 9 against five levels gives 4,
    // and 2 against a single level gives 0, so one level is left to upload.
    for (const Case c : {Case{2, 1, 0}, Case{2, 5, 2}, Case{9, 5, 4}, Case{0, 5, 0}})
    {
        SCOPED_TRACE(c.quality);
        Texture::SetTextureQualityLimit(c.quality, false);
        ProceduralTexture* texture = NewTexture(1);
        SubstanceOutputImage image{pixels.data(), 16, 16, c.mips};
        texture->UploadGenerated(image);
        EXPECT_EQ(device.uploads.back().skip, c.skip);
    }
}

TEST_F(ProceduralObjectsTest, BakedImages_AreKeptFromGenerationAndUploadedOnRestore)
{
    ProceduralTexture* texture = NewTexture(1);
    ProceduralMaterial* material = NewMaterial(NewPackage("p"), {texture});
    material->m_Flags |= kProceduralKeepBakedImages;
    std::vector<std::uint8_t> pixels(size_t(CalculateImageMipMapSize(4, 2, RGBA32, 3)));
    // Each byte holds its own index, so byte 31 checked below is the last of the base level.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = std::uint8_t(i);
    SubstanceOutputImage image{pixels.data(), 4, 2, 3};
    texture->UploadGenerated(image);
    // 4x2 RGBA32 takes 32 bytes for the base, then 8 for 2x1 and 4 for 1x1. Of these 44 only the
    // base level's 32 are kept, hence a mip count of 1 in the baked parameters.
    ASSERT_EQ(texture->m_BakedData.size(), 32u);
    EXPECT_EQ(texture->m_BakedData[31], 31);
    EXPECT_EQ(texture->m_BakedParameters.mipLevels, 1);

    device.uploads.clear();
    texture->ReleaseFromDevice(true);
    EXPECT_EQ(texture->m_UploadState, kProceduralNothingUploaded);
    texture->RestoreOnDevice();
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 4);
    EXPECT_EQ(device.uploads[0].mipCount, 1);
    EXPECT_EQ(device.uploads[0].level0[31], 31);
    EXPECT_EQ(texture->m_UploadState, kProceduralFromBakedData);
    EXPECT_TRUE(texture->m_BakedData.empty());
    EXPECT_EQ(texture->GetSourceHeight(), 2);

    // Without baked parameters a restore leaves the texture off the device.
    ProceduralTexture* plain = NewTexture(2);
    device.uploads.clear();
    plain->RestoreOnDevice();
    EXPECT_TRUE(device.uploads.empty());
}

TEST_F(ProceduralObjectsTest, ReloadAll_RegeneratesGeneratedTexturesThroughTheirMaterials)
{
    ProceduralMaterial* material = LinkedMaterial();
    ProceduralTexture* texture = material->m_TexturePointers[0];
    std::vector<std::uint8_t> pixels(64);
    SubstanceOutputImage image{pixels.data(), 4, 4, 1};
    texture->UploadGenerated(image);
    device.uploads.clear();
    // A different size from the 4x4 image, so the upload seen later can only come from the
    // regeneration.
    kit.renderSide = 8;
    // The reload waits for the regeneration it asks for: a worker serves it,
    // and the wait integrates the result on this (the main) thread.
    Thread::RecordMainThread();
    std::atomic<bool> stop{false};
    // Sleeps only when a step found no work, so that an idle worker doesn't spin.
    std::thread worker([&] {
        while (!stop.load())
            if (!system->RunWorkerStep())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
    });
    Texture::SetProceduralTextureReload(&ProceduralMaterial::ReloadAll);
    Texture::ReloadAllTextures(true, true, false);
    // Cleared at once, so that a later reload in another test doesn't call into procedural
    // materials.
    Texture::SetProceduralTextureReload(nullptr);
    // The flag must be set before the join, or the worker would loop on for good. The join in turn
    // comes before the next ASSERT, since returning with a thread still joinable would end the
    // process.
    stop.store(true);
    worker.join();
    ASSERT_EQ(device.uploads.size(), 1u);
    EXPECT_EQ(device.uploads[0].width, 8);
    EXPECT_EQ(device.uploads[0].uploadFlags, 1) << "the reset parameters recreate the device texture";
    EXPECT_EQ(texture->m_UploadState, kProceduralFromGenerated);
    EXPECT_TRUE(system->IsIdle());
}
} // namespace
