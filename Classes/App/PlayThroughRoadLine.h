#pragma once

#include "Classes/App/PlayThroughStep.h"

#include <string>
#include <vector>

// One line of a road file: its words, and the step they write.
namespace PlayThrough
{
struct RoadWord
{
    std::string text;
    bool quoted = false;
};

// The line's words: runs of non-blanks, or quoted texts ("a \"b\" c", with
// \" and \\); a word that starts with # outside quotes begins a comment.
// False with what is wrong.
bool SplitRoadLine(const std::string& line, std::vector<RoadWord>& words, std::string& error);

// The step the verb's words write; false with what is wrong.
bool ReadRoadStep(const std::string& verb, std::vector<RoadWord> args, RoadStep& step, std::string& error);

// The step's name for its screenshot: its first words, in small letters and
// dashes, without its options.
std::string RoadStepName(std::vector<RoadWord> words);

// A name of letters, digits and underscores (and dashes when they may be),
// starting with a letter or an underscore.
bool IsRoadName(const std::string& text, bool dashes);
} // namespace PlayThrough
