#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Path strings. Paths use '/' as separator on every platform; none of these
// helpers touches the file system.

// Joins a and b with exactly one '/' between them; an empty part yields the other unchanged.
std::string AppendPathName(const std::string& a, const std::string& b);
// p + "." + extension, or p alone when the extension is empty.
std::string AppendPathNameExtension(const std::string& p, const std::string& extension);
// The text after the last '.' of the last component, without the dot; "" when that component has none.
std::string GetPathNameExtension(const std::string& p);
// p without its extension; p unchanged when its last component has no '.'.
std::string DeletePathNameExtension(const std::string& p);
// The text after the last '/', or the whole of p when it has none.
std::string GetLastPathNameComponent(const std::string& p);
// The text before the last '/', or "" when p has none.
std::string DeleteLastPathNameComponent(const std::string& p);

// The pieces of text[0, length) between occurrences of the delimiter, in order.
// Empty pieces (at either end, or between two adjacent delimiters) are dropped.
std::vector<std::string> SplitString(const char* text, size_t length, char delimiter);
