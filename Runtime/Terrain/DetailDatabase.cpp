/*
 * Turns a terrain's per-patch detail counts into meshes of grass quads or small prefab meshes that
 * share one texture atlas. RefreshPrototypes gathers each prototype's geometry and texture, packs
 * the atlas and moves the UVs into it; it must run before BuildMesh, which reads m_Geometry.
 * GenerateTextureAtlasThreaded can pack the atlas earlier on a loading thread, and
 * RefreshPrototypes then only registers it. BuildMesh works in two passes: one counts vertices and
 * indices, the other fills arrays of that size, so the slot filter and dither of both passes have
 * to stay in step.
 */
#include "Runtime/Terrain/TerrainData.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/MeshRenderer/MeshFilter.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/noise/PerlinNoise.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/TextureAtlas.h"
#include "Runtime/objects/GameObject.h"

#include <algorithm>
#include <cmath>

const std::uint8_t kDetailDither[8][8] = {
    {1, 49, 13, 61, 4, 52, 16, 64},  {33, 17, 45, 29, 36, 20, 48, 32}, {9, 57, 5, 53, 12, 60, 8, 56},
    {41, 25, 37, 21, 44, 28, 40, 24}, {3, 51, 15, 63, 2, 50, 14, 62},  {35, 19, 47, 31, 34, 18, 46, 30},
    {11, 59, 7, 55, 10, 58, 6, 54},  {43, 27, 39, 23, 42, 26, 38, 22},
};

namespace
{
// The atlas and the patch meshes are the database's own: neither saved nor shown.
constexpr int kDetailRuntimeHideFlags = 13;
constexpr int kDetailWrapClamp = 1;
constexpr int kAtlasLargestSize = 2048;
constexpr int kBillboardGrass = 0;
constexpr int kVertexLitMesh = 1;
// Position, normal, colour, uv0 and uv1; billboards add the tangent.
constexpr uint32_t kDetailChannels = (1u << kMeshChannelVertex) | (1u << kMeshChannelNormal) |
                                     (1u << kMeshChannelColor) | (1u << kMeshChannelTexCoord0) |
                                     (1u << kMeshChannelTexCoord1);

// The quad a billboard prototype stands on; its corners are moved by the shader.
const Vector3f kQuadVertices[4] = {Vector3f(-0.5f, 0.0f, 0.0f), Vector3f(-0.5f, 1.0f, 0.0f),
                                   Vector3f(0.5f, 1.0f, 0.0f), Vector3f(0.5f, 0.0f, 0.0f)};
// Colours, UVs and vertices share one corner order, which GenerateMesh's corner table follows too:
// base left, top left, top right, base right. Changing one means changing all.
const Vector2f kQuadUvs[4] = {Vector2f(0.0f, 0.0f), Vector2f(0.0f, 1.0f), Vector2f(1.0f, 1.0f), Vector2f(1.0f, 0.0f)};
const ColorRGBA32 kQuadColors[4] = {ColorRGBA32(160, 160, 160, 0), ColorRGBA32(255, 255, 255, 255),
                                    ColorRGBA32(255, 255, 255, 255), ColorRGBA32(160, 160, 160, 0)};
const UInt16 kQuadTriangles[6] = {0, 1, 2, 2, 3, 0};

// Empty vertices are what make the counting and building passes skip a prototype, so the slot can
// stay in place.
void ClearGeometry(DetailDatabase::PrototypeGeometry& geometry)
{
    // A failed prototype keeps its normals, as it always has.
    geometry.vertices.clear();
    geometry.uvs.clear();
    geometry.colors.clear();
    geometry.triangles.clear();
}

// The mesh prototype's geometry and texture; false when something it needs is missing.
bool SetupMeshPrototype(DetailDatabase::PrototypeGeometry& geometry, GameObject& prefab, Texture2D*& texture)
{
    auto* renderer = static_cast<Renderer*>(prefab.QueryComponentDerived(Renderer::kClassID));
    auto* filter = static_cast<MeshFilter*>(prefab.QueryComponentDerived(MeshFilter::kClassID));
    if (renderer == nullptr || filter == nullptr || renderer->GetMaterialCount() != 1)
        return false;
    // Exactly one material passed the test above, so one texture and one merged triangle list
    // describe the prototype.
    Material* material = renderer->GetMaterial(0);
    Mesh* mesh = filter->GetSharedMesh();
    if (material == nullptr || mesh == nullptr)
        return false;
    const int n = mesh->GetVertexCount();
    const uint32_t channels = mesh->GetAvailableChannels();
    if (n <= 0 || (channels & (1u << kMeshChannelVertex)) == 0 || (channels & (1u << kMeshChannelTexCoord0)) == 0)
        return false;
    std::vector<UInt16> triangles;
    std::vector<uint32_t> submesh;
    for (int s = 0; s < mesh->GetSubMeshCount(); ++s)
    {
        mesh->GetTrianglesOfSubMesh(submesh, s);
        for (uint32_t index : submesh)
            triangles.push_back(UInt16(index));
    }
    if (triangles.empty())
        return false;
    geometry.vertices.resize(size_t(n));
    mesh->GetVertices(geometry.vertices.data());
    geometry.uvs.resize(size_t(n));
    mesh->GetUv(0, geometry.uvs.data());
    // White is the neutral fill: MultiplyColors turns 255 and a tint of 160 into 255 * 161 >> 8 =
    // 160, so a mesh without colours shows the tint itself.
    geometry.colors.assign(size_t(n), ColorRGBA32(255, 255, 255, 255));
    if ((channels & (1u << kMeshChannelColor)) != 0)
        mesh->GetColors32(geometry.colors.data());
    geometry.normals.assign(size_t(n), Vector3f(0.0f, 1.0f, 0.0f));
    if ((channels & (1u << kMeshChannelNormal)) != 0)
        mesh->GetNormals(geometry.normals.data());
    // Indices past the prototype's vertices would place nothing sensible; they
    // would also index past its arrays when the instances are written.
    for (UInt16& index : triangles)
        if (index >= n)
            index = 0;
    geometry.triangles = std::move(triangles);
    texture = AsTexture2D(material->GetTexture(Prismal::FastPropertyName("_MainTex").index));
    return true;
}
} // namespace

// Adding 1 to the tint lets a shift replace a division by 255 while a tint of 255 still leaves the
// source unchanged: 160 * 256 >> 8 = 160. The source is read from 0 and the destination written
// from first, which needs room for first + count entries.
void MultiplyColors(const ColorRGBA32* source, ColorRGBA32* destination, ColorRGBA32 color, int first, int count)
{
    for (int k = 0; k < count; ++k)
    {
        const ColorRGBA32& a = source[k];
        destination[first + k] =
            ColorRGBA32(UInt8((a.r * (color.r + 1)) >> 8), UInt8((a.g * (color.g + 1)) >> 8),
                        UInt8((a.b * (color.b + 1)) >> 8), UInt8((a.a * (color.a + 1)) >> 8));
    }
}

// One texture with a non-zero colour space sets the whole atlas to 1. Both callers do this before
// packing.
void SetAtlasColorSpace(Texture2D* atlas, Texture2D* const* textures, int count)
{
    bool any = false;
    for (int i = 0; i < count; ++i)
        if (textures[i] != nullptr && textures[i]->GetStoredColorSpace() != 0)
            any = true;
    atlas->SetStoredColorSpace(any ? 1 : 0);
}

DetailDatabase::~DetailDatabase()
{
    DeleteAtlas();
}

// m_AtlasID is set only when the atlas is registered, so an unregistered one is deleted without a
// lookup. A registered one is compared by address and deleted only if the lookup still returns it.
void DetailDatabase::DeleteAtlas()
{
    // A sweep of every live object may have taken a registered atlas first.
    if (m_Atlas != nullptr && (!m_AtlasRegistered || Object::FindLoadedObject(m_AtlasID) == m_Atlas))
        DeleteObjectImmediate(m_Atlas);
    m_Atlas = nullptr;
}

// The output list and m_Geometry stay parallel to m_DetailPrototypes, with failed prototypes left
// as empty slots, because the patches' layer indices refer to those positions. UVs are copied
// afresh from the source each time, which RemapUvs relies on.
void DetailDatabase::SetupPrototypes(std::vector<Texture2D*>& out)
{
    const size_t n = m_DetailPrototypes.size();
    out.assign(n, nullptr);
    m_Geometry.resize(n);
    for (size_t i = 0; i < n; ++i)
    {
        const DetailPrototype& prototype = m_DetailPrototypes[i];
        PrototypeGeometry& geometry = m_Geometry[i];
        bool made = false;
        if (prototype.usePrototypeMesh != 0)
        {
            if (GameObject* prefab = prototype.prototype)
                made = SetupMeshPrototype(geometry, *prefab, out[i]);
        }
        else if (Texture2D* texture = AsTexture2D(prototype.prototypeTexture.Resolve()))
        {
            geometry.vertices.assign(kQuadVertices, kQuadVertices + 4);
            geometry.uvs.assign(kQuadUvs, kQuadUvs + 4);
            geometry.colors.assign(kQuadColors, kQuadColors + 4);
            geometry.triangles.assign(kQuadTriangles, kQuadTriangles + 6);
            // The slot may have held a mesh prototype before; resize keeps such old normals.
            geometry.normals.clear();
            out[i] = texture;
            made = true;
        }
        if (!made)
        {
            ClearGeometry(geometry);
            out[i] = nullptr;
        }
    }
}

// Maps in place, so it must run once after each SetupPrototypes; a second run would map the UVs
// again. Rectangle (0.5, 0, 0.25, 0.5) takes UV (1, 1) to (0.75, 0.5).
void DetailDatabase::RemapUvs()
{
    for (size_t i = 0; i < m_Geometry.size(); ++i)
    {
        // An atlas made on a loading thread from fewer textures than there
        // are prototypes leaves the rest at the empty rectangle.
        const Rectf rect = i < m_AtlasRects.size() ? m_AtlasRects[i] : Rectf(0.0f, 0.0f, 0.0f, 0.0f);
        for (Vector2f& uv : m_Geometry[i].uvs)
            uv = Vector2f(rect.x + rect.width * uv.x, rect.y + rect.height * uv.y);
    }
}

// Takes one of three paths: adopt an atlas packed on a loading thread, go on without an atlas when
// none can be created, or pack into a new or existing one. Each runs SetupPrototypes first and
// RemapUvs once the rectangles are known.
void DetailDatabase::RefreshPrototypes()
{
    std::vector<Texture2D*> textures;
    SetupPrototypes(textures);
    const int n = int(textures.size());
    if (m_Atlas != nullptr && !m_AtlasRegistered)
    {
        // GenerateTextureAtlasThreaded has already packed this atlas and filled m_AtlasRects; what
        // is left is registration, so nothing is packed again.
        m_AtlasRegistered = true;
        m_AtlasID = m_Atlas->GetInstanceID();
        m_Atlas->SetHideFlags(kDetailRuntimeHideFlags);
        m_Atlas->SetWrapMode(kDetailWrapClamp);
        RemapUvs();
        m_Atlas->AwakeAfterLoad(0);
        prototypesDirty = false;
        return;
    }
    if (m_Atlas == nullptr)
    {
        m_Atlas = ProduceTexture2D(ObjectCreationMode::CreateDefault);
        if (m_Atlas == nullptr)
        {
            // No graphics here: the geometry is still good, only without an atlas.
            m_AtlasRects.assign(size_t(n), Rectf(0.0f, 0.0f, 1.0f, 1.0f));
            RemapUvs();
            prototypesDirty = false;
            return;
        }
        m_AtlasID = m_Atlas->GetInstanceID();
        m_AtlasRegistered = true;
        m_Atlas->Reset();
        m_Atlas->AwakeAfterLoad(4);
        m_Atlas->SetHideFlags(kDetailRuntimeHideFlags);
        // With no prototypes nothing is packed, and a new atlas keeps this 2 by 2 size.
        m_Atlas->InitTextureData(2, 2, ARGB32, kTextureInitMipMap, 1, 0);
        m_Atlas->SetWrapMode(kDetailWrapClamp);
    }
    SetAtlasColorSpace(m_Atlas, textures.data(), n);
    const int largest = std::min(kAtlasLargestSize, GetGraphicsCaps().maxTextureSize);
    m_AtlasRects.assign(size_t(n), Rectf(0.0f, 0.0f, 0.0f, 0.0f));
    if (n > 0)
        PackTextureAtlas(m_Atlas, largest, n, textures.data(), m_AtlasRects.data(), 0, true, false);
    RemapUvs();
    prototypesDirty = false;
}

// Rectangle i is later used for prototype i, so the preload list has to follow the prototype
// order. Nothing is locked, so this must finish before RefreshPrototypes looks at m_Atlas.
void DetailDatabase::GenerateTextureAtlasThreaded()
{
    if (m_PreloadTextureAtlasData.empty() || m_Atlas != nullptr)
        return;
    std::vector<Texture2D*> textures;
    textures.reserve(m_PreloadTextureAtlasData.size());
    for (const Texture2DRef& entry : m_PreloadTextureAtlasData)
    {
        Texture2D* texture = AsTexture2D(InstanceIDToObjectThreadSafe(entry.instanceID));
        // One unresolved texture abandons the whole atlas; m_Atlas stays null and
        // RefreshPrototypes packs for itself.
        if (texture == nullptr)
            return;
        textures.push_back(texture);
    }
    Texture2D* atlas = ProduceTexture2D(ObjectCreationMode::CreateOnLoadingThread);
    if (atlas == nullptr)
        return;
    atlas->Reset();
    atlas->AwakeAfterLoadThreaded();
    m_Atlas = atlas;
    m_AtlasRegistered = false;
    const int n = int(textures.size());
    m_AtlasRects.assign(size_t(n), Rectf(0.0f, 0.0f, 0.0f, 0.0f));
    SetAtlasColorSpace(atlas, textures.data(), n);
    PackTextureAtlas(atlas, kAtlasLargestSize, n, textures.data(), m_AtlasRects.data(), 0, false, false);
}

bool DetailDatabase::IsPatchEmpty(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_PatchCount || y >= m_PatchCount)
        return true;
    // Patches are stored row by row: with 4 patches a side, (1, 2) is index 9. A list shorter than
    // the square counts as empty past its end.
    const size_t index = size_t(y) * size_t(m_PatchCount) + size_t(x);
    return index >= m_Patches.size() || m_Patches[index].numberOfObjects.empty();
}

// numberOfObjects holds one block of cells per slot, so slot 2 with 64 cells needs 192 bytes. A
// non-null result also guarantees that m_Geometry has an entry for the slot's layer.
const DetailPrototype* DetailDatabase::SlotPrototype(const DetailPatch& patch, size_t slot, size_t cells) const
{
    const size_t index = patch.layerIndices[slot];
    // A slot naming no prototype, or whose counts the stored patch cuts
    // short, is left out rather than read past its arrays.
    if (index >= m_DetailPrototypes.size() || index >= m_Geometry.size() ||
        patch.numberOfObjects.size() < (slot + 1) * cells)
        return nullptr;
    return &m_DetailPrototypes[index];
}

// Counts whole instances for one render mode, using the same slot filter and dither as
// GenerateMesh, which writes no more than these totals. Both counts stay 0 without samples.
void DetailDatabase::ComputeVertexAndTriangleCount(const DetailPatch& patch, int renderMode, float density,
                                                   int& vertexCount, int& indexCount) const
{
    vertexCount = 0;
    indexCount = 0;
    const int samples = m_PatchSamples;
    if (samples < 1)
        return;
    const size_t cells = size_t(samples) * size_t(samples);
    for (size_t slot = 0; slot < patch.layerIndices.size(); ++slot)
    {
        const DetailPrototype* prototype = SlotPrototype(patch, slot, cells);
        if (prototype == nullptr || prototype->renderMode != renderMode)
            continue;
        const PrototypeGeometry& geometry = m_Geometry[patch.layerIndices[slot]];
        const unsigned nv = unsigned(geometry.vertices.size());
        if (nv == 0)
            continue;
        const UInt8* counts = patch.numberOfObjects.data() + slot * cells;
        unsigned total = 0;
        for (int sy = 0; sy < samples; ++sy)
            for (int sx = 0; sx < samples; ++sx)
            {
                // Density 0.5 and count 3 give 1.5; with a dither offset of 0.6 that truncates to
                // 2, with 0.2 to 1. The clamp at 0 keeps a negative result from wrapping when made
                // unsigned.
                const UInt8 e = counts[size_t(sy) * size_t(samples) + size_t(sx)];
                if (e != 0)
                    total += unsigned(std::max(0, int(density * float(e) + DetailDitherOffset(sx, sy))));
            }
        // Only whole instances fit: 10 vertices left and 4 per instance allow 2. vertexCount thus
        // never passes kMaxVertices, and the subtraction stays non-negative.
        const unsigned k = std::min(total, unsigned(kMaxVertices - vertexCount) / nv);
        vertexCount += int(k * nv);
        indexCount += int(k * unsigned(geometry.triangles.size()));
    }
}

// Returns null for an empty patch or a render mode with nothing to show. The new mesh is handed
// over without the database keeping a pointer to it here.
Mesh* DetailDatabase::BuildMesh(int x, int y, const Vector3f& size, int renderMode, float density)
{
    if (IsPatchEmpty(x, y))
        return nullptr;
    int vertices = 0, indices = 0;
    ComputeVertexAndTriangleCount(m_Patches[size_t(y) * size_t(m_PatchCount) + size_t(x)], renderMode, density,
                                  vertices, indices);
    if (vertices == 0 || indices == 0)
        return nullptr;
    Mesh* mesh = CreateMeshFromCode();
    mesh->SetHideFlags(kDetailRuntimeHideFlags);
    GenerateMesh(*mesh, x, y, size, renderMode, density, vertices, indices);
    return mesh;
}

// Fills arrays sized by the two counts, with v and idx marking what is written so far, then
// uploads just that part. A patch outside the grid leaves the mesh cleared with no vertices.
void DetailDatabase::GenerateMesh(Mesh& mesh, int x, int y, const Vector3f& size, int renderMode, float density,
                                  int vertexCount, int indexCount)
{
    const size_t V = size_t(std::max(0, vertexCount));
    const size_t I = size_t(std::max(0, indexCount));
    const bool billboards = renderMode == kBillboardGrass;
    std::vector<Vector3f> positions(V), normals(V);
    std::vector<Vector2f> uv0(V), uv1(V);
    std::vector<ColorRGBA32> colors(V);
    std::vector<Vector4f> tangents(billboards ? V : 0);
    std::vector<UInt16> indices(I);
    size_t v = 0, idx = 0;
    float largestHeight = 0.0f, largestHalfWidth = 0.0f;

    const int samples = m_PatchSamples;
    const int pc = m_PatchCount;
    const Heightmap* heightmap = owner != nullptr ? &owner->GetHeightmap() : nullptr;
    const size_t patchIndex = size_t(y) * size_t(std::max(pc, 0)) + size_t(x);
    if (samples >= 1 && pc > 0 && x >= 0 && y >= 0 && x < pc && y < pc && patchIndex < m_Patches.size())
    {
        const DetailPatch& patch = m_Patches[patchIndex];
        const size_t cells = size_t(samples) * size_t(samples);
        const float perPatch = 1.0f / float(pc);
        // Positions run from 0 to 1 across the terrain: with 4 patches of 8 samples, patch 1,
        // sample 4 and a draw of 0.5 give 0.25 + 0.125 + 0.015625 = 0.390625.
        const float perCell = 1.0f / float(pc * samples);
        for (size_t slot = 0; slot < patch.layerIndices.size(); ++slot)
        {
            const DetailPrototype* prototype = SlotPrototype(patch, slot, cells);
            if (prototype == nullptr || prototype->renderMode != renderMode)
                continue;
            const PrototypeGeometry& geometry = m_Geometry[patch.layerIndices[slot]];
            const size_t nv = geometry.vertices.size();
            const size_t ni = geometry.triangles.size();
            if (nv == 0)
                continue;
            const UInt8* counts = patch.numberOfObjects.data() + slot * cells;
            const bool ownNormals = renderMode == kVertexLitMesh && geometry.normals.size() >= nv;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                {
                    const int e = counts[size_t(sy) * size_t(samples) + size_t(sx)];
                    if (e == 0)
                        continue;
                    // Seeding from patch, slot and cell gives a cell the same draws on every
                    // build. A lower density therefore removes later instances and leaves the
                    // earlier ones where they were. Changing the formula, or the order of the
                    // draws, moves existing details.
                    m_Random.SetSeed(std::uint32_t((pc * x + y) * 1013 + (int(slot) * samples + sy) * samples + sx));
                    const int room = (kMaxVertices - int(v)) / int(nv);
                    int c = int(float(std::min(e, room)) * density + DetailDitherOffset(sx, sy));
                    for (; c >= 1; --c)
                    {
                        // The counted arrays bound the build whatever the density.
                        if (v + nv > V || idx + ni > I)
                            break;
                        const float r1 = m_Random.GetFloat();
                        const float r2 = m_Random.GetFloat();
                        const float nx = float(x) * perPatch + float(sx) * perCell + r1 * perCell;
                        const float nz = float(y) * perPatch + float(sy) * perCell + r2 * perCell;
                        const float height = heightmap != nullptr ? heightmap->GetInterpolatedHeight(nx, nz) : 0.0f;
                        const Vector3f p(size.x * nx, height, size.z * nz);
                        // Noise of -0.69 maps to 0 and 0.793 to 1, without clamping. The same t
                        // blends the colour towards healthyColor and the size towards its maximum,
                        // so colour and size vary together.
                        const float t =
                            (PerlinNoise2D(prototype->noiseSpread * p.x, prototype->noiseSpread * p.z) + 0.69f) /
                            1.483f;
                        const ColorRGBAf& wet = prototype->healthyColor;
                        const ColorRGBAf& dry = prototype->dryColor;
                        const float u = 1.0f - t;
                        const ColorRGBAf mixed(wet.r * t + dry.r * u, wet.g * t + dry.g * u, wet.b * t + dry.b * u,
                                               wet.a * t + dry.a * u);
                        const ColorRGBA32 tint(mixed);
                        const Vector3f ground = heightmap != nullptr ? heightmap->GetInterpolatedNormal(nx, nz)
                                                                     : Vector3f(0.0f, 1.0f, 0.0f);
                        for (size_t k = 0; k < nv; ++k)
                        {
                            // All vertices of an instance share the terrain position of its root.
                            uv1[v + k] = Vector2f(nx, nz);
                            uv0[v + k] = geometry.uvs[k];
                        }
                        if (billboards)
                        {
                            // The value w is half the width: minWidth 1, maxWidth 2 and t 0.5 give
                            // 0.75.
                            const float h = prototype->minHeight + (prototype->maxHeight - prototype->minHeight) * t;
                            const float w =
                                (prototype->minWidth + (prototype->maxWidth - prototype->minWidth) * t) * 0.5f;
                            largestHeight = std::max(largestHeight, h);
                            largestHalfWidth = std::max(largestHalfWidth, w);
                            const Vector2f corners[4] = {Vector2f(-w, 0.0f), Vector2f(-w, h), Vector2f(w, h),
                                                         Vector2f(w, 0.0f)};
                            for (size_t k = 0; k < nv; ++k)
                            {
                                // All vertices sit at the root, and the corner offset travels in
                                // the tangent for the shader to apply.
                                positions[v + k] = p;
                                // Only four corners exist; larger geometry repeats them.
                                const Vector2f& corner = corners[k & 3];
                                tangents[v + k] = Vector4f(corner.x, corner.y, 0.0f, 0.0f);
                                normals[v + k] = ground;
                            }
                        }
                        else
                        {
                            const float angle = m_Random.GetFloat() * 6.28318530718f;
                            // A turn about the vertical axis only; the quaternion takes half the
                            // angle.
                            const Quaternionf rotation(0.0f, std::sin(angle / 2.0f), 0.0f, std::cos(angle / 2.0f));
                            const float width =
                                prototype->minWidth * (1.0f - t) + prototype->maxWidth * t;
                            const float heightScale =
                                prototype->minHeight * (1.0f - t) + prototype->maxHeight * t;
                            Matrix4x4f transform;
                            transform.SetTRS(p, rotation, Vector3f(width, heightScale, width));
                            Matrix4x4f turn;
                            // Normals get the rotation without the scale, which would change their
                            // length and, when width and height differ, their direction.
                            turn.SetTRS(Vector3f(0.0f, 0.0f, 0.0f), rotation, Vector3f(1.0f, 1.0f, 1.0f));
                            for (size_t k = 0; k < nv; ++k)
                            {
                                positions[v + k] = transform.MultiplyPoint3(geometry.vertices[k]);
                                normals[v + k] = ownNormals ? turn.MultiplyVector3(geometry.normals[k]) : ground;
                            }
                        }
                        MultiplyColors(geometry.colors.data(), colors.data(), tint, int(v), int(nv));
                        // Indices move by the vertices already written. UInt16 holds them only
                        // while kMaxVertices is at most 65536.
                        for (size_t k = 0; k < ni; ++k)
                            indices[idx + k] = UInt16(geometry.triangles[k] + v);
                        v += nv;
                        idx += ni;
                    }
                }
        }
    }

    mesh.Clear(true);
    const uint32_t channels = kDetailChannels | (billboards ? (1u << kMeshChannelTangent) : 0u);
    // The vertex buffer is formatted with its channels and count before the setters fill it. v and
    // idx are passed, not V and I, so unused array tails stay out.
    mesh.FormatVertices(int(v), channels);
    mesh.SetVertices(positions.data(), int(v));
    mesh.SetColors32(colors.data(), int(v));
    mesh.SetNormals(normals.data(), int(v));
    mesh.SetUv(0, uv0.data(), int(v));
    mesh.SetUv(1, uv1.data(), int(v));
    if (billboards)
        mesh.SetTangents(tangents.data(), int(v));
    mesh.SetIndicesChecked(indices.data(), int(idx), 0, kPrimitiveTriangles, kMeshIndices16Bit);
    mesh.SetChannelsDirty(mesh.GetAvailableChannels(), true);
    mesh.RecalculateBounds();
    if (billboards)
    {
        // Room for the quads turned to any camera.
        const float H = largestHeight;
        // Recalculated bounds cover only the roots. With height 2 and half-width 0.5 the margin is
        // 2 sideways, and moving the centre up 1 while adding 1 to the extent puts the top 2 above
        // the highest root and keeps the bottom.
        const float Wm = std::max(largestHalfWidth, H);
        const AABB bounds = mesh.GetBounds();
        Vector3f centre = bounds.m_Center;
        Vector3f extent = bounds.m_Extent;
        centre.y += H / 2.0f;
        extent.x += Wm;
        extent.y += H / 2.0f;
        extent.z += Wm;
        mesh.SetBounds(AABB(centre, extent));
    }
}
