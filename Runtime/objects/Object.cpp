/*
 * Implements the per-object state of the root class: a memory label, hide flags and a persistence
 * flag packed into one word, the link to a managed twin, and event callbacks kept through
 * EventManager. Changes of the twin and the object's destruction are reported through
 * NoteStructureChange, because search answers may be kept between calls.
 */
#include "Runtime/objects/Object.h"

#include "Runtime/foundation/memory/BaseAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/EventManager.h"
#include "Runtime/objects/StructureChangeCount.h"

Object::Object(MemoryLabel label, ObjectCreationMode)
{
    // The other bits start at 0, so GetCachedClassID answers 0 until CacheClassID has run.
    m_Bits = uint32_t(label) & kMemLabelMask;
}

bool Object::IsHeapAllocated() const
{
    BaseAllocator* allocator = GetMemoryManager().GetAllocator(GetMemoryLabel());
    return allocator != nullptr && allocator->OwnsPointer(this);
}

Object::~Object()
{
    if (m_CachedScriptingObject != nullptr)
        SetCachedScriptingObject(nullptr);
    // A kept search answer may hold this object, wherever it was listed.
    NoteStructureChange();
}

void Object::AwakeAfterLoad(int) {}

void Object::SetName(const char*) {}

void Object::SetHideFlags(int flags)
{
    // Four bits are kept: flags 0x13 is stored as 3, and the persistence bit just above the field
    // is untouched.
    m_Bits = (m_Bits & ~kHideFlagsMask) | ((uint32_t(flags) & 0xFu) << kHideFlagsShift);
}

void Object::SetIsPersistent(bool persistent)
{
    if (persistent)
        m_Bits |= kIsPersistentBit;
    else
        m_Bits &= ~kIsPersistentBit;
}

const std::string& Object::GetClassName() const
{
    return ClassIDToString(GetCachedClassID());
}

void Object::VirtualRedirectTransfer(BinaryWriteTransfer&) {}

void Object::VirtualRedirectTransfer(BinaryReadTransfer&) {}

void Object::VirtualRedirectTransfer(ReferenceRemapTransfer&) {}

void Object::VirtualRedirectTransfer(TypeTreeTransfer&) {}

// Passing the current twin again skips both branches and keeps its handle. A different twin passes
// through both: the first branch releases the old one and nulls the pointer, which lets the second
// pin the new one.
void Object::SetCachedScriptingObject(ScriptingObjectPtr object)
{
    const ScriptingObjectPtr previous = m_CachedScriptingObject;
    const ScriptingHooks& hooks = GetScriptingHooks();
    if (m_CachedScriptingObject != nullptr && m_CachedScriptingObject != object)
    {
        // The old twin must not keep pointing at this object.
        if (hooks.setCachedPtrOnWrapper != nullptr)
            hooks.setCachedPtrOnWrapper(m_CachedScriptingObject, nullptr);
        if (hooks.freeGCHandle != nullptr && m_ScriptingGCHandle != 0)
            hooks.freeGCHandle(m_ScriptingGCHandle);
        m_ScriptingGCHandle = 0;
        m_CachedScriptingObject = nullptr;
    }
    if (object != nullptr && m_CachedScriptingObject == nullptr)
    {
        // Without a newGCHandle hook the handle stays 0 and the pointer is still stored, which is
        // why the release above tests the handle separately.
        m_ScriptingGCHandle = hooks.newGCHandle != nullptr ? hooks.newGCHandle(object) : 0;
        m_CachedScriptingObject = object;
    }
    if (m_CachedScriptingObject != previous)
        NoteStructureChange();
}

void Object::AddEventCallback(EventCallback callback, void* userData)
{
    GetEventManager().AddEvent(m_EventIndex, callback, userData);
}

void Object::RemoveEventCallback(EventCallback callback, void* userData)
{
    // A null index means there is no entry to remove, so the manager is not fetched.
    if (m_EventIndex != nullptr)
        GetEventManager().RemoveEvent(m_EventIndex, callback, userData);
}

bool Object::HasEventCallback(EventCallback callback, void* userData) const
{
    return EventManager::HasEvent(m_EventIndex, callback, userData);
}

void Object::InvokeEventCallbacks(int eventKind)
{
    EventManager::InvokeEvent(m_EventIndex, this, eventKind);
}
