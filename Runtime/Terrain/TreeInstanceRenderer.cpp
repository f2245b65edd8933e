/*
 * Draws a terrain's trees, near ones as meshes through renderers built ahead of time and far ones
 * as billboards that show the imposter pictures. RebuildTrees makes the batch tree and a range of
 * renderers per instance; the ranges go by instance index, so it has to run again when the
 * instance list changes. RenderTrees culls, updates the pictures, queues the billboards with the
 * camera and sets this frame's state on the near trees' renderers. CollectNearTreeRenderers then
 * hands out the renderers chosen by that cull, so it has to follow RenderTrees.
 */
#include "Runtime/Terrain/TreeInstanceRenderer.h"

#include "Runtime/Terrain/TerrainEngineShaders.h"
#include "Runtime/Terrain/TreeRendering.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/foundation/geometry/Plane.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Rotation.h"
#include "Runtime/foundation/noise/PerlinNoise.h"
#include "Runtime/foundation/noise/WindForce.h"
#include "Runtime/graphics/materials/ColorSpaceConversion.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
using tree_rendering::kPi;
using tree_rendering::RendersLinear;
// The lightmap index of near trees on a lightmapped terrain.
constexpr int kTreeLightmapIndex = 254;


// The member initialisers do the lookups, so constructing a new object looks the names up again.
// The constructor body adds the light names, which end in 0 to 3.
struct TreePropertyIDs
{
    int lightDirections[4];
    int lightColors[4];
    int mainTex = TerrainPropertyID("_MainTex");
    int bendTree = TerrainPropertyID("_TerrainEngineBendTree");
    int color = TerrainPropertyID("_Color");
    int cutoff = TerrainPropertyID("_Cutoff");
    int scale = TerrainPropertyID("_Scale");
    int squashPlaneNormal = TerrainPropertyID("_SquashPlaneNormal");
    int squashAmount = TerrainPropertyID("_SquashAmount");
    int wind = TerrainPropertyID("_Wind");
    int cameraRight = TerrainPropertyID("_TreeBillboardCameraRight");
    int cameraUp = TerrainPropertyID("_TreeBillboardCameraUp");
    int cameraFront = TerrainPropertyID("_TreeBillboardCameraFront");
    int cameraPos = TerrainPropertyID("_TreeBillboardCameraPos");
    int distances = TerrainPropertyID("_TreeBillboardDistances");

    TreePropertyIDs()
    {
        for (int i = 0; i < 4; ++i)
        {
            lightDirections[i] = TerrainPropertyID(("_TerrainTreeLightDirections" + std::to_string(i)).c_str());
            lightColors[i] = TerrainPropertyID(("_TerrainTreeLightColors" + std::to_string(i)).c_str());
        }
    }
};

// Looked up when the terrain classes start (InitializePropertyNames).
TreePropertyIDs& TreeIDs()
{
    static TreePropertyIDs ids;
    return ids;
}
} // namespace

void TreeInstanceRenderer::InitializePropertyNames()
{
    TreeIDs() = TreePropertyIDs();
}

TreeInstanceRenderer::TreeInstanceRenderer(TreeStore& trees, const Vector3f& terrainPosition, int lightmapIndex)
    : m_LightmapIndex(lightmapIndex)
{
    const std::vector<TreeStore::Prototype>& prototypes = trees.GetPrototypes();
    const bool anyMaterial = std::any_of(prototypes.begin(), prototypes.end(),
                                         [](const TreeStore::Prototype& p) { return !p.materials.empty(); });
    // Without any material m_Trees is not set here; RebuildTrees and RenderTrees test it and
    // return early.
    if (!anyMaterial)
        return;
    m_Trees = &trees;
    m_Cull.trees = &trees;
    m_Cull.terrainSize = trees.owner->GetHeightmap().GetSize();
    m_Cull.terrainPosition = terrainPosition;
    m_Imposter = std::make_unique<TreeImposterTexture>(trees);
    // Points into the imposter object, so it must be set again whenever that object is replaced.
    m_Cull.cells = &m_Imposter->GetCells();

    Shader* shader = FindTerrainEngineShader("Hidden/TerrainEngine/BillboardTree");
    if (shader == nullptr)
    {
        ReportMissingTerrainEngineShaders();
        shader = FindTerrainEngineShader("Diffuse");
    }
    m_BillboardMaterial = Material::CreateMaterial(shader, tree_rendering::kHiddenHideFlags);
    if (m_BillboardMaterial->HasProperty(TreeIDs().mainTex))
        m_BillboardMaterial->SetTexture(TreeIDs().mainTex, m_Imposter->GetTexture());
    RebuildTrees();
}

TreeInstanceRenderer::~TreeInstanceRenderer()
{
    // The batches are plain pointers to nodes of the tree under m_Root, which is still alive here.
    // A visibility other than 0 marks a node whose billboard mesh has not been given up yet.
    for (TreeBatchNode* node : m_Cull.batches)
        if (node->visibility != 0)
        {
            node->DeleteBillboardMesh();
            node->visibility = 0;
        }
    if (m_SingleBillboardMesh != nullptr)
        DeleteObjectImmediate(m_SingleBillboardMesh);
    if (m_BillboardMaterial != nullptr)
        DeleteObjectImmediate(m_BillboardMaterial);
    DestroyRenderers();
}

void TreeInstanceRenderer::RebuildTrees()
{
    if (m_Trees == nullptr)
        return;
    // Cleared before the tree goes, since the entries point to its nodes.
    m_Cull.batches.clear();
    m_Root.reset();
    if (!m_Trees->m_TreeInstances.empty() && !m_Trees->GetPrototypes().empty())
        m_Root = TreeBatchNode::BuildTree(*m_Trees, m_Cull.terrainPosition, m_Cull.terrainSize, kMaximumLeafSize);
    DestroyRenderers();
    m_Cull.meshTrees.clear();
    if (m_Root == nullptr)
        return;
    // CreateRenderers appends one range per call, so only a full pass in order keeps entry i of
    // m_InstanceRenderers with instance i.
    for (size_t i = 0; i < m_Trees->m_TreeInstances.size(); ++i)
        CreateRenderers(int(i));
}

// The renderers are owned here through plain pointers. The four lists are emptied together because
// the ranges in the last one index the other three.
void TreeInstanceRenderer::DestroyRenderers()
{
    for (MeshIntermediateRenderer* renderer : m_Renderers)
        delete renderer;
    m_Renderers.clear();
    m_RendererNodes.clear();
    m_RendererBounds.clear();
    m_InstanceRenderers.clear();
}

void TreeInstanceRenderer::CreateRenderers(int instance)
{
    // The empty range goes in first, so an instance that is skipped below still takes its place
    // and later indices stay right.
    m_InstanceRenderers.push_back(InstanceRenderers{});
    const TreeInstance& tree = m_Trees->m_TreeInstances[size_t(instance)];
    const std::vector<TreeStore::Prototype>& prototypes = m_Trees->GetPrototypes();
    if (tree.index < 0 || size_t(tree.index) >= prototypes.size())
        return;
    const TreeStore::Prototype& prototype = prototypes[size_t(tree.index)];
    Mesh* mesh = prototype.mesh;
    if (mesh == nullptr)
        return;
    const Vector3f world = m_Cull.WorldPosition(tree);
    Matrix4x4f matrix;
    matrix.SetTranslate(world);
    const AABB& meshBounds = mesh->GetBounds();
    const Vector3f& c = meshBounds.m_Center;
    const Vector3f& e = meshBounds.m_Extent;
    const float ws = tree.widthScale;
    const float hs = tree.heightScale;
    // The matrix only moves the tree; its scale goes to the shader in PrepareNearTrees, so the
    // bounds are scaled by hand. The centre rises so that the bottom stays put: centre 5, extent 5
    // and height scale 2 give centre 10 and extent 10, which is 0 to 20 instead of 0 to 10.
    const AABB local(Vector3f(c.x, c.y + (hs - 1.0f) * e.y, c.z), Vector3f(ws * e.x, hs * e.y, ws * e.z));
    const int count = std::min(mesh->GetSubMeshCount(), int(prototype.materials.size()));
    m_InstanceRenderers.back() = InstanceRenderers{int(m_Renderers.size()), count};
    for (int j = 0; j < count; ++j)
    {
        auto* renderer = new MeshIntermediateRenderer();
        renderer->Initialize(matrix, mesh, local, prototype.materials[size_t(j)], 0, false, false, j);
        m_Renderers.push_back(renderer);
        SceneNode node;
        node.renderer = renderer;
        node.layer = 0;
        m_RendererNodes.push_back(node);
        m_RendererBounds.push_back(renderer->GetTransformInfo().worldAABB);
    }
}

// The pointers stay owned by this object and are valid until the next RebuildTrees. An index out
// of range gives an empty list.
std::vector<MeshIntermediateRenderer*> TreeInstanceRenderer::GetRenderersOf(int instance) const
{
    std::vector<MeshIntermediateRenderer*> out;
    if (instance < 0 || size_t(instance) >= m_InstanceRenderers.size())
        return out;
    const InstanceRenderers& range = m_InstanceRenderers[size_t(instance)];
    for (int k = 0; k < range.count; ++k)
        out.push_back(m_Renderers[size_t(range.first + k)]);
    return out;
}

// The assignment destroys the old pictures, so the cell pointer and the material's texture, which
// both refer to them, have to be set again before anything uses them.
void TreeInstanceRenderer::ReplaceImposter()
{
    m_Imposter = std::make_unique<TreeImposterTexture>(*m_Trees);
    m_Cull.cells = &m_Imposter->GetCells();
    if (m_BillboardMaterial->HasProperty(TreeIDs().mainTex))
        m_BillboardMaterial->SetTexture(TreeIDs().mainTex, m_Imposter->GetTexture());
}

// Weight of the mesh: 1 up to meshDistance, 0 from meshDistance + crossFadeLength on, and a smooth
// step between. With 50 and 10, a distance of 52 gives x = 0.8 and a fade of 0.896. A length near
// zero returns 1 and avoids the division.
float TreeInstanceRenderer::ComputeFade(float meshDistance, float crossFadeLength, float distance)
{
    if (std::fabs(crossFadeLength) < 1e-6f)
        return 1.0f;
    const float x = std::clamp((meshDistance + crossFadeLength - distance) / crossFadeLength, 0.0f, 1.0f);
    return 3.0f * x * x - 2.0f * x * x * x;
}

// Leans the tree with the wind and adds a noisy sway, both scaled by k. PrepareNearTrees
// multiplies the fade into k, so at the end of the fade both rotations vanish and the tree stands
// upright like its picture.
Matrix4x4f TreeInstanceRenderer::ComputeBendMatrix(const Vector4f& wind, float k, const Vector3f& position, float t)
{
    Quaternionf bend(0.0f, 0.0f, 0.0f, 1.0f);
    const float length = std::sqrt(wind.x * wind.x + wind.z * wind.z);
    if (length > 1e-5f)
    {
        // The lean is 7 * k * length degrees, halved because a quaternion holds half the angle: k
        // = 0.5 and a wind of length 2 lean the tree by 7 degrees.
        const float half = 0.5f * 7.0f * k * length * kPi / 180.0f;
        const float s = std::sin(half);
        // The axis is level and at right angles to the wind, so the treetop moves downwind. wind.y
        // has no part in this.
        bend = Quaternionf(wind.z / length * s, 0.0f, -wind.x / length * s, std::cos(half));
    }
    const float n1 = PerlinNoise2D(0.22f * position.x - 4.7f * t, 9.005f * position.x);
    const float n2 = PerlinNoise2D(0.22f * position.z - 4.3f * t, 9.005f * position.z);
    const float g = k * wind.w * kPi / 180.0f;
    // Noise from -0.69 to 0.793 is mapped to 0 to 1, so over that range the sway goes from none to
    // 0.7 * k * wind.w degrees about x and 0.5 * k * wind.w about z.
    const Quaternionf turbulence =
        EulerToQuaternion(Vector3f(0.7f * (n1 + 0.69f) / 1.483f * g, 0.0f, 0.5f * (n2 + 0.69f) / 1.483f * g));
    Matrix4x4f matrix;
    QuaternionToMatrix(bend * turbulence, matrix);
    return matrix;
}

void TreeInstanceRenderer::RenderTrees(Camera& camera, const std::vector<Light*>& lights, float billboardDistance,
                                       float treeDistance, float crossFadeLength, int, int layer)
{
    if (m_Root == nullptr || m_Trees == nullptr)
        return;
    // The imposter took its flag from the same query when it was built, so it is replaced once per
    // change and not on each call.
    if (RenderTexture::IsEnabled() != m_Imposter->IsEnabled())
        ReplaceImposter();

    float fade = 0.0f;
    if (m_Imposter->IsEnabled())
    {
        // Full meshes end at this distance, and the fade must fit before the tree distance:
        // billboards from 50, trees up to 52 and a fade length of 5 leave a fade of 2. A negative
        // length counts as none.
        m_MeshDistance = std::min(billboardDistance, treeDistance);
        fade = crossFadeLength < 0.0f ? 0.0f : std::min(crossFadeLength, treeDistance - m_MeshDistance);
    }
    else
    {
        // Without pictures nothing is drawn beyond the billboard distance.
        treeDistance = billboardDistance;
        m_MeshDistance = billboardDistance;
    }
    m_CrossFadeLength = fade;
    m_Cull.treeDistanceSquared = treeDistance * treeDistance;
    m_Cull.meshFadeDistanceSquared = (m_MeshDistance + fade) * (m_MeshDistance + fade);

    const Transform* view = camera.GetGameObject() != nullptr ? camera.GetGameObject()->GetTransform() : nullptr;
    const Vector3f cameraPosition = view != nullptr ? view->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    const Vector3f cameraForward =
        view != nullptr ? view->TransformDirection(Vector3f(0.0f, 0.0f, 1.0f)) : Vector3f(0.0f, 0.0f, 1.0f);
    Plane frustum[6];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), frustum);

    // A copy, because m_Cull.batches is emptied and refilled while the old list is still needed.
    // Visible nodes are set to -1 before the cull; those still at -1 after it are out of sight and
    // lose their mesh.
    const std::vector<TreeBatchNode*> previous = m_Cull.batches;
    for (TreeBatchNode* node : previous)
        if (node->visibility == 1)
            node->visibility = -1;
    m_Cull.batches.clear();
    m_Cull.meshTrees.clear();
    m_SingleBillboards.clear();
    TreeBatchNode::CullTrees(m_Cull, m_Root.get(), frustum, m_SingleBillboards, cameraPosition);
    for (TreeBatchNode* node : previous)
        if (node->visibility == -1)
        {
            node->DeleteBillboardMesh();
            node->visibility = 0;
        }
    std::vector<TreeInstance>& instances = m_Trees->m_TreeInstances;
    // Farthest first. Only the indices are sorted: moving the instances would break their match
    // with m_InstanceRenderers.
    std::sort(m_SingleBillboards.begin(), m_SingleBillboards.end(),
              [&instances](int a, int b)
              { return instances[size_t(a)].temporaryDistance > instances[size_t(b)].temporaryDistance; });

    Prismal::PropertySheet* globals = Prismal::GetGlobalProperties();
    const size_t lit = std::min<size_t>(4, lights.size());
    for (size_t i = 0; i < 4 && globals != nullptr; ++i)
    {
        // Global values outlast this call, so slots without a light are set to black; otherwise a
        // light from an earlier call would keep shining on the trees.
        if (i >= lit)
        {
            globals->SetVector(TreeIDs().lightColors[i], Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
            continue;
        }
        const Matrix4x4f& toWorld = lights[i]->GetLightToWorldMatrix();
        // The third column is the light's forward axis; negated, it points back towards the light.
        globals->SetVector(TreeIDs().lightDirections[i],
                           Vector4f(-toWorld.Get(0, 2), -toWorld.Get(1, 2), -toWorld.Get(2, 2), 0.0f));
        const ColorRGBAf color = lights[i]->GetFinalColor();
        globals->SetVector(TreeIDs().lightColors[i], Vector4f(color.r, color.g, color.b, color.a));
    }
    if (const RenderSettings* settings = GetRenderSettingsPtr())
    {
        settings->SetupAmbient();
        settings->ApplyFog();
    }

    if (m_Imposter->IsEnabled())
    {
        // The call stands first in the condition because it must run each time: it redraws the
        // pictures, and its result only tells whether the material still holds a texture that is
        // now deleted.
        if (m_Imposter->UpdateImposters(camera) && m_BillboardMaterial->HasProperty(TreeIDs().mainTex))
            m_BillboardMaterial->SetTexture(TreeIDs().mainTex, m_Imposter->GetTexture());
        // Needs the matrix and pitch that UpdateImposters saves, and must come before the
        // billboards are queued with these properties.
        SetBillboardCameraProperties(cameraPosition);
    }
    for (TreeBatchNode* node : m_Cull.batches)
        QueueBillboardMesh(node->GetBillboardMesh(), camera, layer);
    if (m_Imposter->IsEnabled() && !m_SingleBillboards.empty())
    {
        if (m_SingleBillboardMesh == nullptr)
        {
            m_SingleBillboardMesh = CreateMeshFromCode();
            m_SingleBillboardMesh->SetHideFlags(tree_rendering::kRuntimeHideFlags);
            m_SingleBillboardMesh->MarkDynamic();
        }
        TreeBatchNode::GenerateBillboardMesh(m_Cull, *m_SingleBillboardMesh, m_SingleBillboards, true);
        QueueBillboardMesh(m_SingleBillboardMesh, camera, layer);
    }
    PrepareNearTrees(cameraForward, layer);
}

// The axes are those of the hidden camera at its last redraw, not of the viewing camera, so they
// agree with the pictures. The fourth components carry the angle factors: b goes with the up axis
// and a with the position.
void TreeInstanceRenderer::SetBillboardCameraProperties(const Vector3f& cameraPosition)
{
    const Matrix4x4f& m = m_Imposter->GetCameraToWorldMatrix();
    float a = 0.0f, b = 0.0f;
    m_Imposter->GetBillboardAngleFactors(a, b);
    m_BillboardProperties.Clear();
    AddVectorProperty(m_BillboardProperties, TreeIDs().cameraRight, m.Get(0, 0), m.Get(1, 0), m.Get(2, 0), 0.0f);
    AddVectorProperty(m_BillboardProperties, TreeIDs().cameraUp, m.Get(0, 1), m.Get(1, 1), m.Get(2, 1), b);
    AddVectorProperty(m_BillboardProperties, TreeIDs().cameraFront, m.Get(0, 2), m.Get(1, 2), m.Get(2, 2), 0.0f);
    AddVectorProperty(m_BillboardProperties, TreeIDs().cameraPos, cameraPosition.x, cameraPosition.y, cameraPosition.z,
                      a);
    AddVectorProperty(m_BillboardProperties, TreeIDs().distances, m_Cull.treeDistanceSquared, 0.0f, 0.0f, 0.0f);
}

// The identity matrix means that billboard vertices are already in world space. A null mesh is
// skipped, so callers need not test for it.
void TreeInstanceRenderer::QueueBillboardMesh(Mesh* mesh, Camera& camera, int layer)
{
    if (mesh == nullptr)
        return;
    Matrix4x4f identity;
    identity.SetIdentity();
    MeshIntermediateRenderer* renderer = AddMeshIntermediateRenderer(
        identity, mesh, PPtr<Material>(m_BillboardMaterial), layer, true, true, 0, &camera.GetIntermediateRenderers());
    if (renderer != nullptr)
        renderer->SetPropertyBlock(m_BillboardProperties);
}

void TreeInstanceRenderer::PrepareNearTrees(const Vector3f& cameraForward, int layer)
{
    const TimeManager* time = GetTimeManagerPtr();
    const float t = time != nullptr ? float(time->GetCurTime()) : 0.0f;
    float a = 0.0f, a2 = 1.0f;
    if (m_Imposter->IsEnabled())
        m_Imposter->GetBillboardAngleFactors(a, a2);
    const std::vector<TreeInstance>& instances = m_Trees->m_TreeInstances;
    const std::vector<TreeStore::Prototype>& prototypes = m_Trees->GetPrototypes();
    const bool linear = RendersLinear();
    for (int index : m_Cull.meshTrees)
    {
        const InstanceRenderers& range = m_InstanceRenderers[size_t(index)];
        const TreeInstance& tree = instances[size_t(index)];
        // CreateRenderers leaves an empty range when the prototype index is out of bounds, so this
        // test also guards the lookup below.
        if (range.count == 0)
            continue;
        const TreeStore::Prototype& prototype = prototypes[size_t(tree.index)];
        Mesh* mesh = prototype.mesh;
        if (mesh == nullptr)
            continue;
        const Vector3f world = m_Cull.WorldPosition(tree);
        const float ws = tree.widthScale;
        const float hs = tree.heightScale;
        const Vector3f& e = prototype.bounds.m_Extent;
        const float fade = ComputeFade(m_MeshDistance, m_CrossFadeLength, std::sqrt(tree.temporaryDistance));
        const Vector4f wind =
            ComputeTotalWindForce(GetActiveWindSources(), AABB(world, Vector3f(ws * e.x, hs * e.y, ws * e.z)));
        const Matrix4x4f bend = ComputeBendMatrix(wind, fade * prototype.bendFactor, world, t);
        // The + 1 keeps a full lightmap value exact: 200 with 255 gives 200 * 256 >> 8 = 200, with
        // 127 it gives 100 and with 0 it gives 0.
        const float tint[4] = {float((tree.color.r * (tree.lightmapColor.r + 1)) >> 8) / 255.0f,
                               float((tree.color.g * (tree.lightmapColor.g + 1)) >> 8) / 255.0f,
                               float((tree.color.b * (tree.lightmapColor.b + 1)) >> 8) / 255.0f,
                               float((tree.color.a * (tree.lightmapColor.a + 1)) >> 8) / 255.0f};
        // ComputeFade returns exactly 1 up to the mesh distance, so only trees inside the
        // cross-fade go without shadows.
        const bool shadows = fade >= 1.0f;
        // The submeshes and materials are counted again because they may have changed since the
        // renderers were built; range.count keeps the slot inside this instance's range.
        const int n = std::min({mesh->GetSubMeshCount(), int(prototype.materials.size()), range.count});
        for (int m = 0; m < n; ++m)
        {
            const ColorRGBAf& base = prototype.originalMaterialColors[size_t(m)];
            ColorRGBAf color(base.r * tint[0], base.g * tint[1], base.b * tint[2], base.a * tint[3]);
            if (linear)
                color = ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g),
                                   GammaToLinearSpace(color.b), color.a);
            m_NearTreeProperties.Clear();
            m_NearTreeProperties.AddMatrix(TreeIDs().bendTree, bend.GetPtr());
            AddVectorProperty(m_NearTreeProperties, TreeIDs().color, color.r, color.g, color.b, color.a);
            // The prototype's value is half over the cutoff, the form RenderPrototype passes on,
            // so dividing 0.5 by it gives the cutoff back: 1.25 gives 0.4.
            m_NearTreeProperties.AddFloat(TreeIDs().cutoff, 0.5f / prototype.inverseAlphaCutoff[size_t(m)]);
            AddVectorProperty(m_NearTreeProperties, TreeIDs().scale, ws, hs, ws, 1.0f);
            AddVectorProperty(m_NearTreeProperties, TreeIDs().squashPlaneNormal, cameraForward.x, cameraForward.y,
                              cameraForward.z, 0.5f * prototype.treeWidth * ws * a2);
            // Runs from 1 for a full mesh down to 0.04 at the end of the fade, so the tree does
            // not become quite flat; a fade of 0.5 gives 0.52.
            m_NearTreeProperties.AddFloat(TreeIDs().squashAmount, fade + (1.0f - fade) * 0.04f);
            AddVectorProperty(m_NearTreeProperties, TreeIDs().wind, wind.x, wind.y, wind.z, wind.w);
            const size_t slot = size_t(range.first + m);
            MeshIntermediateRenderer& renderer = *m_Renderers[slot];
            renderer.SetFrameState(layer, shadows, shadows);
            renderer.SetLightmapIndex(m_LightmapIndex != -1 ? kTreeLightmapIndex : -1);
            renderer.SetPropertyBlock(m_NearTreeProperties);
            // CollectNearTreeRenderers copies the node, so the layer must be set here as well as
            // on the renderer.
            m_RendererNodes[slot].layer = layer;
        }
    }
}

// Appends to both arrays in step and does not clear them. The list comes from the last cull and
// the renderers carry the state PrepareNearTrees gave them, so collect before RenderTrees runs for
// another camera. The nodes point to renderers owned here, which the next RebuildTrees deletes.
void TreeInstanceRenderer::CollectNearTreeRenderers(dynamic_array<SceneNode>& nodes, dynamic_array<AABB>& bounds) const
{
    for (int index : m_Cull.meshTrees)
    {
        const InstanceRenderers& range = m_InstanceRenderers[size_t(index)];
        for (int k = 0; k < range.count; ++k)
        {
            nodes.push_back(m_RendererNodes[size_t(range.first + k)]);
            bounds.push_back(m_RendererBounds[size_t(range.first + k)]);
        }
    }
}
