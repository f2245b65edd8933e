#pragma once

#include "Runtime/Mono/ScriptFieldValues.h"

#include <mono/metadata/object.h>

#include <atomic>
#include <cstdint>
#include <cstring>

// The record pointer a managed wrapper of one sealed class (a style, a style
// state, an offset, an event) keeps in its first field. The field's offset
// is looked up on first use and kept: it belongs to the class's layout and is
// the same in every load of the engine assembly, and the GUI reads wrappers
// thousands of times a frame, each lookup a walk over the class's fields.
// Any thread (finalizers free records).
class WrapperRecordField
{
public:
    void* Get(MonoObject* wrapper)
    {
        const int32_t offset = wrapper != nullptr ? Offset(wrapper) : -1;
        if (offset < 0)
            return nullptr;
        void* record = nullptr;
        std::memcpy(&record, reinterpret_cast<char*>(wrapper) + offset, sizeof(record));
        return record;
    }

    void Set(MonoObject* wrapper, void* record)
    {
        const int32_t offset = wrapper != nullptr ? Offset(wrapper) : -1;
        if (offset >= 0)
            std::memcpy(reinterpret_cast<char*>(wrapper) + offset, &record, sizeof(record));
    }

private:
    int32_t Offset(MonoObject* wrapper)
    {
        int32_t offset = m_Offset.load(std::memory_order_relaxed);
        if (offset < 0)
        {
            offset = GetNativePointerFieldOffset(mono_object_get_class(wrapper));
            m_Offset.store(offset, std::memory_order_relaxed);
        }
        return offset;
    }

    std::atomic<int32_t> m_Offset{-1};
};
