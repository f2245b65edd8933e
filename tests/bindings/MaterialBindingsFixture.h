#pragma once

#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "bindings/ScriptingObjectConversion.h"
#include "tests/bindings/BindingsTestFixture.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class GfxDevice;
class ScriptMapper;
class Shader;

// The bindings' host with the real texture, shader, material, mesh, mesh
// filter and mesh renderer classes on the OpenGL ES device of the headless
// context (skipped without one): the shader language started, the shader name
// mapping in its slot. Everything is undone after each test.
class MaterialBindingsFixture : public BindingsTestFixture
{
protected:
    void RegisterExtraClasses() override;
    void SetUp() override;
    void TearDown() override;

    // A shader parsed from its text, which scripts find under the name it declares.
    Shader* AddShader(const std::string& text);
    // A shader with a tint "_Color", a main texture "_MainTex" and a float
    // "_Cutoff", with one subshader per head given (the text that goes before
    // its pass: tags, a level of detail). The pass draws the main texture,
    // placed by its scale and offset, times the tint, in the program dialect of
    // the context's API.
    static std::string TintShaderText(const std::string& name, const std::vector<std::string>& subShaderHeads = {""});

    // The raw result of a static scenario method; a throw fails the test.
    MonoObject* Invoke(const char* className, const char* methodName, std::vector<void*> arguments = {});
    // The engine object behind a script's reference, or null.
    template <class T> static T* EngineObject(MonoObject* wrapper)
    {
        return Bindings::ScriptingObjectToObject<T>(wrapper);
    }

    GfxDevice& Device() { return *m_Device; }

private:
    std::unique_ptr<GfxDevice> m_Device;
    GraphicsCapabilities m_SavedCaps;
    std::optional<ShaderAndMaterialLinks> m_ShaderLinks;
    ScriptMapper* m_Mapper = nullptr;
};
