#include "tools/sampledata/SampleTerrain.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/TerrainCollider.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/Terrain/Terrain.h"
#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/meshes/CubeMesh.h"
#include "tests/support/terrain/TerrainAssets.h"
#include "tools/sampledata/PlayerDataAuthoring.h"
#include "tools/sampledata/shaders/GLESShaderText.h"

namespace SampleTerrain
{
namespace
{
// Grass on the flats, earth on the slopes, by the surface normal.
std::string TerrainShaderText()
{
    const std::string program = "varying lowp vec3 shade;\n"
                                "#ifdef VERTEX\n"
                                "attribute highp vec4 _glesVertex;\n"
                                "attribute mediump vec3 _glesNormal;\n"
                                "uniform highp mat4 glstate_matrix_mvp;\n"
                                "uniform lowp vec4 _Color;\n"
                                "void main() {\n"
                                "  gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                "  shade = mix(vec3(0.45, 0.35, 0.2), _Color.rgb, clamp(_glesNormal.y, 0.0, 1.0));\n"
                                "}\n"
                                "#endif\n"
                                "#ifdef FRAGMENT\n"
                                "void main() { gl_FragColor = vec4(shade, 1.0); }\n"
                                "#endif\n";
    return R"(Shader "Sample/Terrain" {
        Properties { _Color ("Grass", Color) = (0.3, 0.6, 0.2, 1) }
        SubShader { Pass { Tags { "LightMode" = "ForwardBase" } )" +
           GLESProgramBlock(program) + "} }\n}";
}

template <class T> T& Produce(std::vector<Object*>& objects, const char* className)
{
    T* object = static_cast<T*>(ProduceByClassName(className));
    objects.push_back(object);
    return *object;
}
} // namespace

void Add(std::vector<Object*>& objects)
{
    auto* terrain = static_cast<TerrainData*>(ProduceByClassName("TerrainData"));
    terrain->SetName(kAssetName);
    terrain_assets::FillHeightmap(terrain->GetHeightmap(), kLevels, Vector3f(kSpacing, kHeight, kSpacing),
                                  &terrain_assets::Waves);
    GameObject* tree = AddGameObject(objects, kTreePrefabName);
    // A trunk's mesh, with no material yet: the tree store prepares its size, and no renderer draws it.
    Mesh& trunkMesh = Produce<Mesh>(objects, "Mesh");
    trunkMesh.SetName(kTreePrefabName);
    FillCubeMesh(trunkMesh, kTrunkHeight);
    AttachNewComponent<MeshFilter>(*tree, "MeshFilter").SetSharedMesh(PPtr<Mesh>(&trunkMesh));
    AttachNewComponent<MeshRenderer>(*tree, "MeshRenderer");
    auto& trunk = AttachNewComponent<CapsuleCollider>(*tree, "CapsuleCollider");
    trunk.SetRadius(kTrunkRadius);
    trunk.SetHeight(kTrunkHeight);
    trunk.SetCenter(Vector3f(0.0f, 0.5f * kTrunkHeight, 0.0f));
    AppendComponents(*tree, objects);
    // The prefab stands apart from the scene: only trees placed on the terrain show it.
    tree->SetSelfActiveFlagWithoutActivation(false);
    TreeStore& trees = terrain->GetTreeDatabase();
    trees.m_TreePrototypes.push_back(TreePrototype{PPtr<GameObject>(tree), 0.5f});
    for (int i = 0; i < kTreeCount; ++i)
    {
        TreeInstance instance;
        instance.position = Vector3f(0.25f + 0.5f * float(i), 0.0f, 0.5f);
        instance.widthScale = 1.0f;
        instance.heightScale = 1.0f + 0.25f * float(i);
        instance.color = ColorRGBA32(255, 240, 200, 255);
        instance.lightmapColor = ColorRGBA32(255, 255, 255, 255);
        trees.m_TreeInstances.push_back(instance);
    }
    objects.push_back(terrain);

    Shader& shader = Produce<Shader>(objects, "Shader");
    shader.AssignScriptText(TerrainShaderText());
    shader.SetName("Sample/Terrain");
    Material& material = Produce<Material>(objects, "Material");
    material.SetName(kMaterialName);
    material.SetShader(&shader);
    material.GetSavedProperties().m_Colors[SavedPropertyName(Prismal::FastPropertyName("_Color").index)] =
        ColorRGBAf(0.3f, 0.6f, 0.2f, 1.0f);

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
