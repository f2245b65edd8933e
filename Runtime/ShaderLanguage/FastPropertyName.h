#pragma once

#include <cstdint>

namespace Prismal
{
// A shader property name turned into one 32-bit ID, once, so that sheets,
// materials, program parameters and render loops never compare strings at draw
// time. -1 is "no name". The top two bits give the kind: 00 an ordinary
// property (a running number in order of first registration), 01 a built-in
// vector, 10 a built-in matrix, 11 a built-in texture; for the built-in kinds
// the low 30 bits are the slot in the graphics device's built-in value block.
//
// The registry is process-wide and unlocked: main thread only.
struct FastPropertyName
{
    static constexpr int kUninitialized = -1;
    static constexpr uint32_t kKindMask = 0xC0000000u;
    static constexpr uint32_t kIndexMask = 0x3FFFFFFFu;
    static constexpr uint32_t kBuiltinVectorBits = 0x40000000u;
    static constexpr uint32_t kBuiltinMatrixBits = 0x80000000u;
    static constexpr uint32_t kBuiltinTexEnvBits = 0xC0000000u;

    int index = kUninitialized;

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }

    // Registers the name on first sight (case-sensitive) and returns its ID.
    int Init(const char* name);
    const char* GetName() const { return GetName(index); }

    // "<noninit>" for -1 and for an ordinary or built-in ID never issued.
    static const char* GetName(int id);

    // Built-in IDs are the ones at or above 0x40000000 as unsigned numbers;
    // as ints they are negative, so every test goes through uint32_t.
    static bool IsBuiltin(int id) { return id != kUninitialized && static_cast<uint32_t>(id) >= kBuiltinVectorBits; }
    static bool IsBuiltinVector(int id) { return id != kUninitialized && Kind(id) == kBuiltinVectorBits; }
    static bool IsBuiltinMatrix(int id) { return id != kUninitialized && Kind(id) == kBuiltinMatrixBits; }
    static bool IsBuiltinTexEnv(int id) { return id != kUninitialized && Kind(id) == kBuiltinTexEnvBits; }
    static int BuiltinIndex(int id) { return static_cast<int>(static_cast<uint32_t>(id) & kIndexMask); }

    bool IsBuiltin() const { return IsBuiltin(index); }
    int BuiltinIndex() const { return BuiltinIndex(index); }

    bool operator==(const FastPropertyName&) const = default;

private:
    static uint32_t Kind(int id) { return static_cast<uint32_t>(id) & kKindMask; }
};

// The 28-bit hash by which animation clips address a material property: the
// CRC-32 of the name's bytes (as zlib computes it) masked with 0x0FFFFFFF.
uint32_t ComputePropertyNameHash(const char* name);
// The ID of a registered name with that hash (the last in name order wins), -1 when none.
int FindPropertyByNameHash(uint32_t hash);

// Frees every stored name and the registry, then the device's built-in name
// tables. The ordinary-ID counter keeps counting: names registered afterwards
// get new, higher numbers.
void CleanupFastPropertyNames();
// How many cleanups there have been: a name keeps its ID until the next one,
// so an ID found for a fixed name stands while this count does.
uint32_t GetFastPropertyNameCleanups();
}
