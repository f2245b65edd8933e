/*
 * Prepares the GL program, its uniforms and its constant buffers right before a draw on OpenGL ES
 * 2 and 3. SetShadersThreadable records a vertex program and a copy of its values in the device
 * state; BeforeDrawCall later applies that program, or one generated from the fixed-function state
 * when none is set. Matrices are then derived for the parameters the program declares and go
 * through UploadDrawMatrix, as plain uniforms or into a uniform block. The order matters: render
 * targets, built-in values, program, per-draw parameters, and the constant buffer update last.
 */
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/graphics/device/GpuProgram.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/gles/FixedFunctionProgramGLES.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/gles/GlslGpuProgramGLES.h"

#include <algorithm>

namespace
{
using MatrixParam = BuiltinShaderParamIndices::MatrixParam;

// The world-view product depends on both matrices, so either bit makes it stale. BeforeDrawCall
// clears both together after one multiply.
constexpr uint32_t kWorldViewDirty = kWorldMatrixDirty | kViewMatrixDirty;

// A parameter the program declares outside a uniform block. Members of a
// block reach GL through the constant buffers, which write them at their
// offsets; plain uniforms go out here.
bool IsUsed(const MatrixParam& param)
{
    return param.index != -1;
}

// With normalization mode 1 the normals are rescaled by the inverse scale
// instead of being normalised per vertex: the rotation part is scaled.
Matrix4x4f Normalized(const Matrix4x4f& m, int normalization, float inverseScale)
{
    // Works on a copy, because callers pass the cached world and world-view matrices, which must
    // keep their scale.
    Matrix4x4f out = m;
    if (normalization == 1)
    {
        // Matrices are column-major: column 1, row 2 is element 6. Elements 12 to 14, the
        // translation, are left alone.
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                out[column * 4 + row] *= inverseScale;
    }
    return out;
}
} // namespace

void GfxDeviceGLES::SetConstantBufferInfo(int nameID, int size)
{
    if (IsGLES3())
        m_ConstantBuffers.AddConstantBuffer(nameID, size);
}

// A per-draw matrix goes out as a plain uniform, or, when the program keeps it
// in a uniform block, into that block's buffer at its offset (a 3 x 3 matrix
// as three padded columns, as blocks lay it out).
void GfxDeviceGLES::UploadDrawMatrix(const GpuProgramParameters& params,
                                     const BuiltinShaderParamIndices::MatrixParam& param, const Matrix4x4f& matrix,
                                     bool normalMatrix)
{
    // Block layout of a 3 x 3 matrix: twelve floats, with elements 3, 7 and 11 left at zero as
    // padding.
    float upper[12] = {};
    if (normalMatrix)
    {
        for (int column = 0; column < 3; ++column)
            for (int row = 0; row < 3; ++row)
                upper[column * 4 + row] = matrix[column * 4 + row];
    }
    if (param.cbID == -1)
    {
        if (normalMatrix)
        {
            // glUniformMatrix3fv reads nine consecutive floats, so the padding is dropped: column
            // 2, row 1 moves from element 9 to element 7.
            float packed[9];
            for (int column = 0; column < 3; ++column)
                for (int row = 0; row < 3; ++row)
                    packed[column * 3 + row] = matrix[column * 4 + row];
            GLES().UniformMatrix3fv(param.index, 1, GL_FALSE, packed);
        }
        else
            GLES().UniformMatrix4fv(param.index, 1, GL_FALSE, matrix.GetPtr());
        return;
    }
    if (!IsGLES3())
        return;
    // The parameter names its block by the block's name ID.
    for (const GpuProgramParameters::ConstantBuffer& block : params.GetConstantBuffers())
    {
        if (block.nameID != param.cbID)
            continue;
        int buffer = m_ConstantBuffers.FindConstantBuffer(block.nameID, block.bindIndex, block.size);
        if (buffer < 0)
        {
            // Buffers are dropped with the GL objects on device loss; the
            // programs that still name them get them back here.
            m_ConstantBuffers.AddConstantBuffer(block.nameID, block.size);
            buffer = m_ConstantBuffers.FindConstantBuffer(block.nameID, block.bindIndex, block.size);
        }
        // For a block member, param.index is the offset inside the buffer and not a uniform
        // location. The normal matrix is written as 48 bytes, the others as 64.
        if (normalMatrix)
            m_ConstantBuffers.SetConstant(buffer, param.index, upper, static_cast<int>(sizeof(upper)));
        else
            m_ConstantBuffers.SetConstant(buffer, param.index, matrix.GetPtr(), 64);
        return;
    }
}

void GfxDeviceGLES::SetShadersThreadable(GpuProgram* const programs[kShaderTypeCount],
                                         GpuProgramParameters* const params[kShaderTypeCount],
                                         const uint8_t* const values[kShaderTypeCount],
                                         const size_t valueSizes[kShaderTypeCount])
{
    // Only the vertex slot is read. Without a GLSL ES program and its parameters there, the device
    // falls back to the fixed-function path at the next draw.
    GpuProgram* vertex = programs[kShaderVertex];
    if (vertex != nullptr && vertex->GetKind() == kGpuProgramGLSLES && params[kShaderVertex] != nullptr)
    {
        m_State.program = static_cast<GlslGpuProgramGLES*>(vertex);
        m_ProgramParams = params[kShaderVertex];
        const uint8_t* source = values[kShaderVertex];
        // The values are copied because the draw that reads them comes later than this call. A
        // null source gives an empty range whatever its stated size.
        m_ProgramValues.assign(source, source + (source ? valueSizes[kShaderVertex] : 0));
    }
    else
    {
        m_State.program = nullptr;
        m_ProgramParams = nullptr;
        m_ProgramValues.clear();
    }
    m_State.programParameters = m_ProgramParams;
    // Taken after the assign or clear above, which may move the storage. The pointer holds until
    // m_ProgramValues changes again.
    m_State.programValues = m_ProgramValues.empty() ? nullptr : m_ProgramValues.data();
    m_State.programValuesLength = m_ProgramValues.size();
}

void GfxDeviceGLES::BeforeDrawCall(bool)
{
    ApplyPendingRenderTargets();
    if ((m_State.transformDirty & kWorldViewDirty) != 0)
    {
        // View times world, in that order: a vertex goes to world space first and then to view
        // space.
        MultiplyMatrices4x4(m_BuiltinValues.matrices[kShaderMatView], m_State.worldMatrix, m_State.worldViewMatrix);
        m_State.transformDirty &= ~kWorldViewDirty;
    }

    Vector4f* vectors = m_BuiltinValues.vectors;
    // With lighting off the material entries keep their earlier values; the same goes for the fog
    // entries below when fog is disabled.
    if (m_State.lightingEnabled)
    {
        vectors[kShaderVecFFMatEmission] = m_State.materialEmission;
        vectors[kShaderVecFFMatAmbient] = m_State.materialAmbient;
        vectors[kShaderVecFFMatDiffuse] = m_State.materialDiffuse;
        vectors[kShaderVecFFMatSpecular] = m_State.materialSpecular;
        const float shininess = m_State.materialShininess;
        vectors[kShaderVecFFMatShininess] = Vector4f(shininess, shininess, shininess, shininess);
    }
    if (m_FogParams.fogMode > kFogDisabled)
    {
        vectors[kShaderVecFFFogColor] = m_FogParams.color;
        float fog[4];
        ComputeFogParamsVector(m_FogParams.fogMode, m_FogParams.start, m_FogParams.end, m_FogParams.density, fog);
        vectors[kShaderVecFFFogParams] = Vector4f(fog[0], fog[1], fog[2], fog[3]);
    }
    const float reference = m_State.alphaReference;
    vectors[kShaderVecFFAlphaTestRef] = Vector4f(reference, reference, reference, reference);

    const bool gles3 = IsGLES3();
    ConstantBuffersGLES* constantBuffers = gles3 ? &m_ConstantBuffers : nullptr;
    GpuProgramParameters* params = nullptr;
    if (m_State.program == nullptr)
    {
        // A fixed-function draw: the generated program of the current state.
        vectors[kShaderVecFFColor] = m_State.constantColor;
        // Bounded by the number of environment colour entries, so that a higher count of units in
        // use cannot write past them in the vector table.
        const int units = std::min(m_State.textureUnitsInUse, kFixedFunctionTextureEnvColorCount);
        for (int i = 0; i < units; ++i)
        {
            const float* color = m_State.textureUnits[i].envColor;
            vectors[kShaderVecFFTextureEnvColor0 + i] = Vector4f(color[0], color[1], color[2], color[3]);
        }
        // The key is taken from the device state as it is now, so whatever selects a program
        // variant has to be set before this call.
        FixedFunctionStateGLES key;
        BuildFixedFunctionStateGLES(m_State, m_FogParams.fogMode, key);
        FixedFunctionProgramGLES* program = GetFixedFunctionCachesGLES(gles3).Find(key, gles3 ? 300 : 200);
        program->Apply(m_BuiltinValues, constantBuffers);
        params = &program->GetParams();
    }
    else
    {
        // GL uniform calls write to the program in use, so the program is applied before any of
        // the uploads below.
        m_State.program->ApplyGpuProgram(*m_ProgramParams, m_State.programValues, constantBuffers);
        params = m_ProgramParams;
    }
    BuiltinShaderParamIndices& indices = params->GetBuiltinParams();
    // Points into the parameters of the program just applied, with no copy made, so it depends on
    // their lifetime.
    m_ProgramBuiltinIndices[kShaderVertex] = &indices;

    const Matrix4x4f& worldView = m_State.worldViewMatrix;
    const Matrix4x4f& world = m_State.worldMatrix;
    const int normalization = m_State.normalization;
    const float inverseScale = m_BuiltinValues.perDrawVector.w;
    const MatrixParam* matrices = indices.matrices;

    if (IsUsed(matrices[kShaderInstanceMatMVP]))
    {
        // Projection times world-view. It is built per draw and not cached, so a projection change
        // needs no dirty bit here.
        Matrix4x4f mvp;
        MultiplyMatrices4x4(m_BuiltinValues.matrices[kShaderMatProj], worldView, mvp);
        UploadDrawMatrix(*params, matrices[kShaderInstanceMatMVP], mvp, false);
    }
    if (IsUsed(matrices[kShaderInstanceMatMV]))
        UploadDrawMatrix(*params, matrices[kShaderInstanceMatMV], worldView, false);
    if (IsUsed(matrices[kShaderInstanceMatTransMV]))
    {
        Matrix4x4f transposed;
        TransposeMatrix4x4(worldView, transposed);
        UploadDrawMatrix(*params, matrices[kShaderInstanceMatTransMV], transposed, false);
    }
    if (IsUsed(matrices[kShaderInstanceMatInvTransMV]))
    {
        // Rescaling comes before the inversion because inverting flips the scale. With a uniform
        // scale of 2 and an inverse scale of 0.5, the rescaled matrix has unit scale, and so does
        // its inverse transpose.
        Matrix4x4f inverse;
        Matrix4x4f::InvertAffine(Normalized(worldView, normalization, inverseScale), inverse);
        Matrix4x4f transposed;
        TransposeMatrix4x4(inverse, transposed);
        UploadDrawMatrix(*params, matrices[kShaderInstanceMatInvTransMV], transposed, false);
    }
    if (IsUsed(matrices[kShaderInstanceMatM]))
        UploadDrawMatrix(*params, matrices[kShaderInstanceMatM], world, false);
    if (IsUsed(matrices[kShaderInstanceMatInvM]))
    {
        Matrix4x4f inverse;
        Matrix4x4f::InvertAffine(Normalized(world, normalization, inverseScale), inverse);
        UploadDrawMatrix(*params, matrices[kShaderInstanceMatInvM], inverse, false);
    }
    if (IsUsed(matrices[kShaderInstanceMatNormalMatrix]))
    {
        // Sends the upper 3 x 3 of the rescaled world-view matrix itself, without the inverse
        // transpose used above.
        UploadDrawMatrix(*params, matrices[kShaderInstanceMatNormalMatrix],
                         Normalized(worldView, normalization, inverseScale), true);
    }

    const BuiltinShaderParamIndices::VectorParam& scale = indices.vector;
    if (scale.index != -1 && scale.cbID == -1)
    {
        GLESCallTable& gl = GLES();
        const float* value = m_BuiltinValues.perDrawVector.GetPtr();
        // GL rejects a uniform call whose component count differs from the declared type, so the
        // call follows the dimension. A smaller vector takes the leading components of
        // perDrawVector.
        switch (scale.dimension)
        {
        case 1:
            gl.Uniform1fv(scale.index, 1, value);
            break;
        case 2:
            gl.Uniform2fv(scale.index, 1, value);
            break;
        case 3:
            gl.Uniform3fv(scale.index, 1, value);
            break;
        case 4:
            gl.Uniform4fv(scale.index, 1, value);
            break;
        default:
            break;
        }
    }

    for (int unit = 0; unit < kFixedFunctionTextureEnvColorCount; ++unit)
    {
        // Texture matrix parameters are consecutive, one per unit. The test comes first so that a
        // matrix no parameter reads is not computed.
        const MatrixParam& param = matrices[kShaderInstanceMatTexture0 + unit];
        if (!IsUsed(param))
            continue;
        Matrix4x4f texture;
        ComputeTextureMatrix(unit, texture);
        UploadDrawMatrix(*params, param, texture, false);
    }

    // Has to follow the last UploadDrawMatrix call, which may still have written constants into
    // these buffers.
    if (gles3)
        m_ConstantBuffers.UpdateBuffers();
}
