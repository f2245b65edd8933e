#pragma once

#include "Classes/App/PlayThroughFaults.h"
#include "Classes/App/PlayThroughRoad.h"

#include <string>
#include <vector>

// The road runner's eyes on the screen: the managed probe (the class
// RoadProbe of NexilRoads.dll, which the sample data's script manager loads
// with the game's assemblies) answers questions about what the game's
// objects show. A question is words separated by tabs ("open<TAB>MainCityWindow"),
// an answer "yes", "no<TAB>why" or lines (RoadProbe.cs lists them all).
// Main thread only.
namespace PlayThrough
{
// The probe's answer; "error<TAB>why" when it cannot be asked (no managed
// runtime, no probe loaded, an exception).
std::string AskProbe(const std::string& question);

// The answer's first word, and what follows its first tab ("" for none).
std::string AnswerWord(const std::string& answer);
std::string AnswerRest(const std::string& answer);

// The question whether what the step waits for is on the screen (for a
// server step, in the state file); empty for a pause, which the probe is
// not asked about.
std::string ArrivalQuestion(const RoadStep& step, const std::string& stateFile);
// Where a finger goes, from a place's answer ("yes<TAB>x<TAB>y<TAB>path").
bool ReadPlace(const std::string& answer, float& x, float& y);

// What the checks remember from one step to the next (the windows up, the
// tip up and when it was first seen), and what they found.
struct CheckMemory
{
    std::string windows;
    std::string tip;
    std::string tipSince;
};
// With seen, the answer names every label the checks read as well.
std::string CheckQuestion(bool acted, const CheckMemory& last, bool seen = false);
// The check's answer: "ok<TAB>faults<TAB>windows<TAB>tip<TAB>since", then a
// fault a line, and a line "seen<TAB>window<TAB>path" a label read, which go
// to seen as "window<TAB>path" where it is given. False for an answer that
// is none (the probe's error).
bool ReadCheckAnswer(const std::string& answer, CheckMemory& now, std::vector<Fault>& faults,
                     std::vector<std::string>* seen = nullptr);
} // namespace PlayThrough
