// The particle renderer's draw path: the draw tree's count and gathering,
// the render data, sorting, billboards in chunks of the device's dynamic
// buffer or a batch's shared chunk, and the hand-over to mesh particles.
#include "Runtime/Particles/ParticleDrawing.h"
#include "Runtime/Particles/ParticleRenderData.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemRenderer.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RendererPropertyBlock.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>

namespace
{
// Billboard chunks: position, normal, colour, texture coordinate 0, tangent.
constexpr std::uint32_t kBillboardChannels = 0x2F;

ParticleSystem* SystemOf(GameObject* gameObject)
{
    // Null covers both a missing object and an object without the component, so callers need a
    // single check.
    return gameObject != nullptr ? static_cast<ParticleSystem*>(gameObject->QueryComponentDerived(198)) : nullptr;
}

bool HasOwnRenderer(const ParticleSystem& system)
{
    GameObject* gameObject = system.GetGameObject();
    return gameObject != nullptr && gameObject->QueryComponentDerived(ParticleSystemRenderer::kClassID) != nullptr;
}

bool DrawsAnything(const ParticleSystemRenderer& renderer)
{
    // The mode is a plain integer that loading and SetRenderMode do not restrict. A value outside
    // this range makes TreeCount zero, and the renderer then draws nothing.
    return renderer.GetRenderMode() >= kParticleRenderBillboard && renderer.GetRenderMode() <= kParticleRenderMesh;
}

// The systems of the tree's children, in child order.
template <class F> void ForEachChildSystem(const ParticleSystem& system, F&& f)
{
    // Visits direct children only; the callers recurse. Counting, axis preparation and gathering
    // all use this walk, so they meet the systems in the same order.
    GameObject* gameObject = system.GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return;
    for (int i = 0; i < transform->GetChildCount(); ++i)
    {
        Transform* child = transform->GetChild(i);
        if (ParticleSystem* childSystem = SystemOf(child != nullptr ? child->GetGameObject() : nullptr))
            f(*childSystem);
    }
}

// Local to world of a system's transform without its scale.
Matrix4x4f UnscaledLocalToWorld(const ParticleSystem& system)
{
    Matrix4x4f m;
    // Identity is the result for a system without a game object or transform.
    m.SetIdentity();
    GameObject* gameObject = system.GetGameObject();
    if (Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr)
    {
        Vector3f position;
        Quaternionf rotation;
        transform->GetPositionAndRotation(position, rotation);
        m.SetTR(position, rotation);
    }
    return m;
}

std::size_t TreeCount(ParticleSystemRenderer& renderer, const ParticleSystem& system)
{
    return DrawsAnything(renderer) ? CountParticlesInTree(system, true) : 0;
}

void ApplyPropertyBlock(GfxDevice& device, const BaseRenderer& renderer)
{
    if (const MaterialPropertyBlock* block = renderer.GetCustomProperties())
        SetRendererPropertiesOnDevice(device, *block);
}

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// Draws items [first, first + count) of a batch, their trees holding total
// particles together; one shared chunk when they fit in one.
void RenderGroup(const BatchInstance* items, std::size_t count, std::size_t total, const ChannelAssigns& channels)
{
    GfxDevice& device = GetGfxDevice();
    // One property block serves the whole group: the first item's is applied, and those of later
    // items are not read here.
    if (count > 0 && items[0].renderer != nullptr)
        ApplyPropertyBlock(device, *items[0].renderer);
    const Matrix4x4f view = device.GetViewMatrix();
    DynamicVBO& vbo = device.GetDynamicVBO();
    ParticleVertex* shared = nullptr;
    // At or below the limit, all trees write into one chunk and are drawn together. Above it,
    // shared stays null and RenderParticles draws chunks of its own; RenderMultiple passes such a
    // total only for a single item.
    if (total <= std::size_t(ParticleSystemRenderer::kMaxChunkParticles))
    {
        void* vertices = nullptr;
        if (!vbo.GetChunk(kBillboardChannels, std::uint32_t(4 * total), 0, kDrawQuads, &vertices, nullptr))
            return;
        shared = static_cast<ParticleVertex*>(vertices);
    }
    std::size_t offset = 0;
    for (std::size_t k = 0; k < count; ++k)
    {
        auto* renderer = static_cast<ParticleSystemRenderer*>(static_cast<Renderer*>(items[k].renderer));
        ParticleSystem* system = SystemOf(renderer->GetGameObject());
        if (system == nullptr)
            continue;
        // Counted again and not passed in, so it has to match the count behind total. The offsets
        // then fill the chunk exactly: trees of 3000 and 2000 start at vertices 0 and 12000 of
        // 20000.
        const std::size_t n = TreeCount(*renderer, *system);
        if (n == 0)
            continue;
        RenderParticles(*system, *renderer, channels, shared != nullptr ? shared + 4 * offset : nullptr, n);
        offset += n;
    }
    // Without a shared chunk, the particles were already drawn inside RenderParticles.
    if (shared == nullptr)
        return;
    vbo.ReleaseChunk(std::uint32_t(4 * total), 0);
    // The billboards were generated with the view matrix applied, so drawing under the real view
    // would transform them twice. The saved view is put back afterwards.
    device.SetViewMatrix(Identity());
    vbo.DrawChunk(channels);
    // Each quad counts as two triangles and four vertices, so 5000 particles report 10000 and
    // 20000. A single renderer saves no draw call and is not reported.
    if (count >= 2)
        device.AddBatchingStats(int(2 * total), int(4 * total), int(count));
    device.SetViewMatrix(view);
}
} // namespace

std::size_t CountParticlesInTree(const ParticleSystem& system, bool isRoot)
{
    // A child with its own renderer contributes nothing, and neither does its subtree. A root of
    // 100 with one plain child of 50 and another child of 30 that has a renderer counts 150.
    if (!isRoot && HasOwnRenderer(system))
        return 0;
    std::size_t count = std::size_t(system.GetParticleCount());
    ForEachChildSystem(system, [&](const ParticleSystem& child) { count += CountParticlesInTree(child, false); });
    return count;
}

void EnsureRotationAxisInTree(ParticleSystem& system, bool isRoot)
{
    // The same cut as in CountParticlesInTree, so axes are prepared for just the systems whose
    // particles GatherParticles will copy.
    if (!isRoot && HasOwnRenderer(system))
        return;
    system.EnsureRotationAxis();
    ForEachChildSystem(system, [](ParticleSystem& child) { EnsureRotationAxisInTree(child, false); });
}

void GatherParticles(std::size_t& offset, ParticleArrays& combined, ParticleRenderData& renderData,
                     ParticleSystem& system, bool isRoot, bool withAxis)
{
    if (!isRoot && HasOwnRenderer(system))
        return;
    const ParticleArrays& own = system.GetParticles();
    const std::size_t count = own.GetParticleCount();
    // The combined arrays were sized from the earlier tree count, so a system that would overrun
    // them is left out and offset stays put. Its children are still visited.
    if (count > 0 && offset + count <= combined.GetParticleCount())
    {
        combined.CopyFrom(own, offset, withAxis, false);
        // Systems in a merged draw can have different transforms, so local particles are moved to
        // world space here; RenderParticles then uses an identity world matrix. Positions take
        // rotation and translation, while velocities and axes take rotation alone.
        if (system.GetSettings().moveWithTransform)
        {
            const Matrix4x4f m = UnscaledLocalToWorld(system);
            for (std::size_t i = offset; i < offset + count; ++i)
            {
                combined.position[i] = m.MultiplyPoint3(combined.position[i]);
                combined.velocity[i] = m.MultiplyVector3(combined.velocity[i]);
                combined.frameVelocity[i] = m.MultiplyVector3(combined.frameVelocity[i]);
                if (withAxis && combined.hasRotationAxis)
                    combined.rotationAxis[i] = m.MultiplyVector3(combined.rotationAxis[i]);
            }
        }
        // Filled per system, because each system works out the render data of its own particles,
        // for its own range. A root of 100 and a child of 50 use [0, 100) and [100, 150).
        system.UpdateRenderData(combined, renderData, offset, offset + count);
        offset += count;
    }
    ForEachChildSystem(system, [&](ParticleSystem& child)
                       { GatherParticles(offset, combined, renderData, child, false, withAxis); });
}

void SetParticleSizeLimit(ParticleDrawParams& params, const Camera& camera, float maxParticleSize)
{
    const Rectf rect = camera.GetPixelRect(false);
    const float nearClip = camera.GetNear();
    // The two lower corners of the viewport on the near plane give its width in world units.
    const Vector3f left = camera.ScreenToWorldPoint(Vector3f(rect.x, rect.y, nearClip));
    const Vector3f right = camera.ScreenToWorldPoint(Vector3f(rect.x + rect.width, rect.y, nearClip));
    const float width = Magnitude(right - left);
    if (camera.GetOrthographic())
    {
        params.sizeSlope = 0.0f;
        params.sizeConstant = width * maxParticleSize;
    }
    else
    {
        // In perspective the limit grows with distance; the minus sign offsets negative view-space
        // depth. A near width of 0.6, near clip of 0.3 and maximum of 0.5 give a slope of -1, so
        // at depth -10 the limit is 10, half of the 20 units visible there.
        params.sizeSlope = -(width * maxParticleSize) / nearClip;
        params.sizeConstant = 0.0f;
    }
}

void RenderParticles(ParticleSystem& system, ParticleSystemRenderer& renderer, const ChannelAssigns& channels,
                     ParticleVertex* destination, std::size_t total)
{
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f view = device.GetViewMatrix();
    const int mode = renderer.GetRenderMode();
    const bool meshMode = mode == kParticleRenderMesh;
    ParticleArrays* particles = &system.GetParticles();
    std::size_t n = particles->GetParticleCount();
    // total covers the whole tree, so a smaller own count means that children add particles. If
    // the children are empty, the system's own arrays are used directly, without a copy.
    const bool merged = n < total;
    ParticleArrays combined;
    dynamic_array<std::uint8_t> block(kMemTempAlloc);
    if (merged)
    {
        // Set before the block is sized, so that BytesPerParticle is asked with the axis choice
        // already made. The block must outlive the drawing below, since combined only points into
        // it.
        combined.hasRotationAxis = meshMode;
        if (!block.reserve(total * combined.BytesPerParticle()))
            return;
        block.resize_uninitialized(total * combined.BytesPerParticle());
        combined.AssignExternalBuffer(block.data(), total);
        particles = &combined;
        n = total;
    }
    if (n == 0)
        return;
    // Must come before GatherParticles, which copies the rotation axes out of each system's
    // arrays.
    if (meshMode)
        EnsureRotationAxisInTree(system, true);
    // Stays identity for merged particles, already in world space, and for a system that simulates
    // there. Only unmerged local particles still need their transform.
    Matrix4x4f world = Identity();
    if (!merged && system.GetSettings().moveWithTransform)
        world = UnscaledLocalToWorld(system);

    ParticleRenderData renderData(n);
    const int sortMode = renderer.GetSortMode();
    if (!merged)
    {
        if (system.GetUVModule().enabled)
            renderData.EnsureSheetFrames(0);
        if (sortMode != kParticleSortNone)
        {
            // Positions are still local here, so the sort needs view times world to order them as
            // the camera sees them.
            Matrix4x4f sortMatrix;
            MultiplyMatrices4x4(view, world, sortMatrix);
            // Reorders the system's own arrays. Render data is computed only afterwards, in the
            // sorted order, so none is passed along.
            SortParticles(sortMatrix, *particles, sortMode, nullptr);
        }
        system.UpdateRenderData(*particles, renderData, 0, n);
    }
    else
    {
        std::size_t offset = 0;
        // Here the render data has to be made while gathering, system by system, before the sort
        // mixes them. The sort therefore receives it too, to keep each entry with its particle.
        GatherParticles(offset, combined, renderData, system, true, meshMode);
        if (sortMode != kParticleSortNone)
            SortParticles(view, combined, sortMode, &renderData);
    }

    int tilesX = 1;
    int tilesY = 1;
    // The tile counts come from the root system and hold for the whole merged draw.
    system.GetSheetTiles(tilesX, tilesY);
    ParticleDrawParams params = MakeParticleDrawParams(view, mode, renderer.GetNormalDirection(), tilesX, tilesY);
    params.cameraVelocityScale = renderer.GetCameraVelocityScale();
    params.velocityScale = renderer.GetVelocityScale();
    params.lengthScale = renderer.GetLengthScale();
    params.hasFrames = renderData.HasSheetFrames();
    if (const Camera* camera = GetRenderManager().GetCurrentCamera())
    {
        // Rotated into view space without translation, since it is a direction. With no current
        // camera, the velocity and size limit keep what MakeParticleDrawParams set.
        params.cameraVelocity = view.MultiplyVector3(camera->GetVelocity());
        SetParticleSizeLimit(params, *camera, renderer.GetMaxParticleSize());
    }
    Matrix4x4f viewModel;
    MultiplyMatrices4x4(view, world, viewModel);
    Matrix4x4f inverseView;
    Matrix4x4f::InvertAffine(view, inverseView);

    if (meshMode)
    {
        MeshParticleSource sources[ParticleSystemRenderer::kMaxMeshes];
        const int sourceCount = MakeMeshParticleSources(renderer, sources);
        DrawMeshParticles(*particles, renderData, sources, sourceCount, view, world, channels);
        return;
    }
    // The caller owns this chunk: it reserved room for n quads and will release and draw it, so
    // only vertices are written here.
    if (destination != nullptr)
    {
        GenerateBillboards(params, *particles, renderData, 0, n, viewModel, inverseView, destination, mode);
        return;
    }
    DynamicVBO& vbo = device.GetDynamicVBO();
    for (std::size_t first = 0; first < n;)
    {
        // 12000 particles are drawn as 5333, 5333 and 1334. Sorting was done over all of them
        // beforehand, so the order carries across chunks.
        const std::size_t chunk = std::min<std::size_t>(ParticleSystemRenderer::kMaxChunkParticles, n - first);
        void* vertices = nullptr;
        // On failure the remaining particles are not drawn. The view matrix needs no repair, as
        // each pass restores it.
        if (!vbo.GetChunk(kBillboardChannels, std::uint32_t(4 * chunk), 0, kDrawQuads, &vertices, nullptr))
            return;
        GenerateBillboards(params, *particles, renderData, first, first + chunk, viewModel, inverseView,
                           static_cast<ParticleVertex*>(vertices), mode);
        vbo.ReleaseChunk(std::uint32_t(4 * chunk), 0);
        // The vertices are already in view space, hence the identity view for this draw only.
        device.SetViewMatrix(Identity());
        vbo.DrawChunk(channels);
        device.SetViewMatrix(view);
        first += chunk;
    }
}

void ParticleSystemRenderer::Render(int, const ChannelAssigns& channels)
{
    // Comes before any particle count or array is read, so that the count and the later gathering
    // see the same particles.
    ParticleSystem::SyncJobs();
    ParticleSystem* system = SystemOf(GetGameObject());
    if (system == nullptr || GetRenderManagerPtr() == nullptr || GetRenderManager().GetCurrentCamera() == nullptr)
        return;
    const std::size_t total = TreeCount(*this, *system);
    if (total == 0)
        return;
    // Applied only after the checks, so a renderer with nothing to draw leaves the device's
    // properties alone.
    ApplyPropertyBlock(GetGfxDevice(), *this);
    RenderParticles(*system, *this, channels, nullptr, total);
}

void ParticleSystemRenderer::RenderMultiple(const BatchInstance* items, std::size_t count,
                                            const ChannelAssigns& channels)
{
    ParticleSystem::SyncJobs();
    const std::size_t limit = std::size_t(kMaxChunkParticles);
    std::size_t groupStart = 0;
    std::size_t total = 0;
    for (std::size_t k = 0; k < count;)
    {
        auto* renderer = static_cast<ParticleSystemRenderer*>(static_cast<Renderer*>(items[k].renderer));
        ParticleSystem* system = SystemOf(renderer->GetGameObject());
        const std::size_t n = system != nullptr ? TreeCount(*renderer, *system) : 0;
        // Packs neighbouring items greedily, keeping their order. Trees of 3000, 2000 and 1000
        // make a group of 5000 and then one of 1000, because 6000 would exceed 5333. Empty items
        // join a group at no cost.
        if (total + n <= limit)
        {
            total += n;
            ++k;
            continue;
        }
        if (total > 0)
        {
            // This item is taken again, as the first of the next group.
            RenderGroup(items + groupStart, k - groupStart, total, channels);
            // k does not advance here, but total is now zero, so the next pass either starts a
            // group with this item or draws it alone. The loop therefore always ends.
            groupStart = k;
            total = 0;
            continue;
        }
        // Alone above one chunk: drawn in chunks of its own.
        RenderGroup(items + k, 1, n, channels);
        groupStart = ++k;
    }
    // Draws the last open group, which no overflowing item has flushed. A total of zero means that
    // only empty items are left.
    if (groupStart < count && total > 0)
        RenderGroup(items + groupStart, count - groupStart, total, channels);
}
