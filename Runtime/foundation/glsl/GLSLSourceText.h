#pragma once

#include <cstddef>
#include <string>

// Small text operations over GLSL ES sources.

// The number of a leading "#version" directive (leading whitespace and
// whitespace after '#' allowed), or 0 when the source does not start with one.
int GetGLSLVersion(const std::string& source);

// The position of the first character after the leading whitespace and
// directive lines (lines that begin with '#'); the size when nothing follows.
size_t SkipLeadingDirectives(const std::string& source);

// Moves position past the next ';' and the line feeds and carriage returns
// right after it. True when the position is then still inside the source.
bool AdvancePastStatement(const std::string& source, size_t& position);

// Replaces every occurrence of what at or after start; the search resumes after
// each replacement, so with may contain what. An empty what changes nothing.
void ReplaceAllFrom(std::string& text, const std::string& what, const std::string& with, size_t start);

// Whether a uniform is an array: its name (of length characters) ends in
// "[0]", or its array size is above 1. isArray, when given, receives the first
// of the two.
bool IsArrayUniformName(const char* name, int length, int arraySize, bool* isArray);
