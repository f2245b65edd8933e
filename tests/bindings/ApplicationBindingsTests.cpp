/*
 * Runs managed ApplicationScenarios methods that use the engine's application bindings and
 * compares their text and side effects with the engine's own state. Ending the process, opening a
 * URL and writing to the console go to hooks that record into function-local statics. SetUp
 * empties the first two recorders and installs their hooks, while the console hook is set by the
 * one test that needs it; TearDown removes all three. Scenario arguments travel as void pointers:
 * a managed string as itself, an int or bool by its address.
 */
#include "Classes/Nexil/ScreenshotCapture.h"
#include "Classes/Nexil/URLOpener.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/PlatformIOS/InternetReachability.h"
#include "Runtime/PlatformIOS/SystemLanguage.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/LevelState.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/foundation/files/ApplicationFolders.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/VersionString.h"
#include "Runtime/objects/ManagerContext.h"
#include "bindings/ApplicationBindings.h"
#include "tests/bindings/ServicesFixture.h"

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Static, because the hook that fills it is a lambda without captures. The list outlives a test,
// so SetUp clears it.
std::vector<int>& Terminations()
{
    static std::vector<int> s_Modes;
    return s_Modes;
}

std::string& ConsoleText()
{
    static std::string s_Text;
    return s_Text;
}

int RecordConsole(int, const char* format, va_list args)
{
    // vsnprintf cuts a message at 511 characters and still ends it with a zero.
    char buffer[512];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    ConsoleText() += buffer;
    return 0;
}

std::vector<std::string>& OpenedURLs()
{
    static std::vector<std::string> s_URLs;
    return s_URLs;
}

class ApplicationBindings : public ServicesFixture
{
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        Terminations().clear();
        OpenedURLs().clear();
        SetCommitSuicideTerminator([](int mode) { Terminations().push_back(mode); });
        SetSystemURLOpener([](const std::string& url) { OpenedURLs().push_back(url); });
        ResetLevelState(-1);
    }
    void TearDown() override
    {
        // Takes away a log callback that a test may have left set, before the base class is torn
        // down.
        SetLogCallback(nullptr, false);
        SetConsoleHook(nullptr);
        SetSystemURLOpener(nullptr);
        SetCommitSuicideTerminator(nullptr);
        ServicesFixture::TearDown();
    }

    std::string Scenario(const char* method, std::vector<void*> arguments = {})
    {
        return Call("ApplicationScenarios", method, std::move(arguments));
    }
};

TEST_F(ApplicationBindings, PlatformQueries_DescribeThisPlayer)
{
    EXPECT_EQ(Scenario("Platform"), "True | False | True | False | IPhonePlayer | 8");
    // No build settings yet: no level is loaded and none can be streamed.
    EXPECT_EQ(Scenario("Levels"), "-1 | [] | 0 | False | 0");
}

TEST_F(ApplicationBindings, FoldersAndPageTexts_AreTheEnginesOwn)
{
    EXPECT_EQ(Scenario("Folders"), GetAppDataPath() + " | " + GetStreamingAssetsPath() + " | " +
                                       GetPersistentDataPath() + " | " + GetTemporaryCachePath());
    // No build settings: the data's engine version reads 0.
    EXPECT_EQ(Scenario("PageAndVersion"),
              "[] | [] | [] | False | [] | 2.7.4f3 | 0 | " + std::to_string(int(VersionStringToNumber("2.7.4f3"))));
}

TEST_F(ApplicationBindings, Screenshot_QueuesTheFileWithTheFactorClamped)
{
    // Factors are held to 0 through 16: 40 is stored as 16 and -3 as 0, while 4 and 0 pass
    // unchanged.
    const struct
    {
        int requested;
        int stored;
    } cases[] = {{40, 16}, {-3, 0}, {4, 4}, {0, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.requested);
        // A copy, because the case is const and its address would not convert to the void pointer
        // of the argument list.
        int factor = c.requested;
        EXPECT_EQ(Scenario("Screenshot", {ManagedString("a.png"), &factor}), "queued");
        EXPECT_EQ(GetPendingScreenshotPath(), AppendPathName(GetPersistentDataPath(), "a.png"));
        EXPECT_EQ(GetPendingScreenshotSuperSize(), c.stored);
    }
}

TEST_F(ApplicationBindings, Settings_StoreTheFrameRateAndTheBackgroundFlag)
{
    int rate = 40;
    bool background = true;
    // Without player settings the flag cannot be stored and reads false.
    EXPECT_EQ(Scenario("Settings", {&rate, &background}), "40 | False");
    // The same call is repeated once a PlayerSettings object fills its slot: the flag now reads
    // True, while the 40 was kept even without one.
    auto* settings = static_cast<PlayerSettings*>(EngineHost::NewLooseObject(PlayerSettings::kClassID));
    SetManagerInSlot(ManagerContext::kPlayerSettings, settings);
    EXPECT_EQ(Scenario("Settings", {&rate, &background}), "40 | True");
    EXPECT_TRUE(settings->runInBackground);
    EXPECT_EQ(GetTargetFrameRate(), 40);
}

TEST_F(ApplicationBindings, DeviceState_IsTheEnginesAnswers)
{
    auto* quality = static_cast<QualitySettings*>(EngineHost::NewLooseObject(QualitySettings::kClassID));
    // Reset gives the object its default level, which the last field below expects to be
    // kGoodLevel.
    quality->Reset();
    SetManagerInSlot(ManagerContext::kQualitySettings, quality);
    EXPECT_EQ(Scenario("DeviceState"), std::to_string(GetSystemLanguage()) + " | " +
                                           std::to_string(int(GetInternetReachability())) + " | " +
                                           std::to_string(GetPreloadManager().GetPriority()) + " | " +
                                           std::to_string(QualitySettings::kGoodLevel));
    int below = 1;
    EXPECT_EQ(Scenario("SetLoadingPriority", {&below}), std::to_string(GetPreloadManager().GetPriority()));
}

TEST_F(ApplicationBindings, QuitAndCancel_SetAndClearTheQuitRequest)
{
    bool cancel = false;
    Scenario("Quit", {&cancel});
    EXPECT_TRUE(Input().GetShouldQuit());
    // The quit request is still set at this point; the same scenario with cancel set to true takes
    // it back.
    cancel = true;
    Scenario("Quit", {&cancel});
    EXPECT_FALSE(Input().GetShouldQuit());
}

TEST_F(ApplicationBindings, OpenURL_HandsOnlyWebAndMailURLsToTheSystem)
{
    for (const char* url : {"https://example.org/a", "mailto:a@b.c", "file:///etc/passwd", "javascript:x"})
        Scenario("OpenURL", {ManagedString(url)});
    // Two of the four arrive, in call order; the file and javascript URLs never reach the opener.
    EXPECT_EQ(OpenedURLs(), (std::vector<std::string>{"https://example.org/a", "mailto:a@b.c"}));
}

TEST_F(ApplicationBindings, CommitSuicide_EndsByModeAndIgnoresOthers)
{
    SetConsoleHook(&RecordConsole);
    ConsoleText().clear();
    // Each call returns because the terminator only records. Modes 0 and 2 reach it; 1, 3 and -1
    // do not.
    for (int mode : {0, 1, 2, 3, -1})
        EXPECT_EQ(Scenario("Suicide", {&mode}), "returned") << mode;
    EXPECT_EQ(Terminations(), (std::vector<int>{0, 2}));
    EXPECT_NE(ConsoleText().find("Committing suicide -- Intentionally Dereferencing NULL pointer\n"),
              std::string::npos);
    const auto fatal = Log().MessagesContaining("Intentionally caused fatal error");
    // Five calls give exactly one such entry. The texts found here carry no mode, so the loop
    // below goes through the full entries to check it.
    ASSERT_EQ(fatal.size(), 1u);
    for (const LogCapture::Entry& entry : Log().Entries())
    {
        if (entry.message == "Intentionally caused fatal error")
        {
            EXPECT_EQ(entry.mode, 0x8011);
        }
    }
}

TEST_F(ApplicationBindings, ExternalCalls_AreLoggedAsScriptText)
{
    // The scenario's result is the text of an exception, yet both external calls are found in the
    // log afterwards.
    EXPECT_EQ(Scenario("ExternalCallWithEveryKind"), "System.NullReferenceException: Object reference not set to an "
                                                     "instance of an object");
    // Strings are quoted, with quote, backslash, newline and carriage return escaped; numbers go
    // bare, arrays become new Array(...), and null stays null, also inside an array. A call
    // without arguments still gets its parentheses.
    EXPECT_EQ(Log().MessagesContaining("External Call: "),
              (std::vector<std::string>{
                  "External Call: f(7, -2, 3, 4, 5, \"7\", \"True\", 1.5, 0.25, "
                  "\"a\\\"b\\\\c\\nd\\refgh\", \"\\\"\", \"x\", new Array(1, 2), new Array(\"s\", null), null);",
                  "External Call: g();"}));
}

TEST_F(ApplicationBindings, ExternalEval_EndsTheScriptWithASemicolon)
{
    // A semicolon is added to "f()", but not to "f();", which already has one, nor to an empty
    // script.
    const struct
    {
        const char* script;
        const char* sent;
    } cases[] = {{"f()", "External Call: f();"}, {"f();", "External Call: f();"}, {"", "External Call: "}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.script);
        // The first two cases expect the same message, so without this clear the second would
        // count 2.
        Log().Clear();
        EXPECT_EQ(Call("ApplicationScenarios", "ExternalEval", {ManagedString(c.script)}), "sent");
        EXPECT_EQ(Log().CountOf(c.sent), 1);
    }
}

TEST_F(ApplicationBindings, LogHandler_ReceivesEveryEntryOfTheMainThreadUntilUnregistered)
{
    bool threaded = false;
    Scenario("RegisterLogHandler", {&threaded});
    Scenario("LogHere", {ManagedString("hello")});
    // Engine entries reach it too.
    LogString("native error", 0, "", 0, kLogModeError);
    Scenario("LogFromWorkerThread", {ManagedString("from a worker")});
    // LogHere gives two entries and the engine's error one; the worker's message is absent because
    // threaded is false. Taking the journal also empties it for the check after unregistering.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Log hello", "Warning hello", "Error native error"}));

    Scenario("UnregisterLogHandler");
    Scenario("LogHere", {ManagedString("nobody hears")});
    EXPECT_TRUE(TakeJournal().empty());
}

TEST_F(ApplicationBindings, ThreadedLogHandler_AlsoHearsOtherThreads)
{
    bool threaded = true;
    Scenario("RegisterLogHandler", {&threaded});
    Scenario("LogFromWorkerThread", {ManagedString("from a worker")});
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"Log from a worker"}));
    Scenario("UnregisterLogHandler");
}

TEST_F(ApplicationBindings, ThrowingLogHandler_IsLoggedOnceAndLeavesLoggingWorking)
{
    EXPECT_EQ(Scenario("ThrowingLogHandler"), "survived");
    // The handler's exception is logged once, rather than setting off the handler again without
    // end, and the entry "second" still arrives.
    EXPECT_EQ(Log().CountContaining("InvalidOperationException: handler"), 1);
    EXPECT_EQ(Log().CountOf("second"), 1);
}
} // namespace
