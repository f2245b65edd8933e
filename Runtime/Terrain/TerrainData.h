#pragma once

#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/Terrain/DetailDatabase.h"
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/TerrainRecords.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/objects/NamedObject.h"

#include <vector>

struct CameraCullingHooks;
class TerrainData;

class Texture2D;

// The texture layers: the prototypes, the alphamaps that weigh them (four
// prototypes a map, one per channel) and the base map, in which every layer
// is blended in advance for terrain drawn far away. The base map is the
// database's own run-time texture and is never stored.
struct SplatDatabase
{
    explicit SplatDatabase(TerrainData* asset) : owner(asset) {}
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    // Gives every alphamap that does not resolve a fresh one (the first
    // covered by prototype 0, the others empty) and marks the base map
    // dirty. Nothing when the asset was loaded on a loading thread.
    void CreateMissingAlphamaps(int awakeMode);
    // Rebuilds the base map (and registers it) when dirty; true then.
    bool RecalculateBasemapIfDirty();
    // Safe on a loading thread with registerNow false: the map is then
    // registered on the main thread by RegisterBasemap.
    void RecalculateBasemap(bool registerNow);
    void RegisterBasemap();
    // n weights a texel, texel after texel: byte (y * res + x) * n + i is
    // prototype i's weight at alphamap row y, column x.
    void GetSplatWeights(std::vector<UInt8>& out);
    Texture2D* GetAlphaTexture(int index) const;
    Texture2D* GetBasemap() const { return m_BaseMap; }
    bool IsBasemapDirty() const { return baseMapDirty; }
    Texture2D* CreateAlphamapTexture(const ColorRGBAf& color);

    TerrainData* owner;
    std::vector<SplatPrototype> m_Splats;
    std::vector<Texture2DRef> m_AlphaTextures;
    int m_AlphamapResolution = 512;
    int m_BaseMapResolution = 512;
    bool baseMapDirty = true;

    static const char* GetTypeString() { return "SplatDatabase"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferExactArray(transfer, m_Splats, "m_Splats");
        TransferExactArray(transfer, m_AlphaTextures, "m_AlphaTextures");
        transfer.Transfer(m_AlphamapResolution, "m_AlphamapResolution");
        transfer.Transfer(m_BaseMapResolution, "m_BaseMapResolution");
    }

private:
    int OwnerID() const;

    Texture2D* m_BaseMap = nullptr;
    int32_t m_BaseMapID = 0;
    // Registered maps upload on every rebuild; before, only their levels are made.
    bool m_BaseMapRegistered = false;
};

// Writes one colour into every texel of level 0 of image 0, then rebuilds
// the mip levels and uploads.
void FillTextureWithColor(Texture2D* texture, const ColorRGBAf& color);
// A new texture of the real class; none where the class is registered as
// something else (a scene without graphics).
Texture2D* ProduceTexture2D(ObjectCreationMode mode);
// The object when it is a Texture2D (or derived), else null.
Texture2D* AsTexture2D(Object* object);

// The trees: prototypes and placed instances. They are stored inside the
// detail database's record.
class Material;
class Mesh;

struct TreeStore
{
    // What the tree renderers draw of one stored prototype, prepared from its
    // prefab when the asset has loaded: the mesh, private copies of the
    // prefab renderer's materials and of those on the billboard shader, each
    // material's colour and alpha cut-off, and the tree's size.
    struct Prototype
    {
        PPtr<GameObject> prefab;
        PPtr<Mesh> mesh;
        // 0.5 / the material's "_Cutoff", or 1 without one.
        std::vector<float> inverseAlphaCutoff;
        // The copies are the store's; referenced by instance ID, so one that
        // went first (a sweep of every object) is not deleted twice.
        std::vector<PPtr<Material>> materials;
        std::vector<ColorRGBAf> originalMaterialColors;
        std::vector<PPtr<Material>> billboardMaterials;
        float treeHeight = 1.0f;
        float treeVisibleHeight = 1.0f;
        float treeWidth = 1.0f;
        float treeAspectRatio = 1.0f;
        AABB bounds = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
        float bendFactor = 0.0f;
    };

    explicit TreeStore(TerrainData* asset) : owner(asset) {}
    ~TreeStore();
    TreeStore(const TreeStore&) = delete;
    TreeStore& operator=(const TreeStore&) = delete;

    // Clamps positions into the terrain's unit box and removes the trees
    // whose prototype index names no prototype, with one error for each
    // distinct index, in ascending order.
    void ValidateTrees();
    // Prepares one run-time prototype for each stored one, reporting every
    // defect of its prefab; then the users hear of it (OnTerrainChanged 8).
    void RefreshPrototypes();
    const std::vector<Prototype>& GetPrototypes() const { return m_Prototypes; }

    TerrainData* owner;
    std::vector<TreeInstance> m_TreeInstances;
    std::vector<TreePrototype> m_TreePrototypes;

private:
    void PreparePrototype(Prototype& prototype, const TreePrototype& stored);
    // False when the material's shader has no "BillboardShader" dependency.
    static bool SetupMaterial(Prototype& prototype, size_t index, const Material& source);
    static void DestroyPrototype(Prototype& prototype);

    std::vector<Prototype> m_Prototypes;
};

// The grass and detail layers: the stored prototypes and patches, and at run
// time each prototype's geometry, the atlas of their textures and, on request,
// one mesh per patch and render mode. The tree arrays travel in its record.
struct DetailDatabase
{
    // One patch mesh holds no more, so its 16-bit indices never overflow.
    static constexpr int kMaxVertices = 50000;

    DetailDatabase(TerrainData* asset, TreeStore& treeStore) : owner(asset), trees(treeStore) {}
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    void SetDetailPrototypesDirty() { prototypesDirty = true; }
    void UpdateDetailPrototypesIfDirty()
    {
        if (prototypesDirty)
            RefreshPrototypes();
    }
    // Rebuilds every prototype's geometry and packs their textures into the atlas.
    void RefreshPrototypes();
    // Rebuilds every prototype's geometry; out gets one texture (or null) per prototype.
    void SetupPrototypes(std::vector<Texture2D*>& out);
    // On a loading thread: packs the preload textures into a new, unregistered atlas.
    void GenerateTextureAtlasThreaded();

    bool IsPatchEmpty(int x, int y) const;
    // The mesh of patch (x, y) for one render mode, or null when it holds
    // nothing; the caller owns it. size is the terrain size, density 0..1.
    Mesh* BuildMesh(int x, int y, const Vector3f& size, int renderMode, float density);
    void ComputeVertexAndTriangleCount(const DetailPatch& patch, int renderMode, float density, int& vertexCount,
                                       int& indexCount) const;
    void GenerateMesh(Mesh& mesh, int x, int y, const Vector3f& size, int renderMode, float density,
                      int vertexCount, int indexCount);

    Texture2D* GetAtlas() const { return m_Atlas; }
    const std::vector<Rectf>& GetAtlasRects() const { return m_AtlasRects; }
    // The run-time geometry of each prototype, in prototype order.
    struct PrototypeGeometry
    {
        std::vector<Vector3f> vertices;
        std::vector<Vector3f> normals;
        std::vector<Vector2f> uvs;
        std::vector<ColorRGBA32> colors;
        std::vector<UInt16> triangles;
    };
    const std::vector<PrototypeGeometry>& GetPrototypeGeometry() const { return m_Geometry; }

    TerrainData* owner;
    TreeStore& trees;
    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_DetailPrototypes;
    int m_PatchCount = 0;
    int m_PatchSamples = 8;
    std::vector<Vector3f> m_RandomRotations;
    ColorRGBAf m_WavingGrassTint = ColorRGBAf(0.7f, 0.6f, 0.5f, 0.0f);
    float m_WavingGrassStrength = 0.5f;
    float m_WavingGrassAmount = 0.5f;
    float m_WavingGrassSpeed = 0.5f;
    std::vector<Texture2DRef> m_PreloadTextureAtlasData;
    bool prototypesDirty = true;

private:
    // The slot's prototype when the slot can be built: index in range and
    // the counts all there.
    const DetailPrototype* SlotPrototype(const DetailPatch& patch, size_t slot, size_t cells) const;
    void RemapUvs();
    void DeleteAtlas();

    std::vector<PrototypeGeometry> m_Geometry;
    Texture2D* m_Atlas = nullptr;
    int32_t m_AtlasID = 0;
    // False while the atlas made on a loading thread waits for the main thread.
    bool m_AtlasRegistered = false;
    std::vector<Rectf> m_AtlasRects;
    // Seeded again for every sample cell: the scatter of grass and detail meshes
    // comes out the same every time a patch is rebuilt.
    Rand m_Random;

public:

    static const char* GetTypeString() { return "DetailDatabase"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferExactArray(transfer, m_Patches, "m_Patches");
        TransferExactArray(transfer, m_DetailPrototypes, "m_DetailPrototypes");
        transfer.Transfer(m_PatchCount, "m_PatchCount");
        transfer.Transfer(m_PatchSamples, "m_PatchSamples");
        TransferExactArray(transfer, m_RandomRotations, "m_RandomRotations");
        transfer.Transfer(m_WavingGrassTint, "WavingGrassTint");
        transfer.Transfer(m_WavingGrassStrength, "m_WavingGrassStrength");
        transfer.Transfer(m_WavingGrassAmount, "m_WavingGrassAmount");
        transfer.Transfer(m_WavingGrassSpeed, "m_WavingGrassSpeed");
        TransferExactArray(transfer, trees.m_TreeInstances, "m_TreeInstances");
        TransferExactArray(transfer, trees.m_TreePrototypes, "m_TreePrototypes");
        TransferExactArray(transfer, m_PreloadTextureAtlasData, "m_PreloadTextureAtlasData");
    }
};

// The persistent terrain asset: heightmap, texture layers, details and
// trees, and the game objects told about its changes (OnTerrainChanged:
// 8 after loading, 256 just before it goes).
class TerrainData : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(TerrainData, NamedObject, 156, false)
    // After a load, terrain data wakes after the components, apart from the other assets.
    static constexpr int kAwakeBucket = AwakeAfterLoadQueue::kLateAssetQueue;
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kChangedAfterLoad = 8;
    static constexpr int kWillBeDestroyed = 256;

    TerrainData(MemoryLabel label, ObjectCreationMode mode);
    ~TerrainData() override;

    // Registers the class with its initialize (the terrain manager is made
    // and installed) and cleanup (it is destroyed) callbacks.
    static void ClassRegistrationStub();
    static void InitializeClass();
    static void CleanupClass();
    // What culling asks of the terrains (CameraCullingLink): their per-camera
    // patches and near trees, through the manager the class set-up makes.
    static CameraCullingHooks GetCameraCullingHooks();

    void AwakeAfterLoad(int awakeMode) override;
    void AwakeAfterLoadThreaded() override;
    void CheckConsistency() override;

    // Sends OnTerrainChanged with the flags to every user that resolves;
    // the others are skipped and stay listed.
    void NotifyUsers(int flags);

    SplatDatabase& GetSplatDatabase() { return m_SplatDatabase; }
    DetailDatabase& GetDetailDatabase() { return m_DetailDatabase; }
    TreeStore& GetTreeDatabase() { return m_TreeDatabase; }
    Heightmap& GetHeightmap() { return m_Heightmap; }
    const Heightmap& GetHeightmap() const { return m_Heightmap; }
    // In order, each game object at most once; no terrain code adds or
    // removes users (the terrain component does).
    std::vector<PPtr<GameObject>>& GetUsers() { return m_Users; }
    void AddUser(GameObject& user);

private:
    SplatDatabase m_SplatDatabase;
    TreeStore m_TreeDatabase;
    DetailDatabase m_DetailDatabase;
    Heightmap m_Heightmap;
    std::vector<PPtr<GameObject>> m_Users;
};

template <class TransferFunction> void TerrainData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SplatDatabase, "m_SplatDatabase", kHideInEditorMask);
    transfer.Transfer(m_DetailDatabase, "m_DetailDatabase", kHideInEditorMask);
    transfer.Transfer(m_Heightmap, "m_Heightmap", kHideInEditorMask);
}
