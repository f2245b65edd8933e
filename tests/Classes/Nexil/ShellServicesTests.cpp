/*
 * Tests URL opening, MD5 digests, uncaught exception handling and runtime start. The services take
 * plain function pointers, so the tests install small recorders that write to variables at file
 * level and then compare those. Both the hooks and the variables outlive a single test, which is
 * why recorders are replaced by null afterwards and the vectors are cleared before use.
 */
#include "Classes/Nexil/MD5.h"
#include "Classes/Nexil/RuntimeStartup.h"
#include "Classes/Nexil/URLOpener.h"
#include "Classes/Nexil/UncaughtExceptionHandler.h"
#include "Runtime/foundation/commandline/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::vector<std::string> s_Opened;
void RecordOpen(const std::string& url)
{
    s_Opened.push_back(url);
}

std::string Hex(const uint8_t* bytes, size_t length)
{
    std::string text;
    char pair[3];
    for (size_t i = 0; i < length; ++i)
    {
        // The zero padding matters: byte 0x0c must give "0c", as at the start of the digest of
        // "a".
        std::snprintf(pair, sizeof(pair), "%02x", bytes[i]);
        text += pair;
    }
    return text;
}

std::vector<std::string> s_LogLines;
void RecordLog(const std::string& line)
{
    s_LogLines.push_back(line);
}

std::vector<std::string> s_PreviousCalls;
void PreviousHandler(const UncaughtException& exception)
{
    s_PreviousCalls.push_back(exception.name);
}

int s_RuntimeInitializations = 0;
void CountRuntimeInitialization()
{
    ++s_RuntimeInitializations;
}
} // namespace

TEST(URLOpenerTests, OnlyHttpHttpsAndMailtoAreHandedToTheSystem)
{
    SetSystemURLOpener(&RecordOpen);
    s_Opened.clear();
    // The scheme is matched without regard to case, and text without an accepted scheme is
    // refused. The last row has a good scheme but is refused for its line break.
    const std::pair<const char*, bool> cases[] = {
        {"http://example.invalid/", true},
        {"HTTPS://example.invalid/a?b=c", true},
        {"mailto:someone@example.invalid", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"itms-apps://store", false},
        {"--help", false},
        {"no-scheme", false},
        {"", false},
        {"http://example.invalid/\nsecond", false},
    };
    for (const auto& [url, opened] : cases)
    {
        SCOPED_TRACE(url);
        s_Opened.clear();
        OpenURL(url);
        EXPECT_EQ(IsOpenableURL(url), opened);
        EXPECT_EQ(s_Opened.size(), opened ? 1u : 0u);
        // EXPECT_EQ does not stop the test, so the empty check keeps the index below valid after a
        // failure.
        if (opened && !s_Opened.empty())
        {
            EXPECT_EQ(s_Opened[0], url);
        }
    }
    SetSystemURLOpener(nullptr);
}

TEST(MD5Tests, DigestsMatchTheStandardVectors)
{
    // The empty text hashes padding alone. The 80-digit text exceeds MD5's 64-byte block, so it
    // covers carrying state from one block to the next.
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto& [text, expected] : cases)
    {
        SCOPED_TRACE(text);
        uint8_t digest[kMD5DigestLength] = {};
        EXPECT_TRUE(ComputeMD5(text.data(), text.size(), digest));
        EXPECT_EQ(Hex(digest, sizeof(digest)), expected);
    }
}

// Sends log lines to a recorder for each test and removes both process-wide hooks afterwards, so
// later tests don't inherit them.
class UncaughtExceptionHandlerTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_LogLines.clear();
        s_PreviousCalls.clear();
        SetExceptionLogSink(&RecordLog);
    }
    void TearDown() override
    {
        SetExceptionLogSink(nullptr);
        SetUncaughtExceptionHandler(nullptr);
    }
};

TEST_F(UncaughtExceptionHandlerTests, Handler_LogsNameReasonAndStack_ThenChainsToThePreviousHandler)
{
    // The order matters: installing takes over the handler slot and chains to whatever was there,
    // so PreviousHandler has to be set first.
    SetUncaughtExceptionHandler(&PreviousHandler);
    InstallUncaughtExceptionHandler();
    EXPECT_EQ(GetUncaughtExceptionHandler(), &HandleUncaughtException);

    // The handler is called directly and nothing is thrown. It logs a single string: name and
    // reason on the first line, then one line per stack symbol.
    GetUncaughtExceptionHandler()(UncaughtException{"NSRangeException", "index 3 beyond bounds", {"0 a", "1 b"}});
    EXPECT_EQ(s_LogLines, std::vector<std::string>{"Uncaught exception: NSRangeException: index 3 beyond bounds\n0 a\n1 b\n"});
    EXPECT_EQ(s_PreviousCalls, std::vector<std::string>{"NSRangeException"});
}

TEST_F(UncaughtExceptionHandlerTests, CurrentException_IsDescribedByItsTypeAndText)
{
    try
    {
        throw std::out_of_range("past the end");
    }
    catch (...)
    {
        // This has to run inside the catch block, the only place where there is a current
        // exception to describe.
        const UncaughtException description = DescribeCurrentException();
        EXPECT_EQ(description.name, "std::out_of_range");
        EXPECT_EQ(description.reason, "past the end");
        EXPECT_FALSE(description.callStackSymbols.empty());
    }
}

TEST(UncaughtExceptionHandlerDeathTests, ExceptionReachingTerminate_IsLoggedBeforeTheProcessEnds)
{
    // The threadsafe style runs the test binary anew for the child instead of only forking, which
    // suits a statement that starts a thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in the child process, so its handler changes don't reach the other tests.
    // The pattern is matched against the child's stderr.
    EXPECT_DEATH(
        {
            SetUncaughtExceptionHandler(nullptr);
            InstallUncaughtExceptionHandler();
            // On a thread of its own, nothing catches it.
            std::thread([] { throw std::runtime_error("boom"); }).join();
        },
        "Uncaught exception: std::runtime_error: boom");
}

TEST(RuntimeStartupTests, InitRuntimeWithArguments_InitialisesTheRuntimeAndStoresTheCommandLine)
{
    SetPlayerRuntimeInitializer(&CountRuntimeInitialization);
    // Being static, the array stays valid after the test returns, whether or not the command line
    // keeps pointers into it.
    static const char* arguments[] = {"player", "-BatchMode", "-logFile", "x.log"};
    EXPECT_TRUE(InitRuntimeWithArguments(4, arguments));
    EXPECT_EQ(s_RuntimeInitializations, 1);
    // "-BatchMode" is found without its dash and in lower case. The same switch makes the session
    // non-interactive, and "logFile" takes the argument after it as its value.
    EXPECT_TRUE(HasCommandLineSwitch("batchmode"));
    EXPECT_FALSE(IsInteractiveSession());
    EXPECT_EQ(GetFirstCommandLineValue("logFile"), "x.log");
    SetPlayerRuntimeInitializer(nullptr);
}
