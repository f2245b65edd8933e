/*
 * Counts references and holds at most one waiting coroutine per operation, whose user data reaches
 * the clean-up callback whether the operation completes or is dropped.
 */
#include "Runtime/Loading/AsyncOperation.h"

#include "Runtime/objects/PPtr.h"

void AsyncOperation::Retain()
{
    m_RefCount.fetch_add(1, std::memory_order_seq_cst);
}

void AsyncOperation::Release()
{
    // fetch_sub returns the count from before the subtraction, so 1 means this call gave up the
    // last reference.
    if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
        delete this;
}

void AsyncOperation::SetCoroutineCallback(CoroutineCallback callback, Object* behaviour, void* userData,
                                          CleanupCallback cleanup)
{
    m_CoroutineCallback = callback;
    // The ID is stored instead of the pointer, so InvokeCoroutine can find the behaviour gone and
    // run only the clean-up.
    m_CoroutineBehaviour = behaviour != nullptr ? behaviour->GetInstanceID() : 0;
    m_CoroutineUserData = userData;
    m_CleanupCallback = cleanup;
}

void AsyncOperation::InvokeCoroutine()
{
    if (m_CoroutineCallback == nullptr)
        return;
    Object* behaviour = PPtr<Object>(m_CoroutineBehaviour);
    if (behaviour != nullptr)
        m_CoroutineCallback(behaviour, m_CoroutineUserData);
    if (m_CleanupCallback != nullptr)
        m_CleanupCallback(m_CoroutineUserData);
    m_CoroutineCallback = nullptr;
}

void AsyncOperation::CleanupCoroutine()
{
    if (m_CoroutineCallback == nullptr)
        return;
    if (m_CleanupCallback != nullptr)
        m_CleanupCallback(m_CoroutineUserData);
    m_CoroutineCallback = nullptr;
}
