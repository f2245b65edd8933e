// The runner's faults: which log lines are faults, the list of known faults
// (its lines, and the faults they match on which road), and the wildcard
// match both use.

#include "Classes/App/PlayThroughFaults.h"

#include "Runtime/foundation/logging/Logging.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using PlayThrough::Fault;
using PlayThrough::KnownFaults;

// A pattern must cover the whole text: without a star, one extra character at the end is enough to
// refuse it. Both the list of known faults and anyone writing to it depend on this.
TEST(PlayThroughFaultsTests, GlobMatches_StarStandsForAnyRun)
{
    struct Case
    {
        const char* pattern;
        const char* text;
        bool matches;
    };
    const Case cases[] = {
        {"Root/Bottom/Heroes/Caption", "Root/Bottom/Heroes/Caption", true},
        {"Root/Bottom/Heroes/Caption", "Root/Bottom/Heroes/Caption2", false},
        {"*", "", true},
        {"*/Caption", "Root/Bottom/Heroes/Caption", true},
        {"*/Caption", "Root/Bottom/Heroes/Label", false},
        {"Root/*/Caption", "Root/A/B/Caption", true},
        {"*Heroes*Caption", "Root/Bottom/Heroes/x/Caption", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"", "x", false},
    };
    for (const Case& c : cases)
    {
        // The rows share one check, so the trace is what tells which pattern and text failed.
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
        EXPECT_EQ(PlayThrough::GlobMatches(c.pattern, c.text), c.matches);
    }
}

// Errors, asserts and exceptions are faults by their type, whatever they say. Plain lines and
// warnings are judged by their wording, so the last four rows use the same two types with both
// outcomes.
TEST(PlayThroughFaultsTests, ALoggedFault_IsAnErrorOrAnAnswerUnread)
{
    EXPECT_TRUE(PlayThrough::IsLoggedFault(kLogTypeError, "anything"));
    EXPECT_TRUE(PlayThrough::IsLoggedFault(kLogTypeAssert, "anything"));
    EXPECT_TRUE(PlayThrough::IsLoggedFault(kLogTypeException, "NullReferenceException"));
    EXPECT_TRUE(PlayThrough::IsLoggedFault(kLogTypeLog, "CatalogInfo has no receiver; it goes to its observers"));
    EXPECT_TRUE(PlayThrough::IsLoggedFault(kLogTypeWarning, "A squad equipment answer holds no data"));
    EXPECT_FALSE(PlayThrough::IsLoggedFault(kLogTypeLog, "Request to http://127.0.0.1/game/request"));
    EXPECT_FALSE(PlayThrough::IsLoggedFault(kLogTypeWarning, "The widget's layer differs from its panel's"));
}

// The handler the runner puts on the logging front sees what is logged, and
// hands each fault over once.
TEST(PlayThroughFaultsTests, TheLogWatch_TakesEachFaultOnce)
{
    // The watch has to be on before the lines are logged, as its handler sees a line only at the
    // moment it is logged.
    PlayThrough::StartLogWatch();
    LogString("The watch sees this error", 0, "", 0, kLogModeError);
    LogString("An ordinary line", 0, "", 0, kLogModeLog);
    LogString("Login has no receiver", 0, "", 0, kLogModeLog);
    // Taking also empties the store. Of the three lines logged, the ordinary one is dropped and
    // the other two come back in the order logged, each with its type put in front. The size is
    // asserted first because the checks below index into the result.
    const std::vector<std::string> taken = PlayThrough::TakeLoggedFaults();
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], "error: The watch sees this error");
    EXPECT_EQ(taken[1], "log: Login has no receiver");
    EXPECT_TRUE(PlayThrough::TakeLoggedFaults().empty());
}

// A line of the list has seven parts between bars: roads, check, window, place, text, a number and
// a reason. The first five must all agree with a fault for it to be known; the last two play no
// part in matching.
TEST(PlayThroughFaultsTests, AKnownFault_MatchesItsRoadCheckWindowPlaceAndText)
{
    KnownFaults known;
    std::string error;
    ASSERT_TRUE(known.Parse("known.txt",
                            "# A comment.\n"
                            "\n"
                            "first, second | overlap | MainCityWindow | Root/Top/*/Caption | overlaps*Energy1Text | 233 | "
                            "captions and values stand on one place\n"
                            "first | step | * | wait-battle* | no BattleVictoryWindow | 229 | no result window\n",
                            error))
        << error;
    // The comment and the blank line are not entries, yet they still count as lines, which is why
    // the two entries are named known.txt:3 and known.txt:4 further down.
    EXPECT_EQ(known.Count(), 2u);
    const Fault overlap{"overlap", "MainCityWindow", "Root/Top/Energy1/Caption",
                        "\"Energy1\" overlaps MainCityWindow/Root/Top/Energy1Text \"60/60\"", "tap-city", "a.road:3"};
    struct Case
    {
        const char* road;
        Fault fault;
        bool listed;
    };
    // Each copy differs from the matching fault in one field, so a wrong match points straight at
    // the field that was not compared.
    Fault otherCheck = overlap;
    otherCheck.check = "fit";
    Fault otherWindow = overlap;
    otherWindow.window = "HeroListWindow";
    Fault otherPlace = overlap;
    otherPlace.where = "Root/Bottom/Energy1/Caption";
    Fault otherText = overlap;
    otherText.text = "\"Energy1\" overlaps MainCityWindow/Root/Top/Energy2Text";
    // A step's fault matches by the step's name.
    const Fault step{"step", "BattleVictoryWindow", "", "wait BattleVictoryWindow: no BattleVictoryWindow is open",
                     "wait-battlevictorywindow", "a.road:9"};
    // The step's fault has an empty place, so "wait-battle*" can only have matched its step name,
    // "wait-battlevictorywindow". It is refused on the second road because its entry lists the
    // first alone.
    const Case cases[] = {
        {"first", overlap, true},      {"second", overlap, true},  {"third", overlap, false},
        {"first", otherCheck, false},  {"first", otherWindow, false}, {"first", otherPlace, false},
        {"first", otherText, false},   {"first", step, true},      {"second", step, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.road) + " " + c.fault.check + " " + c.fault.window + " " + c.fault.where);
        const PlayThrough::KnownFault* match = known.Match(c.road, c.fault);
        EXPECT_EQ(match != nullptr, c.listed);
        if (match != nullptr)
        {
            EXPECT_EQ(match->origin, c.fault.check == "step" ? "known.txt:4" : "known.txt:3");
        }
    }
}

// The list remembers which entries have been matched, so a road's faults must all go through Match
// before Unseen is asked what is left over.
TEST(PlayThroughFaultsTests, AKnownFaultNoLongerFound_IsUnseenOnItsRoadsOnly)
{
    KnownFaults known;
    std::string error;
    ASSERT_TRUE(known.Parse("known.txt",
                            "first | log | * | * | Malformed | 228 | the answer lacks a field\n"
                            "first | tip | Tip | * | has been up | 233 | the tip stays\n"
                            "second | tip | Tip | * | has been up | 233 | the tip stays\n"
                            "first?, second | overlap | LoginWindow | * | Loading | 233 | while the loading shows\n",
                            error))
        << error;
    // The result is dropped on purpose: the call is made for its mark on the log entry, which then
    // no longer counts as unseen.
    known.Match("first", Fault{"log", "MainCityWindow", "", "error: Malformed timed stage state", "s", "a.road:1"});
    const std::vector<const PlayThrough::KnownFault*> unseen = known.Unseen("first");
    // A fault the road shows only at times is not missed where it is not seen.
    ASSERT_EQ(unseen.size(), 1u);
    EXPECT_EQ(unseen[0]->origin, "known.txt:2");
    // Matching on the first road leaves the second untouched. It still misses its own tip entry
    // and the overlap entry, since the question mark belongs to "first" and not to "second".
    EXPECT_EQ(known.Unseen("second").size(), 2u);
    // The question mark only excuses a fault's absence; where the fault does show, the entry
    // matches as usual.
    EXPECT_NE(known.Match("first", Fault{"overlap", "LoginWindow", "Root/Tip", "\"Loading...\" overlaps", "s", "a.road:2"}),
              nullptr);
    EXPECT_TRUE(known.Unseen("third").empty());
}

TEST(PlayThroughFaultsTests, ABadKnownFaultLine_IsNamedByItsFileAndLine)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"first | log | * | * | Malformed | 228\n", "known.txt:1: a known fault is seven parts"},
        {"\nfirst | log | * | * | Malformed | soon | a reason\n", "known.txt:2: a known fault names its road"},
        {"first | log | * | * |  | 228 | a reason\n", "known.txt:1: a known fault names its road"},
        {" | log | * | * | Malformed | 228 | a reason\n", "known.txt:1: a known fault names its road"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        KnownFaults known;
        std::string error;
        EXPECT_FALSE(known.Parse("known.txt", c.text, error));
        // Searching backwards from position 0 can only match at the start, so this asks whether
        // the message begins with the expected words and leaves its ending free to change.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // The tree's own list reads.
    KnownFaults tree;
    std::string error;
    // The path is built from the source root, so the result does not depend on the folder the
    // tests are run from.
    EXPECT_TRUE(tree.Load(std::string(NEXIL_SOURCE_ROOT) + "/tests/roads/known-faults.txt", error)) << error;
}

// The parts are split by tabs: check, window, place and text. An empty part still keeps its
// position, or the text would slide into the place.
TEST(PlayThroughFaultsTests, AProbeFaultLine_HasFourParts)
{
    Fault fault;
    ASSERT_TRUE(PlayThrough::ReadFaultLine("overlap\tMainCityWindow\tRoot/Top/Exp/Caption\t\"Exp\" overlaps ...", fault));
    EXPECT_EQ(fault.check, "overlap");
    EXPECT_EQ(fault.window, "MainCityWindow");
    EXPECT_EQ(fault.where, "Root/Top/Exp/Caption");
    EXPECT_EQ(fault.text, "\"Exp\" overlaps ...");
    // A window's own fault has no place in it.
    ASSERT_TRUE(PlayThrough::ReadFaultLine("way-back\tPveActWindow\t\tcovers the screen", fault));
    // The same fault was filled by the read above, so an empty place also shows that the old one
    // was overwritten.
    EXPECT_EQ(fault.where, "");
    // Two parts are too few. This is the shape of a check answer's first line, which must not be
    // taken for a fault.
    EXPECT_FALSE(PlayThrough::ReadFaultLine("ok\t3", fault));
    EXPECT_FALSE(PlayThrough::ReadFaultLine("", fault));
}
} // namespace
