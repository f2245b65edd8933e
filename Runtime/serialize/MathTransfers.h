/*
 * Defines the stored form of vectors, quaternions, rectangles, colours, boxes and matrices. A
 * macro declares the traits of each type with its name and fixed size, and the Transfer bodies
 * follow as separate templates that pass the members on by name. The same body serves each kind of
 * transfer, with compile-time tests where reading or type-tree building needs more. Field names
 * and their order are the format, and the sizes given to the macro must agree with what the bodies
 * transfer.
 */
#pragma once

#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector2f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/math/Vector4f.h"
#include "Runtime/serialize/SerializeTraits.h"
#include "Runtime/serialize/TransferFlags.h"

// The stored forms of the math value types: each a structure of floats (a
// colour of bytes is one "rgba" word), fixed in size.

// Vector nodes of a type tree carry kTransferAsInlineVector.
template <class TransferFunction> void MarkInlineVector(TransferFunction& transfer)
{
    // Tested at compile time so that transfers which build no type tree need not provide
    // GetActiveNode().
    if constexpr (TransferFunction::IsTypeTreeTransfer())
        transfer.GetActiveNode().metaFlags |= kTransferAsInlineVector;
}

// Only declares Transfer, so that the specialisations are all known before a body uses another
// type's traits, as AABB does with Vector3f. Size is a plain number that nothing here checks
// against the type.
#define NEXIL_VALUE_SERIALIZE_TRAITS(Type, TypeName, Size)                                                             \
    template <> struct SerializeTraits<Type>                                                                           \
    {                                                                                                                  \
        static const char* GetTypeString(const Type*) { return TypeName; }                                             \
        static constexpr bool kIsBasicType = false;                                                                    \
        static constexpr bool kMightContainPPtr = false;                                                               \
        static constexpr unsigned kFixedSerializedSize = Size;                                                         \
        template <class TransferFunction> static void Transfer(Type& data, TransferFunction& transfer);                \
    };

// Sizes count 4 bytes per float: 3 * 4 = 12 for Vector3f, 2 * 12 = 24 for AABB, 16 * 4 = 64 for
// Matrix4x4f. Both colour types are named "ColorRGBA" though one takes 16 bytes and the other 4,
// so the name alone does not tell them apart.
NEXIL_VALUE_SERIALIZE_TRAITS(Vector2f, "Vector2f", 8)
NEXIL_VALUE_SERIALIZE_TRAITS(Vector3f, "Vector3f", 12)
NEXIL_VALUE_SERIALIZE_TRAITS(Vector4f, "Vector4f", 16)
NEXIL_VALUE_SERIALIZE_TRAITS(Quaternionf, "Quaternionf", 16)
NEXIL_VALUE_SERIALIZE_TRAITS(Rectf, "Rectf", 16)
NEXIL_VALUE_SERIALIZE_TRAITS(ColorRGBAf, "ColorRGBA", 16)
NEXIL_VALUE_SERIALIZE_TRAITS(ColorRGBA32, "ColorRGBA", 4)
NEXIL_VALUE_SERIALIZE_TRAITS(AABB, "AABB", 24)
NEXIL_VALUE_SERIALIZE_TRAITS(Matrix4x4f, "Matrix4x4f", 64)

#undef NEXIL_VALUE_SERIALIZE_TRAITS

// A Rectf field whose stored record carries a version of its own (a plain
// Rectf keeps version 1): the camera's viewport and the GUI texture's inset.
template <int kVersion> struct VersionedRectfField
{
    // Refers to the caller's rectangle, which must outlive this wrapper; a read writes straight
    // into it.
    Rectf& rect;

    static const char* GetTypeString() { return "Rectf"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // Set before the fields, which repeat the names and order of the plain Rectf, so the two
        // records differ in version only.
        transfer.SetVersion(kVersion);
        transfer.Transfer(rect.x, "x");
        transfer.Transfer(rect.y, "y");
        transfer.Transfer(rect.width, "width");
        transfer.Transfer(rect.height, "height");
    }
};

template <class TransferFunction> void SerializeTraits<Vector2f>::Transfer(Vector2f& data, TransferFunction& transfer)
{
    MarkInlineVector(transfer);
    transfer.Transfer(data.x, "x");
    transfer.Transfer(data.y, "y");
}

template <class TransferFunction> void SerializeTraits<Vector3f>::Transfer(Vector3f& data, TransferFunction& transfer)
{
    MarkInlineVector(transfer);
    transfer.Transfer(data.x, "x");
    transfer.Transfer(data.y, "y");
    transfer.Transfer(data.z, "z");
}

template <class TransferFunction> void SerializeTraits<Vector4f>::Transfer(Vector4f& data, TransferFunction& transfer)
{
    MarkInlineVector(transfer);
    transfer.Transfer(data.x, "x");
    transfer.Transfer(data.y, "y");
    transfer.Transfer(data.z, "z");
    transfer.Transfer(data.w, "w");
}

template <class TransferFunction>
void SerializeTraits<Quaternionf>::Transfer(Quaternionf& data, TransferFunction& transfer)
{
    // A quaternion is marked inline just as the vectors are; rectangles, colours, boxes and
    // matrices are not.
    MarkInlineVector(transfer);
    transfer.Transfer(data.x, "x");
    transfer.Transfer(data.y, "y");
    transfer.Transfer(data.z, "z");
    transfer.Transfer(data.w, "w");
}

template <class TransferFunction> void SerializeTraits<Rectf>::Transfer(Rectf& data, TransferFunction& transfer)
{
    transfer.Transfer(data.x, "x");
    transfer.Transfer(data.y, "y");
    transfer.Transfer(data.width, "width");
    transfer.Transfer(data.height, "height");
}

template <class TransferFunction>
void SerializeTraits<ColorRGBAf>::Transfer(ColorRGBAf& data, TransferFunction& transfer)
{
    transfer.Transfer(data.r, "r");
    transfer.Transfer(data.g, "g");
    transfer.Transfer(data.b, "b");
    transfer.Transfer(data.a, "a");
}

// One little-endian word with r in bits 0-7.
template <class TransferFunction>
void SerializeTraits<ColorRGBA32>::Transfer(ColorRGBA32& data, TransferFunction& transfer)
{
    // The word is a local copy, so a read has to unpack it into the colour afterwards. A colour
    // with r = 0x11 has 0x11 as the lowest byte of the word, and that byte is stored first.
    UInt32 rgba = data.GetWord();
    transfer.Transfer(rgba, "rgba");
    if constexpr (TransferFunction::IsReading())
        data = ColorRGBA32::FromWord(rgba);
}

template <class TransferFunction> void SerializeTraits<AABB>::Transfer(AABB& data, TransferFunction& transfer)
{
    // Each member is a nested Vector3f record: the centre takes bytes 0 to 11 and the extent bytes
    // 12 to 23.
    transfer.Transfer(data.m_Center, "m_Center");
    transfer.Transfer(data.m_Extent, "m_Extent");
}

// "eRC" is row R, column C, stored row after row.
template <class TransferFunction>
void SerializeTraits<Matrix4x4f>::Transfer(Matrix4x4f& data, TransferFunction& transfer)
{
    static const char* const kNames[4][4] = {{"e00", "e01", "e02", "e03"},
                                             {"e10", "e11", "e12", "e13"},
                                             {"e20", "e21", "e22", "e23"},
                                             {"e30", "e31", "e32", "e33"}};
    // The loops fix the stored order whatever order the matrix uses in memory. Row 1, column 2 is
    // "e12", the element at index 1 * 4 + 2 = 6, at byte 24.
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 4; ++column)
            transfer.Transfer(data.Get(row, column), kNames[row][column]);
    }
}
