// Natives of NexilEngine.StaticBatchingUtility: the two halves of static
// batching that the managed batching code calls for each batch, the vertices
// of all its meshes into one new mesh, then their submeshes' indices.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/MeshCombineRecords.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/MeshCombiner.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"

#include <string>
#include <vector>

namespace
{
// The managed records exactly as scripts lay them out (no padding).
#pragma pack(push, 4)
struct ScriptMeshInstance
{
    int32_t meshInstanceID;
    Matrix4x4f transform;
    Vector4f lightmapTilingOffset;
};

struct ScriptSubMeshInstance
{
    int32_t meshInstanceID;
    int32_t vertexOffset;
    int32_t gameObjectInstanceID;
    int32_t subMeshIndex;
    Matrix4x4f transform;
};
#pragma pack(pop)
static_assert(sizeof(ScriptMeshInstance) == 84, "MeshInstance is 84 bytes in scripts");
static_assert(sizeof(ScriptSubMeshInstance) == 80, "SubMeshInstance is 80 bytes in scripts");

MonoObject* StaticBatchingUtility_InternalCombineVertices(MonoArray* meshes, MonoString* meshName)
{
    std::vector<CombineInstance> instances;
    for (const ScriptMeshInstance& record : Bindings::ArrayRecords<ScriptMeshInstance>(meshes))
    {
        CombineInstance instance;
        instance.mesh = Bindings::MeshOfInstanceID(record.meshInstanceID);
        instance.transform = record.transform;
        instance.lightmapTilingOffset = record.lightmapTilingOffset;
        instances.push_back(instance);
    }
    Mesh* combined = CreateMeshFromCode();
    if (combined == nullptr)
        return nullptr;
    const std::string name = ScriptingStringToStdString(meshName);
    CombineMeshVerticesForStaticBatching(instances.data(), instances.size(), name.c_str(), *combined, true);
    return GetScriptingWrapper(combined);
}

void StaticBatchingUtility_InternalCombineIndices(MonoArray* submeshes, MonoObject* combinedMesh)
{
    Mesh* combined = Bindings::ScriptingObjectToObjectOrRaise<Mesh>(combinedMesh);
    if (combined == nullptr)
        return;
    std::vector<CombineInstance> instances;
    for (const ScriptSubMeshInstance& record : Bindings::ArrayRecords<ScriptSubMeshInstance>(submeshes))
    {
        CombineInstance instance;
        instance.mesh = Bindings::MeshOfInstanceID(record.meshInstanceID);
        instance.subMeshIndex = record.subMeshIndex;
        instance.transform = record.transform;
        instance.vertexOffset = record.vertexOffset;
        instances.push_back(instance);
    }
    CombineMeshIndicesForStaticBatching(instances.data(), instances.size(), *combined, false, true);
    // The batch belongs to the renderers now: scripts may no longer change it,
    // and its indices stay for the batched draws.
    combined->SetIsReadable(false);
    combined->SetKeepIndices(true);
    combined->AwakeAfterLoad(kDefaultAwakeFromLoad);
}

NEXIL_REGISTER_INTERNAL_CALL(StaticBatchingUtility, InternalCombineVertices)
NEXIL_REGISTER_INTERNAL_CALL(StaticBatchingUtility, InternalCombineIndices)
} // namespace

void RegisterStaticBatchingUtilityBindings()
{
    Register_StaticBatchingUtility_InternalCombineVertices();
    Register_StaticBatchingUtility_InternalCombineIndices();
}
