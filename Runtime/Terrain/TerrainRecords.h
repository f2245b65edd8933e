#pragma once

#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cstdint>
#include <vector>

// The records a terrain asset stores, with the defaults a new element takes
// when an array grows while reading.

// A reference to an asset of a class this library sits below (textures,
// physic materials): kept and stored as a PPtr of that class's name, resolved
// only to an Object checked against the class ID.
template <int kClassIDValue, const char* kTypeName> struct TerrainAssetRef
{
    static constexpr int kClassID = kClassIDValue;
    int32_t instanceID = 0;

    static const char* GetTypeString() { return kTypeName; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtr(instanceID); }

    bool IsNull() const { return instanceID == 0; }
    // The live object (loaded on demand) when it is of the class, else null.
    Object* Resolve() const
    {
        if (instanceID == 0)
            return nullptr;
        Object* object = Object::FindLoadedObject(instanceID);
        if (object == nullptr)
            object = LoadObjectByInstanceID(instanceID);
        if (object == nullptr || !Object::IsDerivedFromClassID(object->GetCachedClassID(), kClassID))
            return nullptr;
        return object;
    }
};

inline constexpr char kTexture2DRefType[] = "PPtr<Texture2D>";
inline constexpr char kPhysicMaterialRefType[] = "PPtr<PhysicMaterial>";
inline constexpr char kMaterialRefType[] = "PPtr<Material>";
using Texture2DRef = TerrainAssetRef<28, kTexture2DRefType>;
using PhysicMaterialRef = TerrainAssetRef<134, kPhysicMaterialRefType>;
using MaterialRef = TerrainAssetRef<21, kMaterialRefType>;

// One texture layer.
struct SplatPrototype
{
    Texture2DRef texture;
    Texture2DRef normalMap;
    Vector2f tileSize = Vector2f(15.0f, 15.0f);
    Vector2f tileOffset = Vector2f(0.0f, 0.0f);

    static const char* GetTypeString() { return "SplatPrototype"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(texture, "texture");
        transfer.Transfer(normalMap, "normalMap");
        transfer.Transfer(tileSize, "tileSize");
        transfer.Transfer(tileOffset, "tileOffset");
    }
};

// One patch of the detail database: its bounds and its two byte arrays.
struct DetailPatch
{
    AABB bounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
    std::vector<UInt8> layerIndices;
    std::vector<UInt8> numberOfObjects;

    static const char* GetTypeString() { return "DetailPatch"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(bounds, "bounds");
        transfer.Transfer(layerIndices, "layerIndices");
        transfer.Transfer(numberOfObjects, "numberOfObjects");
    }
};

// One kind of grass or detail mesh; its stored form carries version 2.
struct DetailPrototype
{
    PPtr<GameObject> prototype;
    Texture2DRef prototypeTexture;
    float minWidth = 1.0f;
    float maxWidth = 2.0f;
    float minHeight = 1.0f;
    float maxHeight = 2.0f;
    float noiseSpread = 10.0f;
    float bendFactor = 1.0f;
    ColorRGBAf healthyColor = ColorRGBAf(67.0f / 255.0f, 249.0f / 255.0f, 42.0f / 255.0f, 1.0f);
    ColorRGBAf dryColor = ColorRGBAf(205.0f / 255.0f, 188.0f / 255.0f, 26.0f / 255.0f, 1.0f);
    float lightmapFactor = 1.0f;
    int renderMode = 2;
    int usePrototypeMesh = 0;

    static const char* GetTypeString() { return "DetailPrototype"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(prototype, "prototype");
        transfer.Transfer(prototypeTexture, "prototypeTexture");
        transfer.Transfer(minWidth, "minWidth");
        transfer.Transfer(maxWidth, "maxWidth");
        transfer.Transfer(minHeight, "minHeight");
        transfer.Transfer(maxHeight, "maxHeight");
        transfer.Transfer(noiseSpread, "noiseSpread");
        transfer.Transfer(bendFactor, "bendFactor");
        transfer.Transfer(healthyColor, "healthyColor");
        transfer.Transfer(dryColor, "dryColor");
        transfer.Transfer(lightmapFactor, "lightmapFactor");
        transfer.Transfer(renderMode, "renderMode");
        transfer.Transfer(usePrototypeMesh, "usePrototypeMesh");
    }
};

struct TreePrototype
{
    PPtr<GameObject> prefab;
    float bendFactor = 1.0f;

    static const char* GetTypeString() { return "TreePrototype"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(prefab, "prefab");
        transfer.Transfer(bendFactor, "bendFactor");
    }
};

// One placed tree, its position in normalised terrain coordinates; the
// colours are stored packed.
struct TreeInstance
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    float widthScale = 0.0f;
    float heightScale = 0.0f;
    ColorRGBA32 color = ColorRGBA32(0, 0, 0, 0);
    ColorRGBA32 lightmapColor = ColorRGBA32(0, 0, 0, 0);
    int index = 0;
    // The tree renderer's distance of the last cull; not stored.
    float temporaryDistance = 0.0f;

    static const char* GetTypeString() { return "TreeInstance"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(position, "position");
        transfer.Transfer(widthScale, "widthScale");
        transfer.Transfer(heightScale, "heightScale");
        transfer.Transfer(color, "color");
        transfer.Transfer(lightmapColor, "lightmapColor");
        transfer.Transfer(index, "index");
    }
};

// An array read to exactly the stored count: no spare capacity stays behind
// from what the array held before.
template <class TransferFunction, class T>
void TransferExactArray(TransferFunction& transfer, std::vector<T>& data, const char* name, int metaFlags = 0)
{
    transfer.Transfer(data, name, metaFlags);
    if constexpr (TransferFunction::IsReading())
        data.shrink_to_fit();
}
