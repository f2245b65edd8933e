/*
 * Stores the resource table as text, one record a line, and reads the same text back, so Write and
 * Read must change together. Helper lines open with a word and entry lines with a number, which is
 * how Read tells them apart.
 */
#include "tools/sampledata/SampleResourceTable.h"

#include <fstream>
#include <sstream>

namespace
{
constexpr const char* kAtlasWord = "atlas";
constexpr const char* kFontWord = "font";
} // namespace

bool SampleResourceTable::Write(const std::string& file) const
{
    std::ofstream out(file, std::ios::trunc);
    for (const Entry& entry : entries)
        out << entry.pathID << ' ' << entry.path << '\n';
    for (const int64_t pathID : helperAtlases)
        out << kAtlasWord << ' ' << pathID << '\n';
    for (const int64_t pathID : helperFonts)
        out << kFontWord << ' ' << pathID << '\n';
    return bool(out.flush());
}

bool SampleResourceTable::Read(const std::string& file)
{
    std::ifstream in(file);
    if (!in)
        return false;
    // A file that does not open leaves the lists as they were; a bad line leaves them part filled,
    // so use them only after true.
    entries.clear();
    helperAtlases.clear();
    helperFonts.clear();
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream words(line);
        if (line.rfind(kAtlasWord, 0) == 0 || line.rfind(kFontWord, 0) == 0)
        {
            std::string word;
            int64_t pathID = 0;
            if (!(words >> word >> pathID) || pathID <= 0 || (word != kAtlasWord && word != kFontWord))
                return false;
            (word == kAtlasWord ? helperAtlases : helperFonts).push_back(pathID);
            continue;
        }
        Entry entry;
        // Just one space is taken off; the rest of the line is the path, so paths may hold spaces.
        if (!(words >> entry.pathID) || entry.pathID <= 0 || words.get() != ' ' || !std::getline(words, entry.path) ||
            entry.path.empty())
            return false;
        entries.push_back(entry);
    }
    return true;
}

std::string SampleResourceTable::PathOfFile(const std::string& name)
{
    // A dot before the last slash belongs to a folder: "a.b/c" stays whole.
    const size_t dot = name.find_last_of('.');
    const size_t slash = name.find_last_of('/');
    return dot != std::string::npos && (slash == std::string::npos || dot > slash) ? name.substr(0, dot) : name;
}
