#pragma once

#include "Runtime/objects/Object.h"

#include <cstdint>
#include <string>

// A persistent reference to an object of class T or a derived class: only its
// instance ID (0 = null). It owns nothing and stays valid across unloading;
// dereferencing reloads the object when the persistent store can.
template <class T> class PPtr
{
public:
    PPtr() = default;
    PPtr(const T* object) : m_InstanceID(object != nullptr ? object->GetInstanceID() : 0) {}
    explicit PPtr(int32_t instanceID) : m_InstanceID(instanceID) {}

    PPtr& operator=(const T* object)
    {
        m_InstanceID = object != nullptr ? object->GetInstanceID() : 0;
        return *this;
    }

    int32_t GetInstanceID() const { return m_InstanceID; }
    void SetInstanceID(int32_t instanceID) { m_InstanceID = instanceID; }
    bool IsNull() const { return m_InstanceID == 0; }

    // The live object, else the one the persistent store loads; null for 0, for
    // a missing object, and for an object whose class is not T or derived from it
    // (IDs in files can name any object).
    operator T*() const
    {
        if (m_InstanceID == 0)
            return nullptr;
        Object* object = Object::FindLoadedObject(m_InstanceID);
        if (object == nullptr)
            object = LoadObjectByInstanceID(m_InstanceID);
        if (object == nullptr || !Object::IsDerivedFromClassID(object->GetCachedClassID(), T::kClassID))
            return nullptr;
        return static_cast<T*>(object);
    }
    T* operator->() const { return *this; }
    T& operator*() const { return *static_cast<T*>(*this); }

    bool operator==(const PPtr& other) const { return m_InstanceID == other.m_InstanceID; }
    bool operator!=(const PPtr& other) const { return m_InstanceID != other.m_InstanceID; }
    bool operator<(const PPtr& other) const { return m_InstanceID < other.m_InstanceID; }

    // "PPtr<" + the class name + ">".
    static const char* GetTypeString()
    {
        static const std::string s_TypeString = std::string("PPtr<") + T::GetClassStringStatic() + ">";
        return s_TypeString.c_str();
    }

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtr(m_InstanceID); }

private:
    int32_t m_InstanceID = 0;
};
