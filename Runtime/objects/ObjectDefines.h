#pragma once

#include "Runtime/objects/ClassRegistry.h"
#include "Runtime/objects/Object.h"

// The static identity of an engine class. Used inside the class body; the
// class also declares its constructor (MemoryLabel, ObjectCreationMode).
#define NEXIL_DECLARE_OBJECT_CLASS(ClassName, BaseName, ClassIDValue, IsAbstractValue)                                 \
public:                                                                                                                \
    using Super = BaseName;                                                                                            \
    static constexpr int kClassID = ClassIDValue;                                                                      \
    static constexpr bool kIsAbstract = IsAbstractValue;                                                               \
    static const char* GetClassStringStatic()                                                                          \
    {                                                                                                                  \
        return #ClassName;                                                                                             \
    }                                                                                                                  \
    int GetClassID() const override                                                                                    \
    {                                                                                                                  \
        return kClassID;                                                                                               \
    }                                                                                                                  \
    static void RegisterClass()                                                                                        \
    {                                                                                                                  \
        RegisterClassWithBase<ClassName>();                                                                            \
    }

// Declares the class's one transfer body and its four virtual entries.
#define NEXIL_DECLARE_OBJECT_SERIALIZE()                                                                               \
public:                                                                                                                \
    template <class TransferFunction> void Transfer(TransferFunction& transfer);                                       \
    void VirtualRedirectTransfer(BinaryWriteTransfer& transfer) override;                                              \
    void VirtualRedirectTransfer(BinaryReadTransfer& transfer) override;                                               \
    void VirtualRedirectTransfer(ReferenceRemapTransfer& transfer) override;                                           \
    void VirtualRedirectTransfer(TypeTreeTransfer& transfer) override;

// Defines the four entries; the type-tree entry wraps the body in the root
// node "Base" typed by the class name. Needs Runtime/serialize/TransferFunctions.h.
#define NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ClassName)                                                                    \
    void ClassName::VirtualRedirectTransfer(BinaryWriteTransfer& transfer)                                             \
    {                                                                                                                  \
        Transfer(transfer);                                                                                            \
    }                                                                                                                  \
    void ClassName::VirtualRedirectTransfer(BinaryReadTransfer& transfer)                                              \
    {                                                                                                                  \
        Transfer(transfer);                                                                                            \
    }                                                                                                                  \
    void ClassName::VirtualRedirectTransfer(ReferenceRemapTransfer& transfer)                                          \
    {                                                                                                                  \
        Transfer(transfer);                                                                                            \
    }                                                                                                                  \
    void ClassName::VirtualRedirectTransfer(TypeTreeTransfer& transfer)                                                \
    {                                                                                                                  \
        transfer.BeginTransfer("Base", ClassName::GetClassStringStatic(), this, 0);                                    \
        Transfer(transfer);                                                                                            \
        transfer.EndTransfer();                                                                                        \
    }
