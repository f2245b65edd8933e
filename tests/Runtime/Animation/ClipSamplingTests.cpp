/*
 * Checks how a clip's curves are sampled at a time: streamed keys, dense frames and constants,
 * written one after another into one output. Helpers build key streams and frames with values that
 * are easy to work out by hand. A ClipMemory carries the read position and last time between
 * evaluations, so several cases sample the same memory repeatedly and compare its offset as well
 * as the values.
 */
#include "Runtime/Animation/motive/ClipSampling.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using namespace motive;
using motive_fixtures::BlobArena;

namespace clip_sampling_tests
{
// One key as the stream stores it. While it is in force, b, c and d multiply t squared, t and 1,
// where t is the time since the key's frame.
struct StreamKey
{
    uint32_t curve;
    float a, b, c, d;
};

uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

// The words of a key stream: frames of (time, key count, keys).
std::vector<uint32_t> KeyStream(const std::vector<std::pair<float, std::vector<StreamKey>>>& frames)
{
    // A frame takes 2 words plus 5 per key, so 8 + 20n bytes for n keys. The read offsets expected
    // below follow from this.
    std::vector<uint32_t> words;
    for (const auto& [time, keys] : frames)
    {
        words.push_back(FloatBits(time));
        words.push_back(uint32_t(keys.size()));
        for (const StreamKey& key : keys)
        {
            words.push_back(key.curve);
            for (const float coefficient : {key.a, key.b, key.c, key.d})
                words.push_back(FloatBits(coefficient));
        }
    }
    return words;
}

// Two streamed curves: curve 0 is t^2 from time 0 and 10 + t' from time 1
// (t' the time since 1); curve 1 is the constant 5 from 0 and 7 from 2. The
// frame at 100 closes the stream.
Clip* StreamedClipFixture(BlobArena& arena)
{
    Clip* clip = arena.New<Clip>();
    clip->m_StreamedClip.curveCount = 2;
    arena.Fill(clip->m_StreamedClip.data,
               KeyStream({{0.0f, {{0, 0, 1, 0, 0}, {1, 0, 0, 0, 5}}},
                          {1.0f, {{0, 0, 0, 1, 10}}},
                          {2.0f, {{1, 0, 0, 0, 7}}},
                          {100.0f, {{0, 0, 0, 0, 0}, {1, 0, 0, 0, 0}}}}));
    return clip;
}

// A dense part of 10 frames of 2 curves at 30 frames per second from 0:
// curve 0 at frame f is f, curve 1 is 100 + 2f.
void AddDenseFrames(BlobArena& arena, Clip& clip)
{
    clip.m_DenseClip.m_FrameCount = 10;
    clip.m_DenseClip.m_CurveCount = 2;
    clip.m_DenseClip.m_SampleRate = 30.0f;
    clip.m_DenseClip.m_BeginTime = 0.0f;
    // Samples are stored frame by frame, with the curves of a frame side by side: curve 1 at frame
    // 3 is sample 3 * 2 + 1 = 7, with the value 106.
    std::vector<float> samples;
    for (int f = 0; f < 10; ++f)
    {
        samples.push_back(float(f));
        samples.push_back(100.0f + 2.0f * float(f));
    }
    arena.Fill(clip.m_DenseClip.m_SampleArray, samples);
}

std::vector<float> Sample(const Clip& clip, ClipMemory& memory, float time, uint32_t count)
{
    // The filler value shows which entries the evaluation left unwritten.
    std::vector<float> values(count, -999.0f);
    ClipOutput output{values.data(), count};
    EvaluateClip(clip, ClipInput{time}, memory, output);
    return values;
}

TEST(ClipSamplingTests, StreamedCurves_FollowTheKeyInForce_AndTheCacheAdvancesForward)
{
    BlobArena arena;
    const Clip* clip = StreamedClipFixture(arena);
    ClipMemory* memory = CreateClipMemory(*clip, 2, arena.Allocator());
    EXPECT_EQ(memory->m_ReadOffset, 0u);
    EXPECT_EQ(Sample(*clip, *memory, 0.5f, 2), (std::vector<float>{0.25f, 5.0f}));
    const uint32_t afterFirst = memory->m_ReadOffset;
    // The offset counts bytes. Just the frame at 0 with its two keys has been read, 48 bytes,
    // because the next one starts at 1.
    EXPECT_EQ(afterFirst, 8u + 2 * 20u);

    // The same time again reads nothing new.
    EXPECT_EQ(Sample(*clip, *memory, 0.5f, 2), (std::vector<float>{0.25f, 5.0f}));
    EXPECT_EQ(memory->m_ReadOffset, afterFirst);

    // Two frames are passed in one step. Curve 0 gives 10 + 1.5 from its key at 1, and curve 1 has
    // changed to 7 at time 2.
    EXPECT_EQ(Sample(*clip, *memory, 2.5f, 2), (std::vector<float>{11.5f, 7.0f}));
    EXPECT_EQ(memory->m_LastTime, 2.5f);
    // The single-curve evaluation steps back from 2.5 here: the key from time 1 is in force again
    // and gives 10 + 0.25.
    EXPECT_FLOAT_EQ(EvaluateClipAtIndex(*clip, ClipInput{1.25f}, *memory, 0), 10.25f);
}

TEST(ClipSamplingTests, GoingBackInTime_RewindsAndMatchesAFreshMemory)
{
    BlobArena arena;
    const Clip* clip = StreamedClipFixture(arena);
    ClipMemory* played = CreateClipMemory(*clip, 2, arena.Allocator());
    Sample(*clip, *played, 2.0f, 2);
    // The step back lands exactly on a frame. A key is in force from its own time on, so curve 0
    // is 10 and not t^2 = 1, while curve 1 must lose the 7 it took at time 2.
    const std::vector<float> rewound = Sample(*clip, *played, 1.0f, 2);
    ClipMemory* fresh = CreateClipMemory(*clip, 2, arena.Allocator());
    EXPECT_EQ(rewound, Sample(*clip, *fresh, 1.0f, 2));
    EXPECT_EQ(rewound, (std::vector<float>{10.0f, 5.0f}));
    EXPECT_EQ(played->m_ReadOffset, fresh->m_ReadOffset);
}

TEST(ClipSamplingTests, DenseCurves_MixTwoFrames_ExtrapolateOneFrameBack_AndHoldTheLast)
{
    BlobArena arena;
    Clip* clip = arena.New<Clip>();
    AddDenseFrames(arena, *clip);
    ClipMemory* memory = CreateClipMemory(*clip, 2, arena.Allocator());
    struct Case
    {
        float time;
        float curve0;
    };
    // The position is x = time * 30. Between frames two neighbours are mixed. Less than one frame
    // before the start the same line is continued, so x = -0.5 gives 0 - 0.5 * (1 - 0) = -0.5.
    // Further back the first frame is held, and past the end the last one.
    const Case cases[] = {
        {0.05f, 1.5f},          // frames 1 and 2 mixed at 0.5
        {1.0f, 9.0f},           // x = 30: the last frame
        {-0.5f / 30.0f, -0.5f}, // x = -0.5: frames 0 and 1 extrapolated backwards
        {-1.5f / 30.0f, 0.0f},  // x = -1.5: frame 0
        {5.0f, 9.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.time);
        const std::vector<float> values = Sample(*clip, *memory, c.time, 2);
        EXPECT_NEAR(values[0], c.curve0, 1e-4f);
        EXPECT_NEAR(values[1], 100.0f + 2.0f * c.curve0, 1e-3f);
        EXPECT_NEAR(EvaluateClipAtIndex(*clip, ClipInput{c.time}, *memory, 1), 100.0f + 2.0f * c.curve0, 1e-3f);
    }
}

TEST(ClipSamplingTests, AllThreeParts_WriteInCurveOrder_ConstantsOnlyAsFarAsTheCurveCount)
{
    BlobArena arena;
    Clip* clip = StreamedClipFixture(arena);
    AddDenseFrames(arena, *clip);
    arena.Fill(clip->m_ConstantClip.data, std::vector<float>{-1.0f, -2.0f, -3.0f});

    // Of the 7 curves, 2 are streamed and 2 dense, which leaves 3 for the constants. At 0.5 s the
    // dense position is 15, past the last frame, hence 9 and 118.
    ClipMemory* all = CreateClipMemory(*clip, 7, arena.Allocator());
    EXPECT_EQ(all->m_ConstantCount, 3u);
    EXPECT_EQ(Sample(*clip, *all, 0.5f, 7), (std::vector<float>{0.25f, 5.0f, 9.0f, 118.0f, -1.0f, -2.0f, -3.0f}));
    EXPECT_EQ(EvaluateClipAtIndex(*clip, ClipInput{0.5f}, *all, 2 + 2 + 2), -3.0f) << "the third constant";

    // A total of S + D curves samples no constant, whatever the clip holds.
    ClipMemory* noConstants = CreateClipMemory(*clip, 4, arena.Allocator());
    EXPECT_EQ(noConstants->m_ConstantCount, 0u);
    // The output has room for a fifth value, but the count stored in the memory decides: the
    // filler stays in place.
    const std::vector<float> values = Sample(*clip, *noConstants, 0.5f, 5);
    EXPECT_EQ(values[4], -999.0f);

    // Only constants: the constant values alone.
    Clip* constantsOnly = arena.New<Clip>();
    arena.Fill(constantsOnly->m_ConstantClip.data, std::vector<float>{4.0f, 8.0f});
    ClipMemory* plain = CreateClipMemory(*constantsOnly, 2, arena.Allocator());
    // A clip without streamed curves needs no key cache.
    EXPECT_TRUE(plain->m_Cache == nullptr);
    EXPECT_EQ(Sample(*constantsOnly, *plain, 3.0f, 2), (std::vector<float>{4.0f, 8.0f}));
}

TEST(ClipSamplingTests, AStreamWithoutAClosingFrame_StopsAtItsEnd)
{
    BlobArena arena;
    Clip* clip = arena.New<Clip>();
    clip->m_StreamedClip.curveCount = 1;
    arena.Fill(clip->m_StreamedClip.data, KeyStream({{0.0f, {{0, 0, 0, 1, 0}}}, {1.0f, {{0, 0, 0, 0, 4}}}}));
    ClipMemory* memory = CreateClipMemory(*clip, 1, arena.Allocator());
    // Both frames are read and the last key stays in force. Reading must stop at the word count,
    // since no later frame time ends it: 2 * (2 + 5) = 14 words, or 56 bytes.
    EXPECT_EQ(Sample(*clip, *memory, 9.0f, 1), (std::vector<float>{4.0f}));
    EXPECT_EQ(memory->m_ReadOffset, clip->m_StreamedClip.data.count * 4u);
}
} // namespace clip_sampling_tests
