/*
 * Checks that the player's set-up functions register its classes and link its modules, and that
 * the links can be undone. The class tests create the object registry, add the player's classes,
 * complete the registration and then look classes up by name, ID and base. The module tests call
 * InstallPlayerModules, inspect the hook tables that it fills, and most of them check that
 * UninstallPlayerModules empties the entries again. Registry and tables are global, so each test
 * undoes its own set-up at the end.
 */
#include "Classes/App/GrabPassHooks.h"
#include "Classes/App/PlayerModules.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Fonts/FontHooks.h"
#include "Runtime/GUIElements/GUILayer.h"
#include "Runtime/IMGUI/GUIManager.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Player/SettingsGraphicsServices.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/LODGroup.h"
#include "Runtime/Rendering/LODGroupManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/graphics/procedural/ProceduralMaterial.h"
#include "Runtime/graphics/procedural/ProceduralTexture.h"
#include "Runtime/graphics/procedural/SubstanceArchive.h"
#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"
#include "Runtime/graphics/textures/RenderTextureGrab.h"
#include "Runtime/objects/Object.h"

#include <gtest/gtest.h>

namespace
{
TEST(PlayerModulesWiringTest, PlayerClasses_IncludeTheCameraAndTheGraphicsSettings)
{
    // The order matters: the registry has to exist before classes are added to it, and the lookups
    // by name come after RegisterAllClasses.
    InitializeObjectRegistry();
    RegisterPlayerClasses();
    Object::RegisterAllClasses();
    EXPECT_EQ(Object::StringToClassID("Camera"), Camera::kClassID);
    EXPECT_EQ(Object::StringToClassID("GraphicsSettings"), GraphicsSettings::kClassID);
    // The two settings classes sit under different bases: GraphicsSettings under
    // GlobalGameManager, RenderSettings further down under LevelGameManager.
    EXPECT_TRUE(Object::IsDerivedFromClassID(GraphicsSettings::kClassID, GlobalGameManager::kClassID));
    EXPECT_EQ(Object::StringToClassID("LODGroup"), LODGroup::kClassID);
    EXPECT_EQ(Object::StringToClassID("RenderSettings"), RenderSettings::kClassID);
    EXPECT_TRUE(Object::IsDerivedFromClassID(RenderSettings::kClassID, LevelGameManager::kClassID));
    // The GUI layer and its two elements, whose base comes with them; never the text mesh.
    EXPECT_EQ(Object::StringToClassID("GUILayer"), 92);
    EXPECT_EQ(Object::StringToClassID("GUITexture"), 131);
    EXPECT_EQ(Object::StringToClassID("GUIText"), 132);
    EXPECT_EQ(Object::StringToClassID("GUIElement"), 133);
    // GetClassInfo answers null for an ID without a registered class.
    EXPECT_EQ(Object::GetClassInfo(102), nullptr);
    CleanupObjectRegistry();
}

// The animation clip, its base and the legacy Animation component are player
// classes (the component's start-up makes the animation manager, which the
// player loop steps), and the custom bindings
// that the renderer, skinned mesh and script classes make at their start-up
// reach the animation module's binding cache.
TEST(PlayerModulesWiringTest, PlayerClasses_IncludeTheClipAndTheirBindingsReachTheCache)
{
    InitializeObjectRegistry();
    // The cache is made before the class initialisations below, because they put their bindings
    // into it.
    CreateAnimationBindingCache();
    RegisterPlayerClasses();
    Object::RegisterAllClasses();
    EXPECT_EQ(Object::StringToClassID("AnimationClip"), AnimationClip::kClassID);
    EXPECT_TRUE(Object::IsDerivedFromClassID(AnimationClip::kClassID, Motion::kClassID));
    // Motion is registered only as a base: it has class information but is marked abstract.
    EXPECT_TRUE(Object::GetClassInfo(Motion::kClassID)->isAbstract);
    EXPECT_EQ(Object::StringToClassID("Animation"), Animation::kClassID);
    EXPECT_TRUE(Object::IsDerivedFromClassID(Animation::kClassID, Behaviour::kClassID));
    // Start-up makes the animation manager and sets the clip-changed callback; the clean-up takes
    // the manager away again, which the null check after it confirms.
    Animation::InitializeClass();
    EXPECT_NE(GetAnimationManager(), nullptr);
    EXPECT_EQ(AnimationClip::GetClipChangedCallback(), &AnimationState::OnClipChanged);
    Animation::CleanupClass();
    EXPECT_EQ(GetAnimationManager(), nullptr);
    // These three start-ups make the bindings looked up below, so all of them have to run before
    // the loop.
    Renderer::InitializeClass();
    SkinnedMeshRenderer::InitializeClass();
    MonoBehaviour::InitializeClass();
    AnimationBindingCache* cache = GetAnimationBindingCache();
    ASSERT_NE(cache, nullptr);
    // The number is added to the failure message, since the loop would otherwise not tell which
    // binding is absent.
    for (const int customType : {20, 21, 22, 24})
        EXPECT_NE(cache->GetCustomBinding(customType), nullptr) << customType;
    // The classes are cleaned up while the cache still exists; it is destroyed only after the last
    // of them.
    SkinnedMeshRenderer::CleanupClass();
    Renderer::CleanupClass();
    MonoBehaviour::CleanupClass();
    DestroyAnimationBindingCache();
    CleanupObjectRegistry();
}

// A level that holds procedural materials and their textures loads them as
// the procedural classes, which the texture and material classes know as
// their own kinds: the generated textures count as textures (the screenshot's
// texture list and the quality limits reach them) and an owner's copy of the
// material is a procedural clone.
TEST(PlayerModulesWiringTest, PlayerClasses_IncludeTheProceduralMaterialsAndTextures)
{
    InitializeObjectRegistry();
    RegisterPlayerClasses();
    Object::RegisterAllClasses();
    // The base of SubstanceArchive is looked up by name while the table is built, so the table has
    // to come after RegisterAllClasses.
    const struct
    {
        const char* name;
        int classID;
        int base;
    } cases[] = {
        {"ProceduralTexture", ProceduralTexture::kClassID, Texture::kClassID},
        {"ProceduralMaterial", ProceduralMaterial::kClassID, Material::kClassID},
        {"SubstanceArchive", SubstanceArchive::kClassID, Object::StringToClassID("NamedObject")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Object::StringToClassID(c.name), c.classID);
        EXPECT_TRUE(Object::IsDerivedFromClassID(c.classID, c.base));
    }
    // The checks above ask the registry, while the cast below asks the C++ type of a real object.
    // Both must agree, because code that finds a texture by class ID goes on to use it as a
    // Texture.
    Object* texture = Object::Produce(ProceduralTexture::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault);
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(dynamic_cast<Texture*>(texture), nullptr);
    // The object goes before the registry that describes its class.
    Object::DeleteObject(texture);
    CleanupObjectRegistry();
}

TEST(PlayerModulesWiringTest, QualityLevelsReachTheLODGroupManagerOnceItExists)
{
    InstallPlayerModules();
    // The same reference is used before and after the manager is made. Its answer changes from
    // false to true without a new installation, so the services look for the manager at each call
    // and not once when they are linked.
    SettingsGraphicsServices& services = GetSettingsGraphicsServices();
    EXPECT_FALSE(services.hasLODManager());
    InitializeLODGroupManager();
    EXPECT_TRUE(services.hasLODManager());
    // The values are set through the services and read back from the manager itself, which shows
    // that they arrive there and are not merely kept by the services.
    services.setLODBias(2.5f);
    services.setMaximumLODLevel(2);
    EXPECT_EQ(GetLODGroupManager().GetLODBias(), 2.5f);
    EXPECT_EQ(GetLODGroupManager().GetMaximumLODLevel(), 2);
    CleanupLODGroupManager();
    UninstallPlayerModules();
}

// The shader language, the shader runtime and script-made sounds reach the
// classes above them only through the tables the modules link them with.
TEST(PlayerModulesWiringTest, Modules_LinkTheShadersAndScriptSoundsAndTakeThemBack)
{
    InstallPlayerModules();
    const Prismal::ShaderRuntimeHooks& runtime = Prismal::GetShaderRuntimeHooks();
    // Entries with a named function are compared by address, so a link to the wrong function fails
    // as well as an absent one. The entries checked against null only have to be filled.
    EXPECT_EQ(runtime.hasCurrentCamera, &GrabPassHasCurrentCamera);
    EXPECT_EQ(runtime.takeGrabTexture, &TakeGrabPassTexture);
    EXPECT_EQ(runtime.giveBackGrabTexture, &GiveBackGrabPassTexture);
    EXPECT_EQ(runtime.grabPixels, &GrabPassPixels);
    EXPECT_EQ(runtime.bindGrabTexture, &BindGrabPassTexture);
    EXPECT_EQ(runtime.getGlobalFogMode, &GetActiveFogMode);
    EXPECT_NE(runtime.findShaderByName, nullptr);
    EXPECT_NE(runtime.getErrorShaderPrograms, nullptr);
    const ShaderLanguageHooks& language = GetShaderLanguageHooks();
    EXPECT_NE(language.describeTexture, nullptr);
    EXPECT_NE(language.addTexEnvUser, nullptr);
    EXPECT_NE(language.getKeywordIndex, nullptr);
    EXPECT_NE(AudioClipUserSoundLink::Current().readSamples, nullptr);
    EXPECT_NE(AudioClipUserSoundLink::Current().setPosition, nullptr);
    UninstallPlayerModules();
    // After the uninstall a few entries stand for their tables: two of the shader runtime, one of
    // the shader language and one of the script sounds.
    EXPECT_EQ(Prismal::GetShaderRuntimeHooks().takeGrabTexture, nullptr);
    EXPECT_EQ(Prismal::GetShaderRuntimeHooks().getGlobalFogMode, nullptr);
    EXPECT_EQ(GetShaderLanguageHooks().describeTexture, nullptr);
    EXPECT_EQ(AudioClipUserSoundLink::Current().readSamples, nullptr);
}

TEST(PlayerModulesWiringTest, Modules_ConnectTheImmediateModeGUIToScriptsAndTheLifecycle)
{
    InstallPlayerModules();
    // The lifecycle creates and destroys the GUI manager through these two entries, so both must
    // be linked as a pair.
    EXPECT_EQ(GetEngineLifecycleHooks().createGUIManager, &InitGUIManager);
    EXPECT_EQ(GetEngineLifecycleHooks().destroyGUIManager, &CleanupGUIManager);
    const MonoBehaviourHooks& scripts = GetMonoBehaviourHooks();
    EXPECT_NE(scripts.addToGUIList, nullptr);
    EXPECT_NE(scripts.createObjectGUIState, nullptr);
    EXPECT_NE(scripts.beginGUIPass, nullptr);
    EXPECT_NE(scripts.endGUIPass, nullptr);
    EXPECT_NE(scripts.getCurrentGUIEventType, nullptr);
    // The behaviours' other modules come in the same table.
    EXPECT_NE(scripts.addToRenderObjectList, nullptr);
    EXPECT_NE(scripts.createAudioCustomFilter, nullptr);
    EXPECT_NE(scripts.convertCollision, nullptr);
    EXPECT_NE(scripts.convertCollision2D, nullptr);
    // Setting the hook answers the one installed before.
    EXPECT_EQ(SetCameraGUILayerHook(&RenderGUILayerOfCamera), &RenderGUILayerOfCamera);
    UninstallPlayerModules();
    // The hook is read by setting it once more: a null answer shows that the uninstall had already
    // cleared it, and it stays null afterwards.
    EXPECT_EQ(SetCameraGUILayerHook(nullptr), nullptr);
    // The table is shared by several modules, so the check covers GUI entries and a collision
    // entry: the whole table has to be emptied, not just the GUI's part.
    EXPECT_EQ(GetMonoBehaviourHooks().beginGUIPass, nullptr);
    EXPECT_EQ(GetMonoBehaviourHooks().addToGUIList, nullptr);
    EXPECT_EQ(GetMonoBehaviourHooks().convertCollision, nullptr);
    EXPECT_EQ(GetEngineLifecycleHooks().createGUIManager, nullptr) << "the lifecycle's link ends with the modules";
}
} // namespace
