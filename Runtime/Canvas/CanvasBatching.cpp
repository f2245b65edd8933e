#include "Runtime/Canvas/CanvasBatching.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MathConstants.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/objects/PPtr.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace
{
// Hidden, not saved, not editable.
constexpr int kCanvasHideFlags = 13;
// Sort keys up to this many live on the stack.
constexpr int kStackSortKeys = 124;

int MainTexID()
{
    static const int id = Prismal::FastPropertyName("_MainTex").index;
    return id;
}

bool KeyLess(const CanvasSortKey& a, const CanvasSortKey& b)
{
    if (a.depth != b.depth)
        return a.depth < b.depth;
    if (a.material != b.material)
        return a.material < b.material;
    if (a.texture != b.texture)
        return a.texture < b.texture;
    return a.position < b.position;
}
} // namespace

MinMaxAABB ComputeCanvasLocalBounds(const CanvasVertex* vertices, int count)
{
    MinMaxAABB box;
    for (int i = 0; i < count; ++i)
    {
        const Vector3f& p = vertices[i].position;
        box.m_Min = Vector3f(std::min(box.m_Min.x, p.x), std::min(box.m_Min.y, p.y), std::min(box.m_Min.z, p.z));
        box.m_Max = Vector3f(std::max(box.m_Max.x, p.x), std::max(box.m_Max.y, p.y), std::max(box.m_Max.z, p.z));
    }
    return box;
}

Rectf TransformCanvasBounds(const Matrix4x4f& matrix, const MinMaxAABB& bounds)
{
    if (bounds.IsEmpty() || bounds.m_Min.x > bounds.m_Max.x || bounds.m_Min.y > bounds.m_Max.y)
        return Rectf(0, 0, -1, -1);
    float minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3f p((corner & 1) != 0 ? bounds.m_Max.x : bounds.m_Min.x,
                         (corner & 2) != 0 ? bounds.m_Max.y : bounds.m_Min.y,
                         (corner & 4) != 0 ? bounds.m_Max.z : bounds.m_Min.z);
        const Vector3f q = matrix.MultiplyPoint3(p);
        minX = std::min(minX, q.x);
        minY = std::min(minY, q.y);
        maxX = std::max(maxX, q.x);
        maxY = std::max(maxY, q.y);
    }
    return Rectf(minX, minY, maxX - minX, maxY - minY);
}

bool CanvasRectsOverlap(const Rectf& a, const Rectf& b)
{
    if (a.width < 0 || a.height < 0 || b.width < 0 || b.height < 0)
        return false;
    return !(a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y);
}

void ComputeOverlapDepths(const CanvasElement* elements, int count, int32_t* depths)
{
    for (int i = 0; i < count; ++i)
    {
        int32_t depth = 0;
        for (int j = 0; j < i; ++j)
            if (depths[j] + 1 > depth && CanvasRectsOverlap(elements[i].canvasRect, elements[j].canvasRect))
                depth = depths[j] + 1;
        depths[i] = depth;
    }
}

void SortCanvasElements(const CanvasElement* elements, int count, dynamic_array<CanvasElement>& sorted)
{
    std::array<CanvasSortKey, kStackSortKeys> stackKeys;
    std::array<int32_t, kStackSortKeys> stackDepths;
    dynamic_array<CanvasSortKey> heapKeys(kMemTempAlloc);
    dynamic_array<int32_t> heapDepths(kMemTempAlloc);
    CanvasSortKey* keys = stackKeys.data();
    int32_t* depths = stackDepths.data();
    if (count > kStackSortKeys)
    {
        heapKeys.resize_uninitialized(size_t(count));
        heapDepths.resize_uninitialized(size_t(count));
        keys = heapKeys.data();
        depths = heapDepths.data();
    }
    ComputeOverlapDepths(elements, count, depths);
    for (int i = 0; i < count; ++i)
        keys[i] = CanvasSortKey{depths[i], i, elements[i].material, elements[i].texture};
    std::sort(keys, keys + count, &KeyLess);
    sorted.clear();
    sorted.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        sorted.push_back(elements[keys[i].position]);
}

void FormCanvasBatches(const CanvasElement* sorted, int count, dynamic_array<CanvasBatch>& batches)
{
    batches.clear();
    int i = 0;
    while (i < count)
    {
        CanvasBatch batch;
        batch.firstElement = i;
        if (sorted[i].nested != 0)
        {
            batch.elementCount = 1;
            batch.mergeable = false;
            batches.push_back(batch);
            ++i;
            continue;
        }
        int end = i + 1;
        while (end < count && sorted[end].nested == 0 && sorted[end].material == sorted[i].material &&
               sorted[end].texture == sorted[i].texture)
            ++end;
        batch.elementCount = end - i;
        for (int k = i; k < end; ++k)
            batch.vertexCount += sorted[k].vertexCount;
        batches.push_back(batch);
        i = end;
    }
}

CanvasMeshData::CanvasMeshData(MemoryLabel label)
    : sorted(label), batches(label), positions(label), colors(label), uv0(label), normals(label), tangents(label),
      uv1(label), indexStart(label), indexCount(label), indices(label)
{
}

uint8_t CanvasAlphaByte(float alpha)
{
    const float scaled = std::floor(std::clamp(alpha, 0.0f, 1.0f) * 255.0f + 0.5f);
    return uint8_t(scaled);
}

ColorRGBA32 CanvasVertexColor(ColorRGBA32 vertex, ColorRGBA32 element, uint8_t canvasAlpha)
{
    const unsigned alpha = (unsigned(element.a) * (unsigned(canvasAlpha) + 1)) >> 8;
    return ColorRGBA32(uint8_t((unsigned(vertex.r) * (unsigned(element.r) + 1)) >> 8),
                       uint8_t((unsigned(vertex.g) * (unsigned(element.g) + 1)) >> 8),
                       uint8_t((unsigned(vertex.b) * (unsigned(element.b) + 1)) >> 8),
                       uint8_t((unsigned(vertex.a) * (alpha + 1)) >> 8));
}

bool BuildCanvasMeshData(const CanvasElement* elements, int count, float alpha, bool normals, bool positionUVs,
                         CanvasMeshData& out)
{
    out.batches.clear();
    out.positions.clear();
    out.colors.clear();
    out.uv0.clear();
    out.normals.clear();
    out.tangents.clear();
    out.uv1.clear();
    out.indexStart.clear();
    out.indexCount.clear();
    out.indices.clear();
    out.normalsFlag = normals;
    out.positionUVsFlag = positionUVs;

    int64_t total = 0;
    for (int i = 0; i < count; ++i)
        if (elements[i].nested == 0)
            total += std::max(elements[i].vertexCount, 0);
    if (total > kMaxCanvasVertices)
    {
        ErrorString("A canvas holds more UI vertices than one mesh can index (at most 65532); nothing is drawn.");
        out.sorted.clear();
        return false;
    }

    SortCanvasElements(elements, count, out.sorted);
    FormCanvasBatches(out.sorted.data(), count, out.batches);

    const size_t vertexCount = size_t(total);
    out.positions.resize_uninitialized(vertexCount);
    out.colors.resize_uninitialized(vertexCount);
    out.uv0.resize_uninitialized(vertexCount);
    if (normals)
    {
        out.normals.resize_uninitialized(vertexCount);
        out.tangents.resize_uninitialized(vertexCount);
    }
    if (positionUVs)
        out.uv1.resize_uninitialized(vertexCount);
    out.indices.resize_uninitialized(vertexCount / 4 * 6);

    const uint8_t alphaByte = CanvasAlphaByte(alpha);
    size_t v = 0;
    size_t index = 0;
    for (const CanvasBatch& batch : out.batches)
    {
        out.indexStart.push_back(int32_t(index));
        if (batch.mergeable)
        {
            for (int e = batch.firstElement; e < batch.firstElement + batch.elementCount; ++e)
            {
                const CanvasElement& element = out.sorted[size_t(e)];
                const size_t first = v;
                for (int k = 0; k < element.vertexCount; ++k, ++v)
                {
                    const CanvasVertex& source = element.vertices[k];
                    out.positions[v] = element.elementToCanvas.MultiplyPoint3(source.position);
                    out.colors[v] = CanvasVertexColor(source.color, element.color, alphaByte);
                    out.uv0[v] = source.uv;
                    if (positionUVs)
                        out.uv1[v] = Vector2f(source.position.x, source.position.y);
                }
                if (normals)
                {
                    const Vector3f normal = element.elementToCanvas.MultiplyVector3(Vector3f(0, 0, -1));
                    const Vector3f tangent = element.elementToCanvas.MultiplyVector3(Vector3f(1, 0, 0));
                    for (size_t k = first; k < v; ++k)
                    {
                        out.normals[k] = normal;
                        out.tangents[k] = Vector4f(tangent.x, tangent.y, tangent.z, -1.0f);
                    }
                }
            }
        }
        // Quads over the whole mesh: this batch's quads follow the last one's.
        const size_t firstQuad = (v - size_t(batch.mergeable ? batch.vertexCount : 0)) / 4;
        const size_t quads = size_t(batch.mergeable ? batch.vertexCount : 0) / 4;
        for (size_t q = firstQuad; q < firstQuad + quads; ++q)
        {
            const uint16_t base = uint16_t(q * 4);
            uint16_t* tri = out.indices.data() + index;
            tri[0] = base;
            tri[1] = uint16_t(base + 1);
            tri[2] = uint16_t(base + 2);
            tri[3] = uint16_t(base + 2);
            tri[4] = uint16_t(base + 3);
            tri[5] = base;
            index += 6;
        }
        out.indexCount.push_back(int32_t(index) - out.indexStart.back());
    }
    out.indices.resize_uninitialized(index);
    return true;
}

void CanvasBatchData::Forget()
{
    m_BoundMaterials.clear();
    ReleaseBatches();
    m_Mesh = nullptr;
}

void CanvasBatchData::ReleaseBatches()
{
    m_MaterialPointers.clear();
    m_Placeholder.clear();
    m_Nested.clear();
    for (BoundMaterial& bound : m_BoundMaterials)
        DeleteObjectImmediate(bound.copy);
    m_BoundMaterials.clear();
    m_AlphaUsed = -1.0f;
}

void CanvasBatchData::Release()
{
    ReleaseBatches();
    if (m_Mesh != nullptr)
        DeleteObjectImmediate(m_Mesh);
    m_Mesh = nullptr;
}

Material* CanvasBatchData::GetBatchMaterial(int batch) const
{
    return m_MaterialPointers[size_t(batch)];
}

// A batch whose texture is not its material's own draws with a hidden copy of
// the material that binds the texture as "_MainTex"; the copies are kept while
// later builds still use them.
Material* CanvasBatchData::MaterialFor(int32_t materialID, int32_t textureID)
{
    Material* material = PPtr<Material>(materialID);
    if (material == nullptr)
        return nullptr;
    Texture* texture = PPtr<Texture>(textureID);
    if (texture == nullptr || material->GetTexture(MainTexID()) == texture)
        return material;
    for (BoundMaterial& bound : m_BoundMaterials)
    {
        if (bound.material == materialID && bound.texture == textureID)
        {
            bound.used = true;
            return bound.copy;
        }
    }
    Material* copy = Material::CreateMaterialCopy(*material, kCanvasHideFlags);
    if (copy == nullptr)
        return material;
    copy->SetTexture(MainTexID(), texture);
    m_BoundMaterials.push_back(BoundMaterial{materialID, textureID, copy, true});
    return copy;
}

void CanvasBatchData::Build(const CanvasElement* elements, int count, float alpha, bool normals, bool positionUVs)
{
    m_MaterialPointers.clear();
    m_Placeholder.clear();
    m_Nested.clear();
    for (BoundMaterial& bound : m_BoundMaterials)
        bound.used = false;

    if (!BuildCanvasMeshData(elements, count, alpha, normals, positionUVs, m_Data))
        m_Data.batches.clear();

    for (const CanvasBatch& batch : m_Data.batches)
    {
        const CanvasElement& first = m_Data.sorted[size_t(batch.firstElement)];
        m_Placeholder.push_back(batch.mergeable ? 0 : 1);
        m_Nested.push_back(batch.mergeable ? nullptr : first.nestedCanvas);
        m_MaterialPointers.push_back(batch.mergeable ? MaterialFor(first.material, first.texture) : nullptr);
    }
    for (size_t i = m_BoundMaterials.size(); i-- > 0;)
    {
        if (!m_BoundMaterials[i].used)
        {
            DeleteObjectImmediate(m_BoundMaterials[i].copy);
            m_BoundMaterials.erase(m_BoundMaterials.begin() + i);
        }
    }
    FillMesh();
    m_AlphaUsed = alpha;
}

void CanvasBatchData::FillMesh()
{
    if (m_Mesh == nullptr)
    {
        Object* object = Object::Produce(Mesh::kClassID, 0, kMemRenderer, ObjectCreationMode::CreateDefault);
        if (object == nullptr)
            return;
        object->Reset();
        object->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        object->SetHideFlags(kCanvasHideFlags);
        object->SetName("BatchedMesh");
        m_Mesh = static_cast<Mesh*>(object);
        m_Mesh->MarkDynamic();
    }
    Mesh& mesh = *m_Mesh;
    mesh.Clear(false);
    const int vertexCount = int(m_Data.positions.size());
    if (vertexCount > 0)
    {
        mesh.SetVertices(m_Data.positions.data(), vertexCount);
        mesh.SetColors32(m_Data.colors.data(), vertexCount);
        mesh.SetUv(0, m_Data.uv0.data(), vertexCount);
        if (m_Data.normalsFlag)
        {
            mesh.SetNormals(m_Data.normals.data(), vertexCount);
            mesh.SetTangents(m_Data.tangents.data(), vertexCount);
        }
        if (m_Data.positionUVsFlag)
            mesh.SetUv(1, m_Data.uv1.data(), vertexCount);
    }
    const int batchCount = int(m_Data.batches.size());
    mesh.SetSubMeshCount(batchCount);
    for (int i = 0; i < batchCount; ++i)
    {
        const int32_t indexCount = m_Data.indexCount[size_t(i)];
        const uint16_t* indices = m_Data.indices.data() + m_Data.indexStart[size_t(i)];
        mesh.SetIndicesChecked(indexCount > 0 ? indices : nullptr, indexCount, i, 0, kMeshIndices16Bit);
    }
    mesh.RecalculateBounds();
}
