/*
 * Implements the helpers that create script instances, move their fields through in-memory streams
 * and find fields by name. Write and Read both hand the instance and its runtime class to
 * TransferScriptInstance, differing only in the transfer they set up, so tests exercise one field
 * traversal in both directions. The free functions build the byte streams that tests compare with
 * or feed to Read.
 */
#include "ScriptFieldTestFixture.h"

#include "Runtime/Mono/ScriptFieldTransfer.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/MemoryCacheReader.h"
#include "Runtime/serialize/MemoryCacheWriter.h"
#include "bindings/CoreBindings.h"

#include <mono/metadata/object.h>

#include <cstring>

void ScriptFieldTestFixture::SetUp()
{
    BehaviourTestFixture::SetUp();
    // The curve, gradient and offset classes get their natives from the engine's bindings.
    static const bool registered = [] {
        // Runs once per process, because it initialises a function-local static. Later tests call
        // SetUp again but skip the registration.
        RegisterAnimationCurveBindings();
        RegisterGradientBindings();
        RegisterRectOffsetBindings();
        RegisterGUIStyleBindings();
        RegisterGUIStyleStateBindings();
        return true;
    }();
    (void)registered;
}

MonoObject* ScriptFieldTestFixture::NewInstance(const char* className)
{
    ScriptingClassPtr klass = FixtureClass(className);
    if (klass == nullptr)
        return nullptr;
    // Allocation and construction are separate steps. Without the constructor call the fields
    // would hold zeros and nulls instead of the class's initial values.
    MonoObject* instance = NewScriptingObject(klass);
    CallDefaultConstructorLogged(instance);
    return instance;
}

std::vector<uint8_t> ScriptFieldTestFixture::Write(MonoObject* instance, int flags)
{
    dynamic_array<UInt8> bytes;
    MemoryCacheWriter sink(bytes);
    BinaryWriteTransfer transfer;
    transfer.SetupWrite(sink, flags);
    TransferScriptInstance(transfer, instance, mono_object_get_class(instance), nullptr);
    // Writing is completed before the bytes are copied out, so the result holds the finished
    // stream.
    EXPECT_TRUE(transfer.CompleteWriting());
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void ScriptFieldTestFixture::Read(MonoObject* instance, const std::vector<uint8_t>& bytes, int flags)
{
    dynamic_array<UInt8> stored;
    for (uint8_t byte : bytes)
        stored.push_back(byte);
    MemoryCacheReader source(stored);
    BinaryReadTransfer transfer;
    // The range runs from 0 to the full size of the local copy, which outlives the transfer. Tests
    // that must know the reader stayed in step put a known int last and check its field.
    transfer.SetupRead(source, 0, UInt32(stored.size()), flags);
    TransferScriptInstance(transfer, instance, mono_object_get_class(instance), nullptr);
    transfer.EndRead();
}

MonoClassField* ScriptFieldTestFixture::Field(MonoObject* instance, const char* name)
{
    MonoClass* klass = mono_object_get_class(instance);
    // Starts at the object's own class and climbs through its parents, so a field of the nearest
    // class wins over one of the same name further up. A missing name fails the test without
    // stopping it and gives null.
    for (MonoClass* each = klass; each != nullptr; each = mono_class_get_parent(each))
    {
        if (MonoClassField* field = mono_class_get_field_from_name(each, name))
            return field;
    }
    ADD_FAILURE() << "no field " << name;
    return nullptr;
}

std::string ScriptFieldTestFixture::GetString(MonoObject* instance, const char* field)
{
    MonoObject* value = GetObject(instance, field);
    // The marker text keeps a null string apart from an empty one.
    return value == nullptr ? "<null>" : ScriptingStringToStdString(reinterpret_cast<MonoString*>(value));
}

void ScriptFieldTestFixture::SetString(MonoObject* instance, const char* field, const char* text)
{
    SetObject(instance, field, text != nullptr ? CreateScriptingString(text) : nullptr);
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> bytes;
    // Takes ints so that character literals and numbers can be mixed in one list. Each keeps only
    // its low eight bits.
    for (int value : values)
        bytes.push_back(uint8_t(value));
    return bytes;
}

void AppendInt(std::vector<uint8_t>& bytes, int32_t value)
{
    // Copies in the host's byte order. On a little-endian machine 0x5150 becomes 50 51 00 00,
    // which agrees with counts spelled out as {3, 0, 0, 0}.
    uint8_t raw[4];
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
}

void AppendFloat(std::vector<uint8_t>& bytes, float value)
{
    uint8_t raw[4];
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
}
