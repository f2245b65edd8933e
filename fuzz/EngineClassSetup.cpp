#include "fuzz/EngineClassSetup.h"

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioModule.h"
#include "Runtime/Audio/Kit/AudioKit.h"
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
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/LightmapSettings.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/graphics/textures/Cubemap.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/Texture3D.h"
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/GameObject.h"
// After the game object, which its component base needs whole.
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/Object.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/objects/TextAsset.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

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

// A device that draws nothing, makes no programs and keeps no record: shader
// assets build their passes against it and textures upload to nowhere.
class SilentDevice final : public TestGfxDevice
{
public:
    void InvalidateState() override {}
    GpuProgram* CreateGlslGpuProgram(const std::string&, CreateGpuProgramOutput&) override { return nullptr; }
    void SetWorldMatrix(const Matrix4x4f&) override {}
    void SetNormalizationBackface(int, bool) override {}
    void PresentFrame() override {}
    void FinishRendering() override {}
};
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
    RenderSettings::ClassRegistrationStub();
    LightmapSettings::ClassRegistrationStub();
    GraphicsSettings::ClassRegistrationStub();
    RegisterLoadingClassCallbacks();
    RegisterAssetBundleClassCallbacks();
    Font::ClassRegistrationStub();
    Texture::ClassRegistrationStub();
    Texture2D::ClassRegistrationStub();
    Cubemap::ClassRegistrationStub();
    Texture3D::ClassRegistrationStub();
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                   &Mesh::CleanupClass);
    RegisterClassOf<Component>();
    RegisterBehaviourClassCallbacks();
    RegisterAudioClasses();
    RegisterClassOf<TextAsset>();
    Shader::ClassRegistrationStub();
    Material::ClassRegistrationStub();
    ScriptMapper::ClassRegistrationStub();
    Object::RegisterAllClasses();
    Object::InitializeAllClasses();

    // Shaders parse against the shader language and look each other up by
    // name through the name map in its slot, as after the player's start.
    static SilentDevice s_Device;
    SetGfxDevice(&s_Device);
    InitializeManagerTable();
    // The shader language and runtime stay linked to the textures and materials for the process.
    static ShaderAndMaterialLinks s_ShaderLinks;
    Prismal::InitPrismal();
    SetManagerInSlot(ManagerContext::kScriptMapper,
                     Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // Clips open their sounds in the kit of the audio manager in its slot,
    // started on the kit's manual output.
    SetAudioKitOutputOverride(audiokit::kOutputManual);
    Object* audio = Object::Produce(AudioManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
    SetManagerInSlot(ManagerContext::kAudioManager, audio);
    audio->AwakeAfterLoad(0);
}
