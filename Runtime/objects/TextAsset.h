#pragma once

#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/NamedObject.h"

#include <string>

// An asset holding a block of text or bytes; also the base of script assets.
class TextAsset : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(TextAsset, NamedObject, 49, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    TextAsset(MemoryLabel label, ObjectCreationMode mode);
    ~TextAsset() override;

    // Stores the text; unless keepAsIs, text the runtime would not take as
    // UTF-8 keeps only its bytes up to 0x7E. Answers true.
    virtual bool SetScriptText(const std::string& text, bool keepAsIs);
    virtual bool SetScriptText(const std::string& text) { return SetScriptText(text, false); }
    // The empty string; script assets answer their class name.
    virtual const std::string& GetScriptClassName() const;

    // Sets the text without any check.
    void AssignScriptText(const std::string& text) { m_Script = text; }
    const EngineString& GetScriptText() const { return m_Script; }
    const EngineString& GetPathName() const { return m_PathName; }

private:
    EngineString m_PathName;
    // Any bytes, zero bytes included.
    EngineString m_Script;
};

template <class TransferFunction> void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        transfer.Transfer(m_Script, "m_Script", kHideInEditorMask);
        transfer.Transfer(m_PathName, "m_PathName", kHideInEditorMask);
    }
}
