#pragma once

#include "Runtime/graphics/procedural/SubstanceKit.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/SerializeTraits.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class Texture2D;

// A stored 128-bit hash, carried unchanged.
struct SubstanceHash128
{
    std::uint8_t bytes[16] = {};

    static const char* GetTypeString() { return "Hash128"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[16] = {"bytes[0]",  "bytes[1]",  "bytes[2]",  "bytes[3]",
                                               "bytes[4]",  "bytes[5]",  "bytes[6]",  "bytes[7]",
                                               "bytes[8]",  "bytes[9]",  "bytes[10]", "bytes[11]",
                                               "bytes[12]", "bytes[13]", "bytes[14]", "bytes[15]"};
        for (int i = 0; i < 16; ++i)
            transfer.Transfer(bytes[i], kNames[i]);
    }
};

// A value of a procedural input: up to four numbers, or a texture.
struct SubstanceValue
{
    float scalar[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    PPtr<Texture2D> texture;

    static const char* GetTypeString() { return "SubstanceValue"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(scalar[0], "scalar[0]");
        transfer.Transfer(scalar[1], "scalar[1]");
        transfer.Transfer(scalar[2], "scalar[2]");
        transfer.Transfer(scalar[3], "scalar[3]");
        transfer.Transfer(texture, "texture");
    }
};

struct SubstanceEnumItem
{
    std::int32_t value = 0;
    std::string text;

    static const char* GetTypeString() { return "SubstanceEnumItem"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(value, "value");
        transfer.Transfer(text, "text");
    }
};

// Input flags.
constexpr std::uint32_t kSubstanceInputChanged = 0x2;
constexpr std::uint32_t kSubstanceInputClearedOnRead = 0x4;
constexpr std::uint32_t kSubstanceInputSendToNewHandle = 0x8;
constexpr std::uint32_t kSubstanceInputClamp = 0x10;

// Input kinds of the engine.
constexpr std::int32_t kSubstanceInputEnum = 7;
constexpr std::int32_t kSubstanceInputTexture = 8;
// The kit's image value type.
constexpr std::int32_t kSubstanceInternalImage = 5;

// The kit's value type's component count: 1..4 for the float types 0..3, 1
// for the integer 4, 2..4 for the integer vectors 8..10, none (0) otherwise.
int SubstanceComponentCount(int internalType);
bool IsSubstanceIntegerType(int internalType);

// One named, typed input of a procedural material.
struct SubstanceInput
{
    std::string name;
    std::string label;
    std::string group;
    std::int32_t type = 0;
    SubstanceValue value;
    std::int32_t internalType = 0;
    std::uint32_t internalIndex = 0;
    std::uint32_t internalIdentifier = 0;
    // The identifier after linking; not stored.
    std::uint32_t linkedIdentifier = 0;
    std::vector<std::string> componentLabels;
    float minimum = -3.4028235e38f;
    float maximum = 3.4028235e38f;
    float step = 0.0f;
    std::vector<SubstanceEnumItem> enumValues;
    std::uint32_t flags = 0;
    std::set<std::uint32_t> alteredTexturesUID;

    // Normalises four components for this input: enumerations fall back to
    // their first item, integers are rounded, and with the clamp flag the
    // components are kept in minimum..maximum.
    void ClampValue(float values[4]) const;

    static const char* GetTypeString() { return "SubstanceInput"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(label, "label");
        transfer.Transfer(group, "group");
        transfer.Transfer(type, "type");
        transfer.Transfer(value, "value");
        transfer.Transfer(internalType, "internalType");
        transfer.Transfer(internalIndex, "internalIndex");
        transfer.Transfer(internalIdentifier, "internalIdentifier");
        transfer.Transfer(componentLabels, "componentLabels");
        transfer.Transfer(minimum, "minimum");
        transfer.Transfer(maximum, "maximum");
        transfer.Transfer(step, "step");
        transfer.Transfer(flags, "flags");
        transfer.Transfer(alteredTexturesUID, "alteredTexturesUID");
        transfer.Transfer(enumValues, "enumValues");
        if constexpr (TransferFunction::IsReading())
            flags = (flags & ~kSubstanceInputClearedOnRead) | kSubstanceInputSendToNewHandle;
    }
};

// The kit's record of one generated texture: all mip levels of pixels
// (allocated under the "Substance" label), the size of level 0 and the
// level count (0: the full chain).
struct SubstanceOutputImage
{
    void* pixels = nullptr;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t mipCount = 0;
};

// A new runtime object of the procedural class, reset and awoken with the
// mode; null when it cannot be made.
template <class T> T* ProduceProceduralObject(int awakeMode, MemoryLabel label)
{
    auto* object = static_cast<T*>(Object::Produce(T::kClassID, 0, label, ObjectCreationMode::CreateDefault));
    if (object == nullptr)
        return nullptr;
    object->Reset();
    object->AwakeAfterLoad(awakeMode);
    return object;
}

// Linked data shared by the materials packed together, with the kit handle
// opened on it.
struct SubstanceLinkedData
{
    void* linkedBytes = nullptr;
    SubstanceKitHandle* kitHandle = nullptr;
    std::int32_t referenceCount = 0;
};
