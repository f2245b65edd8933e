/*
 * Skins vertices on the GPU by drawing them as points through a generated vertex shader and
 * capturing the results in the destination vertex buffer with transform feedback. An info takes
 * its vertices through UpdateSourceData, then its bone matrices through UpdateSourceBones, which
 * picks a way to pass them (uniform array, uniform block or texture) and builds the program and
 * vertex array when needed. SkinMesh queues the info, and PerformPendingTFSkinning draws the
 * queue, at once or later as one batch. Programs, the queue and two staging vectors are shared
 * between infos.
 */
#include "Runtime/graphics/gles/TransformFeedbackSkinningGLES.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/DataBufferGLES30.h"
#include "Runtime/graphics/gles/GLES3VBO.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"
#include "Runtime/graphics/gles/GLESStateCache.h"
#include "Runtime/graphics/gles/GfxDeviceGLES30.h"
#include "Runtime/graphics/gles/GlslProgramSetup.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

namespace
{
constexpr int kBoneRounding = 8;
// Three rows of four floats; the shader supplies the constant fourth row (0, 0, 0, 1).
constexpr int kFloatsPerBone = 12;
constexpr int kInfoLogSize = 512;

const char kFragmentShaderText[] = "#version 300 es\n\nprecision lowp float;\nout vec4 outcol;\nvoid main(void) { "
                                   "outcol = vec4(1.0, 1.0, 1.0, 1.0); }\n";
static_assert(sizeof(kFragmentShaderText) - 1 == 111, "the shared fragment text");

// Process-wide; main thread only.
std::map<uint64_t, TFProgramRecord*> s_Programs;
GLuint s_FragmentShader = 0;
// Keyed by program, then feedback object, so infos that share a program are drawn next to each
// other. The pointers are borrowed; an info removes itself on destruction.
std::map<std::pair<GLuint, GLuint>, TransformFeedbackSkinningInfo*> s_Pending;
int s_PendingCount = 0;
// Shared by all methods of a kind, so the data must be committed before another method of that
// kind asks for its bone buffer.
std::vector<float> s_UniformBufferStaging;
std::vector<float> s_TextureStaging;

// Rounds up to a multiple of 8: 1 gives 8, 16 stays 16 and 17 gives 24. The count is part of the
// program key, so skeletons of similar size share a program.
int RoundBones(int count)
{
    return (count + kBoneRounding - 1) / kBoneRounding * kBoneRounding;
}

bool UniformsCanHandle(int bones)
{
    // Three vectors per bone, after ten are held back. With 1024 components: 256 - 10 = 246, and
    // 246 / 3 = 82, so the count must be below 82, and 80 is the largest rounded count that fits.
    return bones < (GetGraphicsCaps().maxVertexUniformComponents / 4 - 10) / 3;
}

bool UniformBlockCanHandle(int bones)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    // A bone takes 48 bytes, 12 floats of 4 bytes. A block limit of 16384 bytes holds 341 bones.
    return caps.useUniformBlockBones && caps.maxUniformBlockSize / 48 >= bones;
}

// Keeps the matrices on the CPU until the draw. Uniform values belong to the program, which
// several infos may share, so they are sent in Bind just before each draw and Commit has nothing
// to do.
class UniformTFMethod final : public TFMethod
{
public:
    UniformTFMethod() : TFMethod(kTFMethodUniform) {}
    float* GetBoneBuffer(int floatCount) override
    {
        // The size must match exactly, not just be large enough, because Bind derives its vector
        // count from it.
        if (static_cast<int>(m_Floats.size()) != floatCount)
            m_Floats.resize(static_cast<size_t>(floatCount));
        return m_Floats.data();
    }
    void Commit() override {}
    void Bind(GLint location) override
    {
        // Writes to the current program, so the program must be in use before Bind is called.
        GLES().Uniform4fv(location, static_cast<GLsizei>(m_Floats.size() / 4), m_Floats.data());
    }
    void AfterDraw() override {}
    bool CanHandle(int bones) const override { return UniformsCanHandle(bones); }

private:
    std::vector<float> m_Floats;
};

// Passes the matrices in a pooled buffer that serves a single draw: GetBoneBuffer acquires it,
// Commit finishes the write and AfterDraw gives it back. Another draw therefore needs new bones
// first.
class UniformBufferTFMethod final : public TFMethod
{
public:
    UniformBufferTFMethod() : TFMethod(kTFMethodUniformBuffer) {}
    ~UniformBufferTFMethod() override
    {
        if (m_Buffer != nullptr)
            m_Buffer->Release();
    }
    float* GetBoneBuffer(int floatCount) override
    {
        m_Size = floatCount * 4;
        // A buffer that was filled but never drawn is still held here, so it is returned before
        // another is acquired.
        if (m_Buffer != nullptr)
            m_Buffer->Release();
        m_Buffer = GetDataBufferManagerGLES30().AcquireBuffer(m_Size, kDataBufferDynamicUniform);
        m_Mapped = nullptr;
        if (GetGraphicsCaps().useMapBufferRangeForUpdates)
            m_Mapped = static_cast<float*>(
                m_Buffer->Map(0, m_Size, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
        // When mapping is turned off or fails, the caller writes to the staging vector instead,
        // and Commit tells the two cases apart by the same pointer.
        if (m_Mapped != nullptr)
            return m_Mapped;
        if (static_cast<int>(s_UniformBufferStaging.size()) < floatCount)
            s_UniformBufferStaging.resize(static_cast<size_t>(floatCount));
        return s_UniformBufferStaging.data();
    }
    void Commit() override
    {
        if (m_Buffer == nullptr)
            return;
        if (m_Mapped != nullptr)
            m_Buffer->Unmap();
        else
            m_Buffer->Update(0, m_Size, s_UniformBufferStaging.data());
        m_Mapped = nullptr;
        m_Buffer->MarkWritten();
    }
    void Bind(GLint) override
    {
        // Binding point 0 is the one BuildProgram assigns to MtxBlock; the location argument is
        // not needed.
        if (m_Buffer != nullptr)
            GetActiveGLESEntryPoints().bindBufferBase(GL_UNIFORM_BUFFER, 0, m_Buffer->GetName());
    }
    void AfterDraw() override
    {
        if (m_Buffer == nullptr)
            return;
        m_Buffer->MarkUsed();
        m_Buffer->Release();
        m_Buffer = nullptr;
    }
    bool CanHandle(int bones) const override { return UniformBlockCanHandle(bones); }

private:
    DataBufferGLES30* m_Buffer = nullptr;
    float* m_Mapped = nullptr;
    int m_Size = 0;
};

// Stores one bone per row in a texture three RGBA texels wide, one texel per matrix row. Three
// textures take turns, so an upload does not go to the one used by the draw just before.
class TextureTFMethod final : public TFMethod
{
public:
    TextureTFMethod() : TFMethod(kTFMethodTexture) { GLES().GenTextures(3, m_Textures); }
    ~TextureTFMethod() override { GLES().DeleteTextures(3, m_Textures); }
    float* GetBoneBuffer(int floatCount) override
    {
        m_Height = floatCount / kFloatsPerBone;
        // The staging vector never shrinks, because Commit uploads the allocated height, which can
        // exceed the current one after a larger skeleton.
        if (static_cast<int>(s_TextureStaging.size()) < floatCount)
            s_TextureStaging.resize(static_cast<size_t>(floatCount));
        return s_TextureStaging.data();
    }
    void Commit() override
    {
        GLESCallTable& gl = GLES();
        BindCurrent();
        if (m_AllocatedHeights[m_Current] < m_Height)
        {
            // 32-bit float textures cannot be filtered in core OpenGL ES 3.0, so the texture is
            // complete only with nearest filtering. The base and maximum level of 0 limit it to
            // its single level.
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            m_AllocatedHeights[m_Current] = m_Height;
        }
        // The whole image is re-specified at its size each time: the rows are
        // all rewritten, and the call table carries one image call for both cases.
        gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 3, m_AllocatedHeights[m_Current], 0, GL_RGBA, GL_FLOAT,
                      s_TextureStaging.data());
    }
    void Bind(GLint) override { BindCurrent(); }
    void AfterDraw() override
    {
        // Unit 0 is still the active one, left so by BindCurrent. The advance happens per draw,
        // not per upload, so bones updated twice before a draw overwrite the same texture.
        GLES().BindTexture(GL_TEXTURE_2D, 0);
        m_Current = (m_Current + 1) % 3;
    }
    bool CanHandle(int bones) const override { return GetGraphicsCaps().maxTextureSize >= bones; }

private:
    void BindCurrent()
    {
        GLESCallTable& gl = GLES();
        // Unit 0 through the device's record, which must not believe it still
        // holds what it bound there.
        GLESStateCache* cache = GetCurrentGLESStateCache();
        if (cache == nullptr || cache->activeTextureUnit != 0)
        {
            gl.ActiveTexture(GL_TEXTURE0);
            if (cache != nullptr)
                cache->activeTextureUnit = 0;
        }
        // Marks the recorded name as unknown, so a later comparison with it cannot take the
        // device's earlier texture as still bound.
        if (cache != nullptr)
            cache->textureUnits[0].boundName = -1;
        gl.BindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
    }

    GLuint m_Textures[3] = {0, 0, 0};
    int m_Current = 0;
    int m_Height = 0;
    int m_AllocatedHeights[3] = {0, 0, 0};
};

std::string ShaderLog(GLuint shader)
{
    char log[kInfoLogSize] = {};
    GLES().GetShaderInfoLog(shader, kInfoLogSize, nullptr, log);
    return log;
}

bool CompileTFShader(GLuint shader, const std::string& text)
{
    GLESCallTable& gl = GLES();
    const char* source = text.c_str();
    gl.ShaderSource(shader, 1, &source, nullptr);
    gl.CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    return compiled == GL_TRUE;
}

TFProgramRecord* BuildProgram(uint64_t key, uint32_t mask, int bonesPerVertex, int kind, int boneCount)
{
    GLESCallTable& gl = GLES();
    // One fragment shader serves all the programs. It exists because a program needs one to link;
    // rasterization is off during skinning. If compiling fails the name stays 0, so the next build
    // tries again.
    if (s_FragmentShader == 0)
    {
        const GLuint fragment = gl.CreateShader(GL_FRAGMENT_SHADER);
        if (!CompileTFShader(fragment, kFragmentShaderText))
        {
            PrintConsole("ERROR: Unable to compile Transform Feedback fragment shader!\n Error log:\n%s",
                         ShaderLog(fragment).c_str());
            gl.DeleteShader(fragment);
            return nullptr;
        }
        s_FragmentShader = fragment;
    }
    const GLuint vertex = gl.CreateShader(GL_VERTEX_SHADER);
    if (!CompileTFShader(vertex, BuildTFVertexShaderText(mask, bonesPerVertex, kind, boneCount)))
    {
        PrintConsole("ERROR: Unable to compile Transform Feedback vertex shader!\n Error log:\n%s",
                     ShaderLog(vertex).c_str());
        gl.DeleteShader(vertex);
        return nullptr;
    }
    const GLuint program = gl.CreateProgram();
    gl.AttachShader(program, vertex);
    gl.AttachShader(program, s_FragmentShader);
    // The order sets the interleaved layout of the output vertex: position at byte 0, normal at 12
    // and tangent at 24, for 40 bytes when all three are captured.
    std::vector<const char*> varyings;
    if (mask & GPUSkinningInfo::kPositionBit)
        varyings.push_back("out_pos");
    if (mask & GPUSkinningInfo::kNormalBit)
        varyings.push_back("out_normal");
    if (mask & GPUSkinningInfo::kTangentBit)
        varyings.push_back("out_tangent");
    // Must precede the link, since the captured outputs are fixed when the program is linked.
    gl.TransformFeedbackVaryings(program, static_cast<GLsizei>(varyings.size()), varyings.data(),
                                 GL_INTERLEAVED_ATTRIBS);
    gl.LinkProgram(program);
    GLint linked = GL_FALSE;
    gl.GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        char log[kInfoLogSize] = {};
        gl.GetProgramInfoLog(program, kInfoLogSize, nullptr, log);
        PrintConsole("ERROR: Unable to link Transform Feedback shader! Error: \n%s", log);
        gl.DeleteProgram(program);
        gl.DeleteShader(vertex);
        return nullptr;
    }

    TFProgramRecord* record = new TFProgramRecord();
    record->key = key;
    record->program = program;
    record->vertexShader = vertex;
    if (kind == kTFMethodUniformBuffer)
    {
        record->bonesLocation = static_cast<GLint>(gl.GetUniformBlockIndex(program, "MtxBlock"));
        gl.UniformBlockBinding(program, static_cast<GLuint>(record->bonesLocation), 0);
    }
    else
    {
        record->bonesLocation = gl.GetUniformLocation(program, "bones");
        if (kind == kTFMethodTexture)
        {
            // Setting a uniform needs the program to be current. The sampler reads unit 0, where
            // TextureTFMethod binds, and the value stays with the program, so it is set once here.
            UseProgramCached(program);
            gl.Uniform1i(record->bonesLocation, 0);
        }
    }
    // A name that the mask left out of the shader gives location -1, which BuildVertexArray skips.
    record->vertexLocation = gl.GetAttribLocation(program, "in_vertex");
    record->normalLocation = gl.GetAttribLocation(program, "in_normal");
    record->tangentLocation = gl.GetAttribLocation(program, "in_tangent");
    record->boneIndicesLocation = gl.GetAttribLocation(program, "in_boneIndices");
    record->boneWeightsLocation = gl.GetAttribLocation(program, "in_boneWeights");
    // Absent optional names leave an error behind that must not reach the next check.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    // The map owns the record and infos borrow it. Failed builds return earlier and are not
    // stored, so they are attempted again on the next request.
    s_Programs[key] = record;
    return record;
}
} // namespace

// Tries the uniform array first, then the uniform block; the texture is the last resort and is
// returned without a check of its own. The count passed in is already rounded, and the caller owns
// the result.
TFMethod* CreateTFMethod(int boneCount)
{
    if (UniformsCanHandle(boneCount))
        return new UniformTFMethod();
    if (UniformBlockCanHandle(boneCount))
        return new UniformBufferTFMethod();
    return new TextureTFMethod();
}

// Packs the values into separate bit ranges: mask in bits 0 to 15, bones per vertex in 16 to 18,
// method kind in 19 to 24 and bone count from 25 up. A value too large for its range would run
// into the next and let two setups share a key. The casts come before the shifts because 128 bones
// already add 2 to the power of 32.
uint64_t TFProgramKey(uint32_t channelMask, int bonesPerVertex, int methodKind, int boneCount)
{
    return static_cast<uint64_t>(channelMask) + (static_cast<uint64_t>(bonesPerVertex) << 16) +
           (static_cast<uint64_t>(methodKind) << 19) + (static_cast<uint64_t>(boneCount) << 25);
}

// Generates the shader for one combination of channels, influences and bone source. The in_ and
// out_ names, bones and MtxBlock must match the strings BuildProgram looks up or captures.
std::string BuildTFVertexShaderText(uint32_t mask, int bonesPerVertex, int kind, int boneCount)
{
    const bool normals = (mask & GPUSkinningInfo::kNormalBit) != 0;
    const bool tangents = (mask & GPUSkinningInfo::kTangentBit) != 0;
    std::string text = "#version 300 es\n\nconst int max_bone_count = " + std::to_string(boneCount) +
                       ";\nconst highp float max_bone_count_inv = 1.0 / float(max_bone_count); \nconst highp float "
                       "half_texel = 0.5 * max_bone_count_inv; \nin vec3 in_vertex;\n";
    if (normals)
        text += "in vec3 in_normal;\n";
    if (tangents)
        text += "in vec4 in_tangent;\n";
    if (bonesPerVertex == 2)
        text += "in ivec2 in_boneIndices;\nin vec2  in_boneWeights;\n";
    else if (bonesPerVertex == 4)
        text += "in ivec4 in_boneIndices;\nin vec4  in_boneWeights;\n";
    else
        text += "in int in_boneIndices;\n";
    text += "out vec3 out_pos;\n";
    if (normals)
        text += "out vec3 out_normal;\n";
    if (tangents)
        text += "out vec4 out_tangent;\n";
    text += "\n";
    // Each variant leaves the mat4 call in GET_MATRIX open; the shared text after the branches
    // adds the last row and the closing bracket. The texture variant samples texel centres: bone 3
    // of 8 reads at 3/8 + 1/16 = 0.4375, the middle of row 3 of 8.
    if (kind == kTFMethodUniformBuffer)
        text += "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n#define GET_MATRIX(idx) mat4( "
                "Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], Matrices.bones[int(idx)*3 + 2]";
    else if (kind == kTFMethodTexture)
        text += "uniform sampler2D bones;\n#define GET_MATRIX(idx) mat4(textureLod(bones, vec2(0.166, (float(idx) * "
                "max_bone_count_inv) + half_texel), 0.0), textureLod(bones, vec2(0.5, (float(idx) * "
                "max_bone_count_inv) + half_texel), 0.0), textureLod(bones, vec2(0.833, (float(idx) * "
                "max_bone_count_inv) + half_texel), 0.0) ";
    else
        text += "uniform vec4 bones[max_bone_count*3];\n#define GET_MATRIX(idx) mat4( bones[int(idx)*3 + 0], "
                "bones[int(idx)*3 + 1], bones[int(idx)*3 + 2]";
    text += ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (bonesPerVertex == 2 || bonesPerVertex == 4)
    {
        // The first influence is always applied and the others only when their weight is above
        // zero, which saves matrix fetches for unused slots.
        text += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n"
                "\tif(in_boneWeights[1] > 0.0)\n"
                "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.y) * in_boneWeights[1] ;\n ";
        if (bonesPerVertex == 4)
            text += "\tif(in_boneWeights[2] > 0.0)\n"
                    "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.z) * in_boneWeights[2] ;\n "
                    "\tif(in_boneWeights[3] > 0.0)\n"
                    "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;\n ";
    }
    else
        text += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    // GET_MATRIX puts the matrix rows into GLSL columns, so the vector has to stand on the left of
    // the product. Normals and tangents use w = 0 to leave out the translation.
    text += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    if (normals)
        text += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    if (tangents)
        text += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, "
                "in_tangent.w);\n";
    text += "}\n";
    return text;
}

TransformFeedbackSkinningInfo::~TransformFeedbackSkinningInfo()
{
    GLESCallTable& gl = GLES();
    // Without this the queue would keep a dangling pointer that the next flush would use. The scan
    // covers the whole map, since an info can be queued under more than one program.
    for (auto it = s_Pending.begin(); it != s_Pending.end();)
    {
        if (it->second == this)
        {
            it = s_Pending.erase(it);
            --s_PendingCount;
        }
        else
            ++it;
    }
    if (m_SourceBuffer != 0)
        gl.DeleteBuffers(1, &m_SourceBuffer);
    if (m_VertexArray != 0)
        gl.DeleteVertexArrays(1, &m_VertexArray);
    if (m_FeedbackObject != 0)
        gl.DeleteTransformFeedbacks(1, &m_FeedbackObject);
    delete m_Method;
}

int TransformFeedbackSkinningInfo::GetSourceStrideFloats() const
{
    // Four influences take 4 weights and 4 indices, two take 2 and 2, and one takes a lone index.
    // A 40-byte vertex with four influences is 10 + 8 = 18 floats, or 72 bytes.
    const int bones = m_BonesPerVertex == 4 ? 8 : (m_BonesPerVertex == 2 ? 4 : 1);
    return m_Stride / 4 + bones;
}

void TransformFeedbackSkinningInfo::UpdateSourceData(const void* vertices, const void* influences, bool force)
{
    GLESCallTable& gl = GLES();
    const int strideFloats = GetSourceStrideFloats();
    const int bytes = strideFloats * m_VertexCount * 4;
    bool made = false;
    if (m_SourceBuffer == 0)
    {
        gl.GenBuffers(1, &m_SourceBuffer);
        made = true;
    }
    // Grows but never shrinks. The buffer keeps its name, so an existing vertex array stays valid,
    // but its contents are lost, which is why growth counts as made and leads to an upload.
    if (m_SourceCapacity < bytes)
    {
        gl.BindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
        gl.BufferData(GL_UNIFORM_BUFFER, bytes, nullptr, GL_STATIC_DRAW);
        gl.BindBuffer(GL_UNIFORM_BUFFER, 0);
        m_SourceCapacity = bytes;
        made = true;
    }
    if (!made && !force)
        return;
    if (vertices == nullptr || influences == nullptr || m_VertexCount <= 0)
        return;

    const int vertexWords = m_Stride / 4;
    const int boneWords = strideFloats - vertexWords;
    std::vector<uint32_t> layout(static_cast<size_t>(strideFloats) * static_cast<size_t>(m_VertexCount));
    const uint8_t* vertex = static_cast<const uint8_t*>(vertices);
    const uint8_t* influence = static_cast<const uint8_t*>(influences);
    for (int v = 0; v < m_VertexCount; ++v)
    {
        // Weaves the two inputs into one stream, vertex first and influence second. Influences
        // must be tightly packed, with the weights ahead of the indices as BuildVertexArray reads
        // them.
        uint32_t* out = layout.data() + static_cast<size_t>(v) * static_cast<size_t>(strideFloats);
        std::memcpy(out, vertex + static_cast<size_t>(v) * static_cast<size_t>(m_Stride),
                    static_cast<size_t>(vertexWords) * 4);
        std::memcpy(out + vertexWords, influence + static_cast<size_t>(v) * static_cast<size_t>(boneWords) * 4,
                    static_cast<size_t>(boneWords) * 4);
    }
    // The vertex buffer target keeps the uniform-buffer binding of the
    // constant buffers untouched.
    gl.BindBuffer(GL_ARRAY_BUFFER, m_SourceBuffer);
    if (GetGraphicsCaps().useBufferDataForUpdates)
        gl.BufferData(GL_ARRAY_BUFFER, bytes, layout.data(), GL_STATIC_DRAW);
    else
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, bytes, layout.data());
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    ++m_SourceUploads;
}

// Call after UpdateSourceData, because a vertex array built here records the source buffer. The
// matrices array must hold at least boneCount entries.
void TransformFeedbackSkinningInfo::UpdateSourceBones(int boneCount, const Matrix4x4f* matrices)
{
    const int rounded = RoundBones(boneCount);
    // Going from 10 to 14 bones changes nothing, as both round to 16, but 17 rounds to 24 and
    // needs another program. Dropping the vertex array makes the end of this method look that
    // program up. The method object is kept as long as it can handle the new count.
    if (rounded != m_BoneCount && m_Method != nullptr)
    {
        if (!m_Method->CanHandle(rounded))
        {
            delete m_Method;
            m_Method = nullptr;
        }
        if (m_VertexArray != 0)
            GLES().DeleteVertexArrays(1, &m_VertexArray);
        m_VertexArray = 0;
    }
    m_BoneCount = rounded;
    if (m_Method == nullptr)
        m_Method = CreateTFMethod(rounded);

    float* rows = m_Method->GetBoneBuffer(m_BoneCount * kFloatsPerBone);
    // With 10 bones rounded to 16, the rows of bones 10 to 15 are not written here, so no vertex
    // may refer to them.
    const int written = std::min(m_BoneCount, boneCount);
    for (int b = 0; b < written; ++b)
    {
        const float* m = matrices[b].GetPtr();
        float* out = rows + b * kFloatsPerBone;
        for (int r = 0; r < 3; ++r)
        {
            // Turns the column-major matrix into rows: the translation in m[12], m[13] and m[14]
            // lands in out[3], out[7] and out[11].
            out[r * 4 + 0] = m[r];
            out[r * 4 + 1] = m[r + 4];
            out[r * 4 + 2] = m[r + 8];
            out[r * 4 + 3] = m[r + 12];
        }
    }
    m_Method->Commit();

    if (m_VertexArray == 0)
        BuildVertexArray();
}

// Finds or builds the program for the current setup, then records how its inputs lie in the source
// buffer. It needs m_Method and m_BoneCount, so UpdateSourceBones calls it last.
void TransformFeedbackSkinningInfo::BuildVertexArray()
{
    const int kind = m_Method->GetKind();
    const uint64_t key = TFProgramKey(m_ChannelMask, m_BonesPerVertex, kind, m_BoneCount);
    auto found = s_Programs.find(key);
    m_Program = found != s_Programs.end() ? found->second
                                          : BuildProgram(key, m_ChannelMask, m_BonesPerVertex, kind, m_BoneCount);
    // The vertex array stays 0, so SkinMesh skips this info and the next UpdateSourceBones tries
    // again.
    if (m_Program == nullptr)
        return;

    GLESCallTable& gl = GLES();
    const GLsizei stride = GetSourceStrideFloats() * 4;
    gl.GenVertexArrays(1, &m_VertexArray);
    gl.BindVertexArray(m_VertexArray);
    gl.BindBuffer(GL_ARRAY_BUFFER, m_SourceBuffer);
    const auto floats = [&](GLint location, int components, uintptr_t offset)
    {
        if (location < 0)
            return;
        gl.VertexAttribPointer(static_cast<GLuint>(location), components, GL_FLOAT, GL_FALSE, stride,
                               reinterpret_cast<const void*>(offset));
        gl.EnableVertexAttribArray(static_cast<GLuint>(location));
    };
    uintptr_t offset = 0;
    floats(m_Program->vertexLocation, 3, offset);
    offset += 12;
    if (m_ChannelMask & kNormalBit)
    {
        floats(m_Program->normalLocation, 3, offset);
        offset += 12;
    }
    if (m_ChannelMask & kTangentBit)
    {
        floats(m_Program->tangentLocation, 4, offset);
        offset += 16;
    }
    // The bone data follows the whole source vertex, whatever the mask says of it.
    offset = static_cast<uintptr_t>(m_Stride / 4) * 4;
    if (m_BonesPerVertex == 2 || m_BonesPerVertex == 4)
    {
        floats(m_Program->boneWeightsLocation, m_BonesPerVertex, offset);
        offset += static_cast<uintptr_t>(m_BonesPerVertex) * 4;
    }
    const int indexComponents = m_BonesPerVertex == 4 ? 4 : (m_BonesPerVertex == 2 ? 2 : 1);
    if (m_Program->boneIndicesLocation >= 0)
    {
        const GLuint location = static_cast<GLuint>(m_Program->boneIndicesLocation);
        // The shader declares the indices as integers, so they need the integer call; the plain
        // one would convert them to floats.
        gl.VertexAttribIPointer(location, indexComponents, GL_INT, stride, reinterpret_cast<const void*>(offset));
        gl.EnableVertexAttribArray(location);
    }
    gl.BindVertexArray(0);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
}

int TransformFeedbackSkinningInfo::SkinMesh(bool flushNow)
{
    // Without a program or vertex array there is nothing to draw, and the info is not queued.
    if (m_Program == nullptr || m_VertexArray == 0)
        return s_PendingCount;
    if (m_FeedbackObject == 0)
        GLES().GenTransformFeedbacks(1, &m_FeedbackObject);
    // Queuing the same pair again before a flush has no effect, so the mesh is skinned once, with
    // its latest bones.
    if (s_Pending.emplace(std::make_pair(m_Program->program, m_FeedbackObject), this).second)
        ++s_PendingCount;
    if (!flushNow)
        return s_PendingCount;
    // Draws the entire queue, not just this mesh, which is why the pending count returned is 0.
    PerformPendingTFSkinning();
    return 0;
}

void PerformPendingTFSkinning()
{
    GLESCallTable& gl = GLES();
    const GLESExtensionEntryPoints& entryPoints = GetActiveGLESEntryPoints();
    // The results are wanted only in the buffer, so nothing is rasterized.
    gl.Enable(GL_RASTERIZER_DISCARD);
    for (auto& [key, info] : s_Pending)
    {
        if (GetGraphicsCaps().isMaliEmulator)
            gl.Flush();
        GLES3VBO* destination = static_cast<GLES3VBO*>(info->GetDestVBO());
        if (destination == nullptr)
            continue;
        const GLuint output = destination->GetSkinningOutputBuffer(0);
        info->m_LastOutputBuffer = output;
        // The feedback object is bound first, because the output buffer is attached to whichever
        // one is current.
        gl.BindTransformFeedback(GL_TRANSFORM_FEEDBACK, info->m_FeedbackObject);
        entryPoints.bindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, output);
        // The program has to be current before the method binds, since the uniform variant writes
        // into it, and it must not change between the begin and end calls below.
        UseProgramCached(info->m_Program->program);
        info->m_Method->Bind(info->m_Program->bonesLocation);
        gl.BindVertexArray(info->m_VertexArray);
        // Points make the capture one to one: each source vertex gives one output vertex, in the
        // same order.
        gl.BeginTransformFeedback(GL_POINTS);
        gl.DrawArrays(GL_POINTS, 0, info->GetVertexCount());
        gl.EndTransformFeedback();
        gl.BindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
        // Comes after the draw, as it releases the uniform buffer or moves on to the next texture.
        info->m_Method->AfterDraw();
        entryPoints.bindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    }
    s_Pending.clear();
    s_PendingCount = 0;
    gl.Disable(GL_RASTERIZER_DISCARD);
    // Unbinds what the loop left behind, so later draws do not pick up the bone buffer or the last
    // info's vertex array.
    entryPoints.bindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    gl.BindVertexArray(0);
    entryPoints.bindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    gl.BindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
}

// Frees the records that infos borrow through m_Program, so an info made earlier must not be
// skinned again with its old record.
void DeleteTransformFeedbackPrograms()
{
    GLESCallTable& gl = GLES();
    for (auto& [key, record] : s_Programs)
    {
        gl.DeleteProgram(record->program);
        gl.DeleteShader(record->vertexShader);
        GLESStateCache* cache = GetCurrentGLESStateCache();
        // GL may hand the deleted name out again, and a stale cache entry would then make a new
        // program look as if it were already in use.
        if (cache != nullptr && cache->programName == static_cast<int>(record->program))
            cache->programName = -1;
        delete record;
    }
    s_Programs.clear();
    if (s_FragmentShader != 0)
        gl.DeleteShader(s_FragmentShader);
    // Back to 0, so the next BuildProgram compiles the fragment shader again.
    s_FragmentShader = 0;
}

int GetTransformFeedbackProgramCount()
{
    return static_cast<int>(s_Programs.size());
}

// Returns null when the device cannot skin this way, so callers must check; otherwise the caller
// receives a newly allocated info.
GPUSkinningInfo* GfxDeviceGLES30::CreateGPUSkinningInfo()
{
    if (!GetGraphicsCaps().hasTransformFeedbackSkinning)
        return nullptr;
    return new TransformFeedbackSkinningInfo();
}
