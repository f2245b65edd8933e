#pragma once

#include <cstdint>

class Matrix4x4f;
class VBO;

// A skinned mesh's state for skinning on the GPU: the device makes one per
// mesh (GfxDevice::CreateGPUSkinningInfo) and the mesh fills it. Bits of the
// channel mask: 0 position, 1 normal, 5 tangent. Main thread.
class GPUSkinningInfo
{
public:
    static constexpr uint32_t kPositionBit = 1u << 0;
    static constexpr uint32_t kNormalBit = 1u << 1;
    static constexpr uint32_t kTangentBit = 1u << 5;

    GPUSkinningInfo() = default;
    GPUSkinningInfo(const GPUSkinningInfo&) = delete;
    GPUSkinningInfo& operator=(const GPUSkinningInfo&) = delete;
    virtual ~GPUSkinningInfo() = default;

    virtual int GetVertexCount() const { return m_VertexCount; }
    virtual uint32_t GetChannelMask() const { return m_ChannelMask; }
    virtual int GetStride() const { return m_Stride; }
    virtual VBO* GetDestVBO() const { return m_DestVBO; }
    virtual int GetBonesPerVertex() const { return m_BonesPerVertex; }
    virtual void SetVertexCount(int count) { m_VertexCount = count; }
    virtual void SetChannelMask(uint32_t mask) { m_ChannelMask = mask; }
    virtual void SetStride(int stride) { m_Stride = stride; }
    virtual void SetDestVBO(VBO* vbo) { m_DestVBO = vbo; }
    virtual void SetBonesPerVertex(int bones) { m_BonesPerVertex = bones; }

    // The mesh's vertices (stride bytes each: position, then the normal and
    // the tangent when the mask has them) and one influence record per vertex
    // (a 32-bit bone index, BoneInfluence2 or BoneInfluence for 1, 2 or 4
    // bones). Uploaded when the source storage is made or grows, or when forced.
    virtual void UpdateSourceData(const void* vertices, const void* influences, bool force) = 0;
    // This frame's bone matrices (column-major).
    virtual void UpdateSourceBones(int boneCount, const Matrix4x4f* matrices) = 0;
    // Queues the mesh; with flushNow every queued mesh is skinned (0 is
    // returned), otherwise the number queued so far.
    virtual int SkinMesh(bool flushNow) = 0;

protected:
    int m_VertexCount = 0;
    uint32_t m_ChannelMask = 0;
    int m_Stride = 0;
    VBO* m_DestVBO = nullptr;
    int m_BonesPerVertex = 1;
};
