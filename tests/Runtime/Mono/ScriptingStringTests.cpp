/*
 * Runs text and arrays through the bridge to the managed runtime and back. Strings are built from
 * UTF-8 or UTF-16, then read as owned text or through the borrowing ScriptingStringText, and both
 * readings must agree. Malformed input has to end as empty text, whichever side it comes from.
 * Lengths around 256 recur because the borrowed text changes its path there.
 */
#include "Runtime/Mono/ScriptingArrays.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "tests/Runtime/Mono/MonoTestEnvironment.h"

#include <string>
#include <vector>

namespace
{
class ScriptingStringTest : public MonoBridgeTest
{
};

// The parameter is one byte sequence that is not valid UTF-8; each sequence runs as a test of its
// own.
class IllFormedUTF8Test : public MonoBridgeTest, public ::testing::WithParamInterface<std::string>
{
};
} // namespace

TEST_P(IllFormedUTF8Test, CreateScriptingString_GivesTheEmptyString)
{
    const std::string& bytes = GetParam();
    EXPECT_FALSE(IsValidUTF8(bytes.data(), bytes.size()));
    // The three creators take a terminated string, a std::string and a pointer with a length. Each
    // must answer a real, empty string object rather than null.
    for (MonoString* string : {CreateScriptingString(bytes.c_str()), CreateScriptingStringFromStdString(bytes),
                               CreateScriptingStringWithLength(bytes.data(), bytes.size())})
    {
        ASSERT_NE(string, nullptr);
        EXPECT_EQ(ScriptingStringLength(string), 0);
    }
}

// "ok" and "cut " are valid beginnings before a bad sequence. They show that one bad sequence
// empties the whole text instead of keeping the part before it. The last entry ends after two
// bytes of a three-byte sequence.
INSTANTIATE_TEST_SUITE_P(Sequences, IllFormedUTF8Test,
                         ::testing::Values(std::string("\xC3\x28"), std::string("\xFF"),
                                           std::string("ok\xED\xA0\x80"),  // a surrogate code point
                                           std::string("\xC0\xAF"),        // an overlong "/"
                                           std::string("\xF4\x90\x80\x80"), // above U+10FFFF
                                           std::string("cut \xE2\x82")));

TEST_F(ScriptingStringTest, WellFormedText_RoundTrips)
{
    // Covers UTF-8 sequences of one to four bytes; the four-byte one becomes two UTF-16 units. The
    // long texts sit at 256 and just past it, and the last has its only non-ASCII character after
    // 300 ASCII ones.
    for (const std::string& text : {std::string("plain"), std::string("h\xC3\xA9llo"), std::string("\xE2\x82\xAC 5"),
                                   std::string("\xF0\x9F\x98\x80"), std::string(256, 'a'), std::string(257, 'b'),
                                   std::string(300, 'c') + "\xC3\xA9"})
    {
        SCOPED_TRACE(text.size());
        EXPECT_TRUE(IsValidUTF8(text.data(), text.size()));
        MonoString* string = CreateScriptingStringFromStdString(text);
        EXPECT_EQ(ScriptingStringToStdString(string), text);
        EXPECT_EQ(ScriptingStringToEngineString(string), text);
    }
}

TEST_F(ScriptingStringTest, NullAndEmpty_GiveEmptyTexts)
{
    EXPECT_EQ(ScriptingStringToStdString(nullptr), "");
    EXPECT_EQ(ScriptingStringLength(nullptr), 0);
    // A null pointer makes an empty string object, not a null one, so callers can use the result
    // like any other string.
    MonoString* empty = CreateScriptingString(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(ScriptingStringLength(empty), 0);
    EXPECT_EQ(ScriptingStringToStdString(CreateScriptingString("")), "");
}

TEST_F(ScriptingStringTest, UTF16_ConvertsAndALoneSurrogateGivesEmptyText)
{
    const uint16_t text[] = {'h', 0xE9, 0};
    EXPECT_EQ(ScriptingStringToStdString(CreateScriptingStringFromUTF16(text)), "h\xC3\xA9");
    // The string itself is created with all three units; it is the conversion to UTF-8 that fails,
    // because 0xD800 has no partner, and the whole text is then empty, "a" included.
    const uint16_t lone[] = {'a', 0xD800, 'b', 0};
    MonoString* string = CreateScriptingStringFromUTF16(lone);
    EXPECT_EQ(ScriptingStringLength(string), 3);
    EXPECT_EQ(ScriptingStringToStdString(string), "");
}

TEST_F(ScriptingStringTest, ASCIICopy_StopsAtTheFirstWideUnit)
{
    const uint16_t units[] = {'a', 'b', 200, 'c'};
    char copy[4] = {'x', 'x', 'x', 'x'};
    EXPECT_TRUE(IsPureASCII(units, 2));
    // 200 fits in a byte but is above 127, so it counts as wide.
    EXPECT_FALSE(IsPureASCII(units, 4));
    EXPECT_FALSE(CopyASCIIFromUTF16(copy, units, 4));
    // "a" and "b" are written before the scan meets 200 at index 2. Nothing is written from there
    // on, so the last two characters keep their "x", though "c" alone would have been ASCII.
    EXPECT_EQ(std::string(copy, 4), "abxx");
}

// Every length and position a vectorized scan splits differently: the first
// unit of 128 or more is found wherever it lies, and 127 is still ASCII.
TEST_F(ScriptingStringTest, ASCIIScan_FindsAWideUnitAtEveryPosition)
{
    for (int count = 1; count <= 40; ++count)
    {
        std::vector<uint16_t> units(size_t(count), uint16_t(0x7F));
        EXPECT_TRUE(IsPureASCII(units.data(), count)) << count;
        for (int wide = 0; wide < count; ++wide)
        {
            SCOPED_TRACE(testing::Message() << count << " units, wide at " << wide);
            units.assign(size_t(count), uint16_t('a'));
            // Even positions get 0x80, the smallest value that is not ASCII. Odd ones get 0xD800,
            // whose top bit is set, so a comparison of signed 16-bit values would take it for a
            // negative number and miss it.
            units[size_t(wide)] = wide % 2 == 0 ? uint16_t(0x80) : uint16_t(0xD800);
            EXPECT_FALSE(IsPureASCII(units.data(), count));
            std::string copy(size_t(count), 'x');
            EXPECT_FALSE(CopyASCIIFromUTF16(copy.data(), units.data(), count));
            // With 5 units and the wide one at 2, the copy must read "aaxxx": the units before it
            // are narrowed and the rest of the buffer is untouched.
            EXPECT_EQ(copy, std::string(size_t(wide), 'a') + std::string(size_t(count - wide), 'x'));
        }
    }
}

// The text a call borrows is what the owned conversion gives, on the path
// that narrows in place (ASCII up to the limit) and on the runtime's.
TEST_F(ScriptingStringTest, BorrowedText_IsTheOwnedConversion)
{
    const uint16_t lone[] = {'a', 0xD800, 'b', 0};
    struct Case
    {
        const char* name;
        MonoString* string;
        std::string expected;
    };
    // 256 units are the last length narrowed in place, 257 the first beyond it. "Wide at the end"
    // is also 256 units long, so its length passes and only its last unit forces the other path.
    // The literals are split before "e" because a hex escape would otherwise take that letter as a
    // further digit.
    const Case cases[] = {
        {"null", nullptr, ""},
        {"empty", CreateScriptingString(""), ""},
        {"ASCII", CreateScriptingString("OnToggleState"), "OnToggleState"},
        {"at the limit", CreateScriptingStringFromStdString(std::string(256, 'a')), std::string(256, 'a')},
        {"past the limit", CreateScriptingStringFromStdString(std::string(257, 'b')), std::string(257, 'b')},
        {"wide", CreateScriptingString("Gr\xC3\xBC\xC3\x9F" "e"), "Gr\xC3\xBC\xC3\x9F" "e"},
        {"wide at the end", CreateScriptingStringFromStdString(std::string(255, 'c') + "\xC3\xA9"),
         std::string(255, 'c') + "\xC3\xA9"},
        {"a lone surrogate", CreateScriptingStringFromUTF16(lone), ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ScriptingStringText text(c.string);
        EXPECT_EQ(text.Text(), c.expected);
        // Compared with the owned conversion as well as the expected text, so the two ways of
        // reading cannot drift apart.
        EXPECT_EQ(text.Text(), ScriptingStringToStdString(c.string));
    }
}

TEST_F(ScriptingStringTest, Arrays_StoreAndReadElements)
{
    EXPECT_EQ(GetScriptingArrayLength(nullptr), 0);
    MonoArray* numbers = CreateScriptingArray(mono_get_int32_class(), 3);
    ASSERT_EQ(GetScriptingArrayLength(numbers), 3);
    for (int i = 0; i < 3; ++i)
        *static_cast<int32_t*>(GetScriptingArrayElementAddress(numbers, i)) = (i + 1) * 10;
    EXPECT_EQ(GetScriptingArrayInt(numbers, 2), 30);
    // Reads through the runtime's own accessor, to show that the values 10, 20, 30 lie where the
    // runtime looks for them.
    EXPECT_EQ(mono_array_get(numbers, int32_t, 1), 20);

    MonoArray* strings = CreateScriptingArray(mono_get_string_class(), 2);
    SetScriptingArrayElementPtr(strings, 1, reinterpret_cast<MonoObject*>(CreateScriptingString("second")));
    // Element 0 was never stored, and a new array of references starts out null.
    EXPECT_EQ(GetScriptingArrayObject(strings, 0), nullptr);
    EXPECT_EQ(ScriptingStringToStdString(reinterpret_cast<MonoString*>(GetScriptingArrayObject(strings, 1))),
              "second");
    EXPECT_EQ(CreateScriptingArray(nullptr, 3), nullptr);
}
