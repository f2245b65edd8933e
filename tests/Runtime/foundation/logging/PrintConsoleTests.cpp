/*
 * Checks the console printer below the logging layer: how the hook's result decides whether text
 * reaches the output stream, which channel each wrapper uses, and how long text is cut into
 * pieces. Text that passes the hook is caught in an in-memory stream, while the hook's view is
 * read from the fixture's s_Console. Tests that look at the stream must first install it with
 * SetConsoleOutputStream, since the fixture sets stdout.
 */
#include "tests/Runtime/foundation/logging/LoggingTestFixture.h"

#include <cstdlib>
#include <ostream>

namespace
{
// A console stream in memory, read back after the printer's flush.
class MemoryStream
{
public:
    // open_memstream keeps the addresses of m_Buffer and m_Size and updates both at each flush or
    // close. The two must stay declared before m_Stream, or their initialisers would run after the
    // stream was opened and overwrite what it stored.
    MemoryStream() : m_Stream(open_memstream(&m_Buffer, &m_Size)) {}
    ~MemoryStream()
    {
        // Closing comes first because it may still write to the buffer and move it; the buffer
        // then belongs to the caller, who has to free it.
        std::fclose(m_Stream);
        std::free(m_Buffer);
    }
    // A copy would close the same stream and free the same buffer a second time.
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    FILE* stream() const { return m_Stream; }
    // Reflects the state at the last flush, so it relies on the printer flushing after it writes.
    std::string text() const { return std::string(m_Buffer, m_Size); }

private:
    char* m_Buffer = nullptr;
    size_t m_Size = 0;
    FILE* m_Stream;
};

class PrintConsoleTest : public LoggingTest
{
protected:
    void TearDown() override
    {
        LoggingTest::TearDown();
        // Nothing may write to the memory stream once it is gone.
        SetConsoleOutputStream(stdout);
    }

    // Collects the recorded texts and checks on the way that each piece went out on the plain
    // channel through the "%s\n" format, which is why the expected pieces end in a line break.
    std::vector<std::string> PrintedPieces() const
    {
        std::vector<std::string> pieces;
        for (const ConsoleLine& line : s_Console)
        {
            EXPECT_EQ(line.channel, kConsoleChannelPlain);
            EXPECT_EQ(line.format, "%s\n");
            pieces.push_back(line.text);
        }
        return pieces;
    }

    MemoryStream m_Output;
};

// Turns variable arguments into the va_list that PrintConsoleCore takes. The attribute sits on a
// separate declaration because GCC does not accept it in this position on a definition.
int PrintThroughCore(int channel, const char* format, ...) __attribute__((format(printf, 2, 3)));
int PrintThroughCore(int channel, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = PrintConsoleCore(channel, format, args);
    va_end(args);
    return result;
}

// A value for the hook to return, and whether the text should then go on to the stream.
struct HookCase
{
    int hookResult;
    bool reachesStream;
};

void PrintTo(const HookCase& c, std::ostream* os)
{
    *os << "hook returns " << c.hookResult;
}

class ConsoleHookResultTest : public PrintConsoleTest, public ::testing::WithParamInterface<HookCase>
{
};

// Only a hook result of 1 lets the text through. With 0, 2 or -1 the stream stays empty and the
// caller gets the hook's value back, for example 2 for 2.
TEST_P(ConsoleHookResultTest, HookResult_DecidesWhetherStreamGetsText)
{
    const HookCase c = GetParam();
    SetConsoleOutputStream(m_Output.stream());
    s_ConsoleHookResult = c.hookResult;

    const int result = PrintThroughCore(2, "value %d of %s\n", 7, "seven");

    ASSERT_EQ(s_Console.size(), 1u);
    EXPECT_EQ(s_Console[0].channel, 2);
    EXPECT_EQ(s_Console[0].text, "value 7 of seven\n");
    if (c.reachesStream)
    {
        // The hook consumed its own copy of the arguments; the stream still gets them.
        EXPECT_EQ(m_Output.text(), "value 7 of seven\n");
    }
    else
    {
        EXPECT_EQ(m_Output.text(), "");
        EXPECT_EQ(result, c.hookResult);
    }
}

INSTANTIATE_TEST_SUITE_P(HookResults, ConsoleHookResultTest,
                         ::testing::Values(HookCase{0, false}, HookCase{1, true}, HookCase{2, false},
                                           HookCase{-1, false}),
                         [](const ::testing::TestParamInfo<HookCase>& param)
                         {
                             // A minus sign is not allowed in a test name, so -1 becomes
                             // "HookReturnsMinus1".
                             return "HookReturns" + std::string(param.param.hookResult < 0 ? "Minus" : "") +
                                    std::to_string(param.param.hookResult < 0 ? -param.param.hookResult
                                                                              : param.param.hookResult);
                         });

TEST_F(PrintConsoleTest, NoHook_PrintsToStreamAndNullStreamPrintsNothing)
{
    SetConsoleHook(nullptr);
    SetConsoleOutputStream(m_Output.stream());
    PrintConsole("%s-%d\n", "plain", 5);
    EXPECT_EQ(m_Output.text(), "plain-5\n");

    SetConsoleOutputStream(nullptr);
    // With neither hook nor stream the call returns 0, and the memory stream still holds only the
    // earlier line.
    EXPECT_EQ(PrintThroughCore(kConsoleChannelPlain, "%s\n", "lost"), 0);
    EXPECT_EQ(m_Output.text(), "plain-5\n");
}

TEST_F(PrintConsoleTest, Wrappers_PrintOnTheirChannels)
{
    PrintConsole("p");
    PrintConsoleLog("l");
    PrintConsoleWarning("w");
    PrintConsoleAssert("a");
    PrintConsoleError("e");

    ASSERT_EQ(s_Console.size(), 5u);
    const int expectedChannels[] = {5, 3, 2, 1, 0};
    const char* expectedTexts[] = {"p", "l", "w", "a", "e"};
    for (size_t i = 0; i < 5; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(s_Console[i].channel, expectedChannels[i]);
        EXPECT_EQ(s_Console[i].text, expectedTexts[i]);
    }
}

// A maximum of -1 selects the default. 3000 characters are cut into 1023 + 1023 + 954, and each
// piece gets its own line break on top of that length.
TEST_F(PrintConsoleTest, LongText_DefaultMaximumSplitsIntoPiecesOf1023)
{
    const std::string text(3000, 'a');

    PrintLongConsoleText(text.c_str(), -1);

    const std::vector<std::string> pieces = PrintedPieces();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0], std::string(1023, 'a') + "\n");
    EXPECT_EQ(pieces[1], std::string(1023, 'a') + "\n");
    EXPECT_EQ(pieces[2], std::string(954, 'a') + "\n");
}

struct LongTextCase
{
    const char* name;
    const char* text;
    int maximum;
    std::vector<std::string> pieces;
};

void PrintTo(const LongTextCase& c, std::ostream* os)
{
    *os << c.name;
}

class LongTextTest : public PrintConsoleTest, public ::testing::WithParamInterface<LongTextCase>
{
};

TEST_P(LongTextTest, Text_IsPrintedLineByLine)
{
    // A reference is enough, since GoogleTest keeps the parameter alive for the whole test.
    const LongTextCase& c = GetParam();

    PrintLongConsoleText(c.text, c.maximum);

    EXPECT_EQ(PrintedPieces(), c.pieces);
}

// Line breaks end a piece and empty pieces are dropped, so runs of \r and \n count as one break.
// With maximum 4, "abcdefghij" becomes "abcd", "efgh" and "ij"; the break after it starts "xy"
// afresh. A run of exactly 4 leaves no empty piece behind.
INSTANTIATE_TEST_SUITE_P(
    Texts, LongTextTest,
    ::testing::Values(LongTextCase{"LeadingBreaksSkipped", "\r\n\n\rfirst\nsecond", -1, {"first\n", "second\n"}},
                      LongTextCase{"BlankLinesAndCrLfCollapsed", "a\r\n\r\n\nb\r\rc\n\n", -1, {"a\n", "b\n", "c\n"}},
                      LongTextCase{"LongRunCutAtMaximum", "abcdefghij\nxy", 4, {"abcd\n", "efgh\n", "ij\n", "xy\n"}},
                      LongTextCase{"RunOfExactlyMaximumIsOnePiece", "abcd\nef", 4, {"abcd\n", "ef\n"}},
                      LongTextCase{"RestAfterCutStartsNextPiece", "abcde\nf", 4, {"abcd\n", "e\n", "f\n"}},
                      LongTextCase{"OnlyBreaksPrintNothing", "\n\r\n", -1, {}},
                      LongTextCase{"EmptyPrintsNothing", "", -1, {}}),
    [](const ::testing::TestParamInfo<LongTextCase>& param) { return std::string(param.param.name); });
} // namespace
