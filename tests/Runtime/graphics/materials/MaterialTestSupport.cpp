/*
 * Builds and removes the surroundings that material tests run in, and makes shaders from text.
 * Start registers the classes before it produces the first object, then puts the device, the
 * persistent manager and the script mapper in their global places. Stop empties those places again
 * around the deletion of the objects. The error shader takes a longer way: written to a file,
 * registered as a built-in resource and fetched as the default shader.
 */
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"

#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace
{
// The console hook is a plain function, so the text it collects lives outside the class and is
// shared by all worlds.
std::string s_MaterialWorldConsole;

int CaptureMaterialWorldConsole(int, const char* format, va_list args)
{
    char buffer[2048];
    // A message longer than 2047 characters is cut to fit; the buffer is terminated either way.
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    s_MaterialWorldConsole += buffer;
    return 0;
}
} // namespace

void MaterialWorld::Start(GfxDevice& device)
{
    // A copy of the global capabilities, taken before anything here can change them; Stop writes
    // it back.
    m_Caps = GetGraphicsCaps();
    Texture::ClassRegistrationStub();
    Texture2D::ClassRegistrationStub();
    Shader::ClassRegistrationStub();
    Material::ClassRegistrationStub();
    ScriptMapper::ClassRegistrationStub();
    Object::RegisterAllClasses();
    InitializeManagerTable();
    SetGfxDevice(&device);

    m_ShaderLinks.emplace();
    Prismal::InitPrismal();
    SetGlobalShaderKeywords(0);

    std::string pattern = (std::filesystem::temp_directory_path() / "nexil-materials-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so the folder's name can be read from pattern
    // only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Folder = pattern;
    m_PersistentManager = std::make_unique<PathNamePersistentManager>(2);
    SetPersistentStore(m_PersistentManager.get());

    m_Mapper = New<ScriptMapper>();
    SetManagerInSlot(ManagerContext::kScriptMapper, m_Mapper);
    // Text left by an earlier test is dropped before the hook goes in.
    s_MaterialWorldConsole.clear();
    SetConsoleHook(&CaptureMaterialWorldConsole);
}

void MaterialWorld::Stop()
{
    // Unhooked first, so that messages printed during the teardown are not collected.
    SetConsoleHook(nullptr);
    // The mapper is among the objects deleted below, so its slot is emptied before it goes.
    SetManagerInSlot(ManagerContext::kScriptMapper, nullptr);
    Material::ClearPropertiesOfAllMaterials();
    DeleteAllLiveObjects();
    Shader::CleanupDefault(true);
    ShaderKeywords::Cleanup();
    SetGlobalShaderKeywords(0);
    GetBuiltinResourceManager().Clear();
    GetBuiltinResourceManager().SetAllowAccess(false);
    // The global pointer is cleared before the manager it points to is destroyed.
    SetPersistentStore(nullptr);
    m_PersistentManager.reset();
    m_ShaderLinks.reset();
    SetGfxDevice(nullptr);
    GetGraphicsCaps() = m_Caps;
    std::error_code ignored;
    // The overload taking an error code does not throw, so a folder that cannot be removed does
    // not fail the test.
    std::filesystem::remove_all(m_Folder, ignored);
}

Shader* MaterialWorld::NewShader(const std::string& text)
{
    Shader* shader = New<Shader>();
    shader->SetScriptText(text);
    return shader;
}

Shader* MaterialWorld::InstallErrorShader(const std::string& text)
{
    Shader* source = NewShader(text);
    SerializedFileWriter writer;
    writer.AddObject(1, *source);
    const std::string path = PathInFolder("builtin resources");
    EXPECT_TRUE(writer.WriteToFile(path));
    // The source is deleted once written, so the shader returned at the end is the one loaded from
    // the file.
    DeleteObjectLocked(source);

    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    resources.SetResourcePath(path);
    resources.SetAllowAccess(true);
    // The ID 1 is the path ID the shader was written under above; the two must agree.
    resources.RegisterResource(1, Shader::kErrorShaderResourceName, "Shader");
    resources.FinishRegistration();
    return Shader::GetDefault();
}

ScriptMapper& MaterialWorld::Mapper()
{
    return *m_Mapper;
}

std::string MaterialWorld::TakeConsole()
{
    std::string text;
    // The swap hands over the text and leaves the buffer empty for the next call.
    text.swap(s_MaterialWorldConsole);
    return text;
}

// passExtra goes in front of the programs as pass state, for example "Blend [_SrcBlend]
// [_DstBlend]"; all three texts are inserted as they are.
std::string FakeProgramShader(const std::string& name, const std::string& properties, const std::string& passExtra)
{
    return "Shader \"" + name + "\" { Properties { " + properties + " } SubShader { Pass { " + passExtra +
           R"( Program "vp" { SubProgram { "ok vertex" } } Program "fp" { SubProgram { "ok fragment" } } } } })";
}
