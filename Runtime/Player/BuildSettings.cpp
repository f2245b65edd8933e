/*
 * Turns the loaded scene list into lookups: index to path, name or data file, and name back to
 * index. AwakeAfterLoad has to run once the stored fields are read, because it rebuilds the scene
 * file names and the numeric version from them. The lookups afterwards only read, and a bad scene
 * index yields an empty string rather than an error.
 */
#include "Runtime/Player/BuildSettings.h"

#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/foundation/strings/StringComparison.h"
#include "Runtime/foundation/strings/VersionString.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// The first scene is stored in the main data file, scene i (from 1) in "level<i - 1>".
constexpr const char* kMainDataFileName = "mainData";
constexpr const char* kLevelFileNameFormat = "level%d";

bool IsValidIndex(int index, size_t count)
{
    return index >= 0 && size_t(index) < count;
}
} // namespace

BuildSettings::BuildSettings(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_NumericVersion(VersionStringToNumber(kDefaultVersion))
{
}

BuildSettings::~BuildSettings() = default;

void BuildSettings::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // A blank scene is added to an empty list so that entry 0, written below, exists.
    if (levels.empty())
        levels.emplace_back();
    m_SceneFileNames.assign(levels.size(), std::string());
    m_SceneFileNames[0] = kMainDataFileName;
    // Three scenes give "mainData", "level0" and "level1": the number in the name is one less than
    // the scene index.
    for (size_t i = 1; i < levels.size(); ++i)
        m_SceneFileNames[i] = FormatString(kLevelFileNameFormat, int(i - 1));
    // The constructor packed the default version; the loaded one may differ.
    m_NumericVersion = VersionStringToNumber(m_Version.c_str());
}

std::string BuildSettings::GetScenePath(int index) const
{
    return IsValidIndex(index, levels.size()) ? levels[size_t(index)] : std::string();
}

std::string BuildSettings::GetSceneName(int index) const
{
    if (!IsValidIndex(index, levels.size()))
        return std::string();
    return DeletePathNameExtension(GetLastPathNameComponent(levels[size_t(index)]));
}

int BuildSettings::GetSceneIndex(const std::string& name) const
{
    // Names leave out the folder, so scenes in different folders can match the same name; the
    // lowest index wins.
    for (size_t i = 0; i < levels.size(); ++i)
    {
        if (StrICmp(GetSceneName(int(i)).c_str(), name.c_str()) == 0)
            return int(i);
    }
    return -1;
}

std::string BuildSettings::GetSceneFileName(int index) const
{
    return IsValidIndex(index, m_SceneFileNames.size()) ? m_SceneFileNames[size_t(index)] : std::string();
}

UInt32 BuildSettings::GetRuntimeClassHash(int classID) const
{
    const auto it = runtimeClassHashes.find(classID);
    return it != runtimeClassHashes.end() ? it->second : 0;
}

void BuildSettings::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &BuildSettings::RegisterClass, nullptr, nullptr, nullptr);
}

BuildSettings& GetBuildSettings()
{
    return *static_cast<BuildSettings*>(GetManagerFromSlot(ManagerContext::kBuildSettings));
}

BuildSettings* GetBuildSettingsPtr()
{
    return static_cast<BuildSettings*>(GetManagerPtrFromSlot(ManagerContext::kBuildSettings));
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(BuildSettings)
