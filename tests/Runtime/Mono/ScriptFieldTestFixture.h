/*
 * Gives field tests a common way to make a script instance, set and read its fields by name, and
 * pass it through a binary stream and back. The accessors all resolve the name through Field and
 * then work directly on managed memory.
 */
#pragma once

#include "BehaviourTestFixture.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstdint>
#include <vector>

// Script instances made straight from fixture classes, written to and read
// from memory streams through the script-field transfers.
class ScriptFieldTestFixture : public BehaviourTestFixture
{
protected:
    void SetUp() override;

public:
    // A new instance of the fixture class with its constructor run.
    MonoObject* NewInstance(const char* className);
    std::vector<uint8_t> Write(MonoObject* instance, int flags = 0);
    void Read(MonoObject* instance, const std::vector<uint8_t>& bytes, int flags = 0);

    // Mono copies as many bytes as the managed field has, so T must have exactly its size: int32_t
    // for an int, uint8_t for a byte.
    template <class T> T Get(MonoObject* instance, const char* field)
    {
        T value{};
        mono_field_get_value(instance, Field(instance, field), &value);
        return value;
    }
    template <class T> void Set(MonoObject* instance, const char* field, T value)
    {
        mono_field_set_value(instance, Field(instance, field), &value);
    }
    MonoObject* GetObject(MonoObject* instance, const char* field) { return Get<MonoObject*>(instance, field); }
    void SetObject(MonoObject* instance, const char* field, void* value)
    {
        // For a reference field Mono expects the object pointer itself, not the address of a
        // variable holding it. Set passes an address and so suits value types only.
        mono_field_set_value(instance, Field(instance, field), value);
    }
    std::string GetString(MonoObject* instance, const char* field);
    void SetString(MonoObject* instance, const char* field, const char* text);
    MonoClassField* Field(MonoObject* instance, const char* name);
};

std::vector<uint8_t> Bytes(std::initializer_list<int> values);
void AppendInt(std::vector<uint8_t>& bytes, int32_t value);
void AppendFloat(std::vector<uint8_t>& bytes, float value);
