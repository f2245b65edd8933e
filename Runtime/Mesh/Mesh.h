#pragma once

#include "Runtime/Geometry/VertexData.h"
#include "Runtime/Mesh/MeshRecords.h"
#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector4f.h"
#include "Runtime/foundation/meshphysics/MeshPhysicsShapes.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/UserList.h"

#include <cstdint>
#include <vector>

class VBO;
class Mesh;

// Shader channels as the mesh's operations name them.
enum MeshChannel : int
{
    kMeshChannelVertex = 0,
    kMeshChannelNormal = 1,
    kMeshChannelColor = 2,
    kMeshChannelTexCoord0 = 3,
    kMeshChannelTexCoord1 = 4,
    kMeshChannelTangent = 5,
};

// Flags of Mesh::SetIndicesChecked.
enum MeshIndexFlags : int
{
    kMeshIndices16Bit = 1,
    kMeshIndicesFromScript = 4,
    // Make room only: no source, no checks, no copy.
    kMeshIndicesOnlyReserve = 8,
    // The submesh takes the whole vertex range and the mesh's bounds.
    kMeshIndicesDontComputeBounds = 16,
};

// A renderer that draws the mesh for this frame only. It is told when the
// mesh goes (kind 0) and when its bounds change (kind 1); the intermediate
// renderers link themselves here and unlink when they go.
class MeshIntermediateUser
{
public:
    virtual void OnMeshDestroyed() = 0;
    virtual void OnMeshBoundsChanged() {}

    // The links of the mesh's list; both null while the user is in no list.
    MeshIntermediateUser* m_PrevUser = nullptr;
    MeshIntermediateUser* m_NextUser = nullptr;
    Mesh* m_UserOfMesh = nullptr;

protected:
    ~MeshIntermediateUser() = default;
};

// The engine's geometry asset: vertex data in shader channels, submeshes that
// share one 16-bit index buffer, local bounds, bone influences, bind poses and
// blend shapes, and the vertex buffer drawn from. Main thread only, except
// AwakeAfterLoadThreaded.
class Mesh : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(Mesh, NamedObject, 43, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kMaxVertexCount = 65535;

    Mesh(MemoryLabel label, ObjectCreationMode mode);
    ~Mesh() override;

    static void InitializeClass();
    static void CleanupClass();

    // Tells the users, forgets the buffer and gives the mesh ID back; true.
    // The destructor runs it.
    bool Cleanup();
    void AwakeAfterLoad(int awakeMode) override;
    void AwakeAfterLoadThreaded() override;

    // --- Vertex channels
    int GetVertexCount() const { return int(m_VertexData.GetVertexCount()); }
    uint32_t GetAvailableChannels() const { return m_VertexData.GetChannelMask(); }
    bool HasChannel(int channel) const { return m_VertexData.HasChannel(channel); }
    bool CanAccessFromScript() const { return m_IsReadable; }
    const VertexData& GetVertexData() const { return m_VertexData; }
    VertexData& GetVertexDataForChange() { return m_VertexData; }

    void SetVertices(const Vector3f* positions, int count);
    void SetNormals(const Vector3f* normals, int count);
    void SetTangents(const Vector4f* tangents, int count);
    void SetUv(int set, const Vector2f* uv, int count);
    void SetColors32(const ColorRGBA32* colors, int count);
    void SetColors(const ColorRGBAf* colors, int count);
    // Copy a channel out into arrays of the vertex count.
    void GetVertices(Vector3f* out) const;
    void GetNormals(Vector3f* out) const;
    void GetTangents(Vector4f* out) const;
    void GetUv(int set, Vector2f* out) const;
    void GetColors32(ColorRGBA32* out) const;
    void GetColors(ColorRGBAf* out) const;

    // The channels that were added.
    uint32_t ResizeVertices(int vertexCount, uint32_t channels, const VertexStreamsLayout& streams,
                            const VertexChannelsLayout& channelsLayout);
    uint32_t FormatVertices(int vertexCount, uint32_t channels);
    const VertexStreamsLayout& GetStreamsLayout() const;
    const VertexChannelsLayout& GetChannelsLayout() const;
    void RefreshVertexFormat();
    void InitChannelsToDefault(int firstVertex, int vertexCount, uint32_t channels);
    void SetChannelsDirty(uint32_t channels, bool indices);
    void MarkDynamic() { m_IsDynamic = true; }
    bool IsDynamic() const { return m_IsDynamic; }
    void SetInternal(bool internal) { m_IsInternal = internal; }
    // Converts the colour channel in place when its order differs from the
    // device's and records the device's order.
    void MatchDeviceColorOrder();
    bool IsColorInDeviceOrder() const { return m_ColorsInDeviceOrder; }
    // For code that copies another mesh's colour bytes as they stand.
    void SetColorInDeviceOrder(bool inDeviceOrder) { m_ColorsInDeviceOrder = inDeviceOrder; }

    // --- Bounds and normals
    const AABB& GetBounds() const { return m_LocalAABB; }
    void SetBounds(const AABB& bounds);
    void RecalculateBounds();
    void RecalculateNormals();

    // --- Whole mesh
    void Clear(bool keepVertexLayout);
    void CopyTransformed(const Mesh& source, const Matrix4x4f& matrix);
    // The source's index buffer and submeshes as they stand (ranges and bounds
    // included); the caller marks what changed.
    void CopyIndicesFrom(const Mesh& source);

    // --- Submeshes and indices
    int GetSubMeshCount() const { return int(m_SubMeshes.size()); }
    void SetSubMeshCount(int count);
    const SubMesh& GetSubMesh(int index) const { return m_SubMeshes[size_t(index)]; }
    const std::vector<SubMesh>& GetSubMeshes() const { return m_SubMeshes; }
    // Null when the buffer is empty or the submesh's first byte is not inside it.
    const uint16_t* GetSubMeshIndexPointer(int submesh) const;
    int GetTotalIndexCount() const { return int(m_IndexBuffer.size() / 2); }
    int GetPrimitiveCount() const;
    void GetTriangles(std::vector<uint32_t>& out) const;
    void GetTrianglesOfSubMesh(std::vector<uint32_t>& out, int submesh) const;
    void GetIndices(std::vector<uint32_t>& out, int submesh) const;
    bool SetIndices(const uint32_t* indices, int count, int submesh, int topology);
    bool SetIndicesChecked(const void* indices, int count, int submesh, int topology, int flags);
    void RecalculateSubMeshVertexRange(int submesh);
    void CalculateSubMeshBounds(int submesh);
    const std::vector<UInt8>& GetIndexBuffer() const { return m_IndexBuffer; }
    std::vector<UInt8>& GetIndexBufferForChange() { return m_IndexBuffer; }

    // --- Skin and blend shapes
    bool SetBoneWeights(const BoneInfluence* influences, int count);
    // Records of 4, 2 (BoneInfluence2) or 1 (int) bones per vertex; null
    // without influences or for another width.
    const void* GetBoneWeights(int bonesPerVertex);
    bool HasBoneInfluences() const { return !m_Skin.empty(); }
    const std::vector<BoneInfluence>& GetSkin() const { return m_Skin; }
    std::vector<BoneInfluence>& GetSkinForChange() { return m_Skin; }
    int GetMaxBoneIndex();
    void SetBindposes(const Matrix4x4f* matrices, int count);
    const std::vector<Matrix4x4f>& GetBindposes() const { return m_BindPose; }
    std::vector<Matrix4x4f>& GetBindposesForChange() { return m_BindPose; }
    std::vector<UInt32>& GetBoneNameHashes() { return m_BoneNameHashes; }
    UInt32 GetRootBoneNameHash() const { return m_RootBoneNameHash; }
    void SetRootBoneNameHash(UInt32 hash) { m_RootBoneNameHash = hash; }
    const std::vector<MinMaxAABB>& GetCachedBonesBounds();
    const BlendShapeData& GetBlendShapeData() const { return m_Shapes; }
    BlendShapeData& GetBlendShapeDataForChange() { return m_Shapes; }
    int GetBlendShapeChannelCount() const { return int(m_Shapes.channels.size()); }
    const char* GetBlendShapeName(int index) const;
    int GetBlendShapeIndex(const char* name) const;
    int GetBlendShapeIndexByHash(UInt32 hash) const;

    // --- Storage and the vertex buffer
    UInt8 GetMeshCompression() const { return m_MeshCompression; }
    void SetMeshCompression(UInt8 level) { m_MeshCompression = level; }
    UInt8 GetStreamCompression() const { return m_StreamCompression; }
    void SetStreamCompression(UInt8 mode) { m_StreamCompression = mode; }
    bool GetKeepVertices() const { return m_KeepVertices; }
    bool GetKeepIndices() const { return m_KeepIndices; }
    void SetKeepVertices(bool keep) { m_KeepVertices = keep; }
    void SetKeepIndices(bool keep) { m_KeepIndices = keep; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    int GetMeshUsageFlags() const { return m_MeshUsageFlags; }
    void SetMeshUsageFlags(int flags) { m_MeshUsageFlags = flags; }
    int GetMeshID() const { return m_MeshID; }

    void UploadMeshData(bool markNoLongerReadable);
    // The buffer holding at least these channels (0 counts as the position);
    // null when the mesh has no indices.
    VBO* GetSharedVBO(uint32_t channels);
    void CreateSharedVBO(uint32_t channels);
    void FillVertexBufferData(VertexBufferData& description, uint32_t channels);
    void FillIndexBufferData(IndexBufferData& description) const;
    // Fills a buffer another object owns; false when the mesh has no indices.
    bool CopyToVBO(uint32_t channels, VBO& buffer);
    VBO* GetVBO() const { return m_VBO; }
    uint32_t GetUploadedChannels() const { return m_UploadedChannels; }
    bool AreVerticesDirty() const { return m_VerticesDirty; }
    bool AreIndicesDirty() const { return m_IndicesDirty; }

    MeshPhysicsShapes& GetCollisionData() { return m_CollisionData; }
    void* GetCookedTriangleMesh() { return m_CollisionData.GetShape(*this, IPhysics::kShapeKind0); }
    void* GetCookedConvexMesh() { return m_CollisionData.GetShape(*this, IPhysics::kShapeKind1); }

    // --- Users and device work
    UserList& GetObjectUsers() { return m_ObjectUsers; }
    void AddIntermediateUser(MeshIntermediateUser& user);
    void RemoveIntermediateUser(MeshIntermediateUser& user);
    // kind 0: the mesh goes; 1: its bounds changed. Each user may unlink itself.
    void NotifyMeshUsers(int kind);
    // Queued device work reads this mesh's CPU data until the fence passes.
    void SetDeviceUseFence(uint32_t fence)
    {
        m_DeviceFence = fence;
        m_DeviceFencePending = true;
    }
    void WaitForPendingDeviceUse();

    SInt32 GetOwner() const { return m_Owner; }
    void SetOwner(SInt32 filterInstanceID) { m_Owner = filterInstanceID; }

    // The mesh's own check of data read from a file: submesh ranges are cut to
    // the index buffer, and indices, bone influences and blend shapes that do
    // not fit the vertex count are dropped with one error each.
    void ValidateLoadedData();

private:
    void DropSkinCaches();
    void SendBoundsChanged();
    void SendMeshModified();
    bool SetChannelArray(int channel, const void* data, int count, int elementBytes, const char* name);
    void ColorChannelToCanonical(bool& changed);

    VertexData m_VertexData;
    UInt8 m_MeshCompression = 0;
    UInt8 m_StreamCompression = 0;
    bool m_IsReadable = true;
    bool m_KeepVertices = false;
    bool m_KeepIndices = false;
    int m_MeshID = 0;
    int m_MeshUsageFlags = 0;
    std::vector<UInt8> m_IndexBuffer;
    std::vector<SubMesh> m_SubMeshes;

    std::vector<Matrix4x4f> m_BindPose;
    BlendShapeData m_Shapes;
    std::vector<UInt32> m_BoneNameHashes;
    UInt32 m_RootBoneNameHash = 0;
    std::vector<MinMaxAABB> m_CachedBonesAABB;
    std::vector<BoneInfluence> m_Skin;
    std::vector<BoneInfluence2> m_CachedSkin2;
    std::vector<SInt32> m_CachedSkin1;
    int m_MaxBoneIndex = -1;

    AABB m_LocalAABB = AABB::zero;
    MeshPhysicsShapes m_CollisionData;
    UserList m_ObjectUsers;
    MeshIntermediateUser* m_IntermediateUsers = nullptr;
    uint32_t m_DeviceFence = 0;
    bool m_DeviceFencePending = false;
    SInt32 m_Owner = 0;

    VBO* m_VBO = nullptr;
    uint32_t m_UploadedChannels = 0;
    bool m_VerticesDirty = true;
    bool m_IndicesDirty = true;
    bool m_IsDynamic = false;
    bool m_IsInternal = false;
    bool m_ColorsInDeviceOrder = false;

    friend class CompressedMesh;
};

// Gives a mesh filter its own mesh: the mesh itself when the filter owns it,
// a " Instance" copy of a mesh with vertices, otherwise a new (or the taken
// over empty) mesh named after the filter. The filter's instance ID and name
// and whether the game runs come from the caller.
Mesh* InstantiateMeshForFilter(Mesh* mesh, Object& filter, bool gameIsRunning);

// A new empty mesh made by engine or script code, with a runtime instance ID,
// awake as created from code.
Mesh* CreateMeshFromCode(MemoryLabel label = kMemGeometry);

// Normals from triangles: each triangle adds its unnormalised face normal to
// its three corners, then every sum is scaled to unit length (zero stays zero).
void CalculateNormalsFromTriangles(StrideIterator<const Vector3f> positions, const uint32_t* indices, int vertexCount,
                                   int triangleCount, StrideIterator<Vector3f> normals);

// Fills the mesh physics seam from the meshes' usage flags.
void InstallMeshShapeFlags();
