/*
 * Converts triangle strips to plain triangle lists and, through a registered builder, lists back
 * to a strip. Counting, writing and appending share one walk, so a count always agrees with what a
 * conversion writes. Stripifying creates a builder, feeds it the list, checks that a single strip
 * came back and copies it out before the builder releases its storage. The factory pointer is the
 * only state shared between threads.
 */
#include "Runtime/foundation/geometry/TriangleStrips.h"

#include <atomic>
#include <cstring>

namespace
{
// The one walk behind every count and conversion: calls emit(a, b, c) for
// each non-degenerate triple with the winding of its position.
template <typename Index, typename Emit> void WalkStrip(const Index* strip, int indexCount, Emit emit)
{
    // Fewer than 3 indices give no pass at all; n indices give at most n - 2 triangles.
    for (int i = 0; i < indexCount - 2; ++i)
    {
        const Index a = strip[i];
        const Index b = strip[i + 1];
        const Index c = strip[i + 2];
        // A skipped triple still uses up its position, so the parity below is that of the strip: 5
        // 5 6 7 skips the first triple and emits (6, 5, 7) for the second.
        if (a == b || a == c || b == c)
            continue;
        // Odd positions swap the first two indices to keep one facing: 0 1 2 3 gives (0, 1, 2) and
        // (2, 1, 3).
        if ((i & 1) == 0)
            emit(a, b, c);
        else
            emit(b, a, c);
    }
}

template <typename Index> int CountTriangles(const Index* strip, int indexCount)
{
    int count = 0;
    WalkStrip(strip, indexCount, [&count](Index, Index, Index) { ++count; });
    return count;
}

template <typename In, typename Out> void WriteTriangles(const In* strip, int indexCount, Out* triangles)
{
    // The pointer is captured by reference so that it advances from one triangle to the next.
    // Nothing is checked against the room available.
    WalkStrip(strip, indexCount,
              [&triangles](In a, In b, In c)
              {
                  *triangles++ = static_cast<Out>(a);
                  *triangles++ = static_cast<Out>(b);
                  *triangles++ = static_cast<Out>(c);
              });
}

template <typename In> void AppendTriangles(const In* strip, int indexCount, dynamic_array<std::uint32_t>& triangles)
{
    const size_t start = triangles.size();
    // Counted first because the writer has no limit. strip must not lie inside triangles, whose
    // storage the resize may move.
    const size_t added = 3 * static_cast<size_t>(CountTriangles(strip, indexCount));
    triangles.resize_uninitialized(start + added);
    // A failed resize has been reported by the memory manager; the array keeps
    // what it had.
    if (triangles.size() != start + added)
        return;
    WriteTriangles(strip, indexCount, triangles.data() + start);
}

// Read on any thread that stripifies; written at start-up.
std::atomic<TriStripBuilderFactory> s_TriStripBuilderFactory{nullptr};

// Destroys the builder on every path once its input step has run.
class BuilderSession
{
public:
    explicit BuilderSession(TriStripBuilder& builder) : m_Builder(builder) {}
    ~BuilderSession() { m_Builder.Destroy(); }
    // A copy would call Destroy a second time on the same builder, so copying is ruled out.
    BuilderSession(const BuilderSession&) = delete;
    BuilderSession& operator=(const BuilderSession&) = delete;

private:
    TriStripBuilder& m_Builder;
};
} // namespace

int CountTrianglesInStrip(const std::uint16_t* strip, int indexCount)
{
    return CountTriangles(strip, indexCount);
}

int CountTrianglesInStrip32(const std::uint32_t* strip, int indexCount)
{
    return CountTriangles(strip, indexCount);
}

// The caller provides room for three times CountTrianglesInStrip indices; 3 * (indexCount - 2) is
// enough for any strip of at least two.
void Destripify(const std::uint16_t* strip, int indexCount, std::uint16_t* triangles)
{
    WriteTriangles(strip, indexCount, triangles);
}

void Destripify16To32(const std::uint16_t* strip, int indexCount, std::uint32_t* triangles)
{
    WriteTriangles(strip, indexCount, triangles);
}

void Destripify32(const std::uint32_t* strip, int indexCount, std::uint32_t* triangles)
{
    WriteTriangles(strip, indexCount, triangles);
}

void AppendStripTriangles16(const std::uint16_t* strip, int indexCount, dynamic_array<std::uint32_t>& triangles)
{
    AppendTriangles(strip, indexCount, triangles);
}

void AppendStripTriangles32(const std::uint32_t* strip, int indexCount, dynamic_array<std::uint32_t>& triangles)
{
    AppendTriangles(strip, indexCount, triangles);
}

void SetTriStripBuilderFactory(TriStripBuilderFactory factory)
{
    // Release here pairs with the acquire in the load, so a thread that sees the factory also sees
    // what was written before it was registered.
    s_TriStripBuilderFactory.store(factory, std::memory_order_release);
}

std::unique_ptr<TriStripBuilder> CreateTriStripBuilder()
{
    // Loaded once, so the null test and the call use the same pointer even if another thread
    // changes the factory in between.
    const TriStripBuilderFactory factory = s_TriStripBuilderFactory.load(std::memory_order_acquire);
    return factory ? factory() : nullptr;
}

bool Stripify(const std::uint32_t* triangles, int indexCount, dynamic_array<std::uint32_t>& strip)
{
    strip.resize_uninitialized(0);
    if (indexCount <= 0)
        return false;
    std::unique_ptr<TriStripBuilder> builder = CreateTriStripBuilder();
    if (!builder)
        return false;
    return Stripify(*builder, triangles, indexCount, strip);
}

bool Stripify(TriStripBuilder& builder, const std::uint32_t* triangles, int indexCount,
              dynamic_array<std::uint32_t>& strip)
{
    // Emptied, storage kept.
    strip.resize_uninitialized(0);
    if (indexCount <= 0)
        return false;

    builder.Init();
    TriStripBuilder::Input input;
    // Integer division ignores leftover indices: 8 indices make 2 faces.
    input.faceCount = indexCount / 3;
    input.indices32 = triangles;
    input.indices16 = nullptr;
    // Created before the input step so that a failed SetInput also ends in Destroy. It stays alive
    // until return because result points into the builder's storage, which the copy below still
    // reads.
    BuilderSession session(builder);
    if (!builder.SetInput(input))
        return false;

    TriStripBuilder::Result result;
    if (!builder.Build(result) || result.stripCount != 1 || result.stripLengths == nullptr)
        return false;
    const int length = result.stripLengths[0];
    if (length < 0 || (length > 0 && result.indices == nullptr))
        return false;

    // A strip handed on carries no slack: its storage holds exactly its length.
    const size_t exactLength = static_cast<size_t>(length);
    // Storage of exactly the right capacity is reused; otherwise it is released and reserved anew.
    // A failed reserve returns false with the strip empty, and a length of 0 succeeds with no
    // storage held.
    if (strip.capacity() != exactLength)
    {
        strip.free_memory();
        if (exactLength != 0 && !strip.reserve(exactLength))
            return false;
    }
    strip.resize_uninitialized(exactLength);
    if (exactLength != 0)
        std::memcpy(strip.data(), result.indices, exactLength * sizeof(std::uint32_t));
    return true;
}
