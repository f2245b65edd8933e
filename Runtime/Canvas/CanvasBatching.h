#pragma once

#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/math/Vector4f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>

class Canvas;
class Material;
class Mesh;

// The vertex of a UI renderer's quads: 24 bytes, four per quad.
struct CanvasVertex
{
    Vector3f position;
    ColorRGBA32 color;
    Vector2f uv;
};
static_assert(sizeof(CanvasVertex) == 24, "UI vertices are 24 bytes: position, colour, texture coordinate");

// Which of a renderer's materials an element draws with.
enum MaterialKind : int32_t
{
    kMaterialKindBase = 0,
    kMaterialKindMask = 1,
    kMaterialKindUnmask = 2,
};

// One entry of a canvas's element list: a UI renderer's quads (or the place
// of a nested canvas) with what it draws with and where it lies in the
// canvas's space.
struct CanvasElement
{
    int32_t material = 0;
    int32_t texture = 0;
    Matrix4x4f elementToCanvas;
    MinMaxAABB localBounds;
    // Width and height below 0: the element has no extent and overlaps nothing.
    Rectf canvasRect{0, 0, -1, -1};
    ColorRGBA32 color{255, 255, 255, 255};
    const CanvasVertex* vertices = nullptr;
    int32_t vertexCount = 0;
    int32_t materialKind = kMaterialKindBase;
    uint8_t nested = 0;
    // The nested canvas a placeholder stands for, so that each placeholder
    // batch draws exactly its own canvas whatever the sort did.
    Canvas* nestedCanvas = nullptr;
};

// A run of sorted elements drawn with one material and texture.
struct CanvasBatch
{
    int32_t vertexCount = 0;
    int32_t firstElement = 0;
    int32_t elementCount = 0;
    bool mergeable = true;
};

struct CanvasSortKey
{
    int32_t depth;
    int32_t position;
    int32_t material;
    int32_t texture;
};

// The mesh 16-bit indices can address, in whole quads.
constexpr int kMaxCanvasVertices = 65532;

// The box of the vertex positions; empty (+inf / -inf) without vertices.
MinMaxAABB ComputeCanvasLocalBounds(const CanvasVertex* vertices, int count);
// The box's corners through the matrix, as x, y, width, height; an empty box
// gives a rectangle of width and height -1.
Rectf TransformCanvasBounds(const Matrix4x4f& matrix, const MinMaxAABB& bounds);
// Rectangles overlap unless one lies wholly left of, right of, above or below
// the other; touching edges overlap. One without extent overlaps nothing.
bool CanvasRectsOverlap(const Rectf& a, const Rectf& b);

// Each element's depth: 0 when no earlier element overlaps it, else one more
// than the deepest earlier element that does. Through a grid of the canvas's
// rectangles: linear in the count for elements of like sizes.
void ComputeOverlapDepths(const CanvasElement* elements, int count, int32_t* depths);
// The elements in drawing order: by depth, then material, then texture, and
// list position last so that the order is the same on every build.
void SortCanvasElements(const CanvasElement* elements, int count, dynamic_array<CanvasElement>& sorted);
// The batches of sorted elements: a placeholder alone, else the longest run of
// the same material and texture.
void FormCanvasBatches(const CanvasElement* sorted, int count, dynamic_array<CanvasBatch>& batches);

// The vertex channels of a built canvas mesh, the batches and their indices.
struct CanvasMeshData
{
    explicit CanvasMeshData(MemoryLabel label = kMemRenderer);

    dynamic_array<CanvasElement> sorted;
    dynamic_array<CanvasBatch> batches;
    dynamic_array<Vector3f> positions;
    dynamic_array<ColorRGBA32> colors;
    dynamic_array<Vector2f> uv0;
    dynamic_array<Vector3f> normals;
    dynamic_array<Vector4f> tangents;
    dynamic_array<Vector2f> uv1;
    // Per batch: its indices' first entry in `indices` and their count.
    dynamic_array<int32_t> indexStart;
    dynamic_array<int32_t> indexCount;
    dynamic_array<uint16_t> indices;
    bool normalsFlag = false;
    bool positionUVsFlag = false;
};

// The canvas alpha as the byte the colours are scaled with.
uint8_t CanvasAlphaByte(float alpha);
// A vertex colour scaled by the element's colour and the canvas alpha byte.
ColorRGBA32 CanvasVertexColor(ColorRGBA32 vertex, ColorRGBA32 element, uint8_t canvasAlpha);

// Sorts the elements, forms the batches and fills the channels and indices
// for the canvas alpha and flags. False, with an error and no batches, when
// the elements hold more vertices than 16-bit indices reach.
bool BuildCanvasMeshData(const CanvasElement* elements, int count, float alpha, bool normals, bool positionUVs,
                         CanvasMeshData& out);

// What a canvas keeps of its last build: the "BatchedMesh", one material and
// placeholder byte (and nested canvas) per batch, the alpha it was built with
// and the texture-bound material copies its batches draw with.
class CanvasBatchData
{
public:
    CanvasBatchData() = default;
    // Destroys nothing: the mesh and the copies are objects that the canvas
    // destroys when it leaves its manager, and the sweep over every object
    // deletes otherwise.
    ~CanvasBatchData() = default;
    CanvasBatchData(const CanvasBatchData&) = delete;
    CanvasBatchData& operator=(const CanvasBatchData&) = delete;

    // Builds the batches of the elements into the mesh (made on first use,
    // hidden and not saved). Runs BuildCanvasMeshData; on failure the mesh is
    // emptied and there are no batches.
    void Build(const CanvasElement* elements, int count, float alpha, bool normals, bool positionUVs);
    // Forgets the batches and the material copies; the mesh stays.
    void ReleaseBatches();
    // Also destroys the mesh.
    void Release();
    // Lets go of the mesh and the copies without destroying them.
    void Forget();

    int GetBatchCount() const { return int(m_MaterialPointers.size()); }
    Material* GetBatchMaterial(int batch) const;
    bool IsPlaceholder(int batch) const { return m_Placeholder[size_t(batch)] != 0; }
    Canvas* GetNestedCanvas(int batch) const { return m_Nested[size_t(batch)]; }
    Mesh* GetMesh() const { return m_Mesh; }
    float GetAlphaUsed() const { return m_AlphaUsed; }
    const CanvasMeshData& GetMeshData() const { return m_Data; }

private:
    struct BoundMaterial
    {
        int32_t material;
        int32_t texture;
        Material* copy;
        bool used;
    };
    Material* MaterialFor(int32_t material, int32_t texture);
    void FillMesh();

    CanvasMeshData m_Data;
    dynamic_array<Material*> m_MaterialPointers{kMemRenderer};
    dynamic_array<uint8_t> m_Placeholder{kMemRenderer};
    dynamic_array<Canvas*> m_Nested{kMemRenderer};
    dynamic_array<BoundMaterial> m_BoundMaterials{kMemRenderer};
    Mesh* m_Mesh = nullptr;
    float m_AlphaUsed = -1.0f;
};
