/*
 * Samples a clip's curves at a time, either all into a ClipOutput or one by index. Curve numbers
 * run through the streamed, dense and constant parts in that order, and both paths rely on it.
 * Dense and constant values are computed straight from the clip, while streamed ones depend on
 * ClipMemory, which holds the latest key of each curve and the position reached in the stream.
 * That memory must be created for the same clip it is used with, since its cache is sized from the
 * clip's streamed curve count.
 */
#include "Runtime/Animation/motive/ClipSampling.h"

#include "Runtime/Animation/motive/RecordAllocation.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace motive
{
namespace
{
// A frame starts with its time and its key count, four bytes each.
constexpr uint32_t kFrameHeaderBytes = 8;
// A key is a curve index followed by four float coefficients.
constexpr uint32_t kKeyBytes = 20;

float StreamWordAsFloat(const uint8_t* bytes)
{
    // Copying the bytes reads the word as a float without breaking the aliasing rules.
    float value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

uint32_t StreamWord(const uint8_t* bytes)
{
    uint32_t value;
    std::memcpy(&value, bytes, sizeof(value));
    return value;
}

// Applies every frame up to time t, starting over when time went back. The
// scan also ends at the end of the stream (well-formed streams end in a
// frame later than any sampled time) and skips keys of curves it does not have.
void AdvanceStreamedCache(const StreamedClip& streamed, ClipMemory& memory, float t)
{
    // Repeated reads at one time, such as the channels of one transform, stop here and use the
    // cached keys.
    if (t == memory.m_LastTime)
        return;
    if (t < memory.m_LastTime)
    {
        // Going back means replaying from the first frame, as the cache holds only the latest key
        // per curve.
        memory.m_LastTime = -std::numeric_limits<float>::infinity();
        memory.m_ReadOffset = 0;
    }
    const auto* stream = reinterpret_cast<const uint8_t*>(streamed.data.begin());
    const uint64_t size = uint64_t(streamed.data.count) * sizeof(uint32_t);
    uint64_t offset = memory.m_ReadOffset;
    while (offset + kFrameHeaderBytes <= size)
    {
        const float frameTime = StreamWordAsFloat(stream + offset);
        // Written as a negation so that a NaN frame time also ends the scan.
        if (!(frameTime <= t))
            break;
        const uint32_t keyCount = StreamWord(stream + offset + 4);
        // Two keys in a frame at offset 0 end it at 8 + 2 * 20 = 48. The 64-bit product keeps a
        // huge key count from wrapping past the size check below.
        const uint64_t keysEnd = offset + kFrameHeaderBytes + uint64_t(keyCount) * kKeyBytes;
        if (keysEnd > size)
            break;
        for (uint64_t key = offset + kFrameHeaderBytes; key < keysEnd; key += kKeyBytes)
        {
            const uint32_t curve = StreamWord(stream + key);
            if (curve >= memory.m_CacheCount)
                continue;
            StreamedKey& cached = memory.m_Cache[curve];
            // Keys carry no time of their own; the frame's time is the origin of the polynomial.
            cached.time = frameTime;
            // Fills a, b, c and d in one copy, which needs them to be consecutive floats in
            // StreamedKey.
            std::memcpy(&cached.a, stream + key + 4, 4 * sizeof(float));
        }
        offset = keysEnd;
    }
    // Both are stored together: the offset marks the first frame not yet applied for this time.
    memory.m_LastTime = t;
    memory.m_ReadOffset = uint32_t(offset);
}

float EvaluateStreamedKey(const StreamedKey& key, float t)
{
    const float u = t - key.time;
    // A cubic in the time since the key. With a 1, b 0, c 2, d 3 and u 2 it gives ((1 * 2 + 0) * 2
    // + 2) * 2 + 3 = 15.
    return ((key.a * u + key.b) * u + key.c) * u + key.d;
}

// The two frames a dense sample mixes and the fraction between them. Before
// the first frame the first two frames extrapolate down to one frame's
// distance; beyond the last frame the last frame holds.
struct DenseSamplePoint
{
    uint32_t first;
    uint32_t second;
    float fraction;
};

DenseSamplePoint LocateDenseSample(const DenseClip& dense, float t)
{
    // x is the time in frames. At 30 samples a second from 0, t 0.05 gives 1.5: frames 1 and 2
    // mixed by half.
    const float x = (t - dense.m_BeginTime) * dense.m_SampleRate;
    // Truncation goes towards zero, so x -0.25 gives frames 0 and 1 with fraction -0.25, an
    // extrapolation, while x -1.25 gives frame 0 twice and holds it.
    const float whole = std::trunc(x);
    DenseSamplePoint point{0, 0, x - whole};
    const float last = dense.m_FrameCount > 1 ? float(dense.m_FrameCount - 1) : 0.0f;
    // Comparisons written so that NaN lands on frame 0.
    auto frame = [last](float f) { return f > 0.0f ? uint32_t(f < last ? f : last) : 0u; };
    point.first = frame(whole);
    // In a clip of 10 frames, x 9.5 clamps both indices to 9, so the fraction has no effect.
    point.second = frame(whole + 1.0f);
    // An infinite x leaves NaN here, which would otherwise spread into the sample.
    if (!std::isfinite(point.fraction))
        point.fraction = 0.0f;
    return point;
}

float DenseValue(const DenseClip& dense, const DenseSamplePoint& point, uint32_t curve)
{
    const float* samples = dense.m_SampleArray.begin();
    // Samples are stored frame by frame: with 5 curves, curve 3 of frame 2 is at 2 * 5 + 3 = 13.
    const float a = samples[size_t(point.first) * dense.m_CurveCount + curve];
    const float b = samples[size_t(point.second) * dense.m_CurveCount + curve];
    return a + point.fraction * (b - a);
}
} // namespace

ClipMemory* CreateClipMemory(const Clip& clip, uint32_t curveCount, memory::Allocator& allocator)
{
    ClipMemory* memory = NewRecord<ClipMemory>(allocator, 4);
    if (memory == nullptr)
        return nullptr;
    const uint32_t streamed = clip.m_StreamedClip.curveCount;
    if (streamed > 0)
    {
        memory->m_Cache =
            static_cast<StreamedKey*>(allocator.Allocate(size_t(streamed) * sizeof(StreamedKey), alignof(StreamedKey)));
        if (memory->m_Cache == nullptr)
        {
            // The record is released too, so a failed creation leaves nothing allocated.
            allocator.Deallocate(memory);
            return nullptr;
        }
    }
    memory->m_CacheCount = streamed;
    // Earlier than any finite time, so the first evaluation scans from the start of the stream.
    memory->m_LastTime = -std::numeric_limits<float>::infinity();
    memory->m_ReadOffset = 0;
    const uint64_t sampled = uint64_t(streamed) + clip.m_DenseClip.m_CurveCount;
    // No more constant curves than the clip holds values for.
    const uint64_t constants = curveCount > sampled ? curveCount - sampled : 0;
    memory->m_ConstantCount = uint32_t(std::min<uint64_t>(constants, clip.m_ConstantClip.data.count));
    return memory;
}

void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator)
{
    if (memory == nullptr)
        return;
    // The cache goes first, since its pointer is read from the record.
    allocator.Deallocate(memory->m_Cache);
    allocator.Deallocate(memory);
}

ClipOutput* CreateClipOutput(uint32_t count, memory::Allocator& allocator)
{
    ClipOutput* output = NewRecord<ClipOutput>(allocator, 4);
    if (output == nullptr)
        return nullptr;
    output->m_Values = NewArray(allocator, count, 0.0f, 4);
    // A null array is a failure only when values were asked for; an empty output is valid.
    if (count > 0 && output->m_Values == nullptr)
    {
        allocator.Deallocate(output);
        return nullptr;
    }
    output->m_Count = count;
    return output;
}

void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator)
{
    if (output == nullptr)
        return;
    allocator.Deallocate(output->m_Values);
    allocator.Deallocate(output);
}

void EvaluateClip(const Clip& clip, const ClipInput& input, ClipMemory& memory, ClipOutput& output)
{
    const float t = input.m_Time;
    // The output needs room for the streamed, dense and counted constant curves together; out
    // moves past each part as it is written.
    float* out = output.m_Values;
    const uint32_t streamed = memory.m_CacheCount;
    if (streamed > 0)
    {
        AdvanceStreamedCache(clip.m_StreamedClip, memory, t);
        // Four curves per pass, then the rest.
        uint32_t i = 0;
        for (; i + 4 <= streamed; i += 4)
        {
            const StreamedKey* keys = memory.m_Cache + i;
            out[i] = EvaluateStreamedKey(keys[0], t);
            out[i + 1] = EvaluateStreamedKey(keys[1], t);
            out[i + 2] = EvaluateStreamedKey(keys[2], t);
            out[i + 3] = EvaluateStreamedKey(keys[3], t);
        }
        for (; i < streamed; ++i)
            out[i] = EvaluateStreamedKey(memory.m_Cache[i], t);
        out += streamed;
    }
    const DenseClip& dense = clip.m_DenseClip;
    if (dense.m_CurveCount > 0)
    {
        // One lookup serves the whole loop, because all dense curves share the same frame times.
        const DenseSamplePoint point = LocateDenseSample(dense, t);
        for (uint32_t c = 0; c < dense.m_CurveCount; ++c)
            out[c] = DenseValue(dense, point, c);
        out += dense.m_CurveCount;
    }
    if (memory.m_ConstantCount > 0)
        std::memcpy(out, clip.m_ConstantClip.data.begin(), size_t(memory.m_ConstantCount) * sizeof(float));
}

// Gives the value EvaluateClip would write at index, without computing the other curves. The index
// must lie within the clip's curves.
float EvaluateClipAtIndex(const Clip& clip, const ClipInput& input, ClipMemory& memory, uint32_t index)
{
    const uint32_t streamed = memory.m_CacheCount;
    if (index < streamed)
    {
        // This moves the shared cache for every streamed curve, so reads at increasing times are
        // cheapest.
        AdvanceStreamedCache(clip.m_StreamedClip, memory, input.m_Time);
        return EvaluateStreamedKey(memory.m_Cache[index], input.m_Time);
    }
    // With 3 streamed and 4 dense curves, index 5 becomes dense curve 2, and index 8 becomes j 5,
    // which is constant 1.
    const uint32_t j = index - streamed;
    const DenseClip& dense = clip.m_DenseClip;
    if (j < dense.m_CurveCount)
        return DenseValue(dense, LocateDenseSample(dense, input.m_Time), j);
    return clip.m_ConstantClip.data[j - dense.m_CurveCount];
}
} // namespace motive
