/*
 * Keeps callbacks in fixed slots where null means free.
 */
#include "Runtime/foundation/startup/GlobalCallbacks.h"

namespace
{
constinit GlobalCallbacks g_GlobalCallbacks;
}

void CallbackArray::Register(CallbackFunction function)
{
    for (CallbackFunction& slot : m_Slots)
    {
        if (slot == nullptr)
        {
            slot = function;
            return;
        }
    }
}

void CallbackArray::Unregister(CallbackFunction function)
{
    for (CallbackFunction& slot : m_Slots)
    {
        if (slot == function)
            slot = nullptr;
    }
}

void CallbackArray::Invoke()
{
    // Call order can differ from registration order, because Register refills gaps: after adding A
    // and B, removing A and adding C, C runs before B.
    for (CallbackFunction slot : m_Slots)
    {
        if (slot != nullptr)
            slot();
    }
}

GlobalCallbacks& GlobalCallbacks::Get()
{
    return g_GlobalCallbacks;
}
