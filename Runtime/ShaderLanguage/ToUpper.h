#pragma once

#include <string>

namespace Prismal
{
// ASCII upper case: only 'a' to 'z' change; every other byte stays, so the
// result never depends on the locale. Pass and queue names use the copy,
// required-option lists the in-place form.
std::string ToUpper(const std::string& text);
void ToUpperInPlace(std::string& text);
}
