#include "bindings/RandomGenerator.h"

#include <cmath>
#include <ctime>

namespace
{
constexpr float kTwoPi = 6.2831855f;
constexpr float kOneThird = 0.33333334f;

// Seeded during static initialisation, before the runtime starts.
RandomGenerator s_ScriptRandom(uint32_t(std::time(nullptr)));
} // namespace

float RandomGenerator::Range(float min, float max)
{
    const float u = GetFloat();
    return min * u + max * (1.0f - u);
}

int RandomGenerator::RangeInt(int min, int max)
{
    // Differences and sums in unsigned 32-bit arithmetic: every pair of ints is valid.
    if (min < max)
    {
        const uint32_t span = uint32_t(max) - uint32_t(min);
        return int(uint32_t(min) + Get() % span);
    }
    if (min > max)
    {
        const uint32_t span = uint32_t(min) - uint32_t(max);
        return int(uint32_t(min) - Get() % span);
    }
    return min;
}

Vector3f RandomGenerator::InsideUnitSphere()
{
    // Three draws in this order, one per statement.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, kTwoPi);
    const float radius = std::pow(GetFloat(), kOneThird);
    const float ring = std::sqrt(1.0f - z * z);
    return Vector3f(radius * ring * std::cos(angle), radius * ring * std::sin(angle), radius * z);
}

RandomGenerator& GetScriptRandom()
{
    return s_ScriptRandom;
}

void SeedScriptRandomForTests(uint32_t seconds)
{
    s_ScriptRandom.SetSeed(seconds);
}

void SetScriptRandomStateForTests(const RandomGenerator::State& state)
{
    s_ScriptRandom.SetState(state);
}
