/*
 * Stores shader values by property ID, in one table per kind, with the elements of all float
 * arrays in one shared pool. Each texture also feeds two derived vectors, one for scale and offset
 * and one for texel size, named after the property with _ST and _TexelSize. The texture setters
 * find or create the entry, update its environment and then rewrite the vectors. An entry's vector
 * pointers reach into this sheet's vector table or the device's built-in values, so a copied sheet
 * binds its own.
 */
#include "Runtime/ShaderLanguage/PropertySheet.h"

#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"

#include <cstring>
#include <string>

namespace Prismal
{
namespace
{
// GetMemoryUsage's accounting, in bytes.
constexpr int kSheetBytes = 172;
constexpr int kVectorEntryBytes = 20;
constexpr int kArrayEntryBytes = 12;
constexpr int kPoolFloatBytes = 4;
constexpr int kTextureEntryBytes = 16;
constexpr int kSmallEntryBytes = 8;

// The order is scale x, scale y, offset x, offset y: unit scale and no offset.
const Vector4f kInitialScaleOffset(1.0f, 1.0f, 0.0f, 0.0f);
const Vector4f kNoTextureTexelSize(1.0f, 1.0f, 1.0f, 1.0f);
}

PropertySheet::PropertySheet() : m_Pool(kMemDynamicArray)
{
}

// Plain values are copied as they are, but each texture gets a new TexEnv: the destructor deletes
// the sheet's environments, so two sheets sharing one would delete it twice.
PropertySheet::PropertySheet(const PropertySheet& other)
    : ThreadSharedObject(other), m_Floats(other.m_Floats), m_Vectors(other.m_Vectors), m_Arrays(other.m_Arrays)
    , m_Pool(other.m_Pool), m_Colors(other.m_Colors), m_Buffers(other.m_Buffers)
{
    for (const auto& [id, source] : other.m_Textures)
    {
        TexEnv* env = new TexEnv(*source.texEnv);
        env->SetOwner(this);
        TextureEntry& entry = m_Textures.emplace(id, TextureEntry{env, nullptr, nullptr}).first->second;
        // Derived vectors kept in the source sheet already came across with m_Vectors, so this
        // finds them by ID and points the entry at this sheet's copies.
        BindDerivedTextureVectors(id, entry);
        if (source.scaleOffsetValue)
            *entry.scaleOffsetValue = *source.scaleOffsetValue;
        if (source.texelSizeValue)
            *entry.texelSizeValue = *source.texelSizeValue;
        // The copied pointer still names the source sheet's vector, which may
        // die first: the new environment writes its own sheet's value.
        if (env->GetScaleOffsetValue())
            env->SetScaleOffsetValue(entry.scaleOffsetValue);
    }
}

// Entries own their environments. The vector pointers beside them belong to m_Vectors or the
// device's value block and are not freed here.
PropertySheet::~PropertySheet()
{
    for (auto& [id, entry] : m_Textures)
        delete entry.texEnv;
}

// A vector that does not exist yet starts at zero: setting component 2 to 5 on a new ID gives (0,
// 0, 5, 0). Components outside 0-3 change nothing and create nothing.
void PropertySheet::SetVectorComponent(int id, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    auto it = m_Vectors.try_emplace(id, Vector4f(0.0f, 0.0f, 0.0f, 0.0f)).first;
    it->second[component] = value;
}

// Writes in place when the array's current count is enough, and otherwise appends to the pool.
// With 10 floats in the pool, growing an array from 4 to 6 puts it at offset 10 and takes the pool
// to 16. The old 4 floats stay where they are, so the offsets of other arrays remain valid.
void PropertySheet::SetFloatArray(int id, int count, const float* values)
{
    if (count < 0 || (count > 0 && !values))
        return;
    auto it = m_Arrays.find(id);
    // The count is the current length, not the largest one so far: after shrinking from 6 to 2,
    // setting 4 values appends.
    if (it != m_Arrays.end() && it->second.count >= count)
    {
        std::memcpy(m_Pool.data() + it->second.offset, values, sizeof(float) * static_cast<size_t>(count));
        it->second.count = count;
        return;
    }
    const uint64_t offset = m_Pool.size();
    // The sum is taken in 64 bits so that it cannot wrap before the comparison.
    if (offset + static_cast<uint64_t>(count) > dynamic_array<float>::kMaxCapacity)
        return;
    m_Pool.resize_uninitialized(static_cast<size_t>(offset) + static_cast<size_t>(count));
    // If the pool did not reach the wanted size, leave before touching the entry, which then still
    // describes its old values.
    if (m_Pool.size() != offset + static_cast<uint64_t>(count))
        return;
    // A count of 0 may come with null values, which must not reach memcpy; the entry is still
    // recorded, as an empty array.
    if (count > 0)
        std::memcpy(m_Pool.data() + offset, values, sizeof(float) * static_cast<size_t>(count));
    m_Arrays[id] = ArrayEntry{static_cast<int>(offset), count};
}

bool PropertySheet::HasProperty(int id) const
{
    return m_Floats.count(id) || m_Vectors.count(id) || m_Arrays.count(id) || m_Textures.count(id) ||
           m_Buffers.count(id);
}

// The pointer goes into the shared pool, so a later SetFloatArray on any ID can invalidate it by
// growing the pool. An unknown ID gives null and a count of 0.
const float* PropertySheet::GetArray(int id, int* count) const
{
    const auto it = m_Arrays.find(id);
    if (it == m_Arrays.end())
    {
        if (count)
            *count = 0;
        return nullptr;
    }
    if (count)
        *count = it->second.count;
    return m_Pool.data() + it->second.offset;
}

// Never null: an unknown ID gives the address of one shared static 0.
const int* PropertySheet::GetBuffer(int id) const
{
    static const int kNoBuffer = 0;
    const auto it = m_Buffers.find(id);
    return it != m_Buffers.end() ? &it->second : &kNoBuffer;
}

TexEnv* PropertySheet::GetTexEnv(int id) const
{
    const auto it = m_Textures.find(id);
    return it != m_Textures.end() ? it->second.texEnv : nullptr;
}

PropertySheet::TextureEntry* PropertySheet::GetTextureEntry(int id)
{
    const auto it = m_Textures.find(id);
    return it != m_Textures.end() ? &it->second : nullptr;
}

// A new entry has both derived vectors bound before it is returned, so callers can write through
// its pointers at once.
PropertySheet::TextureEntry& PropertySheet::GetOrCreateTexEnv(int id)
{
    auto it = m_Textures.find(id);
    if (it != m_Textures.end())
        return it->second;
    TexEnv* env = new TexEnv();
    env->SetOwner(this);
    TextureEntry& entry = m_Textures.emplace(id, TextureEntry{env, nullptr, nullptr}).first->second;
    BindDerivedTextureVectors(id, entry);
    return entry;
}

// Appends the suffix to the property's name, so _MainTex with _ST looks for _MainTex_ST. A
// built-in vector name wins and gives the device's slot, which is not private to this sheet, and
// initial is then ignored. Otherwise the vector lives in this sheet, and one that already exists
// keeps its value.
Vector4f* PropertySheet::DerivedVector(int id, const char* suffix, const Vector4f& initial)
{
    const std::string name = std::string(FastPropertyName::GetName(id)) + suffix;
    int slot = 0;
    if (IsBuiltinVectorParam(name.c_str(), &slot))
        return &GetBuiltinShaderParamValues().vectors[slot];
    const int derivedID = FastPropertyName().Init(name.c_str());
    // Texture entries keep this address, so m_Vectors must not move its elements when others are
    // added.
    return &m_Vectors.try_emplace(derivedID, initial).first->second;
}

// Fills only null pointers, so the setters can call it again on a bound entry without redoing the
// name lookup.
void PropertySheet::BindDerivedTextureVectors(int id, TextureEntry& entry)
{
    if (!entry.scaleOffsetValue)
        entry.scaleOffsetValue = DerivedVector(id, "_ST", kInitialScaleOffset);
    if (!entry.texelSizeValue)
        entry.texelSizeValue = DerivedVector(id, "_TexelSize", kNoTextureTexelSize);
}

// The shader sees the product of the environment's UV scale and the property's own scale: 0.5 and
// 4 give 2. The offset passes through unscaled.
void PropertySheet::UpdateScaleOffsetValue(const TextureEntry& entry)
{
    const TexEnv& env = *entry.texEnv;
    const Vector2f uvScale = env.GetUVScale();
    *entry.scaleOffsetValue = Vector4f(uvScale.x * env.GetScale().x, uvScale.y * env.GetScale().y, env.GetOffset().x,
                                       env.GetOffset().y);
}

// Only reports a mismatch. The callers have assigned the texture by then, and it stays assigned.
void PropertySheet::CheckDimension(const TexEnv& env, int textureDimension, int id) const
{
    if (env.GetDeclaredDimension() == kTexDimAny || env.GetDeclaredDimension() == textureDimension)
        return;
    ErrorString(FormatString("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                             GetTextureDimensionName(textureDimension),
                             GetTextureDimensionName(env.GetDeclaredDimension()), FastPropertyName::GetName(id))
                    .c_str());
}

// A null texture unbinds: ID 0, no dimension and a texel size of all ones. Otherwise the
// texel-size vector holds texel width, texel height, width and height, in that order.
TexEnv* PropertySheet::SetTexture(int id, Texture* texture)
{
    TextureEntry& entry = GetOrCreateTexEnv(id);
    BindDerivedTextureVectors(id, entry);
    TexEnv& env = *entry.texEnv;
    if (texture)
    {
        const TexEnvTextureInfo info = DescribeTexture(texture);
        env.SetTextureInfo(info.textureID, info.dimension, texture, entry.scaleOffsetValue);
        *entry.texelSizeValue = Vector4f(info.texelSizeX, info.texelSizeY, static_cast<float>(info.width),
                                         static_cast<float>(info.height));
        CheckDimension(env, info.dimension, id);
    }
    else
    {
        env.SetTextureInfo(0, kTexDimNone, nullptr, entry.scaleOffsetValue);
        *entry.texelSizeValue = kNoTextureTexelSize;
    }
    // Comes last because it reads the scales and offset back from the environment that the calls
    // above have changed.
    UpdateScaleOffsetValue(entry);
    return &env;
}

// Binds a texture known only by its device ID. There is no Texture object to describe, so the
// caller supplies the sizes and the UV scale, the dimension is taken as 2D and no dimension check
// is made. ID 0 unbinds.
void PropertySheet::SetTextureWithExplicitSize(int id, int textureID, int width, int height, float texelWidth,
                                               float texelHeight, float uvScaleX, float uvScaleY)
{
    TextureEntry& entry = GetOrCreateTexEnv(id);
    BindDerivedTextureVectors(id, entry);
    TexEnv& env = *entry.texEnv;
    if (textureID != 0)
    {
        env.SetTextureInfo(textureID, kTexDim2D, nullptr, entry.scaleOffsetValue);
        env.SetTexelScale(uvScaleX, uvScaleY);
        *entry.texelSizeValue =
            Vector4f(texelWidth, texelHeight, static_cast<float>(width), static_cast<float>(height));
    }
    else
    {
        env.SetTextureInfo(0, kTexDimNone, nullptr, entry.scaleOffsetValue);
        *entry.texelSizeValue = kNoTextureTexelSize;
    }
    UpdateScaleOffsetValue(entry);
}

void PropertySheet::SetTextureWithScaleOffset(int id, Texture* texture, float scaleX, float scaleY, float offsetX,
                                              float offsetY)
{
    TextureEntry& entry = GetOrCreateTexEnv(id);
    BindDerivedTextureVectors(id, entry);
    TexEnv& env = *entry.texEnv;
    const TexEnvTextureInfo info = DescribeTexture(texture);
    if (texture)
        env.SetTextureInfo(info.textureID, info.dimension, texture, entry.scaleOffsetValue);
    else
        env.SetTextureInfo(0, kTexDimNone, nullptr, entry.scaleOffsetValue);
    // Offset and scale are set before the update below, so the derived vector is computed once,
    // from the final values.
    env.SetTextureOffset(offsetX, offsetY);
    env.SetTextureScale(scaleX, scaleY);
    UpdateScaleOffsetValue(entry);
    if (texture)
    {
        *entry.texelSizeValue = Vector4f(info.texelSizeX, info.texelSizeY, static_cast<float>(info.width),
                                         static_cast<float>(info.height));
        CheckDimension(env, info.dimension, id);
    }
    else
    {
        *entry.texelSizeValue = kNoTextureTexelSize;
    }
}

// Creates the entry when absent, so an offset can be set before any texture. Only z and w of the
// derived vector change.
void PropertySheet::SetTextureOffset(int id, float x, float y)
{
    TextureEntry& entry = GetOrCreateTexEnv(id);
    entry.texEnv->SetTextureOffset(x, y);
    if (entry.scaleOffsetValue)
    {
        entry.scaleOffsetValue->z = x;
        entry.scaleOffsetValue->w = y;
    }
}

// The environment is given the plain scale, while the derived vector gets it times the UV scale: a
// scale of 4 with a UV scale of 0.5 stores 2.
void PropertySheet::SetTextureScale(int id, float x, float y)
{
    TextureEntry& entry = GetOrCreateTexEnv(id);
    entry.texEnv->SetTextureScale(x, y);
    if (entry.scaleOffsetValue)
    {
        const Vector2f uvScale = entry.texEnv->GetUVScale();
        entry.scaleOffsetValue->x = x * uvScale.x;
        entry.scaleOffsetValue->y = y * uvScale.y;
    }
}

// Components 0 and 1 are the scale and take the UV factor; 2 and 3 are the offset and take 1. With
// a vertical UV scale of 0.5, setting component 1 to 3 stores 1.5.
void PropertySheet::SetTextureScaleOffsetComponent(int id, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    TextureEntry& entry = GetOrCreateTexEnv(id);
    entry.texEnv->SetScaleOffsetComponent(component, value);
    if (entry.scaleOffsetValue)
    {
        const Vector2f uvScale = entry.texEnv->GetUVScale();
        const float factor = component == 0 ? uvScale.x : component == 1 ? uvScale.y : 1.0f;
        (*entry.scaleOffsetValue)[component] = value * factor;
    }
}

// An estimate from fixed sizes per entry, not the containers' real allocation. A sheet with one
// texture and its two derived vectors counts 172 + 2 * 20 + 16 = 228 bytes. The pool counts in
// full, including floats that an array left behind when it grew.
int PropertySheet::GetMemoryUsage() const
{
    return kSheetBytes + kVectorEntryBytes * static_cast<int>(m_Vectors.size()) +
           kArrayEntryBytes * static_cast<int>(m_Arrays.size()) + kPoolFloatBytes * static_cast<int>(m_Pool.size()) +
           kTextureEntryBytes * static_cast<int>(m_Textures.size()) +
           kSmallEntryBytes * static_cast<int>(m_Floats.size() + m_Colors.size() + m_Buffers.size());
}

const Matrix4x4f& PropertySheet::GetIdentityMatrix()
{
    // Built on the first call and kept until the process ends, so callers may hold the reference.
    static const Matrix4x4f identity = [] {
        Matrix4x4f m;
        m.SetIdentity();
        return m;
    }();
    return identity;
}
}
