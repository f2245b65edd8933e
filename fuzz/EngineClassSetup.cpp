#include "fuzz/EngineClassSetup.h"

#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Fonts/Font.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/textures/Cubemap.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/Texture3D.h"
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/TagManager.h"

#include <cstdarg>

namespace
{
int SilentConsole(int, const char*, va_list)
{
    return 0;
}

template <class T> void RegisterClassOf()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}
} // namespace

void SetUpFuzzEngineClasses()
{
    SetConsoleHook(&SilentConsole);
    InitializeObjectRegistry();
    RegisterClassOf<EditorExtension>();
    RegisterClassOf<NamedObject>();
    RegisterClassOf<GameManager>();
    RegisterClassOf<GlobalGameManager>();
    RegisterClassOf<LevelGameManager>();
    TagManager::ClassRegistrationStub();
    MasterServerInterface::ClassRegistrationStub();
    PlayerSettings::ClassRegistrationStub();
    InputManager::ClassRegistrationStub();
    BuildSettings::ClassRegistrationStub();
    QualitySettings::ClassRegistrationStub();
    TimeManager::ClassRegistrationStub();
    RegisterLoadingClassCallbacks();
    RegisterAssetBundleClassCallbacks();
    Font::ClassRegistrationStub();
    Texture::ClassRegistrationStub();
    Texture2D::ClassRegistrationStub();
    Cubemap::ClassRegistrationStub();
    Texture3D::ClassRegistrationStub();
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                   &Mesh::CleanupClass);
    Object::RegisterAllClasses();
    Object::InitializeAllClasses();
}
