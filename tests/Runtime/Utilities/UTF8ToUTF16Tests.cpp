/*
 * Checks the UTF-8 to UTF-16 conversion at three levels: the converter with its moving pointers,
 * the call that fills a buffer and counts, and the one that fills an array. They treat bad input
 * differently. The converter stops before the sequence it can't convert, keeps the units so far
 * and says why it stopped. The other two drop a cut-off tail and still succeed, but give no units
 * at all for ill-formed text.
 */
#include "Runtime/Utilities/UTF8ToUTF16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct Conversion
{
    UTFConversionResult result;
    size_t sourceConsumed;
    std::vector<UTF16> units;
};

// Runs the converter over a target of the given size and turns the two moved pointers into counts:
// how far source went from the start, and which units lie before the cursor.
Conversion Convert(const std::string& text, size_t targetUnits, bool lenient = false)
{
    // One unit more than the converter is told of; its marker value must survive the call.
    std::vector<UTF16> target(targetUnits + 1, 0xAAAA);
    const UTF8* source = reinterpret_cast<const UTF8*>(text.data());
    const UTF8* const start = source;
    UTF16* cursor = target.data();
    const UTFConversionResult result =
        ConvertUTF8toUTF16(&source, start + text.size(), &cursor, target.data() + targetUnits, lenient);
    EXPECT_EQ(target[targetUnits], 0xAAAA) << "wrote past the target end";
    return {result, size_t(source - start), std::vector<UTF16>(target.data(), cursor)};
}
} // namespace

TEST(ConvertUTF8toUTF16Test, ConvertsEverySequenceLength)
{
    // A, e-acute, euro sign, G clef (a surrogate pair).
    const Conversion c = Convert("A\xC3\xA9\xE2\x82\xAC\xF0\x9D\x84\x9E", 16);
    EXPECT_EQ(c.result, kConversionOK);
    EXPECT_EQ(c.sourceConsumed, 10u);
    EXPECT_EQ(c.units, (std::vector<UTF16>{0x0041, 0x00E9, 0x20AC, 0xD834, 0xDD1E}));
}

// Takes the first and last code points around each change of length and around the surrogate gap:
// U+07FF is the last in two bytes and U+0800 the first in three. U+10000 becomes D800 DC00 and
// U+10FFFF becomes DBFF DFFF, the two ends of the surrogate pairs.
TEST(ConvertUTF8toUTF16Test, LimitsOfTheWellFormedRanges)
{
    const Conversion c = Convert("\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF"
                                 "\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
                                 32);
    EXPECT_EQ(c.result, kConversionOK);
    EXPECT_EQ(c.units, (std::vector<UTF16>{0x007F, 0x0080, 0x07FF, 0x0800, 0xD7FF, 0xE000, 0xFFFF, 0xD800, 0xDC00,
                                           0xDBFF, 0xDFFF}));
}

// Each text starts with a good "ab", so stopping before the bad sequence means two bytes consumed
// and two units written. The lenient flag changes none of these results.
TEST(ConvertUTF8toUTF16Test, IllFormedSequencesStopBeforeThemselves)
{
    struct Case
    {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"lone trailing byte", "ab\x80"},
        {"overlong two-byte form", "ab\xC0\x80"},
        {"overlong C1 lead", "ab\xC1\xBF"},
        {"overlong three-byte form", "ab\xE0\x9F\xBF"},
        {"surrogate code point", "ab\xED\xA0\x80"},
        {"overlong four-byte form", "ab\xF0\x8F\xBF\xBF"},
        {"above U+10FFFF", "ab\xF4\x90\x80\x80"},
        {"lead above F4", "ab\xF5\x80\x80\x80"},
        {"five-byte lead", "ab\xF8\x88\x80\x80\x80"},
        {"six-byte lead", "ab\xFC\x84\x80\x80\x80\x80"},
        {"bad trailing byte", "ab\xC3\x41"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        for (bool lenient : {false, true})
        {
            const Conversion result = Convert(c.text, 16, lenient);
            EXPECT_EQ(result.result, kSourceIllegal);
            EXPECT_EQ(result.sourceConsumed, 2u);
            EXPECT_EQ(result.units, (std::vector<UTF16>{'a', 'b'}));
        }
    }
}

// The start of a sequence that could still be completed is reported as exhausted, not illegal. The
// source pointer stays at its lead byte, so a caller can go on from there once more bytes are at
// hand.
TEST(ConvertUTF8toUTF16Test, SequenceCutByTheSourceEndIsLeft)
{
    const std::string cuts[] = {"ab\xC3", "ab\xE2\x82", "ab\xF0\x9D\x84"};
    for (const std::string& text : cuts)
    {
        SCOPED_TRACE(text.size());
        const Conversion c = Convert(text, 16);
        EXPECT_EQ(c.result, kSourceExhausted);
        EXPECT_EQ(c.sourceConsumed, 2u);
        EXPECT_EQ(c.units.size(), 2u);
    }
}

// A pair is written whole or not at all: with one unit left after "a", neither half is stored and
// the four source bytes stay unread.
TEST(ConvertUTF8toUTF16Test, FullTargetStopsBeforeTheSequence)
{
    // Room for one unit: the surrogate pair does not fit.
    const Conversion pair = Convert("a\xF0\x9D\x84\x9E", 2);
    EXPECT_EQ(pair.result, kTargetExhausted);
    EXPECT_EQ(pair.sourceConsumed, 1u);
    EXPECT_EQ(pair.units, (std::vector<UTF16>{'a'}));

    const Conversion single = Convert("abc", 2);
    EXPECT_EQ(single.result, kTargetExhausted);
    EXPECT_EQ(single.sourceConsumed, 2u);
    EXPECT_EQ(single.units, (std::vector<UTF16>{'a', 'b'}));
}

TEST(UTF8ToUTF16Test, CountsUnitsAndDropsACutOffTail)
{
    std::vector<UTF16> target(8);
    // Starts at -1 so that a count of 0 can only come from the call.
    int count = -1;
    const std::string text = "h\xC3\xA9\xE2\x82";
    ASSERT_TRUE(UTF8ToUTF16(text.data(), int(text.size()), target.data(), &count));
    // The "h" and the e-acute make two units; the last two bytes are the beginning of a three-byte
    // sequence and are dropped.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(target[0], 'h');
    EXPECT_EQ(target[1], 0x00E9);

    const std::string pair = "\xF0\x9D\x84\x9E";
    ASSERT_TRUE(UTF8ToUTF16(pair.data(), int(pair.size()), target.data(), &count));
    EXPECT_EQ(count, 2);

    ASSERT_TRUE(UTF8ToUTF16("", 0, target.data(), &count));
    EXPECT_EQ(count, 0);
}

// The good "ok" before the overlong form is not reported either: the count is 0, not 2.
TEST(UTF8ToUTF16Test, IllFormedTextGivesFalseAndNoUnits)
{
    std::vector<UTF16> target(8);
    int count = -1;
    const std::string text = "ok\xC0\x80";
    EXPECT_FALSE(UTF8ToUTF16(text.data(), int(text.size()), target.data(), &count));
    EXPECT_EQ(count, 0);
}

TEST(UTF8StringToUTF16Array, SizesTheArrayToTheUnitsWritten)
{
    struct Case
    {
        const char* what;
        std::string text;
        bool converted;
        std::vector<UTF16> units;
    };
    const Case cases[] = {
        {"empty", "", true, {}},
        {"e-acute", "\xC3\xA9", true, {0x00E9}},
        {"U+1F600 as a surrogate pair", "\xF0\x9F\x98\x80", true, {0xD83D, 0xDE00}},
        {"overlong solidus", "\xC0\xAF", false, {}},
        {"encoded surrogate", "\xED\xA0\x80", false, {}},
        {"trailing lead byte dropped", "ab\xC3", true, {'a', 'b'}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        dynamic_array<UTF16> units;
        // Whatever the array held before is replaced.
        units.push_back(0x1234);
        EXPECT_EQ(UTF8StringToUTF16Array(c.text, units), c.converted);
        EXPECT_EQ(std::vector<UTF16>(units.begin(), units.end()), c.units);
        // No UTF-8 sequence gives more units than it has bytes, so room for one unit per byte is
        // enough: the e-acute has two bytes and fills one unit.
        EXPECT_GE(units.capacity(), c.text.size());
    }
}
