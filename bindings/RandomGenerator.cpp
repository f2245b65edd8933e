#include "bindings/RandomGenerator.h"

#include <bit>
#include <cmath>
#include <ctime>

namespace
{
constexpr uint32_t kFloatDrawMask = 0x7FFFFF;
// One unit above 2^-23, so that a draw of all 23 bits set reaches 1.0.
constexpr float kFloatDrawScale = std::bit_cast<float>(uint32_t(0x34000001));
constexpr float kTwoPi = 6.2831855f;
constexpr float kOneThird = 0.33333334f;

// Seeded during static initialisation, before the runtime starts.
RandomGenerator s_ScriptRandom(uint32_t(std::time(nullptr)));
} // namespace

void RandomGenerator::SetSeed(uint32_t seed)
{
    m_State.x = seed;
    m_State.y = m_State.x * kSeedMultiplier + 1u;
    m_State.z = m_State.y * kSeedMultiplier + 1u;
    m_State.w = m_State.z * kSeedMultiplier + 1u;
}

uint32_t RandomGenerator::Get()
{
    const uint32_t t = m_State.x ^ (m_State.x << 11);
    m_State.x = m_State.y;
    m_State.y = m_State.z;
    m_State.z = m_State.w;
    m_State.w = m_State.w ^ (m_State.w >> 19) ^ t ^ (t >> 8);
    return m_State.w;
}

float RandomGenerator::GetFloat()
{
    return float(Get() & kFloatDrawMask) * kFloatDrawScale;
}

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
