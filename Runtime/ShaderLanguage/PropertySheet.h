#pragma once

#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/ShaderLanguage/ThreadSharedObject.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector4f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <map>
#include <set>

class Material;
class Texture;

namespace Prismal
{
// Where a binding lookup found its value.
enum PropertySource : int
{
    kSourceSheet = 0,
    kSourceGlobalSheet = 1,
    kSourceBuiltin = 2,
    kSourceUnsetName = 3,
    kSourceDefault = 4,
};

// The values of shader properties keyed by property ID: floats, 4-vectors,
// float arrays (a matrix is 16 floats), textures with their two derived vectors
// ("_ST" and "_TexelSize"), the set of vectors that are colours, and buffer
// handles. Shaders keep a sheet of defaults, materials a runtime sheet, and one
// global sheet holds values set for every shader. The Find lookups search this
// sheet, then the global sheet, then the device's built-in values, then
// defaults, and say which source answered.
//
// Map nodes never move, so the pointers a texture entry keeps to its derived
// vectors stay valid while the entries exist. Main thread only: no lock guards
// the maps; the reference count alone is atomic.
class PropertySheet : public ThreadSharedObject
{
public:
    struct ArrayEntry
    {
        int offset; // in floats, into the pool
        int count;
    };
    struct TextureEntry
    {
        TexEnv* texEnv;
        Vector4f* scaleOffsetValue; // the "_ST" vector
        Vector4f* texelSizeValue;   // the "_TexelSize" vector
    };

    using Floats = std::map<int, float>;
    using Vectors = std::map<int, Vector4f>;
    using Arrays = std::map<int, ArrayEntry>;
    using Textures = std::map<int, TextureEntry>;
    using Colors = std::set<int>;
    using Buffers = std::map<int, int>;

    PropertySheet();
    // Copies every value; each texture entry gets its own environment (a user
    // of the same texture) whose derived vectors point into the new sheet. The
    // owner is not copied.
    PropertySheet(const PropertySheet& other);
    PropertySheet& operator=(const PropertySheet&) = delete;
    ~PropertySheet() override;

    void SetFloat(int id, float value) { m_Floats[id] = value; }
    void SetVector(int id, const Vector4f& value) { m_Vectors[id] = value; }
    void SetVectorXYZW(int id, float x, float y, float z, float w) { m_Vectors[id] = Vector4f(x, y, z, w); }
    // A missing vector starts as (0, 0, 0, 0); components outside 0-3 change nothing.
    void SetVectorComponent(int id, int component, float value);
    // A new entry or one that outgrows its space is appended to the pool; the
    // old space is not reused and the pool never shrinks.
    void SetFloatArray(int id, int count, const float* values);

    void AddColorProperty(int id) { m_Colors.insert(id); }
    bool IsColorProperty(int id) const { return m_Colors.count(id) != 0; }
    bool HasProperty(int id) const;

    const float* GetArray(int id, int* count) const;
    const int* GetBuffer(int id) const;
    TexEnv* GetTexEnv(int id) const;
    TextureEntry* GetTextureEntry(int id);
    TextureEntry& GetOrCreateTexEnv(int id);
    // Fills a missing "_ST" or "_TexelSize" pointer of the entry.
    void BindDerivedTextureVectors(int id, TextureEntry& entry);

    TexEnv* SetTexture(int id, Texture* texture);
    void SetTextureWithExplicitSize(int id, int textureID, int width, int height, float texelWidth, float texelHeight,
                                    float uvScaleX, float uvScaleY);
    void SetTextureWithScaleOffset(int id, Texture* texture, float scaleX, float scaleY, float offsetX, float offsetY);
    void SetTextureOffset(int id, float x, float y);
    void SetTextureScale(int id, float x, float y);
    // 0 scale x, 1 scale y, 2 offset x, 3 offset y.
    void SetTextureScaleOffsetComponent(int id, int component, float value);

    // 172 + 20 per vector + 12 per array + 4 per pool float + 16 per texture + 8
    // per float, colour and buffer entry.
    int GetMemoryUsage() const;

    // Binding lookups (source may be null).
    const float* FindFloatValue(int id, int* source) const;
    const Vector4f* FindVectorValue(int id, int* source) const;
    // count receives at most 16 for the built-in, unset and default answers.
    const float* FindArrayValue(int id, int wanted, int* count, int* source) const;
    const int* FindBufferValue(int id, int* source) const;
    // Never null: the default environment of the wanted dimension at the end.
    TexEnv* FindTexEnv(int id, int wantedDimension, int* source) const;
    // -1 and -1 when no environment holds the ID.
    void FindTexEnvDimAndTexGen(int id, int* dimension, int* texGen) const;

    Material* GetOwner() const { return m_Owner; }
    void SetOwner(Material* owner) { m_Owner = owner; }

    const Floats& GetFloats() const { return m_Floats; }
    const Vectors& GetVectors() const { return m_Vectors; }
    const Arrays& GetArrays() const { return m_Arrays; }
    const Textures& GetTextures() const { return m_Textures; }
    const Colors& GetColors() const { return m_Colors; }
    const Buffers& GetBuffers() const { return m_Buffers; }
    size_t GetPoolSize() const { return m_Pool.size(); }

    static const Matrix4x4f& GetIdentityMatrix();

private:
    Vector4f* DerivedVector(int id, const char* suffix, const Vector4f& initial);
    void UpdateScaleOffsetValue(const TextureEntry& entry);
    void CheckDimension(const TexEnv& env, int textureDimension, int id) const;
    const PropertySheet* Global() const;

    Floats m_Floats;
    Vectors m_Vectors;
    Arrays m_Arrays;
    dynamic_array<float> m_Pool;
    Textures m_Textures;
    Colors m_Colors;
    Buffers m_Buffers;
    Material* m_Owner = nullptr;
};

// FindTexEnv with any dimension, and FindTexEnvDimAndTexGen, for the device's
// texture combiners; a null sheet searches the global sheet only.
TexEnv* FindStageTexEnv(int id, const PropertySheet* sheet);
void FindStageTexGen(int id, int* dimension, int* texGen, const PropertySheet* sheet);
}
