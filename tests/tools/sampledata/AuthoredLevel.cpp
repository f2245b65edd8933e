/*
 * Writes objects made by a callback to a level file in a fresh temporary folder, then loads that
 * file back through the persistent manager and wakes the loaded objects. The authored objects are
 * deleted before loading, so what the caller meets afterwards comes from the file.
 */
#include "tests/tools/sampledata/AuthoredLevel.h"

#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "Runtime/serialize/PersistentManager.h"
#include "tests/support/LogCapture.h"
#include "tools/sampledata/PlayerDataAuthoring.h"

#include <cstdlib>

namespace fs = std::filesystem;

bool WriteAndLoadLevel(const char* name, const std::function<void(std::vector<Object*>&)>& add, AuthoredLevel& level,
                       std::string& error)
{
    StartAuthoringEngine();
    std::string folder = (fs::temp_directory_path() / (std::string("nexil-") + name + "-XXXXXX")).string();
    // mkdtemp replaces the X characters in place, so it needs the string's own buffer.
    if (mkdtemp(folder.data()) == nullptr)
    {
        error = "no temporary folder";
        return false;
    }
    // Set before anything is written, so RemoveAuthoredLevel can also clear up after a later
    // failure.
    level.folder = folder;
    const std::string path = (level.folder / "level0").string();
    {
        std::vector<Object*> authored;
        add(authored);
        const bool written = WritePlayerData("test", authored, path.c_str());
        ObjectRegistryLock lock;
        // Runs before the result is tested, so a failed write leaves no authored objects behind.
        for (Object* object : authored)
            Object::DeleteObject(object);
        if (!written)
        {
            error = "the level was not written";
            return false;
        }
    }
    // A second level of the process loads through the first one's manager: a new one would hand out
    // the instance IDs of the objects already loaded again.
    if (GetPersistentManagerPtr() == nullptr)
        CreatePathNamePersistentManager();
    LogCapture log;
    if (GetPersistentManager().LoadFileCompletelyThreaded(path, nullptr, nullptr, -1, true, nullptr) != 0)
    {
        error = "the level did not load";
        return false;
    }
    AwakeAfterLoadQueue queue(kMemTempAlloc);
    GetPersistentManager().ExtractThreadedObjects(queue);
    queue.RegisterObjectInstanceIDs();
    queue.AwakeAll();
    level.loadMessages = log.Messages();
    return true;
}

void RemoveAuthoredLevel(const AuthoredLevel& level)
{
    // With an error code, a failed removal does not throw.
    std::error_code ignored;
    fs::remove_all(level.folder, ignored);
}
