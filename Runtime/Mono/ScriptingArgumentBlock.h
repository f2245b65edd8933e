#pragma once

#include "Runtime/Mono/ScriptingMethodHandle.h"

#include <cstdint>

// Up to ten arguments of a managed call with their kinds. By-value arguments
// live in the block's own slots, so the block must not move while the call is
// made. Cleared to all zeros on construction; never shared between threads.
class ScriptingArgumentBlock
{
public:
    enum Kind : int32_t
    {
        kBoolean = 0,
        kInt = 1,
        kFloat = 2,
        kString = 3,
        kObject = 4,
        kArray = 6,
    };

    static constexpr int kMaxArguments = 10;

    ScriptingArgumentBlock();
    ScriptingArgumentBlock(const ScriptingArgumentBlock&) = delete;
    ScriptingArgumentBlock& operator=(const ScriptingArgumentBlock&) = delete;

    // Past ten arguments an Add is refused with an error and changes nothing.
    void AddBoolean(bool value);
    void AddInt(int32_t value);
    void AddFloat(float value);
    // A managed string made from the UTF-8 text (null counts as empty).
    void AddString(const char* text);
    void AddObject(MonoObject* object);
    void AddArray(MonoArray* array);

    void** GetArgumentPointers() { return m_ArgumentPointers; }
    int GetCount() const { return m_Count; }
    Kind GetKind(int index) const { return Kind(m_Kinds[index]); }
    // Lowers the count to the method's parameter count when it is higher.
    void AdjustArgumentCount(const ScriptingMethodHandle& method);
    // The count matches and every object argument fits its parameter's class
    // (that class or derived from it; interfaces not considered; null passes).
    bool CheckArguments(const ScriptingMethodHandle& method) const;

private:
    bool HasRoom();
    void AddByValue(Kind kind, uint32_t bits);
    void AddReference(Kind kind, void* reference);

    // By-value arguments as 32 bits; a boolean uses the first byte.
    uint32_t m_Values[kMaxArguments];
    // What the runtime receives: a value slot's address or the managed object.
    void* m_ArgumentPointers[kMaxArguments];
    int32_t m_Kinds[kMaxArguments];
    int32_t m_Count;
};
