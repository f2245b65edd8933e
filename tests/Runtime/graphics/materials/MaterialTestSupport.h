#pragma once

#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderAndMaterialHooks.h"
#include "Runtime/serialize/PathNamePersistentManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

class GfxDevice;

// The shader and material classes with their hooks on a given device, a
// persistent manager over a temporary folder, the shader name mapping in its
// slot and a console capture; everything is removed again by Stop. Tests that
// need the error shader install it from text: it is written into a built-in
// resources file and fetched from there, as the player does.
class MaterialWorld
{
public:
    void Start(GfxDevice& device);
    void Stop();

    // Registers the classes and hooks; the callers' fixtures call it after the object registry exists.
    template <class T> T* New()
    {
        Object* object = Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        // A fixture that registered a stand-in under the class's ID gets no
        // object of the real class: say so instead of handing out the stand-in.
        T* typed = dynamic_cast<T*>(object);
        if (object != nullptr && typed == nullptr)
            ADD_FAILURE() << "class " << T::kClassID << " is registered as a stand-in, not as the real class";
        return typed;
    }
    Shader* NewShader(const std::string& text);
    // Writes the text as the built-in error shader and fetches it.
    Shader* InstallErrorShader(const std::string& text);
    ScriptMapper& Mapper();
    PathNamePersistentManager& Files() { return *m_PersistentManager; }
    std::string PathInFolder(const std::string& name) const { return m_Folder + "/" + name; }

    // What went to the console since the last call.
    static std::string TakeConsole();

private:
    std::unique_ptr<PathNamePersistentManager> m_PersistentManager;
    std::string m_Folder;
    ScriptMapper* m_Mapper = nullptr;
    std::optional<ShaderAndMaterialLinks> m_ShaderLinks;
    GraphicsCapabilities m_Caps;
};

// A shader text whose one pass runs the fake device's programs.
std::string FakeProgramShader(const std::string& name, const std::string& properties, const std::string& passExtra);
