// The road files: what each step's line says, the errors a bad line gets
// (named by its file and line), the roads a road takes in, and every road
// of the tree.

#include "Classes/App/PlayThroughRoad.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace
{
using PlayThrough::ParseRoad;
using PlayThrough::Road;
using PlayThrough::RoadSource;
using PlayThrough::StepKind;

// Roads by name, for includes.
RoadSource Roads(const std::map<std::string, std::string>& roads)
{
    // The map is captured by copy because the source is called after this function has returned,
    // when the map passed in, often a temporary, is gone.
    return [roads](const std::string& name, std::string& text, std::string& file) {
        const auto found = roads.find(name);
        // False is how a source says that it has no such road; the parser turns it into an error
        // on the include line.
        if (found == roads.end())
            return false;
        text = found->second;
        // The file name handed back is what errors and step origins show, as in "log-in.road:4".
        file = name + ".road";
        return true;
    };
}

// Name and file are fixed, so errors in the outer road begin with "walk.road", and an include of
// "walk" is an include of the road itself.
bool Parse(const std::string& text, Road& road, std::string& error, const RoadSource& source = {})
{
    return ParseRoad("walk", "walk.road", text, source, road, error);
}

TEST(PlayThroughRoadTests, EveryStepKind_ReadsItsParts)
{
    const std::string text = "# A comment line.\n"
                             "road: A walk through every kind of step   # and a comment\n"
                             "start: new-guest\n"
                             "\n"
                             "wait MainCityWindow\n"
                             "tap MainCityWindow \"Stages\" timeout=5\n"
                             "tap PveStageWindow Root/List/PveStageCell(Clone)#2/Button\n"
                             "drag HeroListWindow Root/List 0 -300\n"
                             "type RoleCreateWindow Root/Name \"Say \\\"hi\\\"\"\n"
                             "expect BattleResultWindow \"Victory\" \"100\"\n"
                             "server coins >= 1200\n"
                             "server rewards \"stage 10101 coins x100\" == 1\n"
                             "gone StageDetailWindow\n"
                             "gone LoginWindow Root/Loading\n"
                             "pause 0.5\n";
    Road road;
    std::string error;
    ASSERT_TRUE(Parse(text, road, error)) << error;
    EXPECT_EQ(road.name, "walk");
    // The comment after the title is cut off together with the spaces before it.
    EXPECT_EQ(road.title, "A walk through every kind of step");
    EXPECT_EQ(road.start, "new-guest");
    EXPECT_FALSE(road.includeOnly);
    // Asserted because everything below indexes into the steps.
    ASSERT_EQ(road.steps.size(), 11u);

    EXPECT_EQ(road.steps[0].kind, StepKind::kWait);
    EXPECT_EQ(road.steps[0].window, "MainCityWindow");
    EXPECT_EQ(road.steps[0].origin, "walk.road:5");
    EXPECT_EQ(road.steps[0].timeoutSeconds, PlayThrough::kDefaultStepTimeout);

    // A quoted target is a caption and a bare one is a path. The step's name is its words in lower
    // case joined by hyphens. The list of known faults matches a step's fault by such a name, so a
    // change in how names are made would leave its entries matching nothing.
    EXPECT_EQ(road.steps[1].kind, StepKind::kTap);
    EXPECT_TRUE(road.steps[1].byCaption);
    EXPECT_EQ(road.steps[1].target, "Stages");
    // The option replaces the default that the first step was given.
    EXPECT_EQ(road.steps[1].timeoutSeconds, 5.0);
    // The option says how, not what: it is no part of the step's name.
    EXPECT_EQ(road.steps[1].name, "tap-maincitywindow-stages");

    // A # inside a word is part of the path.
    EXPECT_FALSE(road.steps[2].byCaption);
    EXPECT_EQ(road.steps[2].target, "Root/List/PveStageCell(Clone)#2/Button");

    EXPECT_EQ(road.steps[3].kind, StepKind::kDrag);
    EXPECT_EQ(road.steps[3].dragX, 0.0f);
    EXPECT_EQ(road.steps[3].dragY, -300.0f);

    EXPECT_EQ(road.steps[4].kind, StepKind::kType);
    ASSERT_EQ(road.steps[4].texts.size(), 1u);
    // The backslashes only keep the inner quotes from closing the text; they are not part of what
    // is typed.
    EXPECT_EQ(road.steps[4].texts[0], "Say \"hi\"");

    EXPECT_EQ(road.steps[5].kind, StepKind::kExpect);
    EXPECT_EQ(road.steps[5].texts, (std::vector<std::string>{"Victory", "100"}));

    EXPECT_EQ(road.steps[6].kind, StepKind::kServer);
    EXPECT_EQ(road.steps[6].path, "coins");
    // Without a quoted text the value at the path is compared itself. With one, as in the next
    // step, what is compared is how often the list holds that text.
    EXPECT_EQ(road.steps[6].counted, "");
    EXPECT_EQ(road.steps[6].comparison, ">=");
    EXPECT_EQ(road.steps[6].number, 1200.0);
    EXPECT_EQ(road.steps[7].path, "rewards");
    EXPECT_EQ(road.steps[7].counted, "stage 10101 coins x100");
    EXPECT_EQ(road.steps[7].comparison, "==");

    EXPECT_EQ(road.steps[8].kind, StepKind::kGone);
    // An empty target means that the whole window has to be gone.
    EXPECT_EQ(road.steps[8].target, "");
    // A part of a window gone: the window may stay.
    EXPECT_EQ(road.steps[9].kind, StepKind::kGone);
    EXPECT_EQ(road.steps[9].target, "Root/Loading");
    EXPECT_EQ(road.steps[10].kind, StepKind::kPause);
    EXPECT_EQ(road.steps[10].pauseSeconds, 0.5);

    // A step described is its line again.
    EXPECT_EQ(PlayThrough::DescribeStep(road.steps[1]), "tap MainCityWindow \"Stages\"");
    // The description is built from the parts that were read, so the counted text gets its quotes
    // back and 1, held as a double, is written without decimals. Options are left out, as the tap
    // above shows.
    EXPECT_EQ(PlayThrough::DescribeStep(road.steps[7]), "server rewards \"stage 10101 coins x100\" == 1");
}

TEST(PlayThroughRoadTests, ABadLine_IsNamedByItsFileAndLine)
{
    const std::string head = "road: A walk\nstart: new-guest\n";
    struct Case
    {
        const char* line;
        const char* error;
    };
    // Two pairs are easily confused. "include ../secrets" is refused as a name, while "include
    // nowhere" is a proper name that no source knows. "timeout=0" and "timeout=soon" fail alike,
    // because a timeout, like a pause, must be above zero. In the last row the quotes turn "tap"
    // into a text, so the line has no step word.
    const Case cases[] = {
        {"walk MainCityWindow", "walk.road:3: \"walk\" is no step"},
        {"wait", "walk.road:3: \"wait\" is written with a window"},
        {"wait Main-City", "walk.road:3: \"Main-City\" is no window class name"},
        {"gone LoginWindow Root/Loading Root/Bar", "walk.road:3: \"gone\" is written gone <Window> [path"},
        {"tap MainCityWindow", "walk.road:3: \"tap\" is written tap <Window>"},
        {"tap MainCityWindow \"Stages", "walk.road:3: a quoted text is not closed"},
        {"tap MainCityWindow \"Stages\"x", "walk.road:3: a quoted text runs into"},
        {"drag HeroListWindow Root/List up 300", "walk.road:3: a drag's distance is two numbers"},
        {"type RoleCreateWindow Root/Name Corwin", "walk.road:3: the text typed is quoted"},
        {"expect MainCityWindow 1100", "walk.road:3: the texts expected are quoted"},
        {"server coins about 1100", "walk.road:3: \"about\" is no comparison"},
        {"server coins >= many", "walk.road:3: \"many\" is no number"},
        {"server coins. >= 1", "walk.road:3: \"coins.\" is no path"},
        {"server rewards stage == 1", "walk.road:3: the text a list holds is quoted"},
        {"pause 0", "walk.road:3: a pause is a number of seconds above 0"},
        {"wait MainCityWindow timeout=0", "walk.road:3: the timeout \"timeout=0\" is not a number of seconds"},
        {"wait MainCityWindow timeout=soon", "walk.road:3: the timeout"},
        {"include ../secrets", "walk.road:3: \"include\" is written with a road's name"},
        {"include nowhere", "walk.road:3: there is no road nowhere"},
        {"road: A second title", "walk.road:3: a road has one title"},
        {"\"tap\" MainCityWindow Root", "walk.road:3: a line begins with a step"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.line);
        Road road;
        std::string error;
        EXPECT_FALSE(Parse(head + c.line + "\n", road, error));
        // Only the start of the message is compared, so the rows may leave out the help that
        // follows.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

TEST(PlayThroughRoadTests, TheHeader_NamesTitleAndStartFirst)
{
    struct Case
    {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"wait MainCityWindow\n", "walk.road:1: a road begins with its title"},
        {"start: new-guest\nroad: Late\n", "walk.road:1: a road begins with its title"},
        {"road: A walk\nwait MainCityWindow\n", "walk.road: the road names no start"},
        {"road: A walk\nwait MainCityWindow\nstart: new-guest\n", "walk.road:3: the start is named before the first step"},
        {"road: A walk\nstart: new guest\nwait MainCityWindow\n", "walk.road:2: the start \"new guest\" is no name"},
        {"road:\nstart: new-guest\n", "walk.road:1: \"road:\" names nothing"},
        {"road: A walk\nstart: new-guest\n", "walk.road: the road has no steps"},
        {"", "walk.road: the road has no title"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Road road;
        std::string error;
        EXPECT_FALSE(Parse(c.text, road, error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    // A road only taken in by others needs no start and may be empty.
    Road part;
    std::string error;
    // The include-only line lifts both demands at once: the same text without it would lack a
    // start and steps.
    EXPECT_TRUE(Parse("road: A part\ninclude-only\n", part, error)) << error;
    EXPECT_TRUE(part.includeOnly);
}

// An include puts the other road's steps where its own line stands, and included roads may include
// further ones.
TEST(PlayThroughRoadTests, AnInclude_BringsItsStepsInOrder_WithTheirOwnLines)
{
    const RoadSource source = Roads({
        {"log-in", "road: Log in\ninclude-only\nstart: ignored\ntap LoginWindow \"Start\"\ninclude greet\n"},
        {"greet", "road: Greet\ninclude-only\nexpect MainCityWindow \"Welcome\"\n"},
    });
    Road road;
    std::string error;
    ASSERT_TRUE(Parse("road: A walk\nstart: new-guest\ninclude log-in\nwait MainCityWindow\n", road, error, source))
        << error;
    // The including road's header is the road's: an included start is its own.
    EXPECT_EQ(road.start, "new-guest");
    // Being include-only is not passed up either, or taking in a part would make the whole road
    // unplayable alone.
    EXPECT_FALSE(road.includeOnly);
    ASSERT_EQ(road.steps.size(), 3u);
    EXPECT_EQ(road.steps[0].origin, "log-in.road:4");
    EXPECT_EQ(road.steps[1].origin, "greet.road:3");
    EXPECT_EQ(road.steps[2].origin, "walk.road:4");

    // A fault in an included road is named there.
    const RoadSource broken = Roads({{"log-in", "road: Log in\ntap LoginWindow\n"}});
    // The tap lacks its target, and the error names the line to mend in log-in, not the include
    // line that led there.
    EXPECT_FALSE(Parse("road: A walk\nstart: new-guest\ninclude log-in\n", road, error, broken));
    EXPECT_EQ(error.rfind("log-in.road:2: \"tap\" is written", 0), 0u) << error;
}

TEST(PlayThroughRoadTests, ARoadThatTakesItselfIn_IsRefused)
{
    const RoadSource source = Roads({
        {"a", "road: A\ninclude b\n"},
        {"b", "road: B\nwait MainCityWindow\ninclude a\n"},
    });
    Road road;
    std::string error;
    EXPECT_FALSE(Parse("road: A walk\nstart: new-guest\ninclude a\n", road, error, source));
    EXPECT_EQ(error.rfind("b.road:3: the road a takes itself in", 0), 0u) << error;
    // The outermost road counts as being read too. The source does know a road called walk, so the
    // refusal cannot come from a missing road.
    EXPECT_FALSE(Parse("road: A walk\nstart: new-guest\ninclude walk\n", road, error, Roads({{"walk", "road: W\n"}})));
    EXPECT_EQ(error.rfind("walk.road:3: the road walk takes itself in", 0), 0u) << error;
}

// Every road of the tree reads without a fault, and a road played alone
// starts from a named state: a road broken by an edit fails here, named,
// before any player plays it.
TEST(PlayThroughRoadTests, EveryRoadOfTheTree_Reads)
{
    const std::filesystem::path folder = std::filesystem::path(NEXIL_SOURCE_ROOT) / "tests" / "roads";
    size_t played = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
    {
        // The folder holds other files as well, such as the list of known faults, which is not a
        // road.
        if (entry.path().extension() != PlayThrough::kRoadExtension)
            continue;
        SCOPED_TRACE(entry.path().string());
        Road road;
        std::string error;
        // Expected, not asserted, so one broken road does not keep the rest from being read and
        // named in the same run.
        EXPECT_TRUE(PlayThrough::LoadRoad(entry.path().string(), road, error)) << error;
        played += road.includeOnly ? 0 : 1;
    }
    // A folder without roads, or a changed extension, would leave the loop with nothing to check
    // and the test would pass; at least one road that is not include-only has to be found.
    EXPECT_GE(played, 1u);
}
} // namespace
