// Natives of NexilEngine.Mesh: creation, vertex channels, triangles and
// indices per submesh, bounds, bone weights, bind poses, blend-shape names and
// combining, under the rule that scripts touch the data of readable meshes only.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"
#include "bindings/MeshCombineRecords.h"
#include "bindings/ScriptingObjectConversion.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/MeshCombiner.h"
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/foundation/geometry/TriangleStrips.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstring>
#include <vector>

namespace
{
// Looks the class up in the image (assembly) that holds the class of self, so no global class
// table is needed. self must not be null, because its class is read first; callers therefore
// resolve the mesh with MeshOrRaise before they come here.
MonoClass* EngineClassBeside(MonoObject* self, const char* name)
{
    return mono_class_from_name(mono_class_get_image(mono_object_get_class(self)), "NexilEngine", name);
}

// The first step of the natives that take an existing mesh. Callers test the result and return a
// neutral value (null, 0, false or -1) when it is null, so no native goes on to use a mesh that
// was not found.
Mesh* MeshOrRaise(MonoObject* self)
{
    return Bindings::ScriptingObjectToObjectOrRaise<Mesh>(self);
}

// The script-access rule: false, with the error naming the mesh, when its
// data may not be read or written from scripts.
bool MayAccess(Mesh& mesh, const char* what)
{
    if (mesh.CanAccessFromScript())
        return true;
    // The formatted string is a temporary that lives until the end of this statement, long enough
    // for its c_str() to be read. For what = "uv" and a mesh named Rock the text reads: Not
    // allowed to access uv on mesh 'Rock'.
    ErrorStringObject(FormatString("Not allowed to access %s on mesh '%s'", what, mesh.GetName()).c_str(),
                      mesh.GetInstanceID());
    return false;
}

// Same test as MayAccess, but the error names the script method that was called instead of the
// data it wanted. Pass the bare method name, since the format adds the parentheses.
bool MayCall(Mesh& mesh, const char* call)
{
    if (mesh.CanAccessFromScript())
        return true;
    ErrorStringObject(FormatString("Not allowed to call %s() on mesh '%s'", call, mesh.GetName()).c_str(),
                      mesh.GetInstanceID());
    return false;
}

// One channel as a new array of vertex-count elements; empty when the
// channel or the vertex block is missing.
MonoArray* ChannelArray(MonoObject* self, Mesh& mesh, int channel, const char* elementClass, int elementSize)
{
    // Looked up before the channel is checked, because the empty array returned for a missing
    // channel needs the element type as well.
    MonoClass* klass = EngineClassBeside(self, elementClass);
    StrideIterator<const uint8_t> it = mesh.GetVertexData().MakeStrideIterator<const uint8_t>(channel);
    // A channel kept in a compact format does not hold the managed elements.
    const ChannelInfo& info = mesh.GetVertexData().GetChannel(channel);
    // Compares the bytes one vertex stores with the bytes one managed element needs. Three 2-byte
    // components give 6, less than the 12 of a Vector3, so the result is empty; copying anyway
    // would read into whatever follows the channel.
    if (it.pointer == nullptr || GetVertexFormatSize(info.format) * info.dimension < elementSize)
        return CreateScriptingArray(klass, 0);
    const int count = mesh.GetVertexCount();
    MonoArray* array = CreateScriptingArray(klass, count);
    // An empty array has no element 0 whose address could be taken, so it is returned before the
    // pointer is fetched.
    if (array == nullptr || count == 0)
        return array;
    auto* out = static_cast<uint8_t*>(GetScriptingArrayElementPtr(array, 0, elementSize));
    // The source moves by the vertex stride, the target by the packed element size. With a stride
    // of 32 and elements of 12 bytes, source offsets 0, 32, 64 land at 0, 12, 24. The offset is
    // computed in size_t so that large meshes don't overflow an int.
    for (int i = 0; i < count; ++i, ++it)
        std::memcpy(out + size_t(i) * size_t(elementSize), it.pointer, size_t(elementSize));
    return array;
}

// Gives a pointer into the managed array itself, not a copy, or null when there are no elements. T
// must have the size of the managed element, as nothing here checks it, and the pointer must not
// be kept beyond the native that received the array.
template <class T> const T* ArrayElements(MonoArray* array)
{
    return GetScriptingArrayLength(array) > 0 ? static_cast<const T*>(GetScriptingArrayElementPtr(array, 0, sizeof(T)))
                                              : nullptr;
}

// Shared by the triangle, index and strip getters. Scripts see int where the engine uses uint32_t;
// both are 4 bytes wide, so the bits are copied as they are and a value of 2^31 or more shows up
// as negative in scripts. An empty vector gives an empty array, not null.
MonoArray* IntArray(const std::vector<uint32_t>& values)
{
    MonoArray* array = CreateScriptingArray(mono_get_int32_class(), int(values.size()));
    if (array != nullptr && !values.empty())
        std::memcpy(GetScriptingArrayElementPtr(array, 0, 4), values.data(), values.size() * 4);
    return array;
}

// Native half of constructing a Mesh from a script: produces the engine object, resets it, ties it
// to the managed wrapper and then wakes it. If no object could be produced, the wrapper stays
// unconnected.
void Mesh_Internal_Create(MonoObject* self)
{
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, ObjectCreationMode::CreateDefault));
    if (mesh == nullptr)
        return;
    mesh->Reset();
    // The wrapper is connected before AwakeAfterLoad, so the mesh already has its managed side
    // when it wakes. Without a wrapper the mesh is still created and woken.
    if (self != nullptr)
        ConnectScriptingWrapperToObject(self, mesh);
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
}

void Mesh_Clear(MonoObject* self, MonoBoolean keepVertexLayout)
{
    if (Mesh* mesh = MeshOrRaise(self))
        mesh->Clear(keepVertexLayout != 0);
}

// Reports the flag that MayAccess and MayCall test, without logging, so scripts can ask first and
// avoid the error. A mesh that cannot be resolved counts as not readable.
MonoBoolean Mesh_get_isReadable(MonoObject* self)
{
    Mesh* mesh = MeshOrRaise(self);
    return mesh != nullptr && mesh->CanAccessFromScript();
}

// Shares the answer of Mesh_get_isReadable, so the two script properties cannot disagree.
MonoBoolean Mesh_get_canAccess(MonoObject* self)
{
    return Mesh_get_isReadable(self);
}

// Works for unreadable meshes too, since it gives out the number of vertices and none of their
// data.
int Mesh_get_vertexCount(MonoObject* self)
{
    Mesh* mesh = MeshOrRaise(self);
    return mesh != nullptr ? mesh->GetVertexCount() : 0;
}

// The box travels through a pointer rather than as a return value. When the mesh cannot be
// resolved, *value is left as the caller passed it.
void Mesh_INTERNAL_get_bounds(MonoObject* self, AABB* value)
{
    if (Mesh* mesh = MeshOrRaise(self))
        *value = mesh->GetBounds();
}

void Mesh_INTERNAL_set_bounds(MonoObject* self, const AABB* value)
{
    if (Mesh* mesh = MeshOrRaise(self))
        mesh->SetBounds(*value);
}

// Goes through the access rule, unlike setting the bounds directly: a refused call logs an error
// and leaves the current bounds in place.
void Mesh_RecalculateBounds(MonoObject* self)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh != nullptr && MayCall(*mesh, "RecalculateBounds"))
        mesh->RecalculateBounds();
}

void Mesh_RecalculateNormals(MonoObject* self)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh != nullptr && MayCall(*mesh, "RecalculateNormals"))
        mesh->RecalculateNormals();
}

// Only resolves the wrapper, so a call on a missing mesh is still reported; the mesh data and its
// triangle order stay as they are.
void Mesh_Optimize(MonoObject* self)
{
    MeshOrRaise(self);
}

// Tests the access flag directly instead of through MayCall, so a call on an unreadable mesh is
// ignored without an error in the log. Mesh_UploadMeshData behaves the same way.
void Mesh_MarkDynamic(MonoObject* self)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh != nullptr && mesh->CanAccessFromScript())
        mesh->MarkDynamic();
}

void Mesh_UploadMeshData(MonoObject* self, MonoBoolean markNoLongerReadable)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh != nullptr && mesh->CanAccessFromScript())
        mesh->UploadMeshData(markNoLongerReadable != 0);
}

// The channel getters and setters.
struct ChannelCall
{
    // Engine channel that the getter reads.
    int channel;
    // Name of the data as it appears in the access error.
    const char* what;
    // Managed element type, looked up by EngineClassBeside in the NexilEngine namespace.
    const char* elementClass;
    // Bytes per managed element. It must equal the size of elementClass, because ChannelArray uses
    // it both to step through the array and to decide whether the stored channel is large enough.
    int elementSize;
};

// These descriptions are template arguments of GetChannel, taken by reference, so they have to be
// objects with static storage; a local variable would not compile. The sizes follow from 4-byte
// floats: 3 x 4 = 12, 4 x 4 = 16 and 2 x 4 = 8.
constexpr ChannelCall kVertices = {kMeshChannelVertex, "vertices", "Vector3", 12};
constexpr ChannelCall kNormals = {kMeshChannelNormal, "normals", "Vector3", 12};
constexpr ChannelCall kTangents = {kMeshChannelTangent, "tangents", "Vector4", 16};
constexpr ChannelCall kUv = {kMeshChannelTexCoord0, "uv", "Vector2", 8};
constexpr ChannelCall kUv2 = {kMeshChannelTexCoord1, "uv2", "Vector2", 8};
// Four color bytes per vertex, copied raw. The error text says "colors", as it does for the float
// getter, Mesh_get_colors.
constexpr ChannelCall kColors32 = {kMeshChannelColor, "colors", "Color32", 4};

// One body for six script getters. Each instantiation has the plain signature the runtime calls,
// with the channel fixed at compile time. Scripts get null only when the mesh cannot be resolved
// or the array cannot be created; a refused or missing channel gives an empty array.
template <const ChannelCall& Call> MonoArray* GetChannel(MonoObject* self)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return nullptr;
    if (!MayAccess(*mesh, Call.what))
        return CreateScriptingArray(EngineClassBeside(self, Call.elementClass), 0);
    return ChannelArray(self, *mesh, Call.channel, Call.elementClass, Call.elementSize);
}

// Joins the two checks each channel setter needs. Null means the setter has nothing to do, and the
// reason has been reported by then. The && order matters, as MayAccess takes a reference and must
// not be reached with a null mesh.
Mesh* MeshForSetter(MonoObject* self, const char* what)
{
    Mesh* mesh = MeshOrRaise(self);
    return mesh != nullptr && MayAccess(*mesh, what) ? mesh : nullptr;
}

// Hands the managed elements straight to the mesh together with their count. An empty array
// arrives as a null pointer with its length, and judging a length that differs from the vertex
// count is left to the mesh. The other channel setters follow the same pattern.
void Mesh_set_vertices(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = MeshForSetter(self, "vertices"))
        mesh->SetVertices(ArrayElements<Vector3f>(values), GetScriptingArrayLength(values));
}

void Mesh_set_normals(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = MeshForSetter(self, "normals"))
        mesh->SetNormals(ArrayElements<Vector3f>(values), GetScriptingArrayLength(values));
}

void Mesh_set_tangents(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = MeshForSetter(self, "tangents"))
        mesh->SetTangents(ArrayElements<Vector4f>(values), GetScriptingArrayLength(values));
}

void Mesh_set_uv(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = MeshForSetter(self, "uv"))
        mesh->SetUv(0, ArrayElements<Vector2f>(values), GetScriptingArrayLength(values));
}

// The first argument of SetUv is a set index starting at 0, so the script property uv2 is set 1,
// just as kUv2 reads kMeshChannelTexCoord1.
void Mesh_set_uv2(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = MeshForSetter(self, "uv2"))
        mesh->SetUv(1, ArrayElements<Vector2f>(values), GetScriptingArrayLength(values));
}

// Cannot use GetChannel, because scripts want float colors here: the mesh writes them out as
// ColorRGBAf instead of having its stored bytes copied.
MonoArray* Mesh_get_colors(MonoObject* self)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return nullptr;
    MonoClass* klass = EngineClassBeside(self, "Color");
    // Both the vertex block and the color channel must exist before GetColors runs; otherwise
    // scripts get an empty array rather than one of vertex-count elements with no colors behind
    // them.
    if (!MayAccess(*mesh, "colors") || mesh->GetVertexData().GetDataPtr() == nullptr ||
        !mesh->HasChannel(kMeshChannelColor))
        return CreateScriptingArray(klass, 0);
    MonoArray* array = CreateScriptingArray(klass, mesh->GetVertexCount());
    // GetColors receives no length, so the array must have room for one color per vertex, which is
    // why it is sized from the vertex count just above.
    if (array != nullptr && mesh->GetVertexCount() > 0)
        mesh->GetColors(static_cast<ColorRGBAf*>(GetScriptingArrayElementPtr(array, 0, sizeof(ColorRGBAf))));
    return array;
}

void Mesh_set_colors(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = MeshForSetter(self, "colors"))
        mesh->SetColors(ArrayElements<ColorRGBAf>(values), GetScriptingArrayLength(values));
}

// Takes 4-byte colors, while Mesh_set_colors takes float ones. The element types must not be
// exchanged, since the array pointer is simply cast to the type named here.
void Mesh_set_colors32(MonoObject* self, MonoArray* values)
{
    if (Mesh* mesh = MeshForSetter(self, "colors"))
        mesh->SetColors32(ArrayElements<ColorRGBA32>(values), GetScriptingArrayLength(values));
}

// Collects into a vector first, because the number of indices is not known until the mesh has
// delivered them. A refused call leaves the vector empty, so scripts receive an empty array and
// not null.
MonoArray* Mesh_get_triangles(MonoObject* self)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return nullptr;
    std::vector<uint32_t> triangles;
    if (MayAccess(*mesh, "triangles"))
        mesh->GetTriangles(triangles);
    return IntArray(triangles);
}

void Mesh_set_triangles(MonoObject* self, MonoArray* triangles)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr || !MayAccess(*mesh, "triangles"))
        return;
    // Cut to a single submesh first, so that the new list, stored in submesh 0, is the whole mesh
    // and no triangles of former submeshes remain. Mesh_SetTriangles, in contrast, replaces one
    // submesh and keeps the count.
    mesh->SetSubMeshCount(1);
    mesh->SetIndices(ArrayElements<uint32_t>(triangles), GetScriptingArrayLength(triangles), 0, 0);
}

MonoArray* Mesh_GetTriangles(MonoObject* self, int submesh)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return nullptr;
    std::vector<uint32_t> triangles;
    if (MayCall(*mesh, "GetTriangles"))
        mesh->GetTrianglesOfSubMesh(triangles, submesh);
    return IntArray(triangles);
}

void Mesh_SetTriangles(MonoObject* self, MonoArray* triangles, int submesh)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh != nullptr && MayCall(*mesh, "SetTriangles"))
        mesh->SetIndices(ArrayElements<uint32_t>(triangles), GetScriptingArrayLength(triangles), submesh, 0);
}

// Returns the indices of the submesh through GetIndices, where Mesh_GetTriangles asks for a
// triangle list. For other topologies, read the result together with Mesh_GetTopology.
MonoArray* Mesh_GetIndices(MonoObject* self, int submesh)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return nullptr;
    std::vector<uint32_t> indices;
    if (MayCall(*mesh, "GetIndices"))
        mesh->GetIndices(indices, submesh);
    return IntArray(indices);
}

void Mesh_SetIndices(MonoObject* self, MonoArray* indices, int topology, int submesh)
{
    Mesh* mesh = MeshOrRaise(self);
    // Scripts pass topology before submesh, the engine takes submesh before topology. Both are
    // ints, so the compiler would not notice a swap.
    if (mesh != nullptr && MayCall(*mesh, "SetIndices"))
        mesh->SetIndices(ArrayElements<uint32_t>(indices), GetScriptingArrayLength(indices), submesh, topology);
}

int Mesh_GetTopology(MonoObject* self, int submesh)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return 0;
    // The unsigned comparison covers both ends in one test: -1 becomes 4294967295 and fails like
    // any index that is too large. With 3 submeshes 0 to 2 pass; with none, every index fails.
    if (unsigned(submesh) >= unsigned(mesh->GetSubMeshCount()))
    {
        ErrorStringObject("Failed getting topology. Submesh index is out of bounds.", mesh->GetInstanceID());
        // The same value the triangle setters pass as topology, so a caller can tell this failure
        // from a real answer only by the logged error.
        return 0;
    }
    return mesh->GetSubMesh(submesh).topology;
}

int Mesh_get_subMeshCount(MonoObject* self)
{
    Mesh* mesh = MeshOrRaise(self);
    return mesh != nullptr ? mesh->GetSubMeshCount() : 0;
}

void Mesh_set_subMeshCount(MonoObject* self, int count)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return;
    // A negative count is refused with an error and the mesh keeps its current submeshes; zero is
    // passed on.
    if (count < 0)
    {
        ErrorStringObject("subMeshCount can't be set to negative value", mesh->GetInstanceID());
        return;
    }
    mesh->SetSubMeshCount(count);
}

// Stores a strip as a plain triangle list, so the submesh ends up with topology 0 like one set
// through Mesh_SetTriangles.
void Mesh_SetTriangleStrip(MonoObject* self, MonoArray* strip, int submesh)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return;
    const int length = GetScriptingArrayLength(strip);
    const uint32_t* indices = ArrayElements<uint32_t>(strip);
    // Counting comes first because Destripify32 writes into a buffer it is not given the size of:
    // three indices per counted triangle, so 4 triangles need 12 entries. An empty strip has a
    // null pointer and is counted as 0 without calling the counter.
    std::vector<uint32_t> triangles(size_t(3 * (indices != nullptr ? CountTrianglesInStrip32(indices, length) : 0)));
    if (!triangles.empty())
        Destripify32(indices, length, triangles.data());
    // Also reached with an empty list, in which case the mesh is handed zero indices for the
    // submesh.
    mesh->SetIndices(triangles.data(), int(triangles.size()), submesh, 0);
}

// The strip is computed anew from the triangle list on each call, not stored, so it need not match
// the index order once given to Mesh_SetTriangleStrip.
MonoArray* Mesh_GetTriangleStrip(MonoObject* self, int submesh)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return nullptr;
    std::vector<uint32_t> triangles;
    mesh->GetTrianglesOfSubMesh(triangles, submesh);
    // The strip is built in temporary memory and copied to a vector below, because IntArray takes
    // a vector.
    dynamic_array<uint32_t> strip(kMemTempAlloc);
    Stripify(triangles.data(), int(triangles.size()), strip);
    return IntArray(std::vector<uint32_t>(strip.begin(), strip.end()));
}

MonoArray* Mesh_get_boneWeights(MonoObject* self)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return nullptr;
    const std::vector<BoneInfluence>& skin = mesh->GetSkin();
    MonoArray* array = CreateScriptingArray(EngineClassBeside(self, "BoneWeight"), int(skin.size()));
    // Copied as one block, which relies on BoneInfluence and the managed BoneWeight having the
    // same fields in the same order and size. A mesh without skin gives an empty array.
    if (array != nullptr && !skin.empty())
        std::memcpy(GetScriptingArrayElementPtr(array, 0, sizeof(BoneInfluence)), skin.data(),
                    skin.size() * sizeof(BoneInfluence));
    return array;
}

void Mesh_set_boneWeights(MonoObject* self, MonoArray* weights)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return;
    // Managed records are only 4-byte aligned; the mesh's are 16.
    const int count = GetScriptingArrayLength(weights);
    std::vector<BoneInfluence> influences(static_cast<size_t>(count));
    if (count > 0)
        std::memcpy(influences.data(), GetScriptingArrayElementPtr(weights, 0, sizeof(BoneInfluence)),
                    size_t(count) * sizeof(BoneInfluence));
    mesh->SetBoneWeights(influences.data(), count);
}

// The poses are copied in one block, 64 bytes each, since the managed matrix has the layout of
// Matrix4x4f. The order is that of the mesh, and no poses give an empty array.
MonoArray* Mesh_get_bindposes(MonoObject* self)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return nullptr;
    const std::vector<Matrix4x4f>& poses = mesh->GetBindposes();
    MonoArray* array = CreateScriptingArray(EngineClassBeside(self, "Matrix4x4"), int(poses.size()));
    if (array != nullptr && !poses.empty())
        std::memcpy(GetScriptingArrayElementPtr(array, 0, sizeof(Matrix4x4f)), poses.data(),
                    poses.size() * sizeof(Matrix4x4f));
    return array;
}

void Mesh_set_bindposes(MonoObject* self, MonoArray* poses)
{
    if (Mesh* mesh = MeshOrRaise(self))
        mesh->SetBindposes(ArrayElements<Matrix4x4f>(poses), GetScriptingArrayLength(poses));
}

int Mesh_get_blendShapeCount(MonoObject* self)
{
    Mesh* mesh = MeshOrRaise(self);
    return mesh != nullptr ? mesh->GetBlendShapeChannelCount() : 0;
}

// An index outside 0 to count - 1 becomes an exception in the script rather than a log entry. It
// is only set as pending here, so the native must still return, and does so with null.
MonoString* Mesh_GetBlendShapeName(MonoObject* self, int index)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return nullptr;
    if (index < 0 || index >= mesh->GetBlendShapeChannelCount())
    {
        SetPendingArgumentException("Blend shape data index out of range.");
        return nullptr;
    }
    return CreateScriptingString(mesh->GetBlendShapeName(index));
}

// -1 is the answer when the mesh cannot be resolved. The converted name is a temporary that lasts
// until the lookup has returned.
int Mesh_GetBlendShapeIndex(MonoObject* self, MonoString* name)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return -1;
    return mesh->GetBlendShapeIndex(ScriptingStringToStdString(name).c_str());
}

// A managed CombineInstance exactly as scripts lay it out (no padding).
#pragma pack(push, 4)
struct ScriptCombineInstance
{
    // An ID rather than a pointer, so each record has to be resolved to a mesh before combining.
    int32_t meshInstanceID;
    int32_t subMeshIndex;
    // At offset 8, right after the two ints. The packing of 4 keeps it there: a matrix aligned to
    // 16 would move to offset 16 and make the record 80 bytes, and every array element after the
    // first would be read from the wrong place.
    Matrix4x4f transform;
};
#pragma pack(pop)
// 4 + 4 + 64 = 72; the build stops if a change to the struct or to Matrix4x4f breaks the match.
static_assert(sizeof(ScriptCombineInstance) == 72, "CombineInstance is 72 bytes in scripts");

// The combiner checks the instances and this mesh and reports what it refuses.
void Mesh_CombineMeshes(MonoObject* self, MonoArray* combine, MonoBoolean mergeSubMeshes, MonoBoolean useMatrices)
{
    Mesh* mesh = MeshOrRaise(self);
    if (mesh == nullptr)
        return;
    const std::vector<ScriptCombineInstance> records = Bindings::ArrayRecords<ScriptCombineInstance>(combine);
    std::vector<CombineInstance> instances(records.size());
    // Translated field by field, since the engine record holds a mesh pointer where the script
    // record holds an ID. Entries whose mesh is null are kept, so the positions still match the
    // script's array when the combiner judges them.
    for (size_t i = 0; i < records.size(); ++i)
    {
        instances[i].mesh = Bindings::MeshOfInstanceID(records[i].meshInstanceID);
        instances[i].subMeshIndex = records[i].subMeshIndex;
        instances[i].transform = records[i].transform;
    }
    CombineMeshes(instances.data(), instances.size(), *mesh, mergeSubMeshes != 0, useMatrices != 0);
}

// Each line ties a Mesh_ function above to its script name and provides the Register_Mesh_
// function called below. The _FUNCTION form names the function explicitly, which the channel
// getters need because they are instances of GetChannel and have no Mesh_get_ function of their
// own.
NEXIL_REGISTER_INTERNAL_CALL(Mesh, Internal_Create)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, Clear)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, get_isReadable)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, get_canAccess)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, get_vertexCount)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, INTERNAL_get_bounds)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, INTERNAL_set_bounds)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, RecalculateBounds)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, RecalculateNormals)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, Optimize)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, MarkDynamic)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, UploadMeshData)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Mesh, get_vertices, &GetChannel<kVertices>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Mesh, get_normals, &GetChannel<kNormals>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Mesh, get_tangents, &GetChannel<kTangents>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Mesh, get_uv, &GetChannel<kUv>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Mesh, get_uv2, &GetChannel<kUv2>)
NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(Mesh, get_colors32, &GetChannel<kColors32>)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, set_vertices)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, set_normals)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, set_tangents)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, set_uv)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, set_uv2)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, get_colors)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, set_colors)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, set_colors32)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, get_triangles)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, set_triangles)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, GetTriangles)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, SetTriangles)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, GetIndices)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, SetIndices)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, GetTopology)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, get_subMeshCount)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, set_subMeshCount)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, SetTriangleStrip)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, GetTriangleStrip)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, get_boneWeights)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, set_boneWeights)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, get_bindposes)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, set_bindposes)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, get_blendShapeCount)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, GetBlendShapeName)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, GetBlendShapeIndex)
NEXIL_REGISTER_INTERNAL_CALL(Mesh, CombineMeshes)
} // namespace

// Stands outside the unnamed namespace so that other sources can link to it, while the natives
// stay private here. A new native needs both a macro line above and a call in this list; the order
// of the calls does not matter.
void RegisterMeshBindings()
{
    Register_Mesh_Internal_Create();
    Register_Mesh_Clear();
    Register_Mesh_get_isReadable();
    Register_Mesh_get_canAccess();
    Register_Mesh_get_vertexCount();
    Register_Mesh_INTERNAL_get_bounds();
    Register_Mesh_INTERNAL_set_bounds();
    Register_Mesh_RecalculateBounds();
    Register_Mesh_RecalculateNormals();
    Register_Mesh_Optimize();
    Register_Mesh_MarkDynamic();
    Register_Mesh_UploadMeshData();
    Register_Mesh_get_vertices();
    Register_Mesh_get_normals();
    Register_Mesh_get_tangents();
    Register_Mesh_get_uv();
    Register_Mesh_get_uv2();
    Register_Mesh_get_colors32();
    Register_Mesh_set_vertices();
    Register_Mesh_set_normals();
    Register_Mesh_set_tangents();
    Register_Mesh_set_uv();
    Register_Mesh_set_uv2();
    Register_Mesh_get_colors();
    Register_Mesh_set_colors();
    Register_Mesh_set_colors32();
    Register_Mesh_get_triangles();
    Register_Mesh_set_triangles();
    Register_Mesh_GetTriangles();
    Register_Mesh_SetTriangles();
    Register_Mesh_GetIndices();
    Register_Mesh_SetIndices();
    Register_Mesh_GetTopology();
    Register_Mesh_get_subMeshCount();
    Register_Mesh_set_subMeshCount();
    Register_Mesh_SetTriangleStrip();
    Register_Mesh_GetTriangleStrip();
    Register_Mesh_get_boneWeights();
    Register_Mesh_set_boneWeights();
    Register_Mesh_get_bindposes();
    Register_Mesh_set_bindposes();
    Register_Mesh_get_blendShapeCount();
    Register_Mesh_GetBlendShapeName();
    Register_Mesh_GetBlendShapeIndex();
    Register_Mesh_CombineMeshes();
}
