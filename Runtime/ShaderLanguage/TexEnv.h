#pragma once

#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector4f.h"

#include <cstdint>
#include <string>

class Texture;

namespace Prismal
{
class PropertySheet;

// Texture dimensions, one numbering across the language, sheets and the device.
enum TextureDimension : int
{
    kTexDimNone = 0,
    kTexDim1D = 1,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCube = 4,
    kTexDimAny = 5,
    kTexDimCount = 6,
};

// Texture coordinate generation: 0 off, 1 sphere map, 2 object linear, 3 eye
// linear, 4 cube reflect, 5 cube normal.
enum TexGenMode : int
{
    kTexGenNone = 0,
    kTexGenSphereMap = 1,
    kTexGenObject = 2,
    kTexGenEyeLinear = 3,
    kTexGenCubeReflect = 4,
    kTexGenCubeNormal = 5,
};

// "NONE", "1D", "2D", "3D", "cubemap", "any"; "" outside 0-5.
const char* GetTextureDimensionName(int dimension);

// What one texture stage or texture parameter hands the device to bind: the
// texture handle, the property it came from, the mip bias, a flag word (bits
// 0-3 dimension, bits 4-7 texture-coordinate generation, bit 8 identity
// matrix) and the texture matrix (column-major).
struct TexEnvBinding
{
    static constexpr uint16_t kDimensionMask = 0x000F;
    static constexpr int kTexGenShift = 4;
    static constexpr uint16_t kIdentityMatrixBit = 0x0100;

    int textureID;
    int nameID;
    float mipBias;
    uint16_t flags;
    uint16_t padding;
    float matrix[16];
};
static_assert(sizeof(TexEnvBinding) == 80, "the device reserves 80 bytes per texture binding");

// A texture environment: the texture a texture property holds now, its
// dimension, tiling and offset, texture matrix and coordinate generation, and
// where its scale-and-offset vector (the property's "_ST" value) lives. The
// environment belongs to one property sheet (or to the device's built-in values)
// and is registered in the user list of the texture it holds, which clears the
// environment's texture when it is destroyed. Main thread only.
class TexEnv
{
public:
    // No texture, dimension 0, any dimension accepted, identity matrix, tiling
    // (1, 1), offset (0, 0), no coordinate generation, no default texture.
    TexEnv();
    // From a declared texture property: the matrix property (empty for none),
    // the default texture's name, the declared dimension and generation mode.
    TexEnv(const std::string& matrixName, const std::string& defaultTextureName, int dimension, int texGenMode);
    // Copies every field and registers with the same texture.
    TexEnv(const TexEnv& other);
    TexEnv& operator=(const TexEnv&) = delete;
    ~TexEnv();

    void SetTextureInfo(int textureID, int dimension, Texture* texture, Vector4f* scaleOffsetValue);
    // Assigns the texture (or none) and writes its texel-size vector (texel
    // width, texel height, width, height; (1, 1, 1, 1) without a texture) into
    // texelSizeValue when given and into the device's built-in vector
    // builtinVectorIndex when it is not -1.
    void SetTexture(Texture* texture, Vector4f* texelSizeValue, int builtinVectorIndex);
    // Binds a bare device handle (font textures): no texture object, no "_ST" vector.
    void SetTextureID(int handle, float uvScaleX, float uvScaleY);

    void SetTextureScale(float x, float y);
    void SetTextureOffset(float x, float y);
    // 0 scale x, 1 scale y, 2 offset x, 3 offset y.
    void SetScaleOffsetComponent(int component, float value);
    void SetMatrix(const float matrix[16]);
    void SetTexGenMode(int mode) { m_TexGenMode = mode; }
    // The matrix property the binding reads (a property name ID; -1 for the own matrix).
    void SetMatrixName(int nameID) { m_MatrixName = nameID; }
    void SetMipBias(float bias);
    void SetTexelScale(float uvScaleX, float uvScaleY);

    // Fills the binding for the device. matrixNameID -1 takes the environment's
    // own matrix (or its matrix property); otherwise that matrix property's
    // value, looked up from sheet (then the global sheet).
    void PrepareBinding(int nameID, int matrixNameID, const PropertySheet* sheet, TexEnvBinding& binding);

    // The texture's user list keeps these (see ShaderLanguageHooks).
    void SetTextureUser(Texture* texture, int userIndex)
    {
        m_Texture = texture;
        m_UserIndex = userIndex;
    }

    int GetDimension() const { return m_Dimension; }
    int GetDeclaredDimension() const { return m_DeclaredDimension; }
    int GetTextureID() const { return m_TextureID; }
    int GetBindID() const { return m_BindID; }
    Texture* GetTexture() const { return m_Texture; }
    int GetUserIndex() const { return m_UserIndex; }
    PropertySheet* GetOwner() const { return m_Owner; }
    void SetOwner(PropertySheet* owner) { m_Owner = owner; }
    Vector4f* GetScaleOffsetValue() const { return m_ScaleOffsetValue; }
    // A copied sheet points its environments' "_ST" vectors at its own values.
    void SetScaleOffsetValue(Vector4f* value) { m_ScaleOffsetValue = value; }
    Vector2f GetUVScale() const { return m_UVScale; }
    float GetMipBias() const { return m_MipBias; }
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }
    int GetMatrixName() const { return m_MatrixName; }
    Vector2f GetScale() const { return m_Scale; }
    Vector2f GetOffset() const { return m_Offset; }
    bool IsIdentityMatrix() const { return m_IdentityMatrix; }
    int GetTexGenMode() const { return m_TexGenMode; }
    int GetDefaultTexture() const { return m_DefaultTexture; }

    // The default environments are made with a dimension of their own.
    void SetDimensions(int dimension, int declaredDimension)
    {
        m_Dimension = dimension;
        m_DeclaredDimension = declaredDimension;
    }

private:
    void AttachTexture(Texture* texture);
    void DetachTexture();
    int DefaultTextureBindID() const;
    void RaisePropertiesChanged();

    int m_Dimension = kTexDimNone;
    int m_DeclaredDimension = kTexDimAny;
    int m_TextureID = 0;
    int m_BindID = 0;
    Texture* m_Texture = nullptr;
    int m_UserIndex = -1;
    PropertySheet* m_Owner = nullptr;
    Vector4f* m_ScaleOffsetValue = nullptr;
    Vector2f m_UVScale{1.0f, 1.0f};
    float m_MipBias = 0.0f;
    Matrix4x4f m_Matrix;
    int m_MatrixName = -1;
    Vector2f m_Scale{1.0f, 1.0f};
    Vector2f m_Offset{0.0f, 0.0f};
    bool m_IdentityMatrix = true;
    int m_TexGenMode = kTexGenNone;
    int m_DefaultTexture = -1;
};
}
