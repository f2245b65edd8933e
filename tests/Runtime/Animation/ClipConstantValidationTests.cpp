/*
 * Checks which compiled muscle clip constants the validation accepts and what problem text it
 * gives for the others. A fixture builds a small constant in a clip's own blob memory, optionally
 * damages one field, then writes the clip out and reads it into a new one, so the check is seen
 * through its effect on the copy and the log. The 16-bit limits are checked by calling the
 * validation directly on constants built on the stack, where no serialization is involved.
 */
#include "Runtime/Animation/ClipConstantValidation.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/Runtime/Animation/AnimationTestFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

using namespace motive;

namespace
{
// Copies the bytes of the values into memory from the allocator and points the array at them. No
// constructor runs, so T must be trivially copyable. The array keeps no link to the vector, which
// is why temporary lists can be passed.
template <class T> void Fill(OffsetArray<T>& array, const std::vector<T>& values, memory::Allocator& allocator)
{
    T* data = static_cast<T*>(allocator.Allocate(values.size() * sizeof(T), alignof(T)));
    std::memcpy(data, values.data(), values.size() * sizeof(T));
    array.data.Set(data);
    array.count = uint32_t(values.size());
}

uint32_t FloatWord(float value)
{
    uint32_t word;
    std::memcpy(&word, &value, sizeof(word));
    return word;
}

// Two streamed curves keyed at 0 with a closing frame at 2, one sampled curve
// of two frames and one constant: four curves, bound as four floats.
ClipMuscleConstant& WellFormed(AnimationClip& clip)
{
    clip.SetAnimationType(AnimationClip::kGeneric);
    ClipMuscleConstant& constant = *clip.CreateMuscleClip(0);
    memory::Allocator& allocator = clip.GetBlobAllocator();
    Clip* part = new (allocator.Allocate(sizeof(Clip), alignof(Clip))) Clip{};
    constant.m_Clip.Set(part);
    const uint32_t one = FloatWord(1.0f);
    // Each frame is a time word, a key count and five words per key: the curve index and four
    // coefficients. Word 1 is the first frame's count of 2, word 12 the closing time, word 13 its
    // key count. That makes (2 + 2 * 5) + (2 + 5) = 19 words, and the damage cases below address
    // them by these positions.
    Fill(part->m_StreamedClip.data,
         {FloatWord(0.0f), 2, 0, 0, 0, 0, one, 1, 0, 0, 0, one, FloatWord(2.0f), 1, 0, 0, 0, 0, one}, allocator);
    part->m_StreamedClip.curveCount = 2;
    part->m_DenseClip.m_FrameCount = 2;
    part->m_DenseClip.m_CurveCount = 1;
    part->m_DenseClip.m_SampleRate = 2.0f;
    Fill(part->m_DenseClip.m_SampleArray, {0.0f, 1.0f}, allocator);
    Fill(part->m_ConstantClip.data, {0.5f}, allocator);
    auto* binding = new (allocator.Allocate(sizeof(ValueArrayConstant), alignof(ValueArrayConstant)))
        ValueArrayConstant{};
    Fill(binding->m_ValueArray, {{10, 0, 1, 0}, {11, 0, 1, 1}, {12, 0, 1, 2}, {13, 0, 1, 3}}, allocator);
    part->m_Binding.Set(binding);
    // One start and stop pair per curve, in the order streamed, sampled, constant.
    Fill(constant.m_ValueArrayDelta, {{0, 1}, {0, 1}, {0, 1}, {0.5f, 0.5f}}, allocator);
    // Index 3 is the last of the four curves, the highest value the table may hold here.
    constant.m_IndexArray[42] = 3;
    // A size other than zero lets the damaged cases show that dropping the constant also resets
    // it.
    clip.SetMuscleClipSize(1024);
    return constant;
}

class ClipConstantValidationTest : public AnimationFixture
{
protected:
    // The clip written and read back into a new one.
    AnimationClip* RoundTrip(AnimationClip& clip)
    {
        dynamic_array<UInt8> bytes(kMemTempAlloc);
        WriteObjectToArray(clip, bytes, 0);
        // The copy starts without a name. The 'Run' expected in the error text therefore has to
        // arrive with the data that is read.
        AnimationClip* copy = NewClip();
        ReadObjectFromArray(*copy, bytes, 0);
        return copy;
    }
};
} // namespace

TEST_F(ClipConstantValidationTest, AWellFormedConstantIsKeptAsItWas)
{
    AnimationClip* clip = NewClip("Run");
    WellFormed(*clip);
    LogCapture log;
    AnimationClip* copy = RoundTrip(*clip);
    EXPECT_TRUE(log.Messages().empty());
    ASSERT_NE(copy->GetMuscleClip(), nullptr);
    const Clip& part = *copy->GetMuscleClip()->m_Clip;
    EXPECT_EQ(part.m_StreamedClip.data.count, 19u);
    EXPECT_EQ(CountClipCurves(part), 4u);
    EXPECT_EQ(copy->GetMuscleClip()->m_IndexArray[42], 3);
    // A default constant holds together too.
    EXPECT_EQ(ValidateClipMuscleConstant(ClipMuscleConstant()), "");
}

TEST_F(ClipConstantValidationTest, AConstantThatDoesNotHoldTogetherIsDroppedWithOneError)
{
    struct Case
    {
        const char* problem;
        std::function<void(ClipMuscleConstant&)> damage;
    };
    // Each entry damages one field. Some damage breaks several rules at once: with a streamed
    // curve count of 1 the total falls to 3, so the channel table and the delta count no longer
    // fit either. The key stream's problem is still the one reported, so the order of the checks
    // matters. A key count of 0x40000000 at 20 bytes per key is 0 modulo 2^32, so a size computed
    // in 32 bits would seem to fit. A stop time of 2 equals the closing frame's time and is
    // refused, so that frame must lie after the stop.
    const Case cases[] = {
        {"its key stream names a curve it does not have", [](ClipMuscleConstant& c) { c.m_Clip->m_StreamedClip.curveCount = 1; }},
        {"its key stream ends inside a frame", [](ClipMuscleConstant& c) { c.m_Clip->m_StreamedClip.data.count = 17; }},
        {"its key stream ends inside a frame", [](ClipMuscleConstant& c) { c.m_Clip->m_StreamedClip.data[1] = 0x40000000u; }},
        {"its key stream has a frame without keys", [](ClipMuscleConstant& c) { c.m_Clip->m_StreamedClip.data[13] = 0; }},
        {"its key stream has a frame out of time order",
         [](ClipMuscleConstant& c) { c.m_Clip->m_StreamedClip.data[12] = FloatWord(-1.0f); }},
        {"its key stream ends before the clip's stop", [](ClipMuscleConstant& c) { c.m_StopTime = 2.0f; }},
        {"its sampled part does not hold frames times curves samples",
         [](ClipMuscleConstant& c) { c.m_Clip->m_DenseClip.m_FrameCount = 3; }},
        {"its sampled part has a negative frame count", [](ClipMuscleConstant& c) { c.m_Clip->m_DenseClip.m_FrameCount = -1; }},
        {"its humanoid channel table names a curve it does not have", [](ClipMuscleConstant& c) { c.m_IndexArray[7] = 4; }},
        {"it does not have one start and stop value per curve", [](ClipMuscleConstant& c) { c.m_ValueArrayDelta.count = 3; }},
        {"a bound value's index lies outside the values of its kind",
         [](ClipMuscleConstant& c) { c.m_Clip->m_Binding->m_ValueArray[3].m_Type = 6; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.problem);
        AnimationClip* clip = NewClip("Run");
        // The damage is done in place through the returned reference, before the clip is written.
        c.damage(WellFormed(*clip));
        LogCapture log;
        AnimationClip* copy = RoundTrip(*clip);
        // Comparing the whole list also proves that no second message follows the first.
        EXPECT_EQ(log.Messages(),
                  std::vector<std::string>{std::string("The compiled animation of clip 'Run' is dropped: ") + c.problem + "."});
        EXPECT_EQ(copy->GetMuscleClip(), nullptr);
        EXPECT_EQ(copy->GetMuscleClipSize(), 0u);
        EXPECT_TRUE(copy->GetBindingConstant().genericBindings.empty());
    }
}

TEST(ClipConstantValidation, MoreValuesOfOneKindThanASixteenBitTableHoldsAreRefused)
{
    ClipMuscleConstant constant;
    Clip clip{};
    constant.m_Clip.Set(&clip);
    ValueArrayConstant binding{};
    // 32768 is one more than the largest signed 16-bit value. All entries share one kind and have
    // indices from 0 up, so their number is the one thing that can be refused.
    std::vector<ValueConstant> values(32768);
    for (uint32_t i = 0; i < values.size(); ++i)
        values[i] = {i, 0, 1, i};
    binding.m_ValueArray.data.Set(values.data());
    binding.m_ValueArray.count = uint32_t(values.size());
    clip.m_Binding.Set(&binding);
    EXPECT_EQ(ValidateClipMuscleConstant(constant), "it binds more values of one kind than the evaluator can index");
    // Lowering the count alone drops the last value; the array behind it stays as it is.
    binding.m_ValueArray.count = 32767;
    EXPECT_EQ(ValidateClipMuscleConstant(constant), "");
}

// As many curves as a 16-bit table indexes are kept; one more is refused.
TEST(ClipConstantValidation, CurvesUpToWhatASixteenBitTableHoldsAreKept_OneMoreIsRefused)
{
    ClipMuscleConstant constant;
    Clip clip{};
    constant.m_Clip.Set(&clip);
    std::vector<float> constants(32768);
    clip.m_ConstantClip.data.data.Set(constants.data());
    for (const uint32_t curves : {32767u, 32768u})
    {
        SCOPED_TRACE(curves);
        // Both counts move together, or the rule of one start and stop value per curve would fail
        // first.
        clip.m_ConstantClip.data.count = curves;
        constant.m_ValueArrayDelta.count = curves;
        EXPECT_EQ(ValidateClipMuscleConstant(constant),
                  curves == 32767u ? "" : "it has more curves than the evaluator can index");
    }
}
