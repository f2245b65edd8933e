#pragma once

#include "Runtime/foundation/strings/ConstantString.h"
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/serialize/TransferFlags.h"

#include <string>

// The base of assets: adds the serialized name m_Name, shared with the common
// string table when the text is there, otherwise an owned copy under the
// object's own memory label.
class NamedObject : public EditorExtension
{
    NEXIL_DECLARE_OBJECT_CLASS(NamedObject, EditorExtension, 130, true)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    NamedObject(MemoryLabel label, ObjectCreationMode mode);
    ~NamedObject() override;

    const char* GetName() const override { return m_Name.c_str(); }
    // Nothing happens when the text equals the current name.
    void SetName(const char* name) override;

protected:
    ConstantString m_Name;
};

template <class TransferFunction> void NamedObject::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsReading())
    {
        std::string name;
        transfer.Transfer(name, "m_Name", kHideInEditorMask);
        m_Name.assign(name.c_str(), GetMemoryLabel());
    }
    else if constexpr (TransferFunction::IsWriting() || TransferFunction::IsTypeTreeTransfer())
    {
        std::string name(m_Name.c_str());
        transfer.Transfer(name, "m_Name", kHideInEditorMask);
    }
    // A name holds no reference: nothing to remap.
}
