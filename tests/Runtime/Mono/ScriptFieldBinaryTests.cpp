/*
 * Checks the binary form of script fields by writing managed instances to bytes, reading bytes
 * into instances and comparing both. Integers and counts take four bytes with the lowest first,
 * and bools, byte arrays and strings are padded to a multiple of four. Many tests finish by
 * writing the instance they read, which shows that nothing was lost on the way. Others feed in
 * counts that are too large, references to the wrong class or damaged bytes, and expect empty
 * values instead of a fault.
 */
#include "ScriptFieldTestFixture.h"

#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/serialize/TransferFlags.h"

#include <mono/metadata/object.h>

#include <cstring>

namespace
{
using ScriptFieldBinaryTests = ScriptFieldTestFixture;

// Builds a managed array that holds exactly these bytes; no padding is added here, as that belongs
// to the stored form.
MonoArray* NewByteArray(std::initializer_list<uint8_t> values)
{
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_byte_class(), values.size());
    int i = 0;
    for (uint8_t value : values)
        mono_array_set(array, uint8_t, i++, value);
    return array;
}

TEST_F(ScriptFieldBinaryTests, StoredForms_MatchTheFormatByteForByte_AndReadBackUnchanged)
{
    struct Case
    {
        const char* name;
        const char* className;
        void (*fill)(ScriptFieldBinaryTests&, MonoObject*);
        std::vector<uint8_t> bytes;
    };
    // The bool takes one byte and three of padding, and the double follows at offset 4, not 8. The
    // whole form is 12 bytes.
    std::vector<uint8_t> boolDouble = Bytes({1, 0, 0, 0});
    double value = 2.5;
    // Takes the double's bytes as this machine holds them, so the expected form follows the host's
    // byte order.
    const auto* raw = reinterpret_cast<const uint8_t*>(&value);
    boolDouble.insert(boolDouble.end(), raw, raw + 8);
    const Case cases[] = {
        {"bool then int", "BoolThenInt",
         [](ScriptFieldBinaryTests& t, MonoObject* o) {
             t.Set<MonoBoolean>(o, "flag", 1);
             t.Set<int32_t>(o, "number", 5);
         },
         Bytes({1, 0, 0, 0, 5, 0, 0, 0})},
        {"string abc", "StringHolder", [](ScriptFieldBinaryTests& t, MonoObject* o) { t.SetString(o, "text", "abc"); },
         Bytes({3, 0, 0, 0, 'a', 'b', 'c', 0})},
        {"empty string", "StringHolder", [](ScriptFieldBinaryTests& t, MonoObject* o) { t.SetString(o, "text", ""); },
         Bytes({0, 0, 0, 0})},
        {"byte array of five", "ByteArrayHolder",
         [](ScriptFieldBinaryTests& t, MonoObject* o) { t.SetObject(o, "bytes", NewByteArray({1, 2, 3, 4, 5})); },
         Bytes({5, 0, 0, 0, 1, 2, 3, 4, 5, 0, 0, 0})},
        {"double after bool", "BoolThenDouble",
         [](ScriptFieldBinaryTests& t, MonoObject* o) {
             t.Set<MonoBoolean>(o, "flag", 1);
             t.Set<double>(o, "value", 2.5);
         },
         boolDouble},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        MonoObject* source = NewInstance(c.className);
        c.fill(*this, source);
        EXPECT_EQ(Write(source), c.bytes);
        MonoObject* copy = NewInstance(c.className);
        Read(copy, c.bytes);
        // Instances are not compared field by field: if the copy writes the same bytes as the
        // source, the read has restored every stored value.
        EXPECT_EQ(Write(copy), c.bytes);
    }
}

TEST_F(ScriptFieldBinaryTests, NullString_IsWrittenEmpty_AndReadsBackAsEmptyNotNull)
{
    MonoObject* source = NewInstance("StringHolder");
    // The field is never set, so it is null and is written as a bare count of 0. That is the same
    // form as an empty string, which is why null cannot come back.
    EXPECT_EQ(Write(source), Bytes({0, 0, 0, 0}));
    MonoObject* copy = NewInstance("StringHolder");
    Read(copy, Bytes({0, 0, 0, 0}));
    EXPECT_EQ(GetString(copy, "text"), "");
}

TEST_F(ScriptFieldBinaryTests, StringBytes_EndAtTheFirstZero_AndInvalidUTF8ReadsEmpty)
{
    MonoObject* copy = NewInstance("StringHolder");
    // The count says four bytes, but the text ends at the zero after the first letter. The rest is
    // consumed and dropped.
    Read(copy, Bytes({4, 0, 0, 0, 'a', 0, 'b', 'c'}));
    EXPECT_EQ(GetString(copy, "text"), "a");
    // 0xC3 opens a two-byte UTF-8 sequence and 0x28 cannot continue one. The whole string becomes
    // empty rather than keeping a part.
    Read(copy, Bytes({2, 0, 0, 0, 0xC3, 0x28, 0, 0}));
    EXPECT_EQ(GetString(copy, "text"), "");
}

TEST_F(ScriptFieldBinaryTests, Matrix_IsStoredRowByRow_OverColumnMajorMemory)
{
    std::vector<uint8_t> bytes;
    // Stored value n is simply n, so a wrong order shows at once: row 0 holds 1 to 4, row 1 starts
    // with 5.
    for (int i = 1; i <= 16; ++i)
        AppendFloat(bytes, float(i));
    MonoObject* holder = NewInstance("MatrixHolder");
    Read(holder, bytes);
    float m[16] = {};
    mono_field_get_value(holder, Field(holder, "matrix"), m);
    // Memory index row + 4 * column.
    EXPECT_EQ(m[0 + 4 * 1], 2.0f);
    // Row 1, column 0 sits at memory index 1 but is the fifth value stored. A plain memory copy
    // would give 2 here.
    EXPECT_EQ(m[1 + 4 * 0], 5.0f);
    EXPECT_EQ(Write(holder), bytes);
}

TEST_F(ScriptFieldBinaryTests, ValueKinds_RoundTripThroughMemory)
{
    MonoObject* source = NewInstance("ValueKinds");
    float floats[4] = {1.5f, -2.0f, 3.25f, 4.0f};
    std::vector<uint8_t> bytes;
    // v2, v3, v4, rotation, tint: 2 + 3 + 4 + 4 + 4 floats; tint32 4 bytes; box 6 floats; ratio; small.
    for (int i = 0; i < 17; ++i)
        AppendFloat(bytes, floats[i % 4] * float(i + 1));
    bytes.insert(bytes.end(), {10, 20, 30, 40});
    // Six floats for the box, 0.5 to 5.5, then the ratio, which is the last of the seven: 6 + 0.5
    // = 6.5.
    for (int i = 0; i < 7; ++i)
        AppendFloat(bytes, float(i) + 0.5f);
    // One byte of value and three of padding, so the count that follows starts on a multiple of
    // four.
    bytes.insert(bytes.end(), {9, 0, 0, 0});
    // An array of two elements: six floats follow, three for each element.
    AppendInt(bytes, 2);
    for (int i = 0; i < 6; ++i)
        AppendFloat(bytes, float(-i));
    AppendInt(bytes, 2);
    // Two strings, each with its own count and padding: x fills four bytes with three zeros, yz
    // with two.
    bytes.insert(bytes.end(), {1, 0, 0, 0, 'x', 0, 0, 0, 2, 0, 0, 0, 'y', 'z', 0, 0});
    Read(source, bytes);
    EXPECT_EQ(Get<uint8_t>(source, "small"), 9);
    EXPECT_EQ(Get<float>(source, "ratio"), 6.5f);
    MonoArray* names = reinterpret_cast<MonoArray*>(GetObject(source, "names"));
    ASSERT_NE(names, nullptr);
    ASSERT_EQ(mono_array_length(names), 2u);
    EXPECT_EQ(ScriptingStringToStdString(mono_array_get(names, MonoString*, 1)), "yz");
    EXPECT_EQ(Write(source), bytes);
}

TEST_F(ScriptFieldBinaryTests, NullFields_WriteDefaults_AndReadBackAsEmptyValues)
{
    MonoObject* source = NewInstance("NullableFields");
    const std::vector<uint8_t> bytes = Write(source);
    // list count 0; item: count 7 and an empty label; array count 0; text empty.
    EXPECT_EQ(bytes, Bytes({0, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Writing leaves a null array and a null list as they are in the source; they are only stored
    // as count 0.
    EXPECT_EQ(GetObject(source, "array"), nullptr);
    EXPECT_EQ(GetObject(source, "list"), nullptr);
    MonoObject* item = GetObject(source, "item");
    ASSERT_NE(item, nullptr);
    // The 7 is the value a new Item starts with, so a field nobody set is stored with the class's
    // own default and not with zero.
    EXPECT_EQ(Get<int32_t>(item, "count"), 7);

    MonoObject* copy = NewInstance("NullableFields");
    Read(copy, bytes);
    MonoObject* list = GetObject(copy, "list");
    ASSERT_NE(list, nullptr);
    // _size is the managed list's private element count, read directly because no list method is
    // called here.
    EXPECT_EQ(Get<int32_t>(list, "_size"), 0);
    MonoArray* array = reinterpret_cast<MonoArray*>(GetObject(copy, "array"));
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(mono_array_length(array), 0u);
    EXPECT_EQ(GetString(copy, "text"), "");
}

TEST_F(ScriptFieldBinaryTests, ExistingArrayOfTheStoredLength_KeepsItsObject)
{
    MonoObject* holder = NewInstance("ByteArrayHolder");
    MonoArray* existing = NewByteArray({0, 0, 0});
    SetObject(holder, "bytes", existing);
    Read(holder, Bytes({3, 0, 0, 0, 7, 8, 9, 0}));
    MonoArray* after = reinterpret_cast<MonoArray*>(GetObject(holder, "bytes"));
    // Same length, same object: the three bytes are written into the array the script already
    // holds, so other references to it see the new values.
    EXPECT_EQ(after, existing);
    EXPECT_EQ(mono_array_get(after, uint8_t, 2), 9);
    Read(holder, Bytes({2, 0, 0, 0, 7, 8, 0, 0}));
    // A stored length of 2 does not fit an array of 3, so the field gets a new array. The old one
    // is neither shrunk nor reused.
    EXPECT_NE(GetObject(holder, "bytes"), reinterpret_cast<MonoObject*>(existing));
    EXPECT_EQ(mono_array_length(existing), 3u);
}

TEST_F(ScriptFieldBinaryTests, ListWithSpareCapacity_KeepsItsItemsArrayAndCount)
{
    MonoObject* holder = NewInstance("ListHolder");
    std::vector<uint8_t> bytes;
    AppendInt(bytes, 3);
    for (int i : {4, 5, 6})
        AppendInt(bytes, i);
    // Count 0 for the holder's next field; without it the stored form would be incomplete and the
    // final comparison would fail.
    AppendInt(bytes, 0);
    Read(holder, bytes);
    MonoObject* list = GetObject(holder, "numbers");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(Get<int32_t>(list, "_size"), 3);
    // Grow the capacity to 8 while keeping 3 elements.
    MonoArray* roomy = mono_array_new(mono_domain_get(), mono_get_int32_class(), 8);
    for (int i = 0; i < 3; ++i)
        mono_array_set(roomy, int32_t, i, 1);
    // Swaps the backing array behind the list's back. This is valid because _size stays 3 and the
    // new array has room for more than that.
    SetObject(list, "_items", roomy);
    Read(holder, bytes);
    EXPECT_EQ(GetObject(holder, "numbers"), list);
    // The count of 3 fits the capacity of 8, so both the list and its backing array are kept and
    // the first three elements are overwritten in place.
    EXPECT_EQ(reinterpret_cast<MonoArray*>(GetObject(list, "_items")), roomy);
    EXPECT_EQ(Get<int32_t>(list, "_size"), 3);
    EXPECT_EQ(mono_array_get(roomy, int32_t, 2), 6);
    EXPECT_EQ(Write(holder), bytes);
}

TEST_F(ScriptFieldBinaryTests, ArrayOfClassesWithNullElements_GetsNewInstancesInIndexOrder)
{
    MonoObject* holder = NewInstance("ItemHolder");
    MonoArray* items = CreateScriptingArray(FixtureClass("Item"), 3);
    MonoObject* middle = NewInstance("Item");
    Set<int32_t>(middle, "count", 42);
    SetScriptingArrayElementPtr(items, 1, middle);
    SetObject(holder, "items", items);
    // Writing also changes the source: null elements at 0 and 2 are replaced by new Items, while
    // the one at 1 keeps its 42.
    const std::vector<uint8_t> bytes = Write(holder);
    for (int i : {0, 2})
    {
        SCOPED_TRACE(i);
        MonoObject* element = GetScriptingArrayObject(items, i);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(Get<int32_t>(element, "count"), 7);
    }
    MonoObject* copy = NewInstance("ItemHolder");
    Read(copy, bytes);
    MonoArray* read = reinterpret_cast<MonoArray*>(GetObject(copy, "items"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(mono_array_length(read), 3u);
    // The set element must come back at its own index; a shift by one would give the default 7
    // here.
    EXPECT_EQ(Get<int32_t>(GetScriptingArrayObject(read, 1), "count"), 42);
    EXPECT_EQ(Write(copy), bytes);
}

TEST_F(ScriptFieldBinaryTests, ArrayOfStructs_IsTransferredInPlace)
{
    MonoObject* holder = NewInstance("PairHolder");
    std::vector<uint8_t> bytes;
    AppendInt(bytes, 11);
    AppendFloat(bytes, 1.5f);
    AppendInt(bytes, 2);
    for (int i = 0; i < 2; ++i)
    {
        // Each pair is an int and a float with no header between elements: (100, 0.25), then (101,
        // 1.25).
        AppendInt(bytes, 100 + i);
        AppendFloat(bytes, float(i) + 0.25f);
    }
    Read(holder, bytes);
    MonoArray* pairs = reinterpret_cast<MonoArray*>(GetObject(holder, "pairs"));
    ASSERT_NE(pairs, nullptr);
    // The size 8 is four bytes of int and four of float, so element 1 starts 8 bytes into the
    // array's data.
    const auto* second = static_cast<const int32_t*>(GetScriptingArrayElementPtr(pairs, 1, 8));
    EXPECT_EQ(second[0], 101);
    EXPECT_EQ(Write(holder), bytes);
}

TEST_F(ScriptFieldBinaryTests, CountsLargerThanTheBytesLeft_AreRefusedWithAnError_AndReadAsZero)
{
    struct Case
    {
        const char* className;
        const char* field;
    };
    for (const Case& c : {Case{"StringHolder", "text"}, Case{"ByteArrayHolder", "bytes"}, Case{"ListHolder", "numbers"},
                          Case{"ItemHolder", "items"}})
    {
        SCOPED_TRACE(c.className);
        // Cleared for each case, so an error from the class before cannot satisfy this one.
        m_Log.Clear();
        MonoObject* holder = NewInstance(c.className);
        // The count reads as 0x7FFFFFFF with four bytes left. It must be compared with the
        // remaining bytes before anything is allocated or copied.
        Read(holder, Bytes({0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4}));
        // At least one error, not exactly one, since fields after the refused count may run out of
        // bytes as well.
        EXPECT_GE(m_Log.CountContaining("Position out of bounds"), 1);
        MonoObject* value = GetObject(holder, c.field);
        // A refused count still leaves an empty string, array or list in the field, never null.
        ASSERT_NE(value, nullptr);
        if (std::strcmp(c.field, "text") == 0)
            EXPECT_EQ(GetString(holder, c.field), "");
        else if (std::strcmp(c.field, "bytes") == 0 || std::strcmp(c.field, "items") == 0)
            EXPECT_EQ(mono_array_length(reinterpret_cast<MonoArray*>(value)), 0u);
        else
            EXPECT_EQ(Get<int32_t>(value, "_size"), 0);
    }
}

TEST_F(ScriptFieldBinaryTests, CountsThatEndOnTheLastByte_AreRead_OneBytePastIsRefused)
{
    struct Case
    {
        const char* className;
        const char* field;
        int count;
        bool read;
    };
    // The count, then four bytes: "abcd".
    const Case cases[] = {
        {"StringHolder", "text", 4, true},
        {"StringHolder", "text", 5, false},
        {"ByteArrayHolder", "bytes", 4, true},
        {"ByteArrayHolder", "bytes", 5, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.className) + " " + std::to_string(c.count));
        m_Log.Clear();
        MonoObject* holder = NewInstance(c.className);
        Read(holder, Bytes({c.count, 0, 0, 0, 'a', 'b', 'c', 'd'}));
        if (c.read)
        {
            EXPECT_EQ(m_Log.CountContaining("Position out of bounds"), 0);
        }
        else
        {
            EXPECT_GE(m_Log.CountContaining("Position out of bounds"), 1);
        }
        if (std::strcmp(c.field, "text") == 0)
        {
            EXPECT_EQ(GetString(holder, c.field), c.read ? "abcd" : "");
            continue;
        }
        MonoArray* bytes = reinterpret_cast<MonoArray*>(GetObject(holder, c.field));
        ASSERT_NE(bytes, nullptr);
        // A refused array is empty; it does not keep the four bytes that were there.
        ASSERT_EQ(mono_array_length(bytes), c.read ? 4u : 0u);
        if (c.read)
        {
            EXPECT_EQ(std::string(mono_array_addr(bytes, char, 0), 4), "abcd");
        }
    }
}

TEST_F(ScriptFieldBinaryTests, References_AreWrittenAsInstanceIDs_AndResolveOnlyToTheirOwnClass)
{
    GameObject* gameObject = NewGameObject("target");
    MonoBehaviour* target = AddScript(*gameObject, *NewScript("FieldTarget"));
    MonoBehaviour* other = AddScript(*gameObject, *NewScript("OtherTarget"));
    ASSERT_NE(target->GetInstance(), nullptr);
    MonoObject* holder = NewInstance("ReferenceHolder");
    SetObject(holder, "target", target->GetInstance());
    const int32_t id = target->GetInstanceID();
    std::vector<uint8_t> expected;
    // A reference takes two ints, the instance ID and a 0. The third int is the count of the empty
    // targets array, 12 bytes in all.
    AppendInt(expected, id);
    AppendInt(expected, 0);
    AppendInt(expected, 0);
    EXPECT_EQ(Write(holder), expected);

    MonoObject* copy = NewInstance("ReferenceHolder");
    Read(copy, expected);
    EXPECT_EQ(GetObject(copy, "target"), target->GetInstance());

    // Stores a live script of another class in the single reference and in a one-element array.
    std::vector<uint8_t> wrongClass;
    AppendInt(wrongClass, other->GetInstanceID());
    AppendInt(wrongClass, 0);
    AppendInt(wrongClass, 1);
    AppendInt(wrongClass, other->GetInstanceID());
    AppendInt(wrongClass, 0);
    Read(copy, wrongClass);
    // The ID does name a loaded object, but its class does not fit the field. Assigning it would
    // break the managed type, so the old reference gives way to null.
    EXPECT_EQ(GetObject(copy, "target"), nullptr);
    MonoArray* targets = reinterpret_cast<MonoArray*>(GetObject(copy, "targets"));
    ASSERT_NE(targets, nullptr);
    ASSERT_EQ(mono_array_length(targets), 1u);
    // The element is null but keeps its place, so the array length still matches the stored count.
    EXPECT_EQ(GetScriptingArrayObject(targets, 0), nullptr);
}

TEST_F(ScriptFieldBinaryTests, SerializedFileReferences_FileZeroPathZeroIsNull)
{
    GameObject* gameObject = NewGameObject("target");
    MonoBehaviour* target = AddScript(*gameObject, *NewScript("FieldTarget"));
    MonoObject* holder = NewInstance("ReferenceHolder");
    SetObject(holder, "target", target->GetInstance());
    // The target is set beforehand, so the null afterwards shows that the read cleared the field
    // and did not just skip it.
    Read(holder, Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}), kReadWriteFromSerializedFile);
    EXPECT_EQ(GetObject(holder, "target"), nullptr);
    // A live object that is not persistent is written as (0, 0) into a file.
    SetObject(holder, "target", target->GetInstance());
    EXPECT_EQ(Write(holder, kReadWriteFromSerializedFile), Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}
// Damaged stored forms of every kind of script field (values, strings,
// arrays, lists, nested classes and structs, references, callbacks), the same
// ones every run, read into fresh instances in both reference forms: the
// reader may complain and read zeros, nothing may fault.
TEST_F(ScriptFieldBinaryTests, DamagedStoredForms_ReadWithoutFault)
{
    const char* classes[] = {"ValueKinds", "StringHolder", "ByteArrayHolder", "BoolArrayHolder", "MatrixHolder",
                             "ItemHolder", "ListHolder", "PairHolder", "NullableFields", "ReferenceHolder",
                             "IntBoolString", "DepthHolder", "TwentyFields", "CallbackScript", "StructCallbackHolder",
                             "FilterRules", "PrivateDerived"};
    // A fixed start value makes every run produce the same damages, so a failing round can be
    // repeated.
    uint32_t state = 238;
    auto next = [&state]() {
        // Unsigned arithmetic wraps at 32 bits, which the generator relies on. The lowest bits of
        // such a generator repeat quickly, so the shift drops eight of them before the value is
        // used in small remainders.
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    for (const char* className : classes)
    {
        SCOPED_TRACE(className);
        MonoObject* source = NewInstance(className);
        ASSERT_NE(source, nullptr);
        // The flag changes how references are stored, so each class is written and damaged once in
        // each form.
        for (int flags : {0, int(kReadWriteFromSerializedFile)})
        {
            const std::vector<uint8_t> intact = Write(source, flags);
            for (int round = 0; round < 200; ++round)
            {
                // Starts again from the intact bytes, so damage does not build up over rounds and
                // each one holds one to three changes.
                std::vector<uint8_t> bytes = intact;
                const int damages = 1 + int(next() % 3);
                for (int d = 0; d < damages; ++d)
                {
                    // An earlier cut can leave no bytes at all, and a remainder by zero must not
                    // be computed; position 0 is used then.
                    const size_t at = bytes.empty() ? 0 : next() % bytes.size();
                    switch (next() % 4)
                    {
                    case 0:
                        // Flips one bit, for example turning a count of 2 into 3 or into a very
                        // large number.
                        if (!bytes.empty())
                            bytes[at] ^= uint8_t(1u << (next() % 8));
                        break;
                    case 1:
                        if (!bytes.empty())
                            bytes[at] = next() % 2 == 0 ? 0x00 : 0xFF;
                        break;
                    case 2:
                        // Cuts the form short at a random place, often in the middle of a value.
                        // Position 0 leaves nothing to read.
                        bytes.resize(at);
                        break;
                    default:
                        bytes.insert(bytes.begin() + std::ptrdiff_t(at), bytes.begin(),
                                     bytes.begin() + std::ptrdiff_t(at));
                        break;
                    }
                }
                // Reads into a new instance each time, so no round depends on what an earlier one
                // left behind. There is no check of the values: reaching the end without a fault
                // is the result.
                Read(NewInstance(className), bytes, flags);
            }
        }
    }
}
} // namespace
