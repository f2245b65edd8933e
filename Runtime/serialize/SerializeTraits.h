/*
 * Chooses at compile time how a field of a given type is passed to a transfer. A transfer calls
 * SerializeTraits<T>::Transfer, which calls back into the transfer with the operation that fits
 * the type: basic data, array, set or map. Structures and PPtr instead receive the transfer
 * through their own Transfer member. Containers work out kMightContainPPtr from their element
 * types, so a whole nested container can be skipped without visiting its elements. The same code
 * serves every transfer class, so the order of calls here fixes the order of the fields.
 */
#pragma once

#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// How each kind of field is named in type trees and handed to a transfer.
// Structures name their type with a static GetTypeString() and describe their
// fields in a Transfer member template; the basic kinds and containers are below.
template <class T> struct SerializeTraits
{
    // The pointer only carries the type and is not read, so a null one will do.
    static const char* GetTypeString(const T*) { return T::GetTypeString(); }
    static constexpr bool kIsBasicType = false;
    // False where no reference can be inside, so reference remapping skips the field.
    static constexpr bool kMightContainPPtr = true;

    // The fallback for types without a specialization. A type that lacks the Transfer member or
    // GetTypeString() fails to compile where that function is used, so an unsupported field type
    // cannot slip through unnoticed.
    template <class TransferFunction> static void Transfer(T& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

// Basic kinds end the recursion: they go straight to TransferBasicData. With kMightContainPPtr
// false, ReferenceRemapTransfer leaves out a std::vector<int> altogether instead of looping over
// its numbers.
#define NEXIL_BASIC_SERIALIZE_TRAITS(Type, TypeName)                                                                   \
    template <> struct SerializeTraits<Type>                                                                           \
    {                                                                                                                  \
        static const char* GetTypeString(const Type*) { return TypeName; }                                             \
        static constexpr bool kIsBasicType = true;                                                                     \
        static constexpr bool kMightContainPPtr = false;                                                               \
        template <class TransferFunction> static void Transfer(Type& data, TransferFunction& transfer)                 \
        {                                                                                                              \
            transfer.TransferBasicData(data);                                                                          \
        }                                                                                                              \
    };

// Specializations match exact types. char needs its own entry because C++ treats it as distinct
// from both signed char and unsigned char. An integer type that is no alias of a listed one falls
// to the general template and does not compile.
NEXIL_BASIC_SERIALIZE_TRAITS(bool, "bool")
NEXIL_BASIC_SERIALIZE_TRAITS(char, "char")
NEXIL_BASIC_SERIALIZE_TRAITS(SInt8, "SInt8")
NEXIL_BASIC_SERIALIZE_TRAITS(UInt8, "UInt8")
NEXIL_BASIC_SERIALIZE_TRAITS(SInt16, "SInt16")
NEXIL_BASIC_SERIALIZE_TRAITS(UInt16, "UInt16")
NEXIL_BASIC_SERIALIZE_TRAITS(SInt32, "int")
NEXIL_BASIC_SERIALIZE_TRAITS(UInt32, "unsigned int")
NEXIL_BASIC_SERIALIZE_TRAITS(SInt64, "SInt64")
NEXIL_BASIC_SERIALIZE_TRAITS(UInt64, "UInt64")
NEXIL_BASIC_SERIALIZE_TRAITS(float, "float")
NEXIL_BASIC_SERIALIZE_TRAITS(double, "double")

#undef NEXIL_BASIC_SERIALIZE_TRAITS

// Containers of these are moved as one block of bytes.
template <class T>
constexpr bool kIsByteElement = std::is_same_v<T, UInt8> || std::is_same_v<T, SInt8> || std::is_same_v<T, char>;

// A string: its byte count, its bytes, then alignment.
template <class Traits, class Allocator> struct SerializeTraits<std::basic_string<char, Traits, Allocator>>
{
    using value_type = std::basic_string<char, Traits, Allocator>;
    static const char* GetTypeString(const value_type*) { return "string"; }
    static constexpr bool kIsBasicType = false;
    // Characters hold no references, so remapping passes over strings without a call.
    static constexpr bool kMightContainPPtr = false;

    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        // The string goes through the same array call as a vector, so a transfer needs no separate
        // string operation. Align follows without a condition, since a string can have any length.
        transfer.TransferSTLStyleArray(data);
        transfer.Align();
    }
};

template <class T, class Allocator> struct SerializeTraits<std::vector<T, Allocator>>
{
    using value_type = std::vector<T, Allocator>;
    static const char* GetTypeString(const value_type*) { return "vector"; }
    static constexpr bool kIsBasicType = false;
    // Follows the element type through any nesting: a vector of vectors of PPtr is true, a vector
    // of vectors of float is false.
    static constexpr bool kMightContainPPtr = SerializeTraits<T>::kMightContainPPtr;

    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data);
        // Only blocks of single bytes are followed by Align here. Changing this condition changes
        // where later fields lie for any transfer whose Align moves its position.
        if constexpr (kIsByteElement<T>)
            transfer.Align();
    }
};

template <class T> struct SerializeTraits<dynamic_array<T>>
{
    using value_type = dynamic_array<T>;
    static const char* GetTypeString(const value_type*) { return "vector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<T>::kMightContainPPtr;

    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        // Takes the same steps as std::vector, so a field can change between the two containers
        // without changing its calls or its type name.
        transfer.TransferSTLStyleArray(data);
        if constexpr (kIsByteElement<T>)
            transfer.Align();
    }
};

// Containers take their read size through resize where they have one, else
// (dynamic_array) through resize_initialized.
template <class Container> void ResizeSerializedContainer(Container& data, size_t count)
{
    // Decided at compile time, so the branch for the missing member is never instantiated.
    // Supporting another container takes one of these two members.
    if constexpr (requires { data.resize(count); })
        data.resize(count);
    else
        data.resize_initialized(count);
}

template <class First, class Second> struct SerializeTraits<std::pair<First, Second>>
{
    using value_type = std::pair<First, Second>;
    static const char* GetTypeString(const value_type*) { return "pair"; }
    static constexpr bool kIsBasicType = false;
    // The const is removed because a map's own entries are pairs with a const key, and const types
    // have no traits of their own.
    static constexpr bool kMightContainPPtr =
        SerializeTraits<std::remove_const_t<First>>::kMightContainPPtr || SerializeTraits<Second>::kMightContainPPtr;

    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        // The cast lets a const key be filled in. Pass a pair that stands alone: altering the key
        // of an entry still inside a map would break the map's ordering.
        transfer.Transfer(const_cast<std::remove_const_t<First>&>(data.first), "first");
        transfer.Transfer(data.second, "second");
    }
};

template <class Key, class Value, class Compare, class Allocator>
struct SerializeTraits<std::map<Key, Value, Compare, Allocator>>
{
    using value_type = std::map<Key, Value, Compare, Allocator>;
    static const char* GetTypeString(const value_type*) { return "map"; }
    static constexpr bool kIsBasicType = false;
    // One side is enough: a map from int to PPtr must be visited, a map from int to string need
    // not be.
    static constexpr bool kMightContainPPtr =
        SerializeTraits<Key>::kMightContainPPtr || SerializeTraits<Value>::kMightContainPPtr;

    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        // The map is handed over whole because its keys cannot be changed in place.
        // ReferenceRemapTransfer, for one, builds a second map from copies and swaps it in.
        transfer.TransferSTLStyleMap(data);
    }
};

template <class T, class Compare, class Allocator> struct SerializeTraits<std::set<T, Compare, Allocator>>
{
    using value_type = std::set<T, Compare, Allocator>;
    static const char* GetTypeString(const value_type*) { return "set"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<T>::kMightContainPPtr;

    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        // Elements are const inside a set, so the transfer has to rebuild it rather than edit it.
        transfer.TransferSTLStyleSet(data);
    }
};

// A declaration is enough to specialize on; the full class is needed only where the members below
// are used.
template <class T> class PPtr;

template <class T> struct SerializeTraits<PPtr<T>>
{
    using value_type = PPtr<T>;
    static const char* GetTypeString(const value_type*) { return PPtr<T>::GetTypeString(); }
    static constexpr bool kIsBasicType = false;
    // The reference itself: containers of PPtr take their true value from here.
    static constexpr bool kMightContainPPtr = true;

    template <class TransferFunction> static void Transfer(value_type& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};
