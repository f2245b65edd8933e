// The phases a road's report names for a step's worst frame.

#include "Classes/App/FramePhases.h"
#include "Classes/App/PlayThroughReport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace
{
FramePhases::Times TimesOf(std::initializer_list<std::pair<FramePhases::Phase, double>> phases)
{
    FramePhases::Times times{};
    for (const auto& phase : phases)
        times[phase.first] = phase.second;
    return times;
}

// The biggest first, at most the count asked, and phases too short to
// matter left out; equal phases keep the loop's order.
TEST(FramePhasesTests, Biggest_NamesTheLongestPhasesFirst)
{
    const FramePhases::Times times = TimesOf({{FramePhases::kRender, 0.0031},
                                              {FramePhases::kCollection, 0.0122},
                                              {FramePhases::kCoroutines, 0.0201},
                                              {FramePhases::kAudio, 0.00001}});
    EXPECT_EQ(FramePhases::Biggest(times, 2),
              "coroutines and delayed calls 20.10 ms, the collection after a level switch 12.20 ms");
    EXPECT_EQ(FramePhases::Biggest(times, 9), "coroutines and delayed calls 20.10 ms, the collection after a level "
                                              "switch 12.20 ms, render 3.10 ms");
    EXPECT_EQ(FramePhases::Biggest(TimesOf({{FramePhases::kScripts, 0.001}, {FramePhases::kInput, 0.001}}), 2),
              "input 1.00 ms, the scripts' start and update 1.00 ms");
    EXPECT_EQ(FramePhases::Biggest(FramePhases::Times{}, 3), "");
}

// A frame timed through the marks: each stretch goes to the phase entered
// before it, and nothing to the phases never entered.
TEST(FramePhasesTests, TheMarks_GiveEachStretchToThePhaseEnteredBeforeIt)
{
    const auto began = std::chrono::steady_clock::now();
    FramePhases::BeginFrame();
    FramePhases::Enter(FramePhases::kLoading);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3);
    while (std::chrono::steady_clock::now() < until)
    {
    }
    FramePhases::Enter(FramePhases::kRender);
    FramePhases::EndFrame();
    const double whole = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const FramePhases::Times& times = FramePhases::LastFrame();
    EXPECT_GE(times[FramePhases::kLoading], 0.003);
    EXPECT_LE(times[FramePhases::kOther] + times[FramePhases::kLoading] + times[FramePhases::kRender], whole);
    EXPECT_EQ(times[FramePhases::kCollection], 0.0);
    // The next frame starts from nought.
    FramePhases::BeginFrame();
    FramePhases::EndFrame();
    EXPECT_EQ(FramePhases::LastFrame()[FramePhases::kLoading], 0.0);
}

// The report names the worst frame's phases under its step, and the road's
// worst frame with its phases.
TEST(FramePhasesTests, TheReport_NamesTheWorstFramesPhases)
{
    PlayThrough::RoadOutcome outcome;
    outcome.road = "walk";
    outcome.verdict = "passed";
    PlayThrough::StepReport quiet;
    quiet.name = "wait-city";
    quiet.engineCpu = {0.001, 0.002};
    PlayThrough::StepReport load;
    load.name = "wait-battlewindow";
    load.engineCpu = {0.001, 0.031};
    load.worstPhases = "coroutines and delayed calls 20.10 ms, render 3.10 ms";
    outcome.steps = {quiet, load};
    const std::string text = PlayThrough::ReportText(outcome);
    EXPECT_NE(text.find("worst 31.00 ms"), std::string::npos) << text;
    EXPECT_NE(text.find("       worst frame's biggest phases (clock time): coroutines and delayed calls 20.10 ms, "
                        "render 3.10 ms\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("at step 'wait-battlewindow'"), std::string::npos) << text;
    EXPECT_NE(text.find("  that frame's biggest phases: coroutines and delayed calls 20.10 ms, render 3.10 ms\n"),
              std::string::npos)
        << text;
    // A step with no phases timed gets no such line.
    EXPECT_EQ(text.find("biggest phases (clock time)"), text.rfind("biggest phases (clock time)")) << text;
}
} // namespace
