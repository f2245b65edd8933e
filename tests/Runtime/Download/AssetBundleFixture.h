#pragma once

#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Download/NexilWebStream.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StandInClasses.h"
#include "tests/support/WebArchiveWriter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// One asset of a bundle file made in code: a Texture2D or a Mesh stand-in
// with a name, stored under a container key.
struct BundleAssetSpec
{
    std::string key;
    int classID;
    std::string name;
};

// A bundle's serialized file: the bundle object at local ID 1 (or 2, behind a
// PreloadData at 1, or absent), the assets from local ID 10 on, each listed in
// the container with the next asset as its one preload object.
struct BundleFileSpec
{
    enum BundlePlace
    {
        kAtOne,
        kBehindPreloadData,
        kNone
    };
    BundlePlace place = kAtOne;
    std::vector<BundleAssetSpec> assets;
    std::vector<AssetBundleScriptInfo> scripts;
    AssetBundle::ClassCompatibility classes;
    uint32_t runtimeCompatibility = 1;
};

// A registry with the stand-in classes, AssetBundle and PreloadData, a
// persistent manager, and the preload manager for the unload lock; the log
// is captured. Streams made here are released at the end.
class AssetBundleFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static std::vector<uint8_t> BuildBundleFile(const BundleFileSpec& spec);
    // A compressed web archive of the files.
    static std::vector<uint8_t> BuildArchive(const std::vector<WebArchiveFile>& files);
    // A stream that has received and unpacked the whole archive.
    NexilWebStream* FinishedStream(const std::vector<uint8_t>& archive, uint32_t crc = 0);
    // The standard bundle: "assets/hero.png" (Texture2D "Hero"), "assets/hero.asset"
    // (Mesh "HeroMesh") and "assets/sword.png" (Texture2D "Sword").
    static BundleFileSpec StandardBundle();
    static bool IsAlive(int32_t instanceID) { return Object::FindLoadedObject(instanceID) != nullptr; }

    LogCapture m_Log;
    std::unique_ptr<PathNamePersistentManager> m_PersistentManager;
    std::vector<NexilWebStream*> m_Streams;
};
