#pragma once

#include "Runtime/objects/GameManager.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <map>
#include <string>
#include <vector>

// What the built game is made of: the scenes in build order and the data file
// of each, build-wide feature flags, the engine version that wrote the data
// and the class hashes of the build. Read once from the global settings data;
// read-only afterwards. Main thread only.
class BuildSettings : public GlobalGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(BuildSettings, GlobalGameManager, 141, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr const char* kDefaultVersion = "1.6.0";

    BuildSettings(MemoryLabel label, ObjectCreationMode mode);
    ~BuildSettings() override;

    void AwakeAfterLoad(int awakeMode) override;

    int GetLevelCount() const { return int(levels.size()); }
    // Empty for an index outside the list.
    std::string GetScenePath(int index) const;
    // The path's last component without its extension; empty for a bad index.
    std::string GetSceneName(int index) const;
    // The first scene whose name equals the given one ignoring ASCII case; -1 when none does.
    int GetSceneIndex(const std::string& name) const;
    // The data file that holds the scene; empty for a bad index.
    std::string GetSceneFileName(int index) const;
    // 0 for a class the build does not list.
    UInt32 GetRuntimeClassHash(int classID) const;
    // m_Version packed into one comparable number.
    UInt32 GetNumericVersion() const { return m_NumericVersion; }

    static void ClassRegistrationStub();

    std::vector<std::string> levels;
    std::map<SInt32, UInt32> runtimeClassHashes;
    bool hasRenderTexture = true;
    bool isEmbedded = false;
    bool hasShadows = true;
    bool hasSoftShadows = true;
    bool hasLocalLightShadows = true;
    bool enableDynamicBatching = true;
    bool isDebugBuild = true;
    bool usesOnMouseEvents = true;
    // Kept as read; never logged.
    std::string m_AuthToken;
    std::string m_Version = kDefaultVersion;

private:
    // Not stored: rebuilt after loading.
    std::vector<std::string> m_SceneFileNames;
    UInt32 m_NumericVersion;
};

// The manager of slot 10; GetBuildSettingsPtr is null while the slot is empty.
BuildSettings& GetBuildSettings();
BuildSettings* GetBuildSettingsPtr();

template <class TransferFunction> void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Flag bytes of older data that this player does not use.
    bool unusedFlag = false;
    transfer.Transfer(levels, "levels");
    transfer.Transfer(hasRenderTexture, "hasRenderTexture");
    transfer.Transfer(unusedFlag, "unusedFlag0");
    transfer.Transfer(unusedFlag, "unusedFlag1");
    transfer.Transfer(unusedFlag, "unusedFlag2");
    transfer.Transfer(unusedFlag, "unusedFlag3");
    transfer.Transfer(isEmbedded, "isEmbedded");
    transfer.Transfer(unusedFlag, "unusedFlag4");
    transfer.Transfer(hasShadows, "hasShadows");
    transfer.Transfer(hasSoftShadows, "hasSoftShadows");
    transfer.Transfer(hasLocalLightShadows, "hasLocalLightShadows");
    transfer.Transfer(unusedFlag, "unusedFlag5");
    transfer.Transfer(enableDynamicBatching, "enableDynamicBatching");
    transfer.Transfer(isDebugBuild, "isDebugBuild");
    transfer.Transfer(usesOnMouseEvents, "usesOnMouseEvents");
    transfer.Align();
    transfer.Transfer(m_Version, "m_Version");
    transfer.Align();
    transfer.Transfer(m_AuthToken, "m_AuthToken");
    transfer.Align();
    transfer.Transfer(runtimeClassHashes, "runtimeClassHashes");
}
