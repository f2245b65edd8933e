#pragma once

#include <string>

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
} // namespace PlayThrough
