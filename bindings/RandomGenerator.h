#pragma once

#include "Runtime/foundation/math/Rand.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <cstdint>

// The scripts' random numbers (NexilEngine.Random): the foundation's 128-bit
// xorshift generator (Rand) and the draws made from it. Its draws are part of
// what a replayed battle must repeat, so the arithmetic is fixed bit for bit.
class RandomGenerator
{
public:
    struct State
    {
        uint32_t x, y, z, w;
    };

    explicit RandomGenerator(uint32_t seed) : m_Rand(seed) {}

    // x = seed; each later word is the one before times 1812433253 plus 1 (mod 2^32).
    void SetSeed(uint32_t seed) { m_Rand.SetSeed(seed); }
    void SetState(const State& state)
    {
        m_Rand.x = state.x;
        m_Rand.y = state.y;
        m_Rand.z = state.z;
        m_Rand.w = state.w;
    }
    State GetState() const { return {m_Rand.x, m_Rand.y, m_Rand.z, m_Rand.w}; }

    // One step; its result is the new w.
    uint32_t Get() { return m_Rand.Get(); }
    // The low 23 bits of one step times 1.1920930e-7 (the float of bits
    // 0x34000001): 0 to 1, both included, for all 23 bits set rounds to 1.
    float GetFloat() { return m_Rand.GetFloat(); }
    // One float draw u: min * u + max * (1 - u), in float.
    float Range(float min, float max);
    // [min, max) for min < max, (max, min] for min > max, min without a step when equal.
    int RangeInt(int min, int max);
    // A point of the unit ball from three float draws.
    Vector3f InsideUnitSphere();

private:
    Rand m_Rand;
};

// The one generator of the process, seeded once from the calendar time (in
// seconds) before any script runs: two processes started within the same
// second draw the same sequence. Scripts draw on the main thread only; the
// state has no lock.
RandomGenerator& GetScriptRandom();

// Test-only hooks, never reached by scripts: replays and tests start the
// generator from a known seed (exactly as the start-up seeds it from a time)
// or from a known state.
void SeedScriptRandomForTests(uint32_t seconds);
void SetScriptRandomStateForTests(const RandomGenerator::State& state);
