#pragma once

#include "Runtime/Animation/motive/ClipConstant.h"
#include "Runtime/Animation/motive/Memory.h"

#include <cstdint>

// Sampling a compiled clip at a time: its streamed curves (cubic keys in a
// time-ordered stream), its dense curves (uniform frames, linearly
// interpolated) and its constant curves, in that curve order. A per-clip
// memory keeps the key in force for every streamed curve, so that forward
// playback reads each frame of the stream once.
namespace motive
{
// The key in force for one streamed curve: from its frame's time on, the
// curve is ((a u + b) u + c) u + d with u the time since the frame.
struct StreamedKey
{
    float time;
    float a;
    float b;
    float c;
    float d;
};

struct ClipMemory
{
    StreamedKey* m_Cache = nullptr;
    uint32_t m_CacheCount = 0;
    // The time the cache was last advanced to; -infinity after creation and a rewind.
    float m_LastTime = 0.0f;
    // The byte offset in the key stream of the first frame not yet applied.
    uint32_t m_ReadOffset = 0;
    // The curves that are neither streamed nor dense: total curves - S - D.
    uint32_t m_ConstantCount = 0;
};

struct ClipInput
{
    float m_Time = 0.0f;
};

struct ClipOutput
{
    float* m_Values = nullptr;
    uint32_t m_Count = 0;
};

// curveCount is the clip's total curve count as its user counts it (fixing
// how many constant curves are sampled). The cache is not cleared.
ClipMemory* CreateClipMemory(const Clip& clip, uint32_t curveCount, memory::Allocator& allocator);
void DestroyClipMemory(ClipMemory* memory, memory::Allocator& allocator);
ClipOutput* CreateClipOutput(uint32_t count, memory::Allocator& allocator);
void DestroyClipOutput(ClipOutput* output, memory::Allocator& allocator);

// Every curve at the input's time into output: streamed, dense, then constant values.
void EvaluateClip(const Clip& clip, const ClipInput& input, ClipMemory& memory, ClipOutput& output);
// One curve's value: an index below S is streamed, the next D are dense, the rest constant.
float EvaluateClipAtIndex(const Clip& clip, const ClipInput& input, ClipMemory& memory, uint32_t index);
} // namespace motive
