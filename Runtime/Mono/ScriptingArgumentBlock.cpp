/*
 * Gathers the arguments of a managed call as an array of pointers, with a kind recorded beside
 * each. Values are copied into slots of the block and pointed to there, so the block must stay in
 * place while the pointers are used; references are stored directly. Before a call,
 * AdjustArgumentCount drops surplus arguments and CheckArguments then demands an exact count.
 */
#include "Runtime/Mono/ScriptingArgumentBlock.h"

#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cstring>

ScriptingArgumentBlock::ScriptingArgumentBlock()
{
    std::memset(m_Values, 0, sizeof(m_Values));
    std::memset(m_ArgumentPointers, 0, sizeof(m_ArgumentPointers));
    std::memset(m_Kinds, 0, sizeof(m_Kinds));
    m_Count = 0;
}

bool ScriptingArgumentBlock::HasRoom()
{
    if (m_Count < kMaxArguments)
        return true;
    // The argument is dropped and the Add methods return nothing, so this log entry is the only
    // sign.
    ErrorString("A managed call can take at most 10 arguments");
    return false;
}

void ScriptingArgumentBlock::AddByValue(Kind kind, uint32_t bits)
{
    if (!HasRoom())
        return;
    m_Values[m_Count] = bits;
    m_ArgumentPointers[m_Count] = &m_Values[m_Count];
    m_Kinds[m_Count] = kind;
    ++m_Count;
}

void ScriptingArgumentBlock::AddReference(Kind kind, void* reference)
{
    if (!HasRoom())
        return;
    // The pointer is the object itself, not the address of a slot; the value slot at this index
    // stays unused.
    m_ArgumentPointers[m_Count] = reference;
    m_Kinds[m_Count] = kind;
    ++m_Count;
}

void ScriptingArgumentBlock::AddBoolean(bool value)
{
    // The runtime reads a boolean argument as one byte: the slot's first.
    uint32_t bits = 0;
    const MonoBoolean byte = value ? 1 : 0;
    std::memcpy(&bits, &byte, sizeof(byte));
    AddByValue(kBoolean, bits);
}

void ScriptingArgumentBlock::AddInt(int32_t value)
{
    uint32_t bits;
    // Copies the bit pattern without converting: -1 becomes 0xFFFFFFFF.
    std::memcpy(&bits, &value, sizeof(bits));
    AddByValue(kInt, bits);
}

void ScriptingArgumentBlock::AddFloat(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    AddByValue(kFloat, bits);
}

void ScriptingArgumentBlock::AddString(const char* text)
{
    // Checked before the call below so that a full block creates no managed string.
    if (!HasRoom())
        return;
    AddReference(kString, CreateScriptingString(text));
}

void ScriptingArgumentBlock::AddObject(MonoObject* object)
{
    AddReference(kObject, object);
}

void ScriptingArgumentBlock::AddArray(MonoArray* array)
{
    AddReference(kArray, array);
}

void ScriptingArgumentBlock::AdjustArgumentCount(const ScriptingMethodHandle& method)
{
    // Three arguments for a method with one parameter leave the first. Too few are left as they
    // are, and CheckArguments refuses them.
    if (m_Count > method.parameterCount)
        m_Count = method.parameterCount;
}

bool ScriptingArgumentBlock::CheckArguments(const ScriptingMethodHandle& method) const
{
    MonoMethodSignature* signature = mono_method_signature(method.method);
    if (signature == nullptr || int(mono_signature_get_param_count(signature)) != m_Count)
        return false;
    void* iterator = nullptr;
    int index = 0;
    while (MonoType* parameter = mono_signature_get_params(signature, &iterator))
    {
        // Only non-null entries added as objects have their class compared; the rest pass on the
        // count alone.
        if (m_Kinds[index] == kObject && m_ArgumentPointers[index] != nullptr)
        {
            MonoClass* expected = mono_class_from_mono_type(parameter);
            MonoClass* actual = mono_object_get_class(static_cast<MonoObject*>(m_ArgumentPointers[index]));
            // A derived class is accepted for a base class parameter; the 0 leaves interfaces out
            // of the test.
            if (actual != expected && !mono_class_is_subclass_of(actual, expected, 0))
                return false;
        }
        ++index;
    }
    return true;
}
