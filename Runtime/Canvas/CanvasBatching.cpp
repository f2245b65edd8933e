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
#include <bit>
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

namespace
{
// Up to this many elements the plain pass over every earlier element is the
// cheaper one (the bit masks' setup costs as much as a few hundred tests).
constexpr int kOverlapPairwiseMaximum = 27;
// At most this many cells a side, and at most kCellsPerElement cells and
// kListingsPerElement cell listings an element: the grid's memory stays
// linear in the element count whatever the sizes.
constexpr int kOverlapGridMaxSide = 1024;
constexpr int kCellsPerElement = 4;
constexpr int kListingsPerElement = 16;

void ComputeOverlapDepthsPairwise(const CanvasElement* elements, int count, int32_t* depths)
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

bool CanvasRectHasExtent(const Rectf& r)
{
    return !(r.width < 0 || r.height < 0);
}

bool CanvasRectContains(const Rectf& outer, const Rectf& inner)
{
    return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
           outer.y + outer.height >= inner.y + inner.height;
}

// The cell of a coordinate, along one side of side cells from origin. Monotonic
// in v, so the cells of a point of two closed rectangles lie in both's ranges.
int CanvasCell(float v, float origin, float scale, int side)
{
    const float f = (v - origin) * scale;
    if (!(f > 0.0f))
        return 0;
    return f >= float(side - 1) ? side - 1 : int(f);
}

// Up to this many elements, sets of elements are bit masks of two words, and
// the pass keeps one for each column and each row of a coarse grid (the
// elements over it) and one for each depth. An element's candidates are those
// over one of its columns and one of its rows: a few words combined, no lists
// written or searched, nothing allocated. Above it the cell grid's lists win.
constexpr int kOverlapBitsMaximum = 128;
constexpr int kOverlapBitWords = kOverlapBitsMaximum / 64;
constexpr int kOverlapBitsMaxSide = 64;

struct CanvasElementBits
{
    uint64_t words[kOverlapBitWords];
};

// Up to this depth the depths are scanned whatever the candidates: a few
// words, cheaper than counting them.
constexpr int32_t kOverlapDepthsAlwaysScanned = 16;

// Counted in place: without the processor's count instruction among the
// build's targets, std::popcount is a call into the compiler's library.
int32_t CountBits(const CanvasElementBits& bits)
{
    int32_t count = 0;
    for (uint64_t word : bits.words)
    {
        word -= (word >> 1) & 0x5555555555555555ull;
        word = (word & 0x3333333333333333ull) + ((word >> 2) & 0x3333333333333333ull);
        word = (word + (word >> 4)) & 0x0f0f0f0f0f0f0f0full;
        count += int32_t((word * 0x0101010101010101ull) >> 56);
    }
    return count;
}

struct CanvasSpan
{
    float x0, x1, y0, y1;
};

// The rectangles' extent and mean size, over those with an extent.
struct CanvasRectSummary
{
    float minX, minY, maxX, maxY;
    float meanWidth, meanHeight;
};

// All four sides compared, no branch between them: which side separates a
// candidate is a coin toss, a false one mostly the outcome.
bool CanvasSpansOverlap(const CanvasSpan& a, const CanvasSpan& b)
{
    return (a.x1 >= b.x0) & (b.x1 >= a.x0) & (a.y1 >= b.y0) & (b.y1 >= a.y0);
}

int CanvasBitSide(double span, float meanSize)
{
    // Columns as wide as an element on average: most touch one or two.
    const double side = meanSize > 0 ? std::ceil(span / double(meanSize)) : 1.0;
    return int(std::clamp(side, 1.0, double(kOverlapBitsMaxSide)));
}

// For canvases of finite rectangles, at most kOverlapBitsMaximum elements.
// Candidates are tested deepest first when there are fewer depths than
// candidates to walk (a stack of panels answers on its first), else in turn.
void ComputeOverlapDepthsInBits(const CanvasElement* elements, int count, const CanvasRectSummary& summary,
                                int32_t* depths)
{
    CanvasSpan spans[kOverlapBitsMaximum];
    CanvasElementBits columns[kOverlapBitsMaxSide];
    CanvasElementBits rows[kOverlapBitsMaxSide];
    CanvasElementBits levels[kOverlapBitsMaximum];
    const double spanX = double(summary.maxX) - double(summary.minX);
    const double spanY = double(summary.maxY) - double(summary.minY);
    const int sideX = CanvasBitSide(spanX, summary.meanWidth);
    const int sideY = CanvasBitSide(spanY, summary.meanHeight);
    const float scaleX = spanX > 0 ? float(double(sideX) / spanX) : 0.0f;
    const float scaleY = spanY > 0 ? float(double(sideY) / spanY) : 0.0f;
    std::fill(columns, columns + sideX, CanvasElementBits{});
    std::fill(rows, rows + sideY, CanvasElementBits{});
    int32_t deepest = -1;
    for (int i = 0; i < count; ++i)
    {
        const Rectf& r = elements[i].canvasRect;
        if (!CanvasRectHasExtent(r))
        {
            depths[i] = 0;
            continue;
        }
        const CanvasSpan span{r.x, r.x + r.width, r.y, r.y + r.height};
        spans[i] = span;
        const int x0 = CanvasCell(span.x0, summary.minX, scaleX, sideX);
        const int x1 = CanvasCell(span.x1, summary.minX, scaleX, sideX);
        const int y0 = CanvasCell(span.y0, summary.minY, scaleY, sideY);
        const int y1 = CanvasCell(span.y1, summary.minY, scaleY, sideY);
        CanvasElementBits across{}, along{}, candidates;
        for (int x = x0; x <= x1; ++x)
            for (int w = 0; w < kOverlapBitWords; ++w)
                across.words[w] |= columns[x].words[w];
        for (int y = y0; y <= y1; ++y)
            for (int w = 0; w < kOverlapBitWords; ++w)
                along.words[w] |= rows[y].words[w];
        bool any = false;
        for (int w = 0; w < kOverlapBitWords; ++w)
        {
            candidates.words[w] = across.words[w] & along.words[w];
            any |= candidates.words[w] != 0;
        }

        int32_t depth = 0;
        if (any && (deepest < kOverlapDepthsAlwaysScanned || deepest < 2 * CountBits(candidates)))
        {
            for (int32_t d = deepest; d >= 0 && depth == 0; --d)
                for (int w = 0; w < kOverlapBitWords && depth == 0; ++w)
                    for (uint64_t at = candidates.words[w] & levels[d].words[w]; at != 0; at &= at - 1)
                        if (CanvasSpansOverlap(span, spans[w * 64 + std::countr_zero(at)]))
                        {
                            depth = d + 1;
                            break;
                        }
        }
        else if (any)
        {
            for (int w = 0; w < kOverlapBitWords; ++w)
                for (uint64_t at = candidates.words[w]; at != 0; at &= at - 1)
                {
                    const int j = w * 64 + std::countr_zero(at);
                    if (depths[j] + 1 > depth && CanvasSpansOverlap(span, spans[j]))
                        depth = depths[j] + 1;
                }
        }
        depths[i] = depth;

        const int word = i / 64;
        const uint64_t bit = uint64_t(1) << (i % 64);
        // A new deepest depth (one past the last): its set written whole, not
        // cleared and then read back for the bit.
        if (depth > deepest)
        {
            for (int w = 0; w < kOverlapBitWords; ++w)
                levels[depth].words[w] = w == word ? bit : 0;
            deepest = depth;
        }
        else
            levels[depth].words[word] |= bit;
        for (int x = x0; x <= x1; ++x)
            columns[x].words[word] |= bit;
        for (int y = y0; y <= y1; ++y)
            rows[y].words[word] |= bit;
    }
}

// An element listed in a grid cell: its rectangle and depth, so a query reads
// the cell's listings as one run of memory and not the scattered elements.
struct CanvasCellListing
{
    Rectf rect;
    int32_t depth;
};

// The cells an element's closed rectangle touches.
struct CanvasCellRange
{
    int32_t x0, x1, y0, y1;
};

// A uniform grid over the elements' rectangles. Each element is listed in
// every cell its closed rectangle touches, so two overlapping rectangles share
// at least one cell (the cell of a point of both: the cell index is a
// monotonic function of the coordinate). A cell keeps the deepest depth
// listed in it, so a query skips a cell that cannot deepen it, and an element
// that contains earlier ones of a cell takes their place there: whatever
// overlaps them overlaps it too, at a greater depth. A stack of full-screen
// panels or of icons on one spot thus keeps one listing a cell. Each cell's
// listings lie together in one array (its share counted before the pass), so
// a query walks contiguous memory. Elements of like sizes cost a few cells
// each: the pass grows with the element count, not its square.
class CanvasOverlapGrid
{
public:
    CanvasOverlapGrid(const CanvasElement* elements, int count, float minX, float minY, float maxX, float maxY,
                      float meanWidth, float meanHeight)
        : m_Elements(elements), m_Count(count), m_Ranges(kMemTempAlloc), m_First(kMemTempAlloc),
          m_Live(kMemTempAlloc), m_Deepest(kMemTempAlloc), m_Listings(kMemTempAlloc)
    {
        m_SpanX = double(maxX) - double(minX);
        m_SpanY = double(maxY) - double(minY);
        m_MinX = minX;
        m_MinY = minY;
        // Cells twice an element's mean size, within the grid's limits: most
        // elements then touch one to four cells, each holding a few others.
        double sideX = meanWidth > 0 ? std::ceil(m_SpanX / (2.0 * double(meanWidth))) : 1.0;
        double sideY = meanHeight > 0 ? std::ceil(m_SpanY / (2.0 * double(meanHeight))) : 1.0;
        sideX = std::clamp(sideX, 1.0, double(kOverlapGridMaxSide));
        sideY = std::clamp(sideY, 1.0, double(kOverlapGridMaxSide));
        const double budget = double(count) * kCellsPerElement;
        while (sideX * sideY > budget && (sideX > 1 || sideY > 1))
            Halve(sideX, sideY);
        m_Ranges.resize_uninitialized(size_t(count));
        // A few elements far larger than the rest would be listed in most
        // cells each; coarser cells until the listings fit their budget.
        for (;;)
        {
            SetSides(int(sideX), int(sideY));
            const size_t listings = CountListings();
            if (listings <= size_t(count) * kListingsPerElement || (sideX <= 1 && sideY <= 1))
                break;
            Halve(sideX, sideY);
        }
        // Each cell's share of the listings array, from the counts.
        size_t offset = 0;
        for (size_t cell = 0; cell < m_First.size(); ++cell)
        {
            const size_t share = size_t(m_Live[cell]);
            m_First[cell] = int32_t(offset);
            m_Live[cell] = 0;
            offset += share;
        }
        m_Listings.resize_uninitialized(offset);
    }

    // The depth of element i from the earlier elements listed; then i listed.
    int32_t Place(int i)
    {
        const Rectf& r = m_Elements[i].canvasRect;
        const CanvasCellRange& range = m_Ranges[size_t(i)];
        int32_t depth = 0;
        for (int y = range.y0; y <= range.y1; ++y)
        {
            for (int x = range.x0; x <= range.x1; ++x)
            {
                const size_t cell = CellIndex(x, y);
                if (m_Deepest[cell] + 1 <= depth)
                    continue;
                const CanvasCellListing* listing = m_Listings.data() + m_First[cell];
                const CanvasCellListing* end = listing + m_Live[cell];
                for (; listing != end; ++listing)
                    if (listing->depth + 1 > depth && CanvasRectsOverlap(r, listing->rect))
                        depth = listing->depth + 1;
            }
        }
        for (int y = range.y0; y <= range.y1; ++y)
            for (int x = range.x0; x <= range.x1; ++x)
                List(CellIndex(x, y), r, depth);
        return depth;
    }

private:
    static void Halve(double& sideX, double& sideY)
    {
        sideX = std::max(1.0, std::floor(sideX / 2));
        sideY = std::max(1.0, std::floor(sideY / 2));
    }

    void SetSides(int sideX, int sideY)
    {
        m_SideX = sideX;
        m_SideY = sideY;
        m_ScaleX = m_SpanX > 0 ? float(double(sideX) / m_SpanX) : 0.0f;
        m_ScaleY = m_SpanY > 0 ? float(double(sideY) / m_SpanY) : 0.0f;
        const size_t cells = size_t(sideX) * size_t(sideY);
        m_First.resize_uninitialized(cells);
        m_Live.resize_initialized(cells, 0);
        std::fill(m_Live.begin(), m_Live.end(), 0);
        m_Deepest.resize_initialized(cells, -1);
    }

    // Every element's cell range, and each cell's listing count (in m_Live
    // until the shares are laid out); the total.
    size_t CountListings()
    {
        size_t total = 0;
        for (int i = 0; i < m_Count; ++i)
        {
            const Rectf& r = m_Elements[i].canvasRect;
            if (!CanvasRectHasExtent(r))
                continue;
            CanvasCellRange& range = m_Ranges[size_t(i)];
            range = CanvasCellRange{CanvasCell(r.x, m_MinX, m_ScaleX, m_SideX),
                                    CanvasCell(r.x + r.width, m_MinX, m_ScaleX, m_SideX),
                                    CanvasCell(r.y, m_MinY, m_ScaleY, m_SideY),
                                    CanvasCell(r.y + r.height, m_MinY, m_ScaleY, m_SideY)};
            for (int y = range.y0; y <= range.y1; ++y)
                for (int x = range.x0; x <= range.x1; ++x)
                    ++m_Live[CellIndex(x, y)];
            total += size_t(range.x1 - range.x0 + 1) * size_t(range.y1 - range.y0 + 1);
        }
        return total;
    }

    size_t CellIndex(int x, int y) const { return size_t(y) * size_t(m_SideX) + size_t(x); }

    // The cell's listings the new element contains give way to it; it goes
    // after those left. Its share was counted, so it always has room.
    void List(size_t cell, const Rectf& r, int32_t depth)
    {
        CanvasCellListing* first = m_Listings.data() + m_First[cell];
        int32_t kept = 0;
        for (int32_t k = 0; k < m_Live[cell]; ++k)
            if (!CanvasRectContains(r, first[k].rect))
                first[kept++] = first[k];
        first[kept++] = CanvasCellListing{r, depth};
        m_Live[cell] = kept;
        m_Deepest[cell] = std::max(m_Deepest[cell], depth);
    }

    const CanvasElement* m_Elements;
    int m_Count;
    dynamic_array<CanvasCellRange> m_Ranges;
    dynamic_array<int32_t> m_First;
    dynamic_array<int32_t> m_Live;
    dynamic_array<int32_t> m_Deepest;
    dynamic_array<CanvasCellListing> m_Listings;
    int m_SideX = 1, m_SideY = 1;
    double m_SpanX = 0, m_SpanY = 0;
    float m_MinX = 0, m_MinY = 0, m_ScaleX = 0, m_ScaleY = 0;
};
} // namespace

void ComputeOverlapDepths(const CanvasElement* elements, int count, int32_t* depths)
{
    if (count <= kOverlapPairwiseMaximum)
    {
        ComputeOverlapDepthsPairwise(elements, count, depths);
        return;
    }
    float minX = kInfinity, minY = kInfinity, maxX = -kInfinity, maxY = -kInfinity;
    double sumWidth = 0, sumHeight = 0;
    int placed = 0;
    for (int i = 0; i < count; ++i)
    {
        const Rectf& r = elements[i].canvasRect;
        if (!CanvasRectHasExtent(r))
            continue;
        const float right = r.x + r.width, top = r.y + r.height;
        // A rectangle off the number line (an infinite or undefined corner)
        // overlaps by rules no grid keeps; such a canvas takes the plain pass.
        if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(right) || !std::isfinite(top))
        {
            ComputeOverlapDepthsPairwise(elements, count, depths);
            return;
        }
        minX = std::min(minX, r.x);
        minY = std::min(minY, r.y);
        maxX = std::max(maxX, right);
        maxY = std::max(maxY, top);
        sumWidth += r.width;
        sumHeight += r.height;
        ++placed;
    }
    if (placed == 0)
    {
        std::fill(depths, depths + count, 0);
        return;
    }
    if (count <= kOverlapBitsMaximum)
    {
        const CanvasRectSummary summary{minX, minY, maxX, maxY, float(sumWidth / placed), float(sumHeight / placed)};
        ComputeOverlapDepthsInBits(elements, count, summary, depths);
        return;
    }
    CanvasOverlapGrid grid(elements, count, minX, minY, maxX, maxY, float(sumWidth / placed),
                           float(sumHeight / placed));
    for (int i = 0; i < count; ++i)
        depths[i] = CanvasRectHasExtent(elements[i].canvasRect) ? grid.Place(i) : 0;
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
