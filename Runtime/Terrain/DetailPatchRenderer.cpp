/*
 * Draws a terrain's detail patches for a camera, building one mesh per patch and render mode when
 * first visited and caching it. Render drives the work: it finds the patches near the camera, gets
 * each record through GetPatch, lets TestVisibility set its verdict, then queues the visible
 * meshes with the material of their mode. The frame counter ties these steps together, since
 * GetPatch stamps records with it and both the drawing loop and the final clean-up compare against
 * that stamp. The renderer owns its materials and the cached meshes and deletes them itself.
 */
#include "Runtime/Terrain/DetailPatchRenderer.h"

#include "Runtime/Terrain/TerrainData.h"
#include "Runtime/Terrain/TerrainEngineShaders.h"
#include "Runtime/Terrain/TreeRendering.h"

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/foundation/geometry/Plane.h"
#include "Runtime/graphics/materials/ColorSpaceConversion.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>
#include <cmath>

namespace
{
// Indexed by render mode, so the order must match the mode numbers used for m_Materials and
// m_Patches, where modes 0 and 1 get special treatment in Render.
constexpr const char* kShaderNames[DetailPatchRenderer::kRenderModeCount] = {
    "Hidden/TerrainEngine/Details/BillboardWavingDoublePass",
    "Hidden/TerrainEngine/Details/Vertexlit",
    "Hidden/TerrainEngine/Details/WavingDoublePass",
};

// The member initialisers do the lookups, so constructing one of these resolves the whole set of
// IDs.
struct DetailPropertyIDs
{
    int cutoff = TerrainPropertyID("_Cutoff");
    int mainTex = TerrainPropertyID("_MainTex");
    int maxDistanceSqr = TerrainPropertyID("_maxDistanceSqr");
    int cameraPosition = TerrainPropertyID("_CameraPosition");
    int waveAndDistance = TerrainPropertyID("_WaveAndDistance");
    int wavingTint = TerrainPropertyID("_WavingTint");
    int cameraRight = TerrainPropertyID("_CameraRight");
    int cameraUp = TerrainPropertyID("_CameraUp");
};

// Looked up when the terrain classes start (InitializePropertyNames).
DetailPropertyIDs& DetailIDs()
{
    static DetailPropertyIDs ids;
    return ids;
}

// floor, with a negative value taken as the truncation of (value - 0.99999994).
int64_t FloorToInt(float value)
{
    // Far outside any terrain's patch range either way; keeps the conversion defined.
    constexpr float kLimit = 1073741824.0f;
    // Converting a float beyond the integer's range is undefined, so the clamp must come before
    // the casts.
    value = std::clamp(value, -kLimit, kLimit);
    // The cast truncates towards zero, hence the shift for negatives: -0.25 becomes about -1.25
    // and yields -1, where a plain cast would give 0.
    return value >= 0.0f ? int64_t(value) : int64_t(value - 0.99999994f);
}

// Number of patches to walk on either side of the camera's cell. A distance of 80 with 16 patches
// over 500 units is 2.56 patches, rounded up to 3, plus 1 spare because the camera's cell is
// itself rounded to the nearest patch edge: 4.
int64_t Reach(float distance, int patchCount, float size)
{
    constexpr float kLimit = 1073741824.0f;
    return int64_t(std::min(std::ceil(distance * float(patchCount) / size) + 1.0f, kLimit));
}

// Needs a patchCount of at least 1. A range wholly off the terrain collapses onto the edge patch
// instead of becoming empty, which leaves the rejection to the distance test.
int ClampToPatches(int64_t value, int patchCount)
{
    return int(std::min<int64_t>(std::max<int64_t>(value, 0), patchCount - 1));
}

// The vector normalised, or zero when it is not longer than 0.00001.
Vector3f NormalizeOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.00001f ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}
} // namespace

void DetailPatchRenderer::InitializePropertyNames()
{
    // Assigning a fresh instance repeats the lookups even if the static was already built by an
    // earlier use.
    DetailIDs() = DetailPropertyIDs();
}

const char* DetailPatchRenderer::GetShaderName(int renderMode)
{
    return renderMode >= 0 && renderMode < kRenderModeCount ? kShaderNames[renderMode] : nullptr;
}

DetailPatchRenderer::DetailPatchRenderer(PPtr<TerrainData> terrainData, const Vector3f& position, int lightmapIndex)
    : m_TerrainData(terrainData), m_LightmapIndex(uint8_t(lightmapIndex)), m_Position(position)
{
    bool missing = false;
    for (int mode = 0; mode < kRenderModeCount; ++mode)
    {
        Shader* shader = FindTerrainEngineShader(kShaderNames[mode]);
        if (shader == nullptr)
        {
            // Only noted here, so that several missing shaders lead to one report after the loop
            // while each mode still gets a material from the fallback.
            missing = true;
            shader = FindTerrainEngineShader("Diffuse");
        }
        m_Materials[mode] = Material::CreateMaterial(shader, tree_rendering::kHiddenHideFlags);
        m_Materials[mode]->SetFloat(DetailIDs().cutoff, kCutoff);
    }
    if (missing)
        ReportMissingTerrainEngineShaders();
}

DetailPatchRenderer::~DetailPatchRenderer()
{
    for (Material*& material : m_Materials)
        if (material != nullptr)
        {
            DeleteObjectImmediate(material);
            material = nullptr;
        }
    // Used here just to free the meshes; nothing is rebuilt until a Render asks for a patch.
    ReloadAllDetails();
}

TerrainData* DetailPatchRenderer::GetTerrainData() const
{
    return m_TerrainData;
}

// Drops the whole cache. The next Render rebuilds what it visits, which is also how a changed
// density reaches patches that were already built.
void DetailPatchRenderer::ReloadAllDetails()
{
    for (PatchMap& map : m_Patches)
    {
        for (auto& [index, record] : map)
            if (record.mesh != nullptr)
                DeleteObjectImmediate(record.mesh);
        map.clear();
    }
}

void DetailPatchRenderer::ErasePatch(PatchMap& map, PatchMap::iterator record)
{
    if (record->second.mesh != nullptr)
        DeleteObjectImmediate(record->second.mesh);
    map.erase(record);
}

// Finds or creates the record of a patch. The mesh is built once, so density matters only on that
// first call. Reads m_TerrainSize, which Render must have set beforehand.
DetailPatchRecord& DetailPatchRenderer::GetPatch(int x, int y, int renderMode, float density)
{
    TerrainData* terrain = m_TerrainData;
    const int patchCount = terrain != nullptr ? terrain->GetDetailDatabase().m_PatchCount : 0;
    // Row-major key: with 16 patches a side, x = 3 and y = 2 give 35. Indexing the map inserts a
    // record when none exists.
    DetailPatchRecord& record = m_Patches[renderMode][y * patchCount + x];
    if (!record.built)
    {
        record.mesh = terrain != nullptr
                          ? terrain->GetDetailDatabase().BuildMesh(x, y, m_TerrainSize, renderMode, density)
                          : nullptr;
        // A patch that yields no mesh is remembered as empty and still marked built, so the build
        // is not tried again on each render.
        record.empty = record.mesh == nullptr;
        record.x = x;
        record.y = y;
        record.built = true;
    }
    // Stamped for empty records too, which keeps them from being dropped and rebuilt while they
    // stay in range.
    record.lastUsedFrame = m_FrameCounter;
    return record;
}

void DetailPatchRenderer::TestVisibility(DetailPatchRecord& record, const Vector3f& relativeCamera,
                                         float distanceSquared, const Plane* frustum) const
{
    if (record.empty || record.mesh == nullptr)
    {
        record.visible = false;
        return;
    }
    // The bounds are relative to the terrain, as is relativeCamera, so the distance needs no
    // shift. The frustum planes are in world space, so the box is moved by m_Position for that
    // test only.
    const AABB& bounds = record.mesh->GetBounds();
    if (CalculateSqrDistance(relativeCamera, bounds) > distanceSquared)
    {
        record.visible = false;
        return;
    }
    record.visible = IntersectAABBFrustumFull(AABB(bounds.m_Center + m_Position, bounds.m_Extent), frustum);
}

void DetailPatchRenderer::Render(Camera& camera, float viewDistance, int layer, float density, bool dropStalePatches)
{
    density = density < 0.0f ? 0.0f : std::min(1.0f, density);
    TerrainData* terrain = m_TerrainData;
    if (terrain == nullptr)
        return;
    DetailDatabase& details = terrain->GetDetailDatabase();
    if (IsGameRunning())
        if (const TimeManager* time = GetTimeManagerPtr())
            m_WavePhase += time->GetDeltaTime() * details.m_WavingGrassStrength * 0.05f;
    // Counts the Render calls that found a terrain, not engine frames. A record is current only if
    // this very call visited it.
    ++m_FrameCounter;
    m_TerrainSize = terrain->GetHeightmap().GetSize();
    const int pc = details.m_PatchCount;
    // A terrain without extent has no patch to find the camera in.
    if (pc <= 0 || !(m_TerrainSize.x > 0.0f) || !(m_TerrainSize.z > 0.0f))
        return;

    // Comes before GetAtlas and any mesh building, so that both work from the updated prototypes.
    details.UpdateDetailPrototypesIfDirty();
    for (Material* material : m_Materials)
        if (material != nullptr && material->HasProperty(DetailIDs().mainTex))
            material->SetTexture(DetailIDs().mainTex, details.GetAtlas());

    const Transform* view = camera.GetGameObject() != nullptr ? camera.GetGameObject()->GetTransform() : nullptr;
    const Vector3f cameraPosition = view != nullptr ? view->GetPosition() : Vector3f(0.0f, 0.0f, 0.0f);
    const Vector3f rel = cameraPosition - m_Position;
    // Adding 0.5 before the floor picks the nearest patch edge: 100 units into a 500 unit terrain
    // with 16 patches is 3.2, giving cell 3, while 3.6 would give 4.
    const int64_t cx = FloorToInt(rel.x * float(pc) / m_TerrainSize.x + 0.5f);
    const int64_t cz = FloorToInt(rel.z * float(pc) / m_TerrainSize.z + 0.5f);
    const int64_t ex = Reach(viewDistance, pc, m_TerrainSize.x);
    const int64_t ez = Reach(viewDistance, pc, m_TerrainSize.z);
    const int minX = ClampToPatches(cx - ex, pc);
    const int maxX = ClampToPatches(cx + ex, pc);
    const int minY = ClampToPatches(cz - ez, pc);
    const int maxY = ClampToPatches(cz + ez, pc);

    Plane frustum[6];
    ExtractProjectionPlanes(camera.GetWorldToClipMatrix(), frustum);
    const float d2 = viewDistance * viewDistance;
    const Shader* billboardShader = m_Materials[0] != nullptr ? m_Materials[0]->GetShader() : nullptr;
    // Without support for the billboard shader, mode 0 is neither built nor stamped, so the
    // drawing loop skips whatever records it still holds.
    const int firstMode = billboardShader != nullptr && billboardShader->IsSupported() ? 0 : 1;

    // Rows past the stored patches hold nothing: a stored patch count larger
    // than its patches never walks the rows it does not have.
    const int64_t storedRows = (int64_t(details.m_Patches.size()) + pc - 1) / pc;
    const int rowFirst = dropStalePatches ? minY : 0;
    // storedRows rounds up, so 40 stored patches at 16 per row make 3 rows. With none stored, the
    // last row is -1 and the loop does not run.
    const int rowLast = int(std::min<int64_t>(dropStalePatches ? maxY : pc - 1, storedRows - 1));
    // When stale patches are kept, the walk covers the whole terrain and builds every non-empty
    // patch, in view or not. Otherwise it stays within the camera's reach.
    const int columnFirst = dropStalePatches ? minX : 0;
    const int columnLast = dropStalePatches ? maxX : pc - 1;
    for (int y = rowFirst; y <= rowLast; ++y)
        for (int x = columnFirst; x <= columnLast; ++x)
        {
            if (details.IsPatchEmpty(x, y))
                continue;
            const bool inRange = x >= minX && x <= maxX && y >= minY && y <= maxY;
            for (int mode = firstMode; mode < kRenderModeCount; ++mode)
            {
                DetailPatchRecord& record = GetPatch(x, y, mode, density);
                // Out of range patches must be cleared explicitly, because GetPatch has just
                // stamped them as current and an old verdict would get them drawn.
                if (inRange)
                    TestVisibility(record, rel, d2, frustum);
                else
                    record.visible = false;
            }
        }

    // The world up projected onto the camera's view plane, and the camera's right beside it.
    Vector3f up(0.0f, 0.0f, 0.0f), right(0.0f, 0.0f, 0.0f);
    if (view != nullptr)
    {
        Vector3f localUp = view->InverseTransformDirection(Vector3f(0.0f, 1.0f, 0.0f));
        // Dropping the camera-space depth leaves the part of world up lying in the view plane.
        // Looking straight up or down leaves nothing, so both up and right become zero.
        localUp.z = 0.0f;
        up = NormalizeOrZero(view->TransformDirection(localUp));
        // The order of the cross product sets the sign: for an unrotated camera, (0, 0, -1) x (0,
        // 1, 0) is (1, 0, 0), pointing right.
        const Vector3f back = view->TransformDirection(Vector3f(0.0f, 0.0f, -1.0f));
        right = NormalizeOrZero(Cross(back, up));
    }
    Matrix4x4f matrix;
    matrix.SetTranslate(m_Position);

    ColorRGBAf tint = details.m_WavingGrassTint;
    // Only the colour channels are converted; alpha passes through unchanged.
    if (tree_rendering::RendersLinear())
        tint = ColorRGBAf(GammaToLinearSpace(tint.r), GammaToLinearSpace(tint.g), GammaToLinearSpace(tint.b), tint.a);
    for (int mode = 0; mode < kRenderModeCount; ++mode)
    {
        m_Properties.Clear();
        m_Properties.AddFloat(DetailIDs().maxDistanceSqr, d2);
        AddVectorProperty(m_Properties, DetailIDs().cameraPosition, rel.x, rel.y, rel.z, 1.0f / d2);
        // Mode 1 gets a wave amount of zero, while the other two modes share the same scaled
        // amount.
        AddVectorProperty(m_Properties, DetailIDs().waveAndDistance, m_WavePhase, details.m_WavingGrassSpeed * 0.4f,
                          mode == 1 ? 0.0f : details.m_WavingGrassAmount * 6.0f, d2);
        AddVectorProperty(m_Properties, DetailIDs().wavingTint, tint.r, tint.g, tint.b, tint.a);
        AddVectorProperty(m_Properties, DetailIDs().cameraRight, right.x, right.y, right.z, 0.0f);
        AddVectorProperty(m_Properties, DetailIDs().cameraUp, up.x, up.y, up.z, 0.0f);
        for (auto& [index, record] : m_Patches[mode])
        {
            // A record this render did not visit keeps an older render's verdict.
            if (!record.visible || record.lastUsedFrame != m_FrameCounter)
                continue;
            MeshIntermediateRenderer* renderer =
                AddMeshIntermediateRenderer(matrix, record.mesh, PPtr<Material>(m_Materials[mode]), layer, false, true,
                                            0, &camera.GetIntermediateRenderers());
            if (renderer == nullptr)
                continue;
            renderer->SetPropertyBlock(m_Properties);
            renderer->SetLightmapIndex(m_LightmapIndex);
        }
    }

    if (!dropStalePatches)
        return;
    // Runs after the queueing and frees only meshes of records not visited by this call, so none
    // queued above is deleted. Patches that left the range or have since become empty go here.
    for (PatchMap& map : m_Patches)
        for (auto record = map.begin(); record != map.end();)
        {
            // Fetched before the erase, which invalidates the iterator to the erased record.
            const auto next = std::next(record);
            if (record->second.lastUsedFrame < m_FrameCounter)
                ErasePatch(map, record);
            record = next;
        }
}
