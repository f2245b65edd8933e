/*
 * Turns a terrain's stored tree prototypes into ready-to-draw ones and keeps its tree instances
 * valid. RefreshPrototypes throws away what was prepared before, prepares every slot again in
 * index order and only then notifies the owner's users. PreparePrototype takes mesh, materials and
 * measurements from the prefab, and SetupMaterial makes two material copies per slot, one for the
 * mesh and one for the billboard. A prototype that can't be prepared keeps its slot, so the
 * indices held by the trees still line up. The material copies belong to the store, and
 * DestroyPrototype deletes them on refresh and on destruction.
 */
#include "Runtime/Terrain/TerrainData.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/objects/GameObject.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

namespace
{
// The copies are the store's own: neither saved nor shown.
constexpr int kPrototypeCopyHideFlags = 13;

// Deletes the store's copy if it is still there.
void DeleteCopy(PPtr<Material>& copy)
{
    if (Object* material = Object::FindLoadedObject(copy.GetInstanceID()))
        DeleteObjectImmediate(material);
    // Reset even when nothing was found, so that the slot no longer points at the old ID.
    copy = PPtr<Material>();
}

void TreeWarning(const std::string& message, const Object& prefab)
{
    LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeWarning, prefab.GetInstanceID());
}
} // namespace

TreeStore::~TreeStore()
{
    for (Prototype& prototype : m_Prototypes)
        DestroyPrototype(prototype);
}

void TreeStore::ValidateTrees()
{
    const int prototypes = int(m_TreePrototypes.size());
    // A set, so that many trees with the same bad index give one error: with 2 prototypes, indices
    // 7, 7 and -1 log -1 and 7 once each.
    std::set<int> invalid;
    // The header has no increment, because an erase moves the next tree into place i. Advancing
    // there would skip it.
    for (size_t i = 0; i < m_TreeInstances.size();)
    {
        TreeInstance& tree = m_TreeInstances[i];
        tree.position.x = std::clamp(tree.position.x, 0.0f, 1.0f);
        tree.position.y = std::clamp(tree.position.y, 0.0f, 1.0f);
        tree.position.z = std::clamp(tree.position.z, 0.0f, 1.0f);
        // Checked against the stored prototypes, not the prepared ones, so this works before
        // RefreshPrototypes has run.
        if (tree.index < 0 || tree.index >= prototypes)
        {
            invalid.insert(tree.index);
            m_TreeInstances.erase(m_TreeInstances.begin() + std::ptrdiff_t(i));
            continue;
        }
        ++i;
    }
    for (int index : invalid)
        ErrorString(("Tree removed: invalid prototype index " + std::to_string(index)).c_str());
}

void TreeStore::RefreshPrototypes()
{
    // The copies go before the vector is cleared, since the instance IDs that find them are lost
    // with it.
    for (Prototype& prototype : m_Prototypes)
        DestroyPrototype(prototype);
    m_Prototypes.clear();
    m_Prototypes.resize(m_TreePrototypes.size());
    for (size_t i = 0; i < m_TreePrototypes.size(); ++i)
        PreparePrototype(m_Prototypes[i], m_TreePrototypes[i]);
    // Comes last, so that users who read the prototypes in response find all of them rebuilt.
    owner->NotifyUsers(TerrainData::kChangedAfterLoad);
}

// Each early return leaves the slot partly filled: without a prefab or mesh renderer there is no
// mesh, and with a missing material there is a mesh but the material arrays stay empty and the
// measurements unset.
void TreeStore::PreparePrototype(Prototype& prototype, const TreePrototype& stored)
{
    prototype.prefab = stored.prefab;
    GameObject* prefab = stored.prefab;
    if (prefab == nullptr)
    {
        const std::string message = std::string("A tree couldn't be loaded because the prefab is missing.\n"
                                                "Please select any instance of the ") +
                                    owner->GetName() +
                                    " asset in a scene and make it reference only tree prefabs that exist.";
        ErrorStringObject(message.c_str(), owner->GetInstanceID());
        return;
    }
    auto* filter = static_cast<MeshFilter*>(prefab->QueryComponentDerived(MeshFilter::kClassID));
    auto* renderer = static_cast<Renderer*>(prefab->QueryComponentDerived(Renderer::kClassID));
    const Mesh* mesh = filter != nullptr ? static_cast<const Mesh*>(filter->GetSharedMesh()) : nullptr;
    const std::string tree = std::string("The tree ") + prefab->GetName();
    if (mesh == nullptr || renderer == nullptr)
    {
        TreeWarning(tree + " couldn't be instanced because the prefab contains no valid mesh renderer", *prefab);
        return;
    }
    prototype.mesh = filter->GetSharedMesh();
    const size_t count = size_t(renderer->GetMaterialCount());
    // All materials are checked before the first copy is made, so a failure never leaves half a
    // set.
    for (size_t m = 0; m < count; ++m)
    {
        if (static_cast<Material*>(renderer->GetMaterial(int(m))) == nullptr)
        {
            TreeWarning(tree + " couldn't be instanced because one of the materials is missing", *prefab);
            return;
        }
    }
    prototype.billboardMaterials.assign(count, PPtr<Material>());
    prototype.materials.assign(count, PPtr<Material>());
    prototype.originalMaterialColors.assign(count, ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f));
    prototype.inverseAlphaCutoff.assign(count, 0.0f);
    for (size_t m = 0; m < count; ++m)
    {
        // A false result only warns. The prototype is still completed, and its billboard copy
        // keeps the source's shader.
        if (!SetupMaterial(prototype, m, *static_cast<Material*>(renderer->GetMaterial(int(m)))))
            TreeWarning(tree +
                            " must use the Nature/Soft Occlusion shader. Otherwise billboarding/lighting will not "
                            "work correctly.",
                        *prefab);
    }
    prototype.bounds = mesh->GetBounds();
    const Vector3f& c = prototype.bounds.m_Center;
    const Vector3f& e = prototype.bounds.m_Extent;
    // Height of the top above the mesh origin, against the full height below: centre 4 and extent
    // 5 give 9 and 10.
    prototype.treeVisibleHeight = c.y + e.y;
    prototype.treeHeight = 2.0f * e.y;
    // Based on the farthest reach from the origin along x or z, not on the box size, so an
    // off-centre mesh gets wider. Centre 1 and extent 2 in x reach 3, which gives 5.7.
    prototype.treeWidth =
        1.9f * std::max({std::fabs(c.x - e.x), std::fabs(c.x + e.x), std::fabs(c.z - e.z), std::fabs(c.z + e.z)});
    prototype.treeAspectRatio = prototype.treeWidth / prototype.treeHeight;
    prototype.bendFactor = stored.bendFactor;
}

// Returns false only when the shader names no billboard shader; both copies exist by then.
bool TreeStore::SetupMaterial(Prototype& prototype, size_t index, const Material& source)
{
    if (index >= prototype.materials.size())
        return true;
    auto& material = const_cast<Material&>(source);
    static const int colorID = Prismal::FastPropertyName("_Color").index;
    static const int cutoffID = Prismal::FastPropertyName("_Cutoff").index;
    prototype.originalMaterialColors[index] =
        material.HasProperty(colorID) ? material.GetColor(colorID) : ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    // Scales relative to a cut-off of 0.5: 0.25 gives 2, and 0.5 gives 1, the same as a material
    // without the property.
    prototype.inverseAlphaCutoff[index] = material.HasProperty(cutoffID) ? 0.5f / material.GetFloat(cutoffID) : 1.0f;
    // Deleting the previous copy first lets a slot be set up again without leaving the old
    // material behind.
    DeleteCopy(prototype.materials[index]);
    prototype.materials[index] = PPtr<Material>(Material::CreateMaterialCopy(source, kPrototypeCopyHideFlags));
    DeleteCopy(prototype.billboardMaterials[index]);
    Material* billboard = Material::CreateMaterialCopy(source, kPrototypeCopyHideFlags);
    prototype.billboardMaterials[index] = PPtr<Material>(billboard);
    Shader* shader = billboard->GetShader();
    Shader* billboardShader = shader != nullptr ? shader->GetDependency("BillboardShader") : nullptr;
    if (billboardShader == nullptr)
        return false;
    billboard->SetShader(billboardShader);
    return true;
}

void TreeStore::DestroyPrototype(Prototype& prototype)
{
    for (PPtr<Material>& material : prototype.billboardMaterials)
        DeleteCopy(material);
    for (PPtr<Material>& material : prototype.materials)
        DeleteCopy(material);
    // The four arrays are emptied together because they share one index per material.
    prototype.billboardMaterials.clear();
    prototype.materials.clear();
    prototype.originalMaterialColors.clear();
    prototype.inverseAlphaCutoff.clear();
}
