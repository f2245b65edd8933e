#pragma once

#include "Runtime/graphics/device/GPUSkinningInfo.h"

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>
#include <vector>

class DataBufferGLES30;

// How the bone matrices reach a skinning program: 0 plain uniforms, 1 a
// uniform block, 2 a float texture of one bone a row (three texels of one
// matrix row each).
enum TFMethodKind : int
{
    kTFMethodUniform = 0,
    kTFMethodUniformBuffer = 1,
    kTFMethodTexture = 2,
};

class TFMethod
{
public:
    explicit TFMethod(int kind) : m_Kind(kind) {}
    TFMethod(const TFMethod&) = delete;
    TFMethod& operator=(const TFMethod&) = delete;
    virtual ~TFMethod() = default;

    // Where to write floatCount floats of bone rows.
    virtual float* GetBoneBuffer(int floatCount) = 0;
    // Hands what was written to GL.
    virtual void Commit() = 0;
    // Before the draw: the bones at the program's location.
    virtual void Bind(GLint location) = 0;
    virtual void AfterDraw() = 0;
    virtual bool CanHandle(int boneCount) const = 0;

    int GetKind() const { return m_Kind; }

private:
    int m_Kind;
};

// The method a bone count gets under the current capabilities (the first of
// uniforms, uniform block, texture that can hold it); made, not yet filled.
TFMethod* CreateTFMethod(int boneCount);

// One program per channel set, bones per vertex, method and rounded bone
// count, shared by every mesh with that key.
struct TFProgramRecord
{
    uint64_t key = 0;
    GLuint program = 0;
    GLuint vertexShader = 0;
    // The uniform location of "bones", or the block index of "MtxBlock".
    GLint bonesLocation = -1;
    GLint vertexLocation = -1;
    GLint normalLocation = -1;
    GLint tangentLocation = -1;
    GLint boneIndicesLocation = -1;
    GLint boneWeightsLocation = -1;
};

uint64_t TFProgramKey(uint32_t channelMask, int bonesPerVertex, int methodKind, int boneCount);
// The vertex program's text for the key's parts.
std::string BuildTFVertexShaderText(uint32_t channelMask, int bonesPerVertex, int methodKind, int boneCount);

// The mesh state of transform-feedback skinning on the OpenGL ES 3.0 device.
// Main thread; the pending queue and the staging arrays are process-wide.
class TransformFeedbackSkinningInfo final : public GPUSkinningInfo
{
public:
    TransformFeedbackSkinningInfo() = default;
    ~TransformFeedbackSkinningInfo() override;

    void UpdateSourceData(const void* vertices, const void* influences, bool force) override;
    // Rounds the count up to a multiple of 8, keeps or replaces the method,
    // uploads the first min(rounded, count) matrices as three rows each and
    // builds the program and vertex array when there is none.
    void UpdateSourceBones(int boneCount, const Matrix4x4f* matrices) override;
    int SkinMesh(bool flushNow) override;

    // Floats per source vertex: the vertex words, then the bone data.
    int GetSourceStrideFloats() const;
    GLuint GetSourceBuffer() const { return m_SourceBuffer; }
    int GetSourceCapacity() const { return m_SourceCapacity; }
    const TFMethod* GetMethod() const { return m_Method; }
    int GetBoneCount() const { return m_BoneCount; }
    GLuint GetVertexArray() const { return m_VertexArray; }
    const TFProgramRecord* GetProgram() const { return m_Program; }
    // The GL buffer the last skinning wrote into (0 before one).
    GLuint GetLastOutputBuffer() const { return m_LastOutputBuffer; }
    // How many times the source data was uploaded.
    int GetSourceUploads() const { return m_SourceUploads; }

private:
    friend void PerformPendingTFSkinning();

    void BuildVertexArray();

    GLuint m_SourceBuffer = 0;
    int m_SourceCapacity = 0;
    TFMethod* m_Method = nullptr;
    int m_BoneCount = 0;
    GLuint m_VertexArray = 0;
    GLuint m_FeedbackObject = 0;
    TFProgramRecord* m_Program = nullptr;
    GLuint m_LastOutputBuffer = 0;
    int m_SourceUploads = 0;
};

// Skins every queued mesh in one pass with rasterisation off.
void PerformPendingTFSkinning();
// Deletes every shared program, its vertex shader and the shared fragment
// shader; the OpenGL ES 3.0 device's destructor calls it.
void DeleteTransformFeedbackPrograms();
int GetTransformFeedbackProgramCount();
