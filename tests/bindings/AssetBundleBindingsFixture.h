#pragma once

#include "Runtime/serialize/PathNamePersistentManager.h"
#include "tests/Classes/support/LoopbackHttpServer.h"
#include "tests/bindings/ServicesFixture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class AssetBundle;
class AssetBundleCreateOperation;
class Object;
class WWW;

// One asset of a bundle: a text asset stored under a container key.
struct BundleEntry
{
    std::string key;
    std::string name;
};

// The hero bundle's container; "hero" alone too, and a key that is not ASCII.
extern const std::vector<BundleEntry> kHeroEntries;

// The engine of the asset-bundle natives' tests: the loading and bundle
// classes, a persistent manager of its own, the player's web streams and its
// platform request (so downloads go over a real socket to a loopback
// server), and a temporary folder. Bundles still loaded at the end are
// unloaded before their files go.
class AssetBundleBindings : public ServicesFixture
{
protected:
    // Bounds every wait for the network: about 10 s.
    static constexpr int kMaxPumpTurns = 1000;
    static constexpr int kPumpWaitMilliseconds = 10;

    void RegisterExtraClasses() override;
    void SetUp() override;
    void TearDown() override;

    static std::vector<Object*> LiveBundles();

    // Calls a static method of ServiceScenarios.AssetBundleScenarios.
    std::string Scenario(const char* method, std::vector<void*> arguments = {});
    MonoArray* Strings(const std::vector<std::string>& texts);

    // A bundle's serialized file: the bundle object at local ID 1 and one
    // text asset per entry from local ID 10 on, each its own preload object.
    static std::vector<uint8_t> BundleFile(const std::vector<BundleEntry>& entries, uint32_t runtimeCompatibility = 1);
    // A compressed web archive holding one file.
    static std::string Archive(const std::string& fileName, const std::vector<uint8_t>& file);
    static std::string HeroArchive();

    AssetBundle* FromMemory(const std::string& archive, const std::string& name, bool check = true);
    AssetBundle* FromFile(const std::string& archive);

    // A managed AssetBundleCreateRequest holding one reference on the
    // operation, as the engine makes it; the test keeps its own (the first).
    MonoObject* ManagedRequest(AssetBundleCreateOperation& operation);

    // The engine request behind a managed WWW (null once disposed).
    static WWW* RequestOf(MonoObject* managed);
    // The platform request behind the scenarios' current download.
    WWW* CurrentDownload();
    // Runs the main loop's network and stream steps until the transfer has ended.
    bool PumpUntilTransferEnds();

    static LoopbackHttpServer::Response Serve(const std::string& body);

    std::string m_Folder;
    std::unique_ptr<PathNamePersistentManager> m_PersistentManager;
};
