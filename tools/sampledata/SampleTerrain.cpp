#include "tools/sampledata/SampleTerrain.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/TerrainCollider.h"
#include "Runtime/Terrain/Terrain.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/meshes/CubeMesh.h"
#include "tests/support/terrain/TerrainAssets.h"
#include "tools/sampledata/PlayerDataAuthoring.h"
#include "tools/sampledata/shaders/DetailShaders.h"
#include "tools/sampledata/shaders/TerrainShaders.h"
#include "tools/sampledata/shaders/TreeShaders.h"

#include <algorithm>
#include <map>
#include <string>

namespace SampleTerrain
{
namespace
{
template <class T> T& Produce(std::vector<Object*>& objects, const char* className)
{
    T* object = static_cast<T*>(ProduceByClassName(className));
    objects.push_back(object);
    return *object;
}

// A square RGBA texture, texel (x, y) from the function.
template <class Texel> Texture2D& AddTexture(std::vector<Object*>& objects, const char* name, int side, Texel texel)
{
    Texture2D& texture = Produce<Texture2D>(objects, "Texture2D");
    texture.SetName(name);
    texture.InitTextureData(side, side, RGBA32, 0, 1, 0);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const unsigned char* value = texel(x, y);
            std::copy(value, value + 4, texture.GetRawImageData() + 4 * (size_t(y) * side + x));
        }
    return texture;
}

// The bark material of the sample tree. Its shader's picture shader is
// stored among the shader's dependencies, where the loaded (baked) shader
// finds it; the far trees' billboard shader goes into the shader-name map
// when the objects carry one (the tree renderer finds it by name).
Material& AddBarkMaterial(std::vector<Object*>& objects)
{
    Shader& picture = Produce<Shader>(objects, "Shader");
    picture.AssignScriptText(TreeBarkPictureShaderText());
    picture.SetName(kTreeBarkPictureShaderName);
    Shader& bark = Produce<Shader>(objects, "Shader");
    bark.AssignScriptText(TreeBarkShaderText());
    bark.SetName(kTreeBarkShaderName);
    bark.SetDependencies({PPtr<Shader>(&picture)});
    Shader& billboards = Produce<Shader>(objects, "Shader");
    billboards.AssignScriptText(BillboardTreeShaderText());
    billboards.SetName(kBillboardTreeShaderName);
    for (Object* object : objects)
        if (auto* mapper = dynamic_cast<ScriptMapper*>(object))
            mapper->AddShader(&billboards, kBillboardTreeShaderName);
    Material& material = Produce<Material>(objects, "Material");
    material.SetName("Sample Tree Bark");
    material.SetShader(&bark);
    material.GetSavedProperties().m_Colors[SavedPropertyName(Prismal::FastPropertyName("_Color").index)] =
        ColorRGBAf(kBarkColor[0] / 255.0f, kBarkColor[1] / 255.0f, kBarkColor[2] / 255.0f, 1.0f);
    return material;
}

// Two layers, each tiled once across the ground, and the alphamap that
// weighs them: prototype 0 in red, prototype 1 in green.
void AddSplats(std::vector<Object*>& objects, TerrainData& terrain)
{
    SplatDatabase& splats = terrain.GetSplatDatabase();
    splats.m_AlphamapResolution = kAlphamapResolution;
    splats.m_BaseMapResolution = kBaseMapResolution;
    const Vector3f size = terrain.GetHeightmap().GetSize();
    for (const unsigned char* colour : {kGrassTexel, kEarthTexel})
    {
        Texture2D& layer = AddTexture(objects, colour == kGrassTexel ? "Sample Grass" : "Sample Earth", 4,
                                      [colour](int, int) { return colour; });
        SplatPrototype prototype;
        prototype.texture.instanceID = layer.GetInstanceID();
        prototype.tileSize = Vector2f(size.x, size.z);
        splats.m_Splats.push_back(prototype);
    }
    static constexpr unsigned char kGrass[4] = {255, 0, 0, 0};
    static constexpr unsigned char kEarth[4] = {0, 255, 0, 0};
    Texture2D& alphamap = AddTexture(objects, "Sample Terrain Splats", kAlphamapResolution,
                                     [](int x, int) { return x < kEarthColumns ? kEarth : kGrass; });
    // Clamped, as the engine's own alphamaps are: the ground's edges do not blend in the opposite edge's weights.
    alphamap.SetWrapMode(1);
    splats.m_AlphaTextures.push_back(Texture2DRef{alphamap.GetInstanceID()});
}

// Grass billboards over the whole ground; the blade's picture has clear
// diagonal gaps between its blades.
void AddDetails(std::vector<Object*>& objects, TerrainData& terrain)
{
    static constexpr unsigned char kClear[4] = {kGrassBladeTexel[0], kGrassBladeTexel[1], kGrassBladeTexel[2], 0};
    Texture2D& blade = AddTexture(objects, kGrassBladeTextureName, 8,
                                  [](int x, int y) { return (x + y) % 3 == 2 ? kClear : kGrassBladeTexel; });
    DetailDatabase& details = terrain.GetDetailDatabase();
    DetailPrototype grass;
    grass.prototypeTexture.instanceID = blade.GetInstanceID();
    grass.renderMode = 0;
    grass.minWidth = 0.8f;
    grass.maxWidth = 1.2f;
    grass.minHeight = 0.6f;
    grass.maxHeight = 1.0f;
    grass.healthyColor = ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    grass.dryColor = ColorRGBAf(kDryGrassTint[0], kDryGrassTint[1], kDryGrassTint[2], 1.0f);
    details.m_DetailPrototypes.push_back(grass);
    details.m_PatchCount = kDetailPatchCount;
    details.m_PatchSamples = kDetailPatchSamples;
    const Vector3f size = terrain.GetHeightmap().GetSize();
    for (int y = 0; y < kDetailPatchCount; ++y)
        for (int x = 0; x < kDetailPatchCount; ++x)
        {
            DetailPatch patch;
            const float side = size.x / kDetailPatchCount;
            patch.bounds = AABB(Vector3f((float(x) + 0.5f) * side, 0.5f * size.y, (float(y) + 0.5f) * side),
                                Vector3f(0.5f * side, 0.5f * size.y, 0.5f * side));
            patch.layerIndices = {0};
            patch.numberOfObjects.assign(size_t(kDetailPatchSamples * kDetailPatchSamples), kTuftsPerCell);
            details.m_Patches.push_back(patch);
        }
}
} // namespace

void Add(std::vector<Object*>& objects)
{
    auto* terrain = static_cast<TerrainData*>(ProduceByClassName("TerrainData"));
    terrain->SetName(kAssetName);
    terrain_assets::FillHeightmap(terrain->GetHeightmap(), kLevels, Vector3f(kSpacing, kHeight, kSpacing),
                                  &terrain_assets::Waves);
    GameObject* tree = AddGameObject(objects, kTreePrefabName);
    // A trunk's mesh in the bark material: near trees draw it, far ones its picture.
    Mesh& trunkMesh = Produce<Mesh>(objects, "Mesh");
    trunkMesh.SetName(kTreePrefabName);
    FillCubeMesh(trunkMesh, kTrunkHeight);
    AttachNewComponent<MeshFilter>(*tree, "MeshFilter").SetSharedMesh(PPtr<Mesh>(&trunkMesh));
    auto& trunkRenderer = AttachNewComponent<MeshRenderer>(*tree, "MeshRenderer");
    trunkRenderer.SetMaterialCount(1);
    trunkRenderer.SetMaterial(PPtr<Material>(&AddBarkMaterial(objects)), 0);
    auto& trunk = AttachNewComponent<CapsuleCollider>(*tree, "CapsuleCollider");
    trunk.SetRadius(kTrunkRadius);
    trunk.SetHeight(kTrunkHeight);
    trunk.SetCenter(Vector3f(0.0f, 0.5f * kTrunkHeight, 0.0f));
    AppendComponents(*tree, objects);
    // The prefab stands apart from the scene: only trees placed on the terrain show it.
    tree->SetSelfActiveFlagWithoutActivation(false);
    TreeStore& trees = terrain->GetTreeDatabase();
    trees.m_TreePrototypes.push_back(TreePrototype{PPtr<GameObject>(tree), 0.5f});
    const Heightmap& heightmap = terrain->GetHeightmap();
    for (int i = 0; i < kTreeCount; ++i)
    {
        TreeInstance instance;
        // On the ground: the height is kept normalised, as the positions are.
        const float x = 0.25f + 0.5f * float(i);
        instance.position = Vector3f(x, heightmap.GetInterpolatedHeight(x, 0.5f) / heightmap.GetSize().y, 0.5f);
        instance.widthScale = 1.0f;
        instance.heightScale = 1.0f + 0.25f * float(i);
        instance.color = ColorRGBA32(255, 240, 200, 255);
        instance.lightmapColor = ColorRGBA32(255, 255, 255, 255);
        trees.m_TreeInstances.push_back(instance);
    }
    AddSplats(objects, *terrain);
    AddDetails(objects, *terrain);
    objects.push_back(terrain);

    // The terrain engine's shaders and the details', found by name through the shader-name map. The
    // ground's template draws with the first pass, whose stored dependencies are the add pass and the
    // base-map shader (a loaded shader resolves its dependency names among them).
    std::map<std::string, Shader*> shaders;
    for (const TerrainShader& shader : TerrainShaders())
        shaders[shader.name] = AddNamedShader("sample data", objects, shader.name, shader.text);
    for (const DetailShader& shader : DetailShaders())
        AddNamedShader("sample data", objects, shader.name, shader.text);
    Material& material = Produce<Material>(objects, "Material");
    material.SetName(kMaterialName);
    if (Shader* firstPass = shaders[kTerrainFirstPassShaderName])
    {
        firstPass->SetDependencies(
            {PPtr<Shader>(shaders[kTerrainAddPassShaderName]), PPtr<Shader>(shaders[kTerrainBaseMapShaderName])});
        material.SetShader(firstPass);
    }

    GameObject* ground = AddGameObject(objects, kGameObjectName);
    ground->GetTransform()->SetLocalPosition(kPosition);
    auto& shown = AttachNewComponent<Terrain>(*ground, "Terrain");
    shown.SetTerrainData(PPtr<TerrainData>(terrain));
    shown.m_MaterialTemplate.instanceID = material.GetInstanceID();
    auto& solid = AttachNewComponent<TerrainCollider>(*ground, "TerrainCollider");
    solid.SetTerrainData(PPtr<TerrainData>(terrain));
    AppendComponents(*ground, objects);
}
} // namespace SampleTerrain
