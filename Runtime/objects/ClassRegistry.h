#pragma once

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/Object.h"

#include <new>

// Creation and removal of the class tables; part of the registry's start-up and shut-down.
void InitializeClassRegistry();
void CleanupClassRegistry();

// Factory of a concrete class: its instance under the given label, 16-byte aligned.
template <class T> Object* ProduceObjectOfClass(MemoryLabel label, ObjectCreationMode mode)
{
    void* memory = MemAlloc(sizeof(T), label, kDefaultMemoryAlignment);
    if (memory == nullptr)
        return nullptr;
    return new (memory) T(label, mode);
}

// Factory of an abstract class.
inline Object* ProduceAbstractClass(MemoryLabel, ObjectCreationMode)
{
    return nullptr;
}

// The body of a class's own register function: registers the base when it is
// missing, then the class.
template <class T> void RegisterClassWithBase()
{
    using Base = typename T::Super;
    if (Object::GetClassInfo(Base::kClassID) == nullptr)
        Base::RegisterClass();
    Object::FactoryFunction factory;
    if constexpr (T::kIsAbstract)
        factory = &ProduceAbstractClass;
    else
        factory = &ProduceObjectOfClass<T>;
    Object::RegisterClass(T::kClassID, Base::kClassID, T::GetClassStringStatic(), int(sizeof(T)), factory,
                          T::kIsAbstract, T::kAwakeBucket, T::kAdditiveLoadStep);
}
