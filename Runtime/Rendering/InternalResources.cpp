#include "Runtime/Rendering/InternalResources.h"

#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"

namespace
{
// Hidden in the hierarchy, never saved and never unloaded with a scene.
constexpr int kInternalHideFlags = 13;

Object* FindBuiltinResource(int classID, const char* resourceName)
{
    return GetBuiltinResourceManager().GetResource(classID, resourceName);
}
} // namespace

Shader* FindInternalShader(const char* shaderName, const char* resourceName)
{
    if (ScriptMapper* mapper = GetScriptMapper())
    {
        if (Shader* shader = mapper->FindShader(shaderName))
            return shader;
    }
    return static_cast<Shader*>(FindBuiltinResource(Shader::kClassID, resourceName));
}

Material* InternalMaterial::Get()
{
    Shader* shader = FindInternalShader(m_ShaderName, m_ResourceName);
    if (shader == nullptr)
        return nullptr;
    // The remembered object counts only while it is still a material of that
    // shader: once destroyed its instance ID may name another object.
    if (Material* material = m_Material; material != nullptr && material->GetShader() == shader)
        return material;
    Material* material = Material::CreateMaterial(shader, kInternalHideFlags);
    m_Material = material;
    return material;
}

Mesh* InternalMesh::Get()
{
    return static_cast<Mesh*>(FindBuiltinResource(Mesh::kClassID, m_ResourceName));
}
