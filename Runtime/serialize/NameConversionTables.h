#pragma once

#include <cstring>
#include <map>
#include <set>
#include <utility>

// Byte-wise order of NUL-terminated strings.
struct CStringLess
{
    bool operator()(const char* lhs, const char* rhs) const { return std::strcmp(lhs, rhs) < 0; }
};

struct CStringPairLess
{
    bool operator()(const std::pair<const char*, const char*>& lhs, const std::pair<const char*, const char*>& rhs) const
    {
        const int first = std::strcmp(lhs.first, rhs.first);
        if (first != 0)
            return first < 0;
        return std::strcmp(lhs.second, rhs.second) < 0;
    }
};

// The record of renamed types and fields. Nothing consults it when a file is
// read: objects are read only in their classes' current layout. Every name is
// a caller's string that lives for the whole run (a literal); none is copied.
// No lock: filled on the main thread during start-up and class registration.
struct NameConversionTables
{
    // Old type name -> new type name; equal keys keep their registration order.
    std::multimap<const char*, const char*, CStringLess> typeNameConversions;
    // (type name, new field name) -> the old names of that field, each once.
    std::map<std::pair<const char*, const char*>, std::set<const char*, CStringLess>, CStringPairLess>
        fieldNameConversions;
};

// Null outside the start-up and cleanup passes.
NameConversionTables* GetNameConversionTables();
void CreateNameConversionTables();
void DestroyNameConversionTables();

// Both create the tables when a registration comes before the start-up pass.
void RegisterTypeNameConversion(const char* oldTypeName, const char* newTypeName);
void RegisterFieldNameConversion(const char* typeName, const char* oldFieldName, const char* newFieldName);
void RegisterBuiltinTypeNameConversions();
// Empties both maps; the tables stay.
void ClearNameConversions();
