// What the runner asks the probe of each step, and how it reads the answers.

#include "Classes/App/PlayThroughProbe.h"
#include "Classes/App/PlayThroughRoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using PlayThrough::ArrivalQuestion;
using PlayThrough::Fault;

PlayThrough::Road RoadOf(const std::string& steps)
{
    PlayThrough::Road road;
    std::string error;
    EXPECT_TRUE(PlayThrough::ParseRoad("walk", "walk.road", "road: A walk\nstart: new-guest\n" + steps, {}, road, error))
        << error;
    return road;
}

// Each question is one line of tab-separated parts, its first word saying what is asked. The tabs
// let captions and counted texts keep their spaces.
TEST(PlayThroughProbeTests, EachStep_AsksWhetherItHasArrived)
{
    const PlayThrough::Road road = RoadOf("wait MainCityWindow\n"
                                          "gone HeroListWindow\n"
                                          "gone LoginWindow Root/Loading\n"
                                          "tap MainCityWindow \"Stages\"\n"
                                          "type RoleCreateWindow Root/Name \"Corwin\"\n"
                                          "drag HeroListWindow Root/List 0 -300\n"
                                          "expect BattleVictoryWindow \"Victory\" \"100\"\n"
                                          "server rewards \"stage 10101 coins x100\" >= 1.5\n"
                                          "pause 1\n");
    // The rows follow the steps one for one. Typing asks for its place just as a tap does, while a
    // drag asks under its own word. Targets are marked as a caption or a path, so the two cannot
    // be confused. The state file's path goes only into the server question, and a pause has
    // nothing to ask, so its question is empty.
    const std::vector<std::string> questions = {
        "open\tMainCityWindow",
        "closed\tHeroListWindow",
        "closed\tLoginWindow\tpath:Root/Loading",
        "place\tMainCityWindow\ttap\tcaption:Stages",
        "place\tRoleCreateWindow\ttap\tpath:Root/Name",
        "place\tHeroListWindow\tdrag\tpath:Root/List",
        "texts\tBattleVictoryWindow\tVictory\t100",
        "server\t/run/state.json\trewards\tstage 10101 coins x100\t>=\t1.5",
        "",
    };
    // Asserted, not just expected, because the loop indexes both lists by the same number.
    ASSERT_EQ(road.steps.size(), questions.size());
    for (size_t i = 0; i < questions.size(); ++i)
        EXPECT_EQ(ArrivalQuestion(road.steps[i], "/run/state.json"), questions[i]) << road.steps[i].origin;
}

TEST(PlayThroughProbeTests, APlace_IsReadFromAYes)
{
    // Neither value can come from the answer below, so a read that reports success without writing
    // them is caught.
    float x = -1.0f;
    float y = -1.0f;
    ASSERT_TRUE(PlayThrough::ReadPlace("yes\t75\t750.5\tRoot/Bottom/Heroes", x, y));
    EXPECT_EQ(x, 75.0f);
    EXPECT_EQ(y, 750.5f);
    // A refusal, a yes without numbers and a yes whose numbers are words all fail, so the caller
    // never acts on a place that was not given.
    EXPECT_FALSE(PlayThrough::ReadPlace("no\tthe game holds its input", x, y));
    EXPECT_FALSE(PlayThrough::ReadPlace("yes", x, y));
    EXPECT_FALSE(PlayThrough::ReadPlace("yes\tleft\tdown\tRoot", x, y));
}

TEST(PlayThroughProbeTests, ACheck_HandsOnWhatItRemembers_AndReadsItsFaults)
{
    // What one check remembers is sent along with the next: the windows, the tip and the time of
    // the tip. All three stay text, so "20.5" goes back exactly as it came.
    PlayThrough::CheckMemory last{"HeroListWindow,MainCityWindow", "1234", "20.5"};
    EXPECT_EQ(PlayThrough::CheckQuestion(true, last), "check\t1\tHeroListWindow,MainCityWindow\t1234\t20.5");
    // An empty memory still sends its three tabs, which keeps every later part in its position.
    EXPECT_EQ(PlayThrough::CheckQuestion(false, PlayThrough::CheckMemory{}), "check\t0\t\t\t");

    PlayThrough::CheckMemory now;
    std::vector<Fault> faults;
    // The first line holds ok, the number of faults, then the windows, tip and time to remember;
    // each line after it is a fault in four parts. The tip is empty here, and the time after it
    // must still land in its own field.
    ASSERT_TRUE(PlayThrough::ReadCheckAnswer("ok\t2\tStageDetailWindow,PveActWindow\t\t31.25\n"
                                             "tap-through\tStageDetailWindow\t\ta tap inside it ...\n"
                                             "placeholder\tStageDetailWindow\tRoot/Name\tshows \"Text#1\"",
                                             now, faults));
    EXPECT_EQ(now.windows, "StageDetailWindow,PveActWindow");
    EXPECT_EQ(now.tip, "");
    EXPECT_EQ(now.tipSince, "31.25");
    ASSERT_EQ(faults.size(), 2u);
    EXPECT_EQ(faults[0].check, "tap-through");
    EXPECT_EQ(faults[1].where, "Root/Name");

    // No window, no tip: the answer's last fields are empty.
    faults.clear();
    // The memory still holds the last answer's windows, so finding them empty shows that they were
    // replaced.
    ASSERT_TRUE(PlayThrough::ReadCheckAnswer("ok\t0\t\t\t", now, faults));
    EXPECT_EQ(now.windows, "");
    EXPECT_TRUE(faults.empty());
    // A failed check has to differ from one that found no faults, or an error in the probe would
    // pass for a good result.
    EXPECT_FALSE(PlayThrough::ReadCheckAnswer("error\tNullReferenceException: ...", now, faults));

    // Asked so, the answer names the labels the checks read too: no faults.
    EXPECT_EQ(PlayThrough::CheckQuestion(false, PlayThrough::CheckMemory{}, true), "check\t0\t\t\t\tseen");
    std::vector<std::string> seen;
    // Lines that begin with "seen" go to the separate list without that word, their window and
    // path still joined by a tab. They are left out of the faults and of the count in the first
    // line, which is 1 here.
    ASSERT_TRUE(PlayThrough::ReadCheckAnswer("ok\t1\tPackWindow\t\t1\n"
                                             "fit\tPackWindow\tRoot/Expand/Caption\truns out of its button\n"
                                             "seen\tPackWindow\tRoot/Expand/Caption\n"
                                             "seen\tMainCityWindow\tRoot/Top/Name",
                                             now, faults, &seen));
    EXPECT_EQ(faults.size(), 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"PackWindow\tRoot/Expand/Caption", "MainCityWindow\tRoot/Top/Name"}));
}
} // namespace
