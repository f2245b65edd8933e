/*
 * Joins several meshes into one, first the vertices and then the indices. CombineMeshes checks the
 * input and runs both halves, which can also be called separately. Both halves walk the instances
 * in the same order and skip the same ones through IsValidCombineInstance, so the running vertex
 * offset of the index half matches where the vertex half put each mesh. The vertex half clears the
 * destination, so it has to run first.
 */
#include "Runtime/Mesh/MeshCombiner.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix3x3f.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr float kScaleEpsilon = 0.00001f;
// Combined indices are 16-bit.
constexpr long long kMaxCombinedVertices = 65536;

uint32_t ChannelBit(int channel)
{
    return 1u << channel;
}

void LogCombineError(const std::string& message)
{
    LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeError);
}

void LogCombineWarning(const std::string& message)
{
    LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeWarning);
}

// Compares exactly with the identity (1, 1, 0, 0). A single instance that differs is enough to
// give the combined mesh second texture coordinates.
bool HasLightmapTilingOffset(const CombineInstance& instance)
{
    const Vector4f& t = instance.lightmapTilingOffset;
    return t.x != 1.0f || t.y != 1.0f || t.z != 0.0f || t.w != 0.0f;
}

// How normals and tangents follow an instance's matrix.
struct NormalTransform
{
    Matrix3x3f matrix;
    // Set when the matrix doesn't preserve length, so each result has to be brought back to unit
    // length.
    bool renormalize = false;
};

NormalTransform MakeNormalTransform(const Matrix4x4f& transform)
{
    NormalTransform result;
    float scale = 1.0f;
    // Also writes the uniform scale factor into scale, which the last branch divides out.
    const TransformType type = ComputeTransformType(transform, scale, kScaleEpsilon);
    result.matrix = Matrix3x3f(transform);
    if (type == kNonUniformScaleTransform)
    {
        // The inverse transpose keeps normals perpendicular to the surface;
        // its lengths are arbitrary, so the results are normalised.
        result.matrix.InvertTranspose();
        result.renormalize = true;
    }
    else
    {
        // Dividing out the uniform scale once spares a square root per vertex. With a scale of 2,
        // the normal (0, 1, 0) would become (0, 2, 0); the divided matrix gives (0, 1, 0).
        for (int i = 0; i < 9; ++i)
            result.matrix.GetPtr()[i] /= scale;
    }
    return result;
}

Vector3f ApplyNormalTransform(const NormalTransform& transform, const Vector3f& v)
{
    // The matrix is stored by columns, so m[0], m[3] and m[6] form its first row.
    const float* m = transform.matrix.GetPtr();
    Vector3f r(m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
               m[2] * v.x + m[5] * v.y + m[8] * v.z);
    if (transform.renormalize)
    {
        const float length = Magnitude(r);
        // A zero vector stays zero rather than being divided by zero.
        if (length > 0.0f)
            r = r / length;
    }
    return r;
}

// Returns the address of one vertex's value, or null when the data lacks the channel. The vertex
// number isn't checked against the vertex count.
template <typename T> T* WriteChannel(VertexData& data, int channel, int vertex)
{
    StrideIterator<uint8_t> it = data.MakeStrideIterator<uint8_t>(channel);
    return it.pointer == nullptr ? nullptr : reinterpret_cast<T*>(it.pointer + size_t(vertex) * size_t(it.stride));
}

// Leaves out untouched when the channel is missing, which lets callers set a default first and
// ignore the result. The bytes are copied without conversion, so T has to match the way the
// channel is stored.
template <typename T> bool ReadChannel(const VertexData& data, int channel, int vertex, T& out)
{
    StrideIterator<const uint8_t> it = data.MakeStrideIterator<const uint8_t>(channel);
    if (it.pointer == nullptr)
        return false;
    std::memcpy(&out, it.pointer + size_t(vertex) * size_t(it.stride), sizeof(T));
    return true;
}

// Does nothing when the destination lacks the channel. Copying bytes avoids any demand on the
// alignment of the value inside the vertex.
template <typename T> void Store(VertexData& data, int channel, int vertex, const T& value)
{
    if (T* target = WriteChannel<T>(data, channel, vertex))
        std::memcpy(target, &value, sizeof(T));
}

// Writes one instance's vertices to [base, base + count) of the output. The caller must have sized
// the output for that range and created the channels named in the mask.
void CombineInstanceVertices(const CombineInstance& instance, int base, bool useMatrices, uint32_t channels,
                             VertexData& out)
{
    const Mesh& mesh = *instance.mesh;
    const VertexData& in = mesh.GetVertexData();
    const int count = mesh.GetVertexCount();
    const bool directions = (channels & (ChannelBit(kMeshChannelNormal) | ChannelBit(kMeshChannelTangent))) != 0;
    // Worked out once per instance, and only if normals or tangents are written and matrices are
    // in use; otherwise the default value is never applied.
    const NormalTransform normalTransform =
        directions && useMatrices ? MakeNormalTransform(instance.transform) : NormalTransform();
    const bool tiled = HasLightmapTilingOffset(instance);
    const Vector4f& tiling = instance.lightmapTilingOffset;
    for (int i = 0; i < count; ++i)
    {
        const int v = base + i;
        Vector3f position(0.0f, 0.0f, 0.0f);
        ReadChannel(in, kMeshChannelVertex, i, position);
        // Positions need no test of the mask, since the caller's mask starts with that bit.
        Store(out, kMeshChannelVertex, v, useMatrices ? instance.transform.MultiplyPoint3(position) : position);

        if ((channels & ChannelBit(kMeshChannelNormal)) != 0)
        {
            Vector3f normal;
            // The default normal is written as it stands and isn't turned by the instance's
            // matrix; only normals that were read are.
            if (!ReadChannel(in, kMeshChannelNormal, i, normal))
                normal = Vector3f(0.0f, 1.0f, 0.0f);
            else if (useMatrices)
                normal = ApplyNormalTransform(normalTransform, normal);
            Store(out, kMeshChannelNormal, v, normal);
        }
        if ((channels & ChannelBit(kMeshChannelTangent)) != 0)
        {
            Vector4f tangent;
            if (!ReadChannel(in, kMeshChannelTangent, i, tangent))
                tangent = Vector4f(1.0f, 0.0f, 0.0f, 1.0f);
            else if (useMatrices)
            {
                const Vector3f xyz = ApplyNormalTransform(normalTransform, Vector3f(tangent.x, tangent.y, tangent.z));
                tangent = Vector4f(xyz.x, xyz.y, xyz.z, tangent.w);
            }
            Store(out, kMeshChannelTangent, v, tangent);
        }
        if ((channels & ChannelBit(kMeshChannelTexCoord0)) != 0)
        {
            Vector2f uv(0.0f, 0.0f);
            ReadChannel(in, kMeshChannelTexCoord0, i, uv);
            Store(out, kMeshChannelTexCoord0, v, uv);
        }
        if ((channels & ChannelBit(kMeshChannelTexCoord1)) != 0)
        {
            Vector2f uv(0.0f, 0.0f);
            // A source without a second set uses its first one, and (0, 0) if it has neither. This
            // matches what FillVertexBufferData does when a mesh is uploaded.
            if (!ReadChannel(in, kMeshChannelTexCoord1, i, uv))
                ReadChannel(in, kMeshChannelTexCoord0, i, uv);
            // With tiling (0.25, 0.25, 0.5, 0), the coordinates (0.5, 0.5) become (0.625, 0.125),
            // which places the mesh in its own part of a shared lightmap.
            if (tiled)
                uv = Vector2f(uv.x * tiling.x + tiling.z, uv.y * tiling.y + tiling.w);
            Store(out, kMeshChannelTexCoord1, v, uv);
        }
        if ((channels & ChannelBit(kMeshChannelColor)) != 0)
        {
            // White leaves the result unchanged where a shader multiplies by the vertex colour.
            ColorRGBA32 color = {255, 255, 255, 255};
            ReadChannel(in, kMeshChannelColor, i, color);
            Store(out, kMeshChannelColor, v, color);
        }
    }
}
} // namespace

bool IsValidCombineInstance(const CombineInstance& instance)
{
    const Mesh* mesh = instance.mesh;
    // The null test has to come first, as the later ones go through the pointer. Both halves of a
    // combine rely on this one test to leave out the same instances.
    return mesh != nullptr && mesh->GetVertexData().GetDataPtr() != nullptr && instance.subMeshIndex >= 0 &&
           instance.subMeshIndex < mesh->GetSubMeshCount();
}

void CombineMeshes(const CombineInstance* instances, size_t count, Mesh& destination, bool mergeSubMeshes,
                   bool useMatrices)
{
    if (!destination.CanAccessFromScript())
    {
        LogCombineError(FormatString("Cannot combine into mesh that does not allow access: %s", destination.GetName()));
        return;
    }
    // The whole input is checked before the destination is touched. Null meshes and bad submesh
    // indices only cause a warning, and the instance is left out later; a mesh without access or
    // the destination among the sources stops the combine.
    for (size_t i = 0; i < count; ++i)
    {
        const Mesh* mesh = instances[i].mesh;
        if (mesh == nullptr)
        {
            LogCombineWarning(FormatString("Combine mesh instance %zu is null.", i));
            continue;
        }
        const int subMesh = instances[i].subMeshIndex;
        if (subMesh < 0 || subMesh >= mesh->GetSubMeshCount())
            LogCombineWarning(FormatString("Submesh index %d is invalid for mesh %s.", subMesh, mesh->GetName()));
        if (!mesh->CanAccessFromScript())
        {
            LogCombineError(FormatString("Cannot combine mesh that does not allow access: %s", mesh->GetName()));
            return;
        }
        // The vertex half clears the destination before it reads the sources, so a mesh that is
        // both would lose its data.
        if (mesh == &destination)
        {
            LogCombineError(FormatString("Cannot combine into a mesh that is also in the CombineInstances input: %s",
                                         mesh->GetName()));
            return;
        }
    }
    // A copy, because the destination is cleared and renamed while this text is still in use.
    const std::string name = destination.GetName();
    if (!CombineMeshVerticesForStaticBatching(instances, count, name.c_str(), destination, useMatrices))
        return;
    // The last argument selects running offsets, so the vertexOffset fields of the instances are
    // ignored here.
    CombineMeshIndicesForStaticBatching(instances, count, destination, mergeSubMeshes, false);
    destination.RecalculateBounds();
    destination.RefreshVertexFormat();
}

bool CombineMeshVerticesForStaticBatching(const CombineInstance* instances, size_t count, const char* name,
                                          Mesh& destination, bool useMatrices)
{
    // A wide type, so that the sum can't overflow before it is compared with the limit.
    long long vertexTotal = 0;
    uint32_t channels = ChannelBit(kMeshChannelVertex);
    bool anySkin = false;
    size_t bindPoseTotal = 0;
    const CombineInstance* firstValid = nullptr;
    for (size_t i = 0; i < count; ++i)
    {
        const CombineInstance& instance = instances[i];
        if (!IsValidCombineInstance(instance))
            continue;
        if (firstValid == nullptr)
            firstValid = &instance;
        Mesh& mesh = *instance.mesh;
        vertexTotal += mesh.GetVertexCount();
        // The union of what the sources have: one mesh with tangents gives tangents to the whole
        // result, and the others get the default.
        channels |= mesh.GetAvailableChannels() & (ChannelBit(kMeshChannelNormal) | ChannelBit(kMeshChannelTangent) |
                                                   ChannelBit(kMeshChannelTexCoord0) | ChannelBit(kMeshChannelColor) |
                                                   ChannelBit(kMeshChannelTexCoord1));
        if (HasLightmapTilingOffset(instance))
            channels |= ChannelBit(kMeshChannelTexCoord1);
        anySkin = anySkin || (!mesh.GetBindposes().empty() && mesh.HasBoneInfluences());
        // Counts the poses of every valid mesh, including those without bone influences, because
        // the copy loop below advances by the same amount.
        bindPoseTotal += mesh.GetBindposes().size();
    }
    // Exactly 65536 vertices still pass, since their indices run from 0 to 65535. The test stands
    // before Clear so that a refusal costs the destination nothing.
    if (vertexTotal > kMaxCombinedVertices)
    {
        LogCombineError(FormatString("Cannot combine meshes into %s: the instances hold %lld vertices, more than the "
                                     "%lld that 16-bit indices reach.",
                                     name, vertexTotal, kMaxCombinedVertices));
        return false;
    }

    destination.Clear(true);
    destination.ResizeVertices(int(vertexTotal), channels, destination.GetStreamsLayout(),
                               destination.GetChannelsLayout());
    destination.SetName(name);
    destination.MatchDeviceColorOrder();
    if (anySkin)
    {
        // The arrays are filled with empty entries first. Vertices from unskinned sources keep the
        // empty influence, and poses whose names aren't copied below keep the hash 0.
        destination.GetSkinForChange().assign(size_t(vertexTotal), BoneInfluence{});
        destination.GetBindposesForChange().assign(bindPoseTotal, Matrix4x4f().SetZero());
        destination.GetBoneNameHashes().assign(bindPoseTotal, 0u);
    }

    VertexData& out = destination.GetVertexDataForChange();
    int base = 0;
    size_t bindPoseBase = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const CombineInstance& instance = instances[i];
        if (!IsValidCombineInstance(instance))
            continue;
        Mesh& mesh = *instance.mesh;
        const int vertices = mesh.GetVertexCount();
        CombineInstanceVertices(instance, base, useMatrices, channels, out);
        if (anySkin)
        {
            std::vector<BoneInfluence>& skin = destination.GetSkinForChange();
            const std::vector<BoneInfluence>& source = mesh.GetSkin();
            // Also bounded by the source's skin size, so a mesh with no skin or a short one isn't
            // read past its end.
            for (int v = 0; v < vertices && size_t(v) < source.size(); ++v)
            {
                BoneInfluence influence = source[size_t(v)];
                // Bone indices count within their own mesh, so they shift by the poses already
                // copied. If the first mesh has 2 poses, bone 1 of the second becomes bone 3.
                for (int32_t& bone : influence.boneIndex)
                    bone += int32_t(bindPoseBase);
                skin[size_t(base + v)] = influence;
            }
            const std::vector<Matrix4x4f>& poses = mesh.GetBindposes();
            std::copy(poses.begin(), poses.end(), destination.GetBindposesForChange().begin() + long(bindPoseBase));
            std::vector<UInt32>& hashes = mesh.GetBoneNameHashes();
            // Hashes pair with poses by position, so a list of another length is left out.
            if (hashes.size() == poses.size())
                std::copy(hashes.begin(), hashes.end(), destination.GetBoneNameHashes().begin() + long(bindPoseBase));
            bindPoseBase += poses.size();
        }
        // Advances for each valid instance, skinned or not: meshes of 4 and 3 vertices start at 0
        // and 4.
        base += vertices;
    }
    // Any instance may come first empty-handed; the first one that takes part
    // names the root bone.
    if (anySkin && firstValid != nullptr)
        destination.SetRootBoneNameHash(firstValid->mesh->GetRootBoneNameHash());
    destination.SetChannelsDirty(channels, false);
    return true;
}

// The caller provides room in out for all of the submesh's indices; no size is passed or checked.
size_t AppendInstanceIndices(const CombineInstance& instance, bool useVertexOffsets, int& runningOffset, uint16_t* out)
{
    const Mesh& mesh = *instance.mesh;
    if (instance.subMeshIndex < 0 || instance.subMeshIndex >= mesh.GetSubMeshCount())
        return 0;
    // Read before the running offset moves on, so the instance gets the position of its own first
    // vertex. The running offset advances even when the stored vertexOffset is used.
    const int offset = useVertexOffsets ? instance.vertexOffset : runningOffset;
    runningOffset += mesh.GetVertexCount();
    std::vector<uint32_t> triangles;
    mesh.GetTrianglesOfSubMesh(triangles, instance.subMeshIndex);
    // A mirroring matrix turns the triangles' winding round. Writing the list back to front turns
    // it again: 0, 1, 2, 2, 1, 3 with offset 10 becomes 13, 11, 12, 12, 11, 10.
    const bool mirrored = instance.transform.GetDeterminant() < 0.0;
    const size_t n = triangles.size();
    // The sum has to fit in 16 bits, as the cast drops the rest: 65000 + 600 would end up as 64.
    // Running offsets stay in range through the vertex limit; a stored vertexOffset is the
    // caller's responsibility.
    for (size_t i = 0; i < n; ++i)
        out[i] = uint16_t(triangles[mirrored ? n - 1 - i : i] + uint32_t(offset));
    return n;
}

void CombineMeshIndicesForStaticBatching(const CombineInstance* instances, size_t count, Mesh& destination,
                                         bool mergeSubMeshes, bool useVertexOffsets)
{
    size_t needed = 0;
    std::vector<uint32_t> triangles;
    for (size_t i = 0; i < count; ++i)
    {
        if (!IsValidCombineInstance(instances[i]))
            continue;
        instances[i].mesh->GetTrianglesOfSubMesh(triangles, instances[i].subMeshIndex);
        // Merged output needs room for all the lists together, while separate submeshes reuse the
        // buffer one after another and need only the longest. Lists of 6, 12 and 9 indices need 27
        // or 12 entries.
        needed = mergeSubMeshes ? needed + triangles.size() : std::max(needed, triangles.size());
    }
    // The extra entry keeps the buffer from being empty, so data() gives a real pointer even
    // without any index.
    std::vector<uint16_t> buffer(needed + 1);
    int runningOffset = 0;
    if (mergeSubMeshes)
    {
        destination.SetSubMeshCount(1);
        size_t written = 0;
        // Each instance writes directly behind the previous one, and the returned count moves the
        // write position.
        for (size_t i = 0; i < count; ++i)
            if (IsValidCombineInstance(instances[i]))
                written +=
                    AppendInstanceIndices(instances[i], useVertexOffsets, runningOffset, buffer.data() + written);
        destination.SetIndicesChecked(buffer.data(), int(written), 0, 0, kMeshIndices16Bit);
        return;
    }
    // Skipped instances keep their slot, so submesh i belongs to instance i and per-instance
    // materials stay in step.
    destination.SetSubMeshCount(int(count));
    for (size_t i = 0; i < count; ++i)
    {
        if (!IsValidCombineInstance(instances[i]))
            continue;
        const size_t written = AppendInstanceIndices(instances[i], useVertexOffsets, runningOffset, buffer.data());
        destination.SetIndicesChecked(buffer.data(), int(written), int(i), 0, kMeshIndices16Bit);
    }
}
