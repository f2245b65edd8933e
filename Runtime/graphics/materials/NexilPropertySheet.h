#pragma once

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/MathTransfers.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <map>
#include <string>

namespace Prismal
{
class PropertySheet;
}

// A property name in a stored map: kept as its ID, stored as its text.
struct SavedPropertyName
{
    int id = Prismal::FastPropertyName::kUninitialized;

    SavedPropertyName() = default;
    explicit SavedPropertyName(int nameID) : id(nameID) {}
    bool operator<(const SavedPropertyName& other) const { return id < other.id; }
    bool operator==(const SavedPropertyName& other) const { return id == other.id; }

    static const char* GetTypeString() { return "FastPropertyName"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// A stored texture slot: the texture with its scale and offset.
struct NexilTexEnv
{
    Vector2f m_Scale = {1.0f, 1.0f};
    Vector2f m_Offset = {0.0f, 0.0f};
    PPtr<Texture> m_Texture;

    static const char* GetTypeString() { return "NexilTexEnv"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// What a material stores of its properties, ordered by name ID. Reading a map
// keeps the first of two entries with the same name.
class NexilPropertySheet
{
public:
    using TexEnvMap = std::map<SavedPropertyName, NexilTexEnv>;
    using FloatMap = std::map<SavedPropertyName, float>;
    using ColorMap = std::map<SavedPropertyName, ColorRGBAf>;

    TexEnvMap m_TexEnvs;
    FloatMap m_Floats;
    ColorMap m_Colors;

    static const char* GetTypeString() { return "NexilPropertySheet"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    void Clear();
    // Adds the shader's defaults this sheet lacks; stored entries stay as they are.
    void AddNewShaderProperties(const Prismal::PropertySheet& defaults);
    // Puts the stored values into the runtime sheet, colours converted when
    // linear is true and the sheet marks them as colours.
    void AssignToPropertySheet(Prismal::PropertySheet& sheet, bool linear) const;
    // Adds every entry of the source whose name this sheet lacks.
    void AddMissingFrom(const NexilPropertySheet& source);
};

template <class TransferFunction> void SavedPropertyName::Transfer(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else if constexpr (TransferFunction::IsReading())
    {
        std::string name;
        transfer.Transfer(name, "name");
        id = Prismal::FastPropertyName(name.c_str()).index;
    }
    else
    {
        std::string name = Prismal::FastPropertyName::GetName(id);
        transfer.Transfer(name, "name");
    }
}

template <class TransferFunction> void NexilTexEnv::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Texture, "m_Texture");
    if constexpr (!TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_Offset, "m_Offset");
    }
}

template <class TransferFunction> void NexilPropertySheet::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        for (auto& entry : m_TexEnvs)
            transfer.Transfer(entry.second.m_Texture, "m_Texture");
    }
    else
    {
        transfer.Transfer(m_TexEnvs, "m_TexEnvs");
        transfer.Transfer(m_Floats, "m_Floats");
        transfer.Transfer(m_Colors, "m_Colors");
    }
}
