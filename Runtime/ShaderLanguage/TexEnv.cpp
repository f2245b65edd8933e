/*
 * Holds what one texture property binds and flattens it into a TexEnvBinding for the device. The
 * setters record handle, dimension, tiling, matrix and mip bias, and PrepareBinding combines them
 * on request. Tiling and offset live twice, in m_Scale and m_Offset and in elements 0, 5, 12 and
 * 13 of m_Matrix, and the setters for them update both. The texture pointer changes through
 * AttachTexture and DetachTexture, which keep the texture's user list in step when the hooks are
 * installed.
 */
#include "Runtime/ShaderLanguage/TexEnv.h"

#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <cmath>
#include <cstring>

namespace Prismal
{
namespace
{
// Below this a tiling or offset counts as its neutral value.
constexpr float kNeutralEpsilon = 0.000001f;

bool IsBuiltinTexEnvSlot(int id)
{
    return FastPropertyName::IsBuiltinTexEnv(id) && FastPropertyName::BuiltinIndex(id) < kBuiltinTexEnvParamCount;
}
}

const char* GetTextureDimensionName(int dimension)
{
    static constexpr const char* kNames[kTexDimCount] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return dimension >= 0 && dimension < kTexDimCount ? kNames[dimension] : "";
}

TexEnv::TexEnv()
{
    m_Matrix.SetIdentity();
}

// m_BindID stays 0 here; the default texture's name is stored and resolved to a handle later, in
// SetTextureInfo.
TexEnv::TexEnv(const std::string& matrixName, const std::string& defaultTextureName, int dimension, int texGenMode)
    : m_Dimension(dimension), m_DeclaredDimension(dimension), m_TexGenMode(texGenMode)
{
    m_Matrix.SetIdentity();
    m_DefaultTexture = FastPropertyName().Init(defaultTextureName.c_str());
    if (!matrixName.empty())
    {
        m_MatrixName = FastPropertyName().Init(matrixName.c_str());
        m_IdentityMatrix = false;
    }
}

// m_Texture and m_UserIndex are left out of the list, because the copy needs a user entry of its
// own from AttachTexture. The owner and "_ST" pointers still aim at the source's sheet until
// SetOwner and SetScaleOffsetValue change them.
TexEnv::TexEnv(const TexEnv& other)
    : m_Dimension(other.m_Dimension), m_DeclaredDimension(other.m_DeclaredDimension), m_TextureID(other.m_TextureID)
    , m_BindID(other.m_BindID), m_Owner(other.m_Owner), m_ScaleOffsetValue(other.m_ScaleOffsetValue)
    , m_UVScale(other.m_UVScale), m_MipBias(other.m_MipBias), m_Matrix(other.m_Matrix)
    , m_MatrixName(other.m_MatrixName), m_Scale(other.m_Scale), m_Offset(other.m_Offset)
    , m_IdentityMatrix(other.m_IdentityMatrix), m_TexGenMode(other.m_TexGenMode)
    , m_DefaultTexture(other.m_DefaultTexture)
{
    AttachTexture(other.m_Texture);
}

TexEnv::~TexEnv()
{
    DetachTexture();
}

// With the hook installed, storing the pointer and user index is left to it, through
// SetTextureUser; without it the texture is stored with index -1. An old texture must be detached
// first.
void TexEnv::AttachTexture(Texture* texture)
{
    if (!texture)
        return;
    if (GetShaderLanguageHooks().addTexEnvUser)
        GetShaderLanguageHooks().addTexEnvUser(texture, this);
    else
        SetTextureUser(texture, -1);
}

void TexEnv::DetachTexture()
{
    if (!m_Texture)
        return;
    if (GetShaderLanguageHooks().removeTexEnvUser)
        GetShaderLanguageHooks().removeTexEnvUser(m_Texture, this);
    SetTextureUser(nullptr, -1);
}

int TexEnv::DefaultTextureBindID() const
{
    if (m_DefaultTexture == FastPropertyName::kUninitialized)
        return 0;
    // Only a slot inside the device's texture table is a built-in texture; any
    // other built-in index would read past it.
    if (IsBuiltinTexEnvSlot(m_DefaultTexture))
        return GetBuiltinShaderParamValues().texEnvs[FastPropertyName::BuiltinIndex(m_DefaultTexture)].GetBindID();
    const PropertySheet* global = GetGlobalProperties();
    const TexEnv* env = global ? global->GetTexEnv(m_DefaultTexture) : nullptr;
    return env ? env->GetBindID() : 0;
}

// m_TextureID keeps the value given while m_BindID may take the default: with ID 0 and a default
// bound as 7, they become 0 and 7. UV scale and mip bias are reset before the null test, so the
// last texture's values do not linger.
void TexEnv::SetTextureInfo(int textureID, int dimension, Texture* texture, Vector4f* scaleOffsetValue)
{
    m_ScaleOffsetValue = scaleOffsetValue;
    m_TextureID = textureID;
    m_BindID = textureID != 0 ? textureID : DefaultTextureBindID();
    m_Dimension = dimension;
    m_UVScale = Vector2f(1.0f, 1.0f);
    m_MipBias = 0.0f;

    if (!texture)
    {
        DetachTexture();
        return;
    }
    const TexEnvTextureInfo info = DescribeTexture(texture);
    m_UVScale = Vector2f(info.uvScaleX, info.uvScaleY);
    m_MipBias = info.mipBias;
    // Assigning the same texture again keeps its user entry and only refreshes the values above.
    if (texture != m_Texture)
    {
        DetachTexture();
        AttachTexture(texture);
    }
    if (m_DeclaredDimension != kTexDimAny && m_DeclaredDimension != info.dimension)
    {
        ErrorString(FormatString("Error assigning %s texture to %s texture property: Dimensions must match",
                                 GetTextureDimensionName(info.dimension), GetTextureDimensionName(m_DeclaredDimension))
                        .c_str());
    }
}

void TexEnv::SetTexture(Texture* texture, Vector4f* texelSizeValue, int builtinVectorIndex)
{
    Vector4f texelSize(1.0f, 1.0f, 1.0f, 1.0f);
    if (texture)
    {
        const TexEnvTextureInfo info = DescribeTexture(texture);
        SetTextureInfo(info.textureID, info.dimension, texture, m_ScaleOffsetValue);
        texelSize = Vector4f(info.texelSizeX, info.texelSizeY, static_cast<float>(info.width),
                             static_cast<float>(info.height));
    }
    else
    {
        SetTextureInfo(0, kTexDimNone, nullptr, m_ScaleOffsetValue);
    }
    if (texelSizeValue)
        *texelSizeValue = texelSize;
    if (builtinVectorIndex >= 0 && builtinVectorIndex < kBuiltinVectorParamCount)
        GetBuiltinShaderParamValues().vectors[builtinVectorIndex] = texelSize;
}

void TexEnv::SetTextureID(int handle, float uvScaleX, float uvScaleY)
{
    m_BindID = handle;
    m_MipBias = 0.0f;
    DetachTexture();
    m_UVScale = Vector2f(uvScaleX, uvScaleY);
    // Without this pointer SetTexelScale writes no "_ST" vector for the handle.
    m_ScaleOffsetValue = nullptr;
}

// Snaps only when both values are near 1; (1, 2) is stored as given. The neutral path leaves
// m_IdentityMatrix alone, since the offset or other elements may still differ from identity.
void TexEnv::SetTextureScale(float x, float y)
{
    if (std::fabs(x - 1.0f) < kNeutralEpsilon && std::fabs(y - 1.0f) < kNeutralEpsilon)
    {
        m_Scale = Vector2f(1.0f, 1.0f);
        m_Matrix[0] = 1.0f;
        m_Matrix[5] = 1.0f;
        return;
    }
    m_Scale = Vector2f(x, y);
    m_Matrix[0] = x;
    m_Matrix[5] = y;
    m_IdentityMatrix = false;
}

void TexEnv::SetTextureOffset(float x, float y)
{
    if (std::fabs(x) < kNeutralEpsilon && std::fabs(y) < kNeutralEpsilon)
    {
        m_Offset = Vector2f(0.0f, 0.0f);
        m_Matrix[12] = 0.0f;
        m_Matrix[13] = 0.0f;
        return;
    }
    m_Offset = Vector2f(x, y);
    m_Matrix[12] = x;
    m_Matrix[13] = y;
    m_IdentityMatrix = false;
}

void TexEnv::SetScaleOffsetComponent(int component, float value)
{
    switch (component)
    {
    case 0:
        m_Scale.x = value;
        break;
    case 1:
        m_Scale.y = value;
        break;
    case 2:
        m_Offset.x = value;
        break;
    case 3:
        m_Offset.y = value;
        break;
    default:
        return;
    }
    // All four elements are rewritten from m_Scale and m_Offset, so tiling placed in the matrix by
    // SetMatrix is replaced here.
    m_IdentityMatrix = false;
    m_Matrix[0] = m_Scale.x;
    m_Matrix[5] = m_Scale.y;
    m_Matrix[12] = m_Offset.x;
    m_Matrix[13] = m_Offset.y;
}

void TexEnv::SetMatrix(const float matrix[16])
{
    // PrepareBinding prefers a named matrix property, so the name has to go for this matrix to be
    // used when the caller names none.
    m_MatrixName = FastPropertyName::kUninitialized;
    std::memcpy(m_Matrix.m_Data, matrix, sizeof(m_Matrix.m_Data));
    m_IdentityMatrix = false;
}

void TexEnv::RaisePropertiesChanged()
{
    if (m_Owner && m_Owner->GetOwner() && GetShaderLanguageHooks().markMaterialPropertiesChanged)
        GetShaderLanguageHooks().markMaterialPropertiesChanged(m_Owner->GetOwner());
}

void TexEnv::SetMipBias(float bias)
{
    m_MipBias = bias;
    RaisePropertiesChanged();
}

void TexEnv::SetTexelScale(float uvScaleX, float uvScaleY)
{
    m_UVScale = Vector2f(uvScaleX, uvScaleY);
    // Only the tiling is multiplied: UV scale 0.5, tiling (2, 4) and offset (0.1, 0) give (1, 2,
    // 0.1, 0). m_Matrix stays unscaled because PrepareBinding applies the UV scale itself.
    if (m_ScaleOffsetValue)
        *m_ScaleOffsetValue = Vector4f(uvScaleX * m_Scale.x, uvScaleY * m_Scale.y, m_Offset.x, m_Offset.y);
    RaisePropertiesChanged();
}

void TexEnv::PrepareBinding(int nameID, int matrixNameID, const PropertySheet* sheet, TexEnvBinding& binding)
{
    int dimension = m_Dimension;
    if (m_BindID == 0)
    {
        const BuiltinShaderParamValues& values = GetBuiltinShaderParamValues();
        // The fallback is picked by declared dimension and kept in m_BindID until a setter
        // replaces it, which is why this method is not const.
        if (m_DeclaredDimension >= 0 && m_DeclaredDimension < kTexDimCount)
            m_BindID = values.defaultTextureIDs[m_DeclaredDimension];
        if (dimension == kTexDimNone || dimension == kTexDimAny)
            dimension = kTexDim2D;
    }

    binding.textureID = m_BindID;
    binding.nameID = nameID;
    binding.mipBias = m_MipBias;
    binding.padding = 0;

    bool identity = false;
    const int lookupName = matrixNameID != FastPropertyName::kUninitialized ? matrixNameID : m_MatrixName;
    if (lookupName == FastPropertyName::kUninitialized)
    {
        std::memcpy(binding.matrix, m_Matrix.m_Data, sizeof(binding.matrix));
        identity = m_IdentityMatrix;
    }
    else
    {
        const PropertySheet* searched = sheet ? sheet : GetGlobalProperties();
        int count = 0;
        const float* values = searched ? searched->FindArrayValue(lookupName, 16, &count, nullptr)
                                       : PropertySheet::GetIdentityMatrix().m_Data;
        // Identity goes in first so a property with fewer than 16 floats leaves the rest neutral:
        // 4 floats replace only the first column.
        std::memcpy(binding.matrix, PropertySheet::GetIdentityMatrix().m_Data, sizeof(binding.matrix));
        std::memcpy(binding.matrix, values, sizeof(float) * static_cast<size_t>(count > 16 ? 16 : count));
    }

    if (m_UVScale.x != 1.0f || m_UVScale.y != 1.0f)
    {
        // Column-major storage puts the U row at 0, 4, 8, 12 and the V row at 1, 5, 9, 13, so the
        // translation scales too: offset 0.2 with scale 0.5 becomes 0.1.
        for (int i = 0; i < 16; i += 4)
        {
            binding.matrix[i] *= m_UVScale.x;
            binding.matrix[i + 1] *= m_UVScale.y;
        }
        identity = false;
    }

    // A 2D texture (2) with mode 3 and an identity matrix packs to 0x0132.
    binding.flags = static_cast<uint16_t>((dimension & TexEnvBinding::kDimensionMask) |
                                          ((m_TexGenMode & 0xF) << TexEnvBinding::kTexGenShift) |
                                          (identity ? TexEnvBinding::kIdentityMatrixBit : 0));
}
}
