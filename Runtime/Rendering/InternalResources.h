#pragma once

#include "Runtime/objects/PPtr.h"

class Material;
class Mesh;
class Shader;

// A shader the engine ships: the loaded shader of that name, else the one the
// built-in resources hold under its file name; null when neither exists.
Shader* FindInternalShader(const char* shaderName, const char* resourceName);

// A material the renderer makes for itself from a shipped shader on first use,
// hidden and never saved; made again once its object was destroyed or no
// longer uses that shader. Main thread only.
class InternalMaterial
{
public:
    InternalMaterial(const char* shaderName, const char* resourceName)
        : m_ShaderName(shaderName), m_ResourceName(resourceName)
    {
    }
    // Null while the shader is missing.
    Material* Get();

private:
    const char* m_ShaderName;
    const char* m_ResourceName;
    PPtr<Material> m_Material;
};

// A mesh of the built-in resources, looked up by its file name on each use.
// Null when the resources lack it.
class InternalMesh
{
public:
    explicit InternalMesh(const char* resourceName) : m_ResourceName(resourceName) {}
    Mesh* Get();

private:
    const char* m_ResourceName;
};
