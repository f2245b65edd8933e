// The explorer's plan against a small game of its own: states of windows,
// each with what of it takes taps and where each tap leads. The plan must
// tap every widget of every state breadth first, come back through each
// window's way back, change a window changed in place back by the same tap,
// replay the way from the city where nothing else leads back, keep to its
// rules and bounds, and give the same taps on the same game.

#include "Classes/App/PlayThroughExplorePlan.h"
#include "Classes/App/PlayThroughExploreScreen.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using PlayThrough::ExploreAct;
using PlayThrough::ExploreBudget;
using PlayThrough::ExplorePlan;
using PlayThrough::ExploreScreen;
using PlayThrough::ExploreTarget;
using PlayThrough::TapEffects;
using PlayThrough::WidgetFate;

struct FakeWidget
{
    // Written as {path, caption[, to[, skip[, plays]]]} in the tables below.
    FakeWidget(std::string p, std::string c, std::string t = {}, std::string s = {}, bool pl = false)
        : path(std::move(p)), caption(std::move(c)), to(std::move(t)), skip(std::move(s)), plays(pl)
    {
    }
    std::string path;
    std::string caption;
    // The state a tap leads to; empty: it stays.
    std::string to;
    std::string skip;
    // A window that plays by itself comes between (the fight).
    bool plays = false;
    // What a tap at its place reaches, as the probe says it.
    std::string reach = "tap";
};

struct FakeState
{
    // The windows up, the topmost first.
    std::vector<std::string> stack;
    std::vector<FakeWidget> widgets;
    // The path of its way back; empty for none.
    std::string back;
};

// The path without the numbers of like-named siblings.
std::string Plain(const std::string& path)
{
    std::string plain;
    for (size_t i = 0; i < path.size(); ++i)
    {
        if (path[i] == '#')
        {
            while (i + 1 < path.size() && path[i + 1] != '/')
                ++i;
            continue;
        }
        plain += path[i];
    }
    return plain;
}

class FakeGame
{
public:
    FakeGame(std::map<std::string, FakeState> states, std::string at) : m_States(std::move(states)), m_At(std::move(at)) {}

    ExploreScreen Screen() const
    {
        const FakeState& state = m_States.at(m_At);
        ExploreScreen screen;
        screen.stack = state.stack;
        screen.types.assign(state.stack.size(), 1);
        screen.top = state.stack.front();
        screen.state = screen.top + ":" + m_At;
        float y = 10.0f;
        for (const FakeWidget& widget : state.widgets)
        {
            ExploreTarget target;
            target.path = widget.path;
            target.key = Plain(widget.path) + "|" + widget.caption;
            target.caption = widget.caption;
            target.x = 100.0f;
            target.y = y += 10.0f;
            target.reach = widget.reach;
            target.skip = widget.skip;
            screen.targets.push_back(target);
            if (widget.path == state.back)
            {
                PlayThrough::ExploreWayBack back;
                back.window = screen.top;
                back.path = widget.path;
                back.caption = widget.caption;
                screen.backs.push_back(back);
            }
        }
        return screen;
    }

    // A tap at the path of the window up; false when nothing of it is there.
    bool Tap(const std::string& window, const std::string& path, bool& plays)
    {
        const FakeState& state = m_States.at(m_At);
        if (state.stack.front() != window)
            return false;
        for (const FakeWidget& widget : state.widgets)
        {
            if (widget.path != path)
                continue;
            plays = widget.plays;
            if (!widget.to.empty())
                m_At = widget.to;
            return true;
        }
        return false;
    }

    void Reset() { m_At = "city"; }
    const std::string& At() const { return m_At; }

private:
    std::map<std::string, FakeState> m_States;
    std::string m_At;
};

const char* PurposeWord(ExploreAct::Purpose purpose)
{
    switch (purpose)
    {
    case ExploreAct::Purpose::kExplore:
        return "explore";
    case ExploreAct::Purpose::kBack:
        return "back";
    case ExploreAct::Purpose::kReplay:
        return "replay";
    }
    return "?";
}

// Every act of the plan on the game until it is done, a line each.
std::vector<std::string> Drive(ExplorePlan& plan, FakeGame& game, int most = 200)
{
    std::vector<std::string> acts;
    for (int i = 0; i < most; ++i)
    {
        const ExploreAct act = plan.Next(game.Screen(), double(i));
        if (act.kind == ExploreAct::Kind::kDone)
            return acts;
        if (act.kind == ExploreAct::Kind::kShot)
        {
            plan.Shot(act, act.window + ".png");
            acts.push_back("shot " + act.window);
            continue;
        }
        if (act.kind == ExploreAct::Kind::kReset)
        {
            game.Reset();
            acts.push_back("reset");
            plan.Tapped(act, game.Screen(), TapEffects{});
            continue;
        }
        bool plays = false;
        EXPECT_TRUE(game.Tap(act.window, act.path, plays)) << act.window << " " << act.path << " at " << game.At();
        acts.push_back(std::string(PurposeWord(act.purpose)) + " " + act.window + " " + act.path);
        TapEffects effects;
        if (plays)
            effects.played = "BattleWindow";
        plan.Tapped(act, game.Screen(), effects);
    }
    ADD_FAILURE() << "the plan did not end in " << most << " acts";
    return acts;
}

std::map<std::string, FakeState> Heroes()
{
    return {
        {"city", {{"City"}, {{"Root/Heroes", "Heroes", "heroes"}, {"Root/Shop", "Shop", "shop"}, {"Root/Info", "Info"}}, ""}},
        {"heroes",
         {{"Heroes", "City"},
          {{"Root/Close", "Close", "city"}, {"Root/List/Row", "Ann", "detail"}, {"Root/List/Row#2", "Bo", "detail"}},
          "Root/Close"}},
        {"detail", {{"Detail", "Heroes", "City"}, {{"Root/Close", "Close", "heroes"}}, "Root/Close"}},
        {"shop", {{"Shop", "City"}, {{"Root/Back", "Back", "city"}, {"Root/Buy", "Buy"}}, "Root/Back"}},
    };
}

TEST(PlayThroughExplorePlanTests, BreadthFirst_TapsEveryWidgetOfEveryState_ComingBackByEachWayBack)
{
    FakeGame game(Heroes(), "city");
    ExplorePlan plan(ExploreBudget{});
    const std::vector<std::string> acts = Drive(plan, game);
    const std::vector<std::string> expected = {
        "shot City",
        "explore City Root/Heroes",
        "shot Heroes",
        "back Heroes Root/Close",
        "explore City Root/Shop",
        "shot Shop",
        "back Shop Root/Back",
        "explore City Root/Info",
        // The hero list: its Close leaves it, and the way from the city leads back.
        "replay City Root/Heroes",
        "explore Heroes Root/Close",
        "replay City Root/Heroes",
        "explore Heroes Root/List/Row",
        "shot Detail",
        "back Detail Root/Close",
        "explore Heroes Root/List/Row#2",
        "back Detail Root/Close",
        "back Heroes Root/Close",
        "replay City Root/Shop",
        "explore Shop Root/Back",
        "replay City Root/Shop",
        "explore Shop Root/Buy",
        "back Shop Root/Back",
        "replay City Root/Heroes",
        "replay Heroes Root/List/Row",
        "explore Detail Root/Close",
    };
    EXPECT_EQ(acts, expected);
    EXPECT_TRUE(plan.Finished());
    EXPECT_EQ(plan.Ending(), "every state reached was explored");
    ASSERT_EQ(plan.Nodes().size(), 4u);
    for (const auto& node : plan.Nodes())
    {
        EXPECT_TRUE(node.explored) << node.window;
        EXPECT_EQ(node.shot, node.window + ".png");
        for (const auto& widget : node.widgets)
            EXPECT_EQ(widget.fate, WidgetFate::kTapped) << node.window << " " << widget.target.path;
    }
    // What each tap did, in words, and the state it led to.
    const auto& city = plan.Nodes()[0].widgets;
    EXPECT_EQ(city[0].did, "opened Heroes");
    EXPECT_EQ(city[0].led, 1);
    EXPECT_EQ(city[2].did, "nothing on the screen");
    EXPECT_EQ(plan.Nodes()[1].widgets[0].did, "closed Heroes");
    // Both rows lead to the one detail state.
    EXPECT_EQ(plan.Nodes()[1].widgets[1].led, 3);
    EXPECT_EQ(plan.Nodes()[1].widgets[2].led, 3);
    EXPECT_EQ(plan.Nodes()[3].path.size(), 2u);

    // The same game, the same taps.
    FakeGame again(Heroes(), "city");
    ExplorePlan second(ExploreBudget{});
    EXPECT_EQ(Drive(second, again), acts);
}

TEST(PlayThroughExplorePlanTests, RulesAndLikeRows_LeaveTheirWidgetsUntapped)
{
    std::vector<FakeWidget> widgets = {{"Root/Account", "Account", "", "logs the account out"}};
    // A list whose rows all read Buy is one row; a list of others, its first three.
    for (const std::string number : {"", "#2", "#3"})
        widgets.push_back({"Root/Goods/Row" + number + "/Buy", "Buy"});
    for (const std::string number : {"", "#2", "#3", "#4", "#5"})
        widgets.push_back({"Root/Heroes/Cell" + number, "Hero" + number});
    FakeGame game({{"city", {{"City"}, widgets, ""}}}, "city");
    ExploreBudget budget;
    budget.likeRows = 3;
    ExplorePlan plan(budget);
    const std::vector<std::string> acts = Drive(plan, game);
    const std::vector<std::string> expected = {
        "shot City",
        "explore City Root/Goods/Row/Buy",
        "explore City Root/Heroes/Cell",
        "explore City Root/Heroes/Cell#2",
        "explore City Root/Heroes/Cell#3",
    };
    EXPECT_EQ(acts, expected);
    const auto& city = plan.Nodes()[0].widgets;
    EXPECT_EQ(city[0].fate, WidgetFate::kSkipped);
    EXPECT_EQ(city[0].note, "logs the account out");
    EXPECT_EQ(city[2].fate, WidgetFate::kLike);
    EXPECT_EQ(city[3].fate, WidgetFate::kLike);
    EXPECT_EQ(city[7].fate, WidgetFate::kLike);
    EXPECT_EQ(city[8].fate, WidgetFate::kLike);
}

// A widget under another, and one a tap meets at one distance with the row
// it stands on, are never tapped; only the tie is a fault of the window.
TEST(PlayThroughExplorePlanTests, ACoveredOrTiedWidget_IsLeftUntapped_AndATieNamed)
{
    std::vector<FakeWidget> widgets = {{"Root/Row", "Ann"}, {"Root/Row/Claim", "Claim"}, {"Root/Hidden", "Hidden"},
                                       {"Root/Shop", "Shop"}};
    widgets[1].reach = "tie City/Root/Row";
    widgets[2].reach = "covered";
    FakeGame game({{"city", {{"City"}, widgets, ""}}}, "city");
    ExplorePlan plan(ExploreBudget{});
    const std::vector<std::string> acts = Drive(plan, game);
    const std::vector<std::string> expected = {"shot City", "explore City Root/Row", "explore City Root/Shop"};
    EXPECT_EQ(acts, expected);
    const auto& city = plan.Nodes()[0].widgets;
    EXPECT_EQ(city[1].fate, WidgetFate::kCovered);
    EXPECT_EQ(city[2].fate, WidgetFate::kCovered);
    const std::vector<std::string> faults = plan.TakeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0], "tie\tCity\tRoot/Row/Claim\ta tap at its place meets it and City/Root/Row first, at one "
                         "distance: which of them it reaches is not decided");
}

// A menu opened in the city is a state of the city; the same tap closes it.
// A tab the window keeps is left by the window's way back and the way again.
TEST(PlayThroughExplorePlanTests, AWindowChangedInPlace_IsAStateLeftByTheSameTapOrTheWayAgain)
{
    FakeGame game({{"city", {{"City"}, {{"Root/Menu", "Menu", "menu"}, {"Root/Bag", "Bag", "bagA"}}, ""}},
                   {"menu", {{"City"}, {{"Root/Menu", "Menu", "city"}, {"Root/Menu/Mail", "Mail"}, {"Root/Bag", "Bag", "bagA"}}, ""}},
                   {"bagA",
                    {{"Bag", "City"},
                     {{"Root/Close", "Close", "city"}, {"Root/TabB", "Gear", "bagB"}, {"Root/Items/Use", "Use"}},
                     "Root/Close"}},
                   {"bagB",
                    {{"Bag", "City"},
                     {{"Root/Close", "Close", "city"}, {"Root/TabB", "Gear"}, {"Root/Gear/Wear", "Wear"}},
                     "Root/Close"}}},
                  "city");
    ExplorePlan plan(ExploreBudget{});
    const std::vector<std::string> acts = Drive(plan, game);
    const std::vector<std::string> expected = {
        "shot City",
        "explore City Root/Menu",
        "shot City",
        "replay City Root/Menu",
        "explore City Root/Bag",
        "shot Bag",
        "back Bag Root/Close",
        // The menu: opened again, its widgets tapped.
        "replay City Root/Menu",
        "explore City Root/Menu",
        "replay City Root/Menu",
        "explore City Root/Menu/Mail",
        "explore City Root/Bag",
        // The bag on its first tab, where the last tap left it: its Close,
        // then the tab to the gear.
        "explore Bag Root/Close",
        "replay City Root/Bag",
        "explore Bag Root/TabB",
        "shot Bag",
        // The gear tab stays when tapped again: out and in again.
        "replay Bag Root/TabB",
        "back Bag Root/Close",
        "replay City Root/Bag",
        "explore Bag Root/Items/Use",
        "replay Bag Root/TabB",
        "explore Bag Root/Close",
        "replay City Root/Bag",
        "replay Bag Root/TabB",
        "explore Bag Root/TabB",
        "explore Bag Root/Gear/Wear",
    };
    EXPECT_EQ(acts, expected);
    EXPECT_TRUE(plan.Finished());
    ASSERT_EQ(plan.Nodes().size(), 4u);
    EXPECT_EQ(plan.Nodes()[0].widgets[0].did, "changed the window: it shows other things that take taps");
}

TEST(PlayThroughExplorePlanTests, AStateOnlyLosingThings_IsTheSameState)
{
    FakeGame game({{"city", {{"City"}, {{"Root/Claim", "Claim", "claimed"}, {"Root/Shop", "Shop", "shop"}}, ""}},
                   {"claimed", {{"City"}, {{"Root/Shop", "Shop", "shop"}}, ""}},
                   {"shop", {{"Shop", "City"}, {{"Root/Back", "Back", "claimed"}}, "Root/Back"}}},
                  "city");
    ExplorePlan plan(ExploreBudget{});
    const std::vector<std::string> acts = Drive(plan, game);
    const std::vector<std::string> expected = {
        "shot City",
        "explore City Root/Claim",
        "explore City Root/Shop",
        "shot Shop",
        // The city is done: the shop is explored where it stands.
        "explore Shop Root/Back",
    };
    EXPECT_EQ(acts, expected);
    EXPECT_EQ(plan.Nodes().size(), 2u);
    EXPECT_EQ(plan.Nodes()[0].widgets[0].did, "took things of the window away");
}

TEST(PlayThroughExplorePlanTests, AWindowWithNoWayBack_IsLeftByAResetAndNamed)
{
    FakeGame game({{"city", {{"City"}, {{"Root/Events", "Events", "hub"}, {"Root/Shop", "Shop"}}, ""}},
                   {"hub", {{"Hub", "City"}, {{"Root/Tab", "News"}}, ""}}},
                  "city");
    ExplorePlan plan(ExploreBudget{});
    const std::vector<std::string> acts = Drive(plan, game);
    const std::vector<std::string> expected = {
        "shot City", "explore City Root/Events", "shot Hub", "reset", "explore City Root/Shop",
        "replay City Root/Events", "explore Hub Root/Tab",
    };
    EXPECT_EQ(acts, expected);
    EXPECT_EQ(plan.Resets(), 1);
    const std::vector<std::string> faults = plan.TakeFaults();
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_EQ(faults[0].substr(0, faults[0].find('\t', 7)), "return\tHub");
    EXPECT_NE(faults[0].find("no way back out of it leads anywhere"), std::string::npos) << faults[0];
    // A way back that leaves the window where it is, is one too.
    FakeGame stuck({{"city", {{"City"}, {{"Root/Events", "Events", "hub"}, {"Root/Shop", "Shop"}}, ""}},
                    {"hub", {{"Hub", "City"}, {{"Root/Close", "Close"}}, "Root/Close"}}},
                   "city");
    ExplorePlan second(ExploreBudget{});
    Drive(second, stuck);
    const std::vector<std::string> dead = second.TakeFaults();
    ASSERT_FALSE(dead.empty());
    EXPECT_EQ(dead[0], "return\tHub\tRoot/Close\tits way back \"Close\" did nothing: the window stayed");
}

// A state whose way from the city is gone (a bought offer takes its button
// with it) is given up, not left through the city's own City: with nothing
// over the city, that tap can only stand still, and it is no fault.
TEST(PlayThroughExplorePlanTests, AStateWhoseWayIsGone_IsGivenUp_WithoutTappingTheCitysOwnWayBack)
{
    FakeGame game({{"city", {{"MainCityWindow"}, {{"Root/City", "City"}, {"Root/Packs", "Packs", "packs"}}, "Root/City"}},
                   {"packs", {{"Packs", "MainCityWindow"}, {{"Root/Buy", "Buy", "bought"}, {"Root/Close", "Close", "city"}}, "Root/Close"}},
                   {"bought", {{"MainCityWindow"}, {{"Root/City", "City"}}, "Root/City"}}},
                  "city");
    ExplorePlan plan(ExploreBudget{});
    const std::vector<std::string> acts = Drive(plan, game);
    for (const std::string& act : acts)
        EXPECT_NE(act, "back MainCityWindow Root/City") << "the city's own way back was tapped with nothing over it";
    for (const std::string& fault : plan.TakeFaults())
        EXPECT_EQ(fault.find("did nothing"), std::string::npos) << fault;
    EXPECT_EQ(plan.Resets(), 0);
}

TEST(PlayThroughExplorePlanTests, TheBudgetAndWhatPlaysByItself_BoundTheExploration)
{
    ExploreBudget budget;
    budget.steps = 3;
    FakeGame game(Heroes(), "city");
    ExplorePlan plan(budget);
    const std::vector<std::string> acts = Drive(plan, game);
    EXPECT_EQ(acts.size(), 6u);
    EXPECT_FALSE(plan.Finished());
    EXPECT_EQ(plan.Ending(), "its budget of 3 acts was spent");
    EXPECT_EQ(plan.Nodes()[0].widgets[2].fate, WidgetFate::kUntapped);

    // A state reached through a fight is looked at and left, never explored.
    FakeGame fight({{"city", {{"City"}, {{"Root/Fight", "Fight", "result", "", true}, {"Root/Shop", "Shop"}}, ""}},
                    {"result", {{"Result", "City"}, {{"Root/Continue", "Continue", "city"}, {"Root/Share", "Share"}}, "Root/Continue"}}},
                   "city");
    ExplorePlan watched(ExploreBudget{});
    std::vector<std::string> seen;
    for (int i = 0; i < 20; ++i)
    {
        const ExploreAct act = watched.Next(fight.Screen(), 0.0);
        if (act.kind == ExploreAct::Kind::kDone)
            break;
        if (act.kind != ExploreAct::Kind::kTap)
            continue;
        bool plays = false;
        ASSERT_TRUE(fight.Tap(act.window, act.path, plays));
        seen.push_back(std::string(PurposeWord(act.purpose)) + " " + act.path);
        TapEffects effects;
        effects.played = plays ? "BattleWindow" : "";
        watched.Tapped(act, fight.Screen(), effects);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"explore Root/Fight", "back Root/Continue", "explore Root/Shop"}));
    ASSERT_EQ(watched.Nodes().size(), 2u);
    EXPECT_TRUE(watched.Nodes()[1].afterPlay);
    EXPECT_EQ(watched.Nodes()[1].widgets[1].fate, WidgetFate::kUntapped);
}

TEST(PlayThroughExplorePlanTests, TheProbesScreen_IsRead)
{
    ExploreScreen screen;
    std::string error;
    ASSERT_TRUE(PlayThrough::ReadExploreScreen(
        "screen\t\tHeroListWindow,MainCityWindow\t11,8\tHeroListWindow\tHeroListWindow:2:00ff\n"
        "target\tRoot/List/Row#2/Go\tRoot/List/Row/Go|Go\tGo\t75\t750.5\ttap\tHeroListCell.OnGo\t-\n"
        "target\tRoot/Account\tRoot/Account|\t\t10\t20\tcovered\t-\tlogs out\n"
        "back\tMainCityWindow\tRoot/Bottom/City\t25\t750\tCity\n"
        "tip\tNot yet\n"
        "box\tSure? / OK",
        screen, error))
        << error;
    EXPECT_TRUE(screen.Ready());
    EXPECT_EQ(screen.stack, (std::vector<std::string>{"HeroListWindow", "MainCityWindow"}));
    EXPECT_EQ(screen.types, (std::vector<int>{11, 8}));
    EXPECT_EQ(screen.StackText(), "HeroListWindow < MainCityWindow");
    ASSERT_EQ(screen.targets.size(), 2u);
    EXPECT_EQ(screen.targets[0].Plain(), "Root/List/Row/Go");
    EXPECT_EQ(screen.targets[0].handler, "HeroListCell.OnGo");
    EXPECT_EQ(screen.targets[0].y, 750.5f);
    EXPECT_EQ(screen.targets[1].skip, "logs out");
    EXPECT_EQ(screen.targets[1].caption, "");
    EXPECT_EQ(screen.Keys(), (std::vector<std::string>{"Root/Account", "Root/List/Row/Go"}));
    ASSERT_EQ(screen.backs.size(), 1u);
    EXPECT_EQ(screen.backs[0].path, "Root/Bottom/City");
    EXPECT_EQ(screen.tip, "Not yet");
    EXPECT_EQ(screen.box, "Sure? / OK");
    ASSERT_TRUE(PlayThrough::ReadExploreScreen("screen\tthe game waits for the server\t\t\t\t", screen, error));
    EXPECT_FALSE(screen.Ready());
    EXPECT_TRUE(screen.stack.empty());
    EXPECT_FALSE(PlayThrough::ReadExploreScreen("error\tthe probe threw", screen, error));
    EXPECT_FALSE(PlayThrough::ReadExploreScreen("screen\t\tA\t1\tA\tA:0:0\ntarget\tonly a path", screen, error));
}
} // namespace
