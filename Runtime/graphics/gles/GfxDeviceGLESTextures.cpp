/*
 * Keeps the texture side of the GL state: which texture each unit has bound, how textures are
 * filtered and wrapped, and each unit's coordinate generation, matrix and combiners. The per-unit
 * records in m_State are the shared cache. SetTexture and ActivateTextureUnit use them to leave
 * out repeated GL calls, and trust only records below textureUnitsInUse. The transform and
 * combiner setters fill in the rest, from which ComputeTextureMatrix later builds a unit's final
 * matrix.
 */
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/graphics/device/ApplyTexEnv.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// The GL target of a texture dimension; 0 when GL has none for it. Volume
// textures bind only where GL has them, on OpenGL ES 3.0.
GLenum TextureTarget(int dimension, bool gles3)
{
    switch (dimension)
    {
    case Prismal::kTexDim2D:
        return GL_TEXTURE_2D;
    case Prismal::kTexDimCube:
        return GL_TEXTURE_CUBE_MAP;
    case Prismal::kTexDim3D:
        return gles3 ? GL_TEXTURE_3D : 0;
    default:
        return 0;
    }
}

// Copies the record's two flags into one bit per unit, so unit 2 owns bit value 4. Call it after
// each change to a record's texgen mode, or the masks go stale.
void UpdateTexGenMasks(GLESStateCache& state, int unit)
{
    const uint32_t bit = 1u << unit;
    const TextureUnitState& record = state.textureUnits[unit];
    state.texGenPositionMask =
        record.usesPositionTexGen ? state.texGenPositionMask | bit : state.texGenPositionMask & ~bit;
    state.texGenNormalMask = record.usesNormalTexGen ? state.texGenNormalMask | bit : state.texGenNormalMask & ~bit;
}

// The length of the matrix's first column, which is the scale along x. Callers use it as the scale
// of the whole matrix, so it is exact only for uniform scaling.
float ColumnLength(const Matrix4x4f& m)
{
    return std::sqrt(m[0] * m[0] + m[1] * m[1] + m[2] * m[2]);
}
} // namespace

// Creates and registers a GL name on first use and returns the registered one afterwards. A fresh
// name has no type until its first bind, which fixes its target.
GLuint GetGLTextureName(int textureID)
{
    const uintptr_t registered = FindRegisteredNativeTexture(textureID);
    if (registered != 0)
        return static_cast<GLuint>(registered);
    GLuint name = 0;
    GLES().GenTextures(1, &name);
    RegisterNativeTexture(textureID, name);
    return name;
}

void GfxDeviceGLES::ActivateTextureUnit(int unit)
{
    if (m_State.activeTextureUnit == unit)
        return;
    GLES().ActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    m_State.activeTextureUnit = unit;
}

// Binds a texture to a unit unless the cache shows that it is there already. On OpenGL ES 2.0 a
// texture without a GL name binds 0, which SetTextureParams uses to clear unit 0.
void GfxDeviceGLES::SetTexture(int, int unit, int, int textureID, int dimension, float mipBias)
{
    if (unit < 0 || unit >= kMaxTextureUnitsGLES)
        return;
    const GLuint name = static_cast<GLuint>(FindRegisteredNativeTexture(textureID));
    const bool gles3 = IsGLES3();
    TextureUnitState& record = m_State.textureUnits[unit];
    if (gles3)
    {
        // A texture with no GL object yet has nothing to bind.
        if (name == 0 || dimension == Prismal::kTexDim1D)
            return;
        // A record at or past textureUnitsInUse may be out of date, so its name is not trusted and
        // the bind is sent again.
        if (unit < m_State.textureUnitsInUse && record.boundName == static_cast<int>(name))
            return;
        ActivateTextureUnit(unit);
    }
    else
    {
        // Comes before the cache test here, so the unit becomes the active one even when the bind
        // itself is skipped.
        ActivateTextureUnit(unit);
        if (unit < m_State.textureUnitsInUse && record.boundName == static_cast<int>(name))
            return;
    }

    const GLenum target = TextureTarget(dimension, gles3);
    if (target != 0)
        GLES().BindTexture(target, name);

    m_State.textureUnitsInUse = std::max(m_State.textureUnitsInUse, unit + 1);
    record.boundName = static_cast<int>(name);
    record.dimension = dimension;
    // Gives a fresh record a real mode; left unknown, it would land in the error case of
    // ComputeTextureMatrix.
    if (record.texGen == kTexGenUnknown)
        SetTextureUnitTexGen(record, kTexGenNone);
    UpdateTexGenMasks(m_State, unit);
    if (gles3 && mipBias != std::numeric_limits<float>::infinity())
        record.mipBias = mipBias;
}

void GfxDeviceGLES::SetTextureParams(int textureID, int dimension, int filterMode, int wrapMode, int anisoLevel,
                                     bool hasMips, int)
{
    constexpr float kNoBias = std::numeric_limits<float>::infinity();
    GetGLTextureName(textureID);
    SetTexture(kShaderFragment, 0, 0, textureID, dimension, kNoBias);

    const GLenum target = TextureTarget(dimension, IsGLES3());
    GLESCallTable& gl = GLES();
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    // Limited to what the device offers: a level of 16 on a device with a maximum of 8 sets 8.
    if (caps.hasAnisoFilter)
        gl.TexParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(caps.maxAnisoLevel, anisoLevel));

    const GLint wrap = wrapMode == kWrapRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl.TexParameteri(target, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(target, GL_TEXTURE_WRAP_T, wrap);

    int filter = filterMode;
    if (filter == kFilterTrilinear && !hasMips)
        filter = 1;
    const GLint magnification = filter == kFilterPoint ? GL_NEAREST : GL_LINEAR;
    GLint minification = magnification;
    // A mipmap filter is used only when the texture has mips, since GL treats a texture without
    // its chain as incomplete. The clamp keeps an unexpected filter mode inside the three-entry
    // table.
    if (hasMips)
    {
        static const GLint kMipFilters[] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                                            GL_LINEAR_MIPMAP_LINEAR};
        minification = kMipFilters[std::clamp(filter, 0, 2)];
    }
    gl.TexParameteri(target, GL_TEXTURE_MAG_FILTER, magnification);
    gl.TexParameteri(target, GL_TEXTURE_MIN_FILTER, minification);

    // OpenGL ES 2.0 leaves unit 0 with no texture, so that the next real
    // binding there is always sent.
    if (!IsGLES3())
        SetTexture(kShaderFragment, 0, 0, 0, Prismal::kTexDim2D, kNoBias);
}

void GfxDeviceGLES::SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16])
{
    if (unit < 0 || unit >= kMaxTextureUnitsGLES)
        return;
    TextureUnitState& record = m_State.textureUnits[unit];
    SetTextureUnitTexGen(record, texGen);
    // A missing matrix is stored as identity, so the record never keeps the previous one.
    if (identity || matrix == nullptr)
        record.matrix.SetIdentity();
    else
        std::memcpy(record.matrix.GetPtr(), matrix, sizeof(float) * 16);
    record.identityMatrix = identity;
    record.projectiveMatrix = false;
    if (dimension == Prismal::kTexDim2D && !identity)
    {
        const float* m = record.matrix.GetPtr();
        // These four entries are the bottom row of the column-major matrix. Unless they are 0, 0,
        // 0, 1, the transformed w varies or differs from 1, and the coordinates need a projective
        // divide.
        record.projectiveMatrix = m[3] != 0.0f || m[7] != 0.0f || m[11] != 0.0f || m[15] != 1.0f;
    }
    UpdateTexGenMasks(m_State, unit);
}

void GfxDeviceGLES::SetTextureCombinersThreadable(TextureCombiners* combiners, const Prismal::TexEnvBinding* bindings,
                                                  const Vector4f* colors)
{
    if (combiners == nullptr)
        return;
    const int maxUnits = std::min(GetGraphicsCaps().maxTexImageUnits, kMaxTextureUnitsGLES);
    // The limit keeps the loops inside the unit records: 10 stages on a device with 8 units apply
    // only the first 8. Both bindings and colors need an entry for each applied stage.
    const int count = std::clamp(combiners->stageCount, 0, maxUnits);
    m_State.textureUnitsInUse = count;
    for (int i = 0; i < count; ++i)
    {
        ApplyTexEnvToUnit(i, i, bindings[i]);
        TextureUnitState& record = m_State.textureUnits[i];
        std::memcpy(record.envColor, colors[i].GetPtr(), sizeof(record.envColor));
        record.colorCombiner = combiners->stages[i].colorCombiner;
        record.alphaCombiner = combiners->stages[i].alphaCombiner;
    }
    // Units past the last stage keep their records but lose their mask bits, so old texgen modes
    // there no longer count.
    for (int i = count; i < maxUnits; ++i)
    {
        m_State.texGenPositionMask &= ~(1u << i);
        m_State.texGenNormalMask &= ~(1u << i);
    }
    // Combiners take the place of a shader program, so the program and all pointers and values
    // that belong to it are dropped together.
    m_State.program = nullptr;
    m_State.programParameters = nullptr;
    m_State.programValues = nullptr;
    m_State.programValuesLength = 0;
    m_ProgramParams = nullptr;
    m_ProgramValues.clear();
    ActivateTextureUnit(0);
}

void GfxDeviceGLES::ForgetTextureUnitsBoundTo(GLuint name)
{
    const int units = std::min(GetGraphicsCaps().maxTexImageUnits, kMaxTextureUnitsGLES);
    for (int i = 0; i < units; ++i)
    {
        // A full reset, not just a cleared name, so the next SetTexture on this unit sends its
        // bind.
        if (m_State.textureUnits[i].boundName == static_cast<int>(name))
            ResetTextureUnitRecord(m_State.textureUnits[i]);
    }
}

void GfxDeviceGLES::ComputeTextureMatrix(int unit, Matrix4x4f& out)
{
    out.SetIdentity();
    // A unit not in use gets the identity matrix set above, whatever its old record says.
    if (unit >= m_State.textureUnitsInUse)
        return;
    const TextureUnitState& record = m_State.textureUnits[unit];
    const Matrix4x4f& worldView = m_State.worldViewMatrix;
    switch (record.texGen)
    {
    case kTexGenNone:
    case kTexGenObjectLinear:
        if (!record.identityMatrix)
            out = record.matrix;
        return;
    case kTexGenSphereMap:
    {
        Matrix4x4f rotation = worldView;
        rotation[12] = rotation[13] = rotation[14] = 0.0f;
        const float length = ColumnLength(worldView);
        // Sphere mapping turns normals from -1..1 into 0..1. Dividing by the length removes the
        // object's scale: at scale 2, s is 0.25, so a unit normal along x gives 2 * 0.25 + 0.5 =
        // 1. A zero length gives s = 0 and avoids the division.
        const float s = length > 0.0f ? 0.5f / length : 0.0f;
        Matrix4x4f scaleTranslate;
        scaleTranslate.SetIdentity();
        scaleTranslate[0] = s;
        scaleTranslate[5] = s;
        scaleTranslate[10] = 0.0f;
        scaleTranslate[12] = 0.5f;
        scaleTranslate[13] = 0.5f;
        Matrix4x4f sphere;
        MultiplyMatrices4x4(scaleTranslate, rotation, sphere);
        MultiplyMatrices4x4(record.matrix, sphere, out);
        return;
    }
    case kTexGenEyeLinear:
        MultiplyMatrices4x4(record.matrix, worldView, out);
        return;
    case kTexGenCubeReflect:
    case kTexGenCubeNormal:
    {
        // The scale comes from the world matrix alone but is removed from the combined world-view
        // matrix; a world scale of 2 gives s = 0.5. Only the first three columns are scaled, and
        // the translation is cleared because directions must not move.
        const float length = ColumnLength(m_State.worldMatrix);
        const float s = length > 0.0f ? 1.0f / length : 1.0f;
        out = worldView;
        for (int i = 0; i < 12; ++i)
            out[i] *= s;
        out[12] = out[13] = out[14] = 0.0f;
        return;
    }
    default:
        // The unit's own matrix is the best guess for a mode nobody knows.
        LogString(FormatString("Unknown TexGen mode %d", record.texGen).c_str(), 0, "", 0, kLogModeError);
        if (!record.identityMatrix)
            out = record.matrix;
        return;
    }
}
