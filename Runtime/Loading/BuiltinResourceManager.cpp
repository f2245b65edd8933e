/*
 * Finds the engine's built-in assets by name and class. RegisterBuiltinResources sets the file
 * path, opens access, passes each row of a constant table to RegisterResource and then has
 * FinishRegistration sort the result. GetResource binary-searches those sorted entries and
 * resolves the instance ID it finds to the object. The order matters: the path goes into every
 * instance ID, so it is set before the first row, and a lookup relies on the sort having run after
 * the last one.
 */
#include "Runtime/Loading/BuiltinResourceManager.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/PersistentManager.h"

#include <algorithm>
#include <cstring>

namespace
{
// The class is given as text because its ID comes from the class registry at the time the row is
// registered.
struct BuiltinResourceRow
{
    int32_t localID;
    const char* name;
    const char* className;
};

// In registration order.
constexpr BuiltinResourceRow kBuiltinResources[] = {
    {17, "Internal-ErrorShader.shader", "Shader"},
    {60, "Shadow-ScreenBlur.shader", "Shader"},
    {61, "Camera-DepthTexture.shader", "Shader"},
    {62, "Camera-DepthNormalTexture.shader", "Shader"},
    {63, "Internal-PrePassLighting.shader", "Shader"},
    {64, "Internal-PrePassCollectShadows.shader", "Shader"},
    {65, "Internal-CombineDepthNormals.shader", "Shader"},
    {66, "Internal-BlitCopy.shader", "Shader"},
    {67, "Shadow-ScreenBlurRotated.shader", "Shader"},
    {68, "Internal-Clear.shader", "Shader"},
    {102, "Internal-Flare.shader", "Shader"},
    {105, "Internal-Halo.shader", "Shader"},
    {10001, "Soft.psd", "Texture2D"},
    {9000, "Internal-GUITextureClip.shader", "Shader"},
    {9001, "Internal-GUITextureClipText.shader", "Shader"},
    {9002, "Internal-GUITexture.shader", "Shader"},
    {9003, "Internal-GUITextureBlit.shader", "Shader"},
    {10100, "Arial.ttf", "Material"},
    {10101, "Font.shader", "Shader"},
    {10102, "Arial.ttf", "Font"},
    {10103, "Arial.ttf", "Texture2D"},
    {10202, "Cube.fbx", "Mesh"},
    {10206, "New-Cylinder.fbx", "Mesh"},
    {10207, "New-Sphere.fbx", "Mesh"},
    {10208, "New-Capsule.fbx", "Mesh"},
    {10209, "New-Plane.fbx", "Mesh"},
    {10210, "Quad.fbx", "Mesh"},
    {10211, "icosphere.fbx", "Mesh"},
    {10212, "icosahedron.fbx", "Mesh"},
    {10213, "pyramid.fbx", "Mesh"},
    {10200, "Sphere.fbx", "Mesh"},
    {10203, "Cylinder.fbx", "Mesh"},
    {10204, "Plane.fbx", "Mesh"},
    {10205, "Capsule.fbx", "Mesh"},
    {10401, "EscToExit_back.png", "Texture2D"},
    {10402, "EscToExit_text.png", "Texture2D"},
    {10411, "WarningSign.psd", "Texture2D"},
    {10753, "Sprites-Default.shader", "Shader"},
    {10754, "Sprites-Default.mat", "Material"},
    {11000, "GameSkin/GameSkin.guiskin", "MonoBehaviour"},
    {11001, "GameSkin/box.png", "Texture2D"},
    {11002, "GameSkin/button active.png", "Texture2D"},
    {11003, "GameSkin/button hover.png", "Texture2D"},
    {11004, "GameSkin/button on hover.png", "Texture2D"},
    {11005, "GameSkin/button on.png", "Texture2D"},
    {11006, "GameSkin/button.png", "Texture2D"},
    {11007, "GameSkin/horizontal scrollbar thumb.png", "Texture2D"},
    {11008, "GameSkin/horizontal scrollbar.png", "Texture2D"},
    {11009, "GameSkin/horizontalslider.png", "Texture2D"},
    {11010, "GameSkin/slider thumb active.png", "Texture2D"},
    {11011, "GameSkin/slider thumb.png", "Texture2D"},
    {11012, "GameSkin/slidert humb hover.png", "Texture2D"},
    {11013, "GameSkin/toggle active.png", "Texture2D"},
    {11014, "GameSkin/toggle hover.png", "Texture2D"},
    {11015, "GameSkin/toggle on hover.png", "Texture2D"},
    {11016, "GameSkin/toggle on.png", "Texture2D"},
    {11017, "GameSkin/toggle on active.png", "Texture2D"},
    {11018, "GameSkin/toggle.png", "Texture2D"},
    {11019, "GameSkin/vertical scrollbar thumb.png", "Texture2D"},
    {11020, "GameSkin/vertical scrollbar.png", "Texture2D"},
    {11021, "GameSkin/verticalslider.png", "Texture2D"},
    {11022, "GameSkin/window on.png", "Texture2D"},
    {11023, "GameSkin/window.png", "Texture2D"},
    {11024, "GameSkin/textfield.png", "Texture2D"},
    {11025, "GameSkin/textfield on.png", "Texture2D"},
    {11026, "GameSkin/textfield hover.png", "Texture2D"},
    {11998, "DeveloperConsole", "MonoScript"},
    {11999, "UserAuthorizationDialog", "MonoScript"},
    {12000, "Terrain", "MonoScript"},
    {12001, "GUISkin", "MonoScript"},
};

// Looked up even before the table is registered (they may be asked for early).
constexpr const char* kEarlyAccessNames[] = {"Internal-Halo.shader", "Internal-GUITexture.shader",
                                             "Normal-Diffuse.shader"};

// Orders by name first and by class ID second, which lets one name stand for several assets:
// "Arial.ttf" has a Material, a Font and a Texture2D entry, side by side after sorting. The sort
// and the search must share this order, or the binary search would miss entries that exist.
bool IsLess(const BuiltinResource& entry, const char* name, int classID)
{
    const int order = std::strcmp(entry.name, name);
    return order < 0 || (order == 0 && entry.classID < classID);
}

// The process's table, alive from first use to the end of the run.
BuiltinResourceManager s_BuiltinResourceManager;
} // namespace

void BuiltinResourceManager::RegisterResource(int32_t localID, const char* name, const char* className)
{
    BuiltinResource entry;
    // Only the pointer is kept, so the name has to outlive the entry; the table's string literals
    // do.
    entry.name = name;
    entry.classID = Object::StringToClassID(className);
    entry.localID = localID;
    // Without a persistent manager the entry is still added, with its instance ID left at 0.
    if (PersistentManager* persistentManager = GetPersistentManagerPtr())
        entry.instanceID = persistentManager->InstanceIDForPathAndLocalID(m_ResourcePath, localID);
    m_Resources.push_back(entry);
}

void BuiltinResourceManager::FinishRegistration()
{
    // Entries equal in both name and class keep their registration order, and lower_bound then
    // finds the one registered first.
    std::stable_sort(m_Resources.begin(), m_Resources.end(), [](const BuiltinResource& a, const BuiltinResource& b) {
        return IsLess(a, b.name, b.classID);
    });
}

Object* BuiltinResourceManager::GetResource(int classID, const std::string& name)
{
    // While access is closed, other names are turned away here without a search. The early names
    // pass, but they still need an entry, so on an empty table they end in null as well.
    if (!m_AllowAccess &&
        std::none_of(std::begin(kEarlyAccessNames), std::end(kEarlyAccessNames),
                     [&name](const char* early) { return name == early; }))
        return nullptr;

    // An entry whose class the build does not register can never be found.
    if (classID < 0)
        return nullptr;
    // The search gives the first entry not less than the pair, which may be a different asset, so
    // the hit has to be confirmed. Asking for "Cube.fbx" as a Texture2D lands on its Mesh entry or
    // on the one after it, depending on the class IDs, and the test below rejects either.
    auto found = std::lower_bound(
        m_Resources.begin(), m_Resources.end(), name,
        [classID](const BuiltinResource& entry, const std::string& key) { return IsLess(entry, key.c_str(), classID); });
    if (found == m_Resources.end() || name != found->name || found->classID != classID)
        return nullptr;

    Object* object = PPtr<Object>(found->instanceID);
    // The entry's class comes from the table, so the object that was actually loaded is checked
    // too. A class derived from the requested one is accepted here, although the table search
    // above needs the exact class ID.
    if (object != nullptr && Object::IsDerivedFromClassID(object->GetCachedClassID(), classID))
        return object;
    ErrorString(("The resource " + name + " could not be loaded from the resource file!").c_str());
    return nullptr;
}

// The resource path stays set; only the entries and the access flag are reset.
void BuiltinResourceManager::Clear()
{
    m_Resources.clear();
    m_AllowAccess = false;
}

BuiltinResourceManager& GetBuiltinResourceManager()
{
    return s_BuiltinResourceManager;
}

// Rows are appended, so a second run without Clear in between would leave every entry twice.
// InitializeEngineGraphics prevents that with its flag, and CleanupEngine clears the table before
// resetting that flag.
void RegisterBuiltinResources()
{
    BuiltinResourceManager& manager = GetBuiltinResourceManager();
    manager.SetResourcePath(BuiltinResourceManager::kResourcePath);
    manager.SetAllowAccess(true);
    for (const BuiltinResourceRow& row : kBuiltinResources)
        manager.RegisterResource(row.localID, row.name, row.className);
    manager.FinishRegistration();
}
