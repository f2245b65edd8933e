#pragma once

#include <atomic>

// A shader-language object shared by reference between materials, shaders and
// the device: it starts with one reference, and the last Release deletes it.
// The count is atomic (full barrier) so references may be dropped from any
// thread; everything else about the object stays on the main thread.
class ThreadSharedObject
{
public:
    ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) : m_RefCount(1) {}
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;
    virtual ~ThreadSharedObject() = default;

    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_seq_cst); }
    void Release()
    {
        if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
            delete this;
    }
    int GetRefCount() const { return m_RefCount.load(std::memory_order_seq_cst); }

private:
    std::atomic<int> m_RefCount{1};
};
