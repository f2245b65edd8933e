#pragma once

#include <cstdint>

class GfxDevice;
class GPUSkinningInfo;
class Matrix4x4f;
class VBO;
struct BlendShapeData;

// One mesh's deformation: its source vertices, first moved by the weighted
// blend shapes, then transformed by a weighted blend of up to four skin
// matrices per vertex. Position (3 floats) sits at offset 0 of a vertex, the
// normal (3 floats) and the tangent (4 floats, w the handedness) at their
// offsets; source and destination share the layout. A record starts cleared
// (all fields zero) and owns only its memory block.
struct SkinningJobData
{
    int bonesPerVertex = 0;
    // One record per vertex of the width: a 32-bit bone index (1),
    // BoneInfluence2 (2) or BoneInfluence (4).
    const void* boneInfluences = nullptr;
    int boneCount = 0;
    const void* inVertices = nullptr;
    void* outVertices = nullptr;
    int inStride = 0;
    int outStride = 0;
    int normalOffset = 0;
    int tangentOffset = 0;
    bool hasNormals = false;
    bool hasTangents = false;
    int vertexCount = 0;
    // The skin matrices (column-major, 64 bytes each) followed by the weights.
    void* memoryBlock = nullptr;
    Matrix4x4f* skinMatrices = nullptr;
    float* blendShapeWeights = nullptr;
    // Channels to apply; 0 applies no blend shape.
    int blendShapeWeightCount = 0;
    const BlendShapeData* blendShapeData = nullptr;
    bool useGPU = false;
    GPUSkinningInfo* gpuSkinningInfo = nullptr;

    // One 64-byte aligned block for boneCount matrices and
    // blendShapeWeightCount weights (none when both are 0).
    static void Allocate(SkinningJobData& job);
    static void Free(SkinningJobData& job);
};

// The whole job into its output: a copy without bones and weights; the blend
// shapes, then the skinning, otherwise. Bone counts other than 1, 2 and 4
// leave a skinned output unwritten.
void DeformSkinnedMesh(SkinningJobData& job);
// The scheduler's entry: DeformSkinnedMesh on its data (a SkinningJobData).
void* SkinJobFunction(void* job);
// The source copied into destination with the job's weighted blend shapes
// added. Delta records naming a vertex past the job's are skipped.
void ApplyBlendShapes(const SkinningJobData& job, std::uint8_t* destination);
// Skinning of any layout, element by element.
void SkinVerticesGeneric(const SkinningJobData& job);
// The foundation's kernels over a packed layout (12, 24 or 40 bytes per
// vertex) with aligned matrices, source and influences; false, with nothing
// written, when the job is not such a job (tangents without normals, say).
bool SkinVerticesOptimized(const SkinningJobData& job);

// Hands the job to the device's skinning batch (between BeginSkinning and
// EndSkinning), writing into the target's stream 0 or, without a target,
// where the job's output points. The batch takes the job's memory block
// (the record is left without it) and runs the job on a worker. False when
// the device refused it (its memory is released then too).
bool QueueSkinningJob(GfxDevice& device, SkinningJobData& job, VBO* target);
