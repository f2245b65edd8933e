/*
 * Walks a compiled clip once and reports the first inconsistency as text, with an empty text for
 * success. The streamed, dense and binding parts are checked first; the curve total counted after
 * them then bounds the humanoid channel table and the start and stop values. A clip constant
 * without a clip counts as having zero curves, so its channel entries must be -1 and its value
 * table empty.
 */
#include "Runtime/Animation/ClipConstantValidation.h"


#include <cmath>
#include <cstring>
#include <map>

namespace
{
// Value tables of the evaluator index each kind with 16-bit signed numbers.
constexpr uint64_t kMaxValuesOfOneKind = 32767;
constexpr uint32_t kFrameHeaderWords = 2;
// Only the first word of a key, its curve index, is checked here; the other four are skipped.
constexpr uint32_t kKeyWords = 5;

float WordAsFloat(uint32_t word)
{
    float value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

std::string CheckStreamedClip(const motive::StreamedClip& streamed, float stopTime)
{
    const uint32_t words = streamed.data.count;
    if (streamed.curveCount > 0 && words == 0)
        return "its streamed curves have no keys";
    uint64_t position = 0;
    float previousTime = -INFINITY;
    float lastTime = -INFINITY;
    while (position < words)
    {
        if (words - position < kFrameHeaderWords)
            return "its key stream ends inside a frame";
        const float time = WordAsFloat(streamed.data[position]);
        const uint32_t keys = streamed.data[position + 1];
        // Equal times pass, and starting from minus infinity lets the first frame have any finite
        // time.
        if (!std::isfinite(time) || time < previousTime)
            return "its key stream has a frame out of time order";
        if (keys == 0)
            return "its key stream has a frame without keys";
        position += kFrameHeaderWords;
        // Dividing the words left avoids an overflow that multiplying a huge key count could
        // cause. With 12 words left, 12 / 5 gives 2, so a frame claiming 3 keys is refused.
        if ((words - position) / kKeyWords < keys)
            return "its key stream ends inside a frame";
        for (uint32_t k = 0; k < keys; ++k, position += kKeyWords)
            if (streamed.data[position] >= streamed.curveCount)
                return "its key stream names a curve it does not have";
        previousTime = time;
        lastTime = time;
    }
    // Written as a negation so that a stop time that is not a number fails too.
    if (words > 0 && !(lastTime > stopTime))
        return "its key stream ends before the clip's stop";
    return std::string();
}

std::string CheckDenseClip(const motive::DenseClip& dense)
{
    if (dense.m_FrameCount < 0)
        return "its sampled part has a negative frame count";
    // The product is taken in 64 bits so it cannot wrap round to a matching count. Ten frames of 3
    // curves need exactly 30 samples.
    if (uint64_t(dense.m_FrameCount) * dense.m_CurveCount != dense.m_SampleArray.count)
        return "its sampled part does not hold frames times curves samples";
    if (dense.m_CurveCount > 0 && dense.m_FrameCount == 0)
        return "its sampled curves have no frame";
    if (!std::isfinite(dense.m_SampleRate) || !std::isfinite(dense.m_BeginTime))
        return "its sampled part has no finite rate or start";
    return std::string();
}

// Value kinds share one index space where the value arrays keep them together.
uint32_t KindGroup(uint32_t type)
{
    // Types 9 and 4 are counted together: two values of type 4 and one of type 9 allow indices 0
    // to 2 for both.
    return type == 9 ? 4 : type;
}

std::string CheckBinding(const motive::ValueArrayConstant* binding)
{
    if (binding == nullptr)
        return std::string();
    std::map<uint32_t, uint64_t> counts;
    for (const motive::ValueConstant& value : binding->m_ValueArray)
        ++counts[KindGroup(value.m_Type)];
    for (const auto& [kind, count] : counts)
        if (count > kMaxValuesOfOneKind)
            return "it binds more values of one kind than the evaluator can index";
    // Needs a second pass, because an index may refer to a value counted later in the array.
    for (const motive::ValueConstant& value : binding->m_ValueArray)
        if (value.m_Index >= counts[KindGroup(value.m_Type)])
            return "a bound value's index lies outside the values of its kind";
    return std::string();
}
} // namespace

std::string ValidateClipMuscleConstant(const motive::ClipMuscleConstant& constant)
{
    const motive::Clip* clip = constant.m_Clip.Get();
    uint64_t curves = 0;
    if (clip != nullptr)
    {
        std::string problem = CheckStreamedClip(clip->m_StreamedClip, constant.m_StopTime);
        if (problem.empty())
            problem = CheckDenseClip(clip->m_DenseClip);
        if (problem.empty())
            problem = CheckBinding(clip->m_Binding.Get());
        if (!problem.empty())
            return problem;
        curves = CountClipCurves(*clip);
    }
    if (curves > kMaxValuesOfOneKind)
        return "it has more curves than the evaluator can index";
    // An entry of -1 stands for no curve and is accepted; anything lower is refused before the
    // cast to unsigned.
    for (const int32_t index : constant.m_IndexArray)
        if (index < -1 || (index >= 0 && uint64_t(index) >= curves))
            return "its humanoid channel table names a curve it does not have";
    if (constant.m_ValueArrayDelta.count != curves)
        return "it does not have one start and stop value per curve";
    if (!std::isfinite(constant.m_StartTime) || !std::isfinite(constant.m_StopTime))
        return "its time range is not finite";
    return std::string();
}
