#include "tests/game/support/GameLevelHooks.h"

#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Loading/PreloadManager.h"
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
#include <string>
#include <vector>

namespace
{
// The player's file name of a level loaded by name.
constexpr const char* kLevelFilePrefix = "BuildPlayer-";

std::unique_ptr<PathNamePersistentManager> s_Store;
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

// A level of that name whose one root game object has the given name; false
// when the file could not be written.
MonoBoolean TestLevels_Write(MonoString* levelName, MonoString* rootName)
{
    GameObject* root = EngineHost::NewGameObject(ToUtf8(rootName).c_str());
    Object* objects[] = {root, root->GetTransform()};
    SerializedFileWriter writer;
    for (int i = 0; i < 2; ++i)
        writer.AddReference(objects[i]->GetInstanceID(), 0, SInt32(i + 1));
    for (int i = 0; i < 2; ++i)
        writer.AddObject(SInt64(i + 1), *objects[i]);
    // The engine reads level names against its own current folder.
    const std::string path = PathToAbsolutePath(kLevelFilePrefix + ToUtf8(levelName));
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
} // namespace

void InstallGameLevelLoading()
{
    s_Store = std::make_unique<PathNamePersistentManager>(2);
    SetPersistentStore(s_Store.get());
    LoadingHooks hooks = GetLoadingHooks();
    hooks.playerLevelSwitch = &FinishLevelSwitch;
    SetLoadingHooks(hooks);
    ResetLevelState(0);
}

void RegisterGameLevelHooks()
{
    AddInternalCall("TestLevels::Write", reinterpret_cast<const void*>(&TestLevels_Write));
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
