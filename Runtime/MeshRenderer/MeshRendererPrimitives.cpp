/*
 * Fills a table of function pointers through which primitive creation looks up built-in resources,
 * gives a mesh to a filter and a material to a renderer, without knowing those classes itself.
 */
#include "Runtime/MeshRenderer/MeshRendererPrimitives.h"

#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/objects/PrimitiveServices.h"

#include <algorithm>

namespace
{
Object* FindBuiltinPrimitiveResource(int classID, const char* fileName)
{
    return GetBuiltinResourceManager().GetResource(classID, fileName);
}

void SetFilterMesh(Component& meshFilter, int32_t meshInstanceID)
{
    // The class is checked before the cast; any other component is left untouched.
    if (Object::IsDerivedFromClassID(meshFilter.GetClassID(), MeshFilter::kClassID))
        static_cast<MeshFilter&>(meshFilter).SetSharedMesh(PPtr<Mesh>(meshInstanceID));
}

void SetRendererMaterial(Component& renderer, int32_t materialInstanceID, int slot)
{
    if (!Object::IsDerivedFromClassID(renderer.GetClassID(), Renderer::kClassID) || slot < 0)
        return;
    auto& target = static_cast<Renderer&>(renderer);
    // Slots are only ever added: setting slot 2 on a renderer with one material grows it to three,
    // and a longer list keeps its length.
    if (target.GetMaterialCount() <= slot)
        target.SetMaterialCount(slot + 1);
    target.SetMaterial(PPtr<Material>(materialInstanceID), slot);
}
} // namespace

PrimitiveServices MeshPrimitiveServices()
{
    PrimitiveServices services;
    services.getBuiltinResource = &FindBuiltinPrimitiveResource;
    services.setSharedMesh = &SetFilterMesh;
    services.setMaterial = &SetRendererMaterial;
    return services;
}
