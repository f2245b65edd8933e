#include "tests/game/support/GameLevelHooks.h"

#include "Classes/App/PlayerLevelSwitch.h"

#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/PreloadThreadScripting.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Player/LevelState.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "tests/support/enginehost/EngineHost.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <mono/metadata/object.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// The player's file name of a level loaded by name.
constexpr const char* kLevelFilePrefix = "BuildPlayer-";

std::unique_ptr<PathNamePersistentManager> s_Store;
// Loading's link for the host's whole run: the player's level switch, and the
// preload thread's runtime attachment (levels carry script behaviours, which
// the preload thread makes).
std::optional<LoadingLink> s_LoadingLink;
std::vector<std::string> s_LevelFiles;

std::string ToUtf8(MonoString* text)
{
    if (text == nullptr)
        return std::string();
    char* bytes = mono_string_to_utf8(text);
    std::string result(bytes);
    mono_free(bytes);
    return result;
}

// The game's own scripts, as the player's levels name them.
constexpr const char* kGameAssembly = "Assembly-CSharp.dll";

// A level of that name whose one root game object has the given name and a
// behaviour of each game class named (separated by spaces); false when the
// file could not be written. The objects made to write it are deleted again,
// so the behaviours (never active) never run here.
bool WriteLevel(const std::string& levelName, const std::string& rootName, const std::string& classNames)
{
    GameObject* root = EngineHost::NewGameObject(rootName.c_str());
    std::vector<Object*> objects = {root, root->GetTransform()};
    std::istringstream names(classNames);
    std::string className;
    while (names >> className)
    {
        MonoScript* script = EngineHost::NewScript(className.c_str(), "", kGameAssembly, 0);
        auto* behaviour = static_cast<MonoBehaviour*>(EngineHost::NewLooseObject(MonoBehaviour::kClassID));
        behaviour->SetScript(PPtr<MonoScript>(script));
        root->AttachComponent(*behaviour);
        objects.push_back(behaviour);
        objects.push_back(script);
    }
    SerializedFileWriter writer;
    for (size_t i = 0; i < objects.size(); ++i)
        writer.AddReference(objects[i]->GetInstanceID(), 0, SInt32(i + 1));
    for (size_t i = 0; i < objects.size(); ++i)
        writer.AddObject(SInt64(i + 1), *objects[i]);
    // The engine reads level names against its own current folder.
    const std::string path = PathToAbsolutePath(kLevelFilePrefix + levelName);
    const bool written = writer.WriteToFile(path);
    {
        ObjectRegistryLock lock;
        for (Object* object : objects)
            Object::DeleteObject(object);
    }
    if (written)
        s_LevelFiles.push_back(path);
    return written;
}

MonoBoolean TestLevels_Write(MonoString* levelName, MonoString* rootName)
{
    return WriteLevel(ToUtf8(levelName), ToUtf8(rootName), std::string());
}

MonoBoolean TestLevels_WriteScripted(MonoString* levelName, MonoString* rootName, MonoString* classNames)
{
    return WriteLevel(ToUtf8(levelName), ToUtf8(rootName), ToUtf8(classNames));
}

// The sample Data folder's level file of that name (a plain file name, no
// folder), loaded by the level name given; false when there is no such file.
MonoBoolean TestLevels_UseSample(MonoString* fileName, MonoString* levelName)
{
    const std::string file = ToUtf8(fileName);
    if (file.empty() || file.find('/') != std::string::npos || file.find("..") != std::string::npos)
        return false;
    const std::string path = PathToAbsolutePath(kLevelFilePrefix + ToUtf8(levelName));
    std::error_code failed;
    std::filesystem::copy_file(std::filesystem::path(NEXIL_SAMPLE_DATA_FOLDER) / file, path,
                               std::filesystem::copy_options::overwrite_existing, failed);
    if (failed)
        return false;
    s_LevelFiles.push_back(path);
    return true;
}
} // namespace

void InstallGameLevelLoading()
{
    s_Store = std::make_unique<PathNamePersistentManager>(2);
    SetPersistentStore(s_Store.get());
    LoadingHooks hooks;
    hooks.playerLevelSwitch = &SwitchLevel;
    AddPreloadThreadScripting(hooks);
    s_LoadingLink.emplace(hooks);
    ResetLevelState(0);
}

void RegisterGameLevelHooks()
{
    AddInternalCall("TestLevels::Write", reinterpret_cast<const void*>(&TestLevels_Write));
    AddInternalCall("TestLevels::WriteScripted", reinterpret_cast<const void*>(&TestLevels_WriteScripted));
    AddInternalCall("TestLevels::UseSample", reinterpret_cast<const void*>(&TestLevels_UseSample));
    AddInternalCall("TestLevels::RemoveAll", reinterpret_cast<const void*>(&RemoveGameTestLevels));
}

void UpdateGameLevelLoading()
{
    if (s_Store != nullptr)
        GetPreloadManager().UpdatePreloading();
}

void RemoveGameTestLevels()
{
    std::error_code ignored;
    for (const std::string& path : s_LevelFiles)
        std::filesystem::remove(path, ignored);
    s_LevelFiles.clear();
}
