#include "Runtime/foundation/curves/OptimizedGradient.h"

#include "Runtime/foundation/curves/GnomeSort.h"

#include <algorithm>
#include <utility>

namespace
{
// 1.0 in the 8.24 fixed point of the reciprocal steps.
constexpr std::uint32_t kFixedPointOne = 16777216;
} // namespace

void OptimizedGradient::Generate(const Gradient& gradient)
{
    int count = 0;
    for (int i = 0; i < gradient.GetNumColorKeys(); ++i)
        times[count++] = gradient.GetColorTime(i);
    for (int i = 0; i < gradient.GetNumAlphaKeys(); ++i)
        times[count++] = gradient.GetAlphaTime(i);

    // Each later duplicate is replaced by the current last time, which is
    // then compared in its turn.
    for (int i = 0; i < count; ++i)
    {
        int j = i + 1;
        while (j < count)
        {
            if (times[j] == times[i])
                times[j] = times[--count];
            else
                ++j;
        }
    }

    GnomeSort(
        count, [this](int k) { return times[k]; }, [this](int a, int b) { std::swap(times[a], times[b]); });

    for (int k = 0; k < count; ++k)
        colors[k] = gradient.Evaluate(static_cast<float>(times[k]) / 65535.0f);

    keyCount = static_cast<std::uint32_t>(count);
    for (int k = 1; k < count; ++k)
        rcp[k] = kFixedPointOne / std::max(times[k] - times[k - 1], 1u) + 1;
}
