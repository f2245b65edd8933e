#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

// A method name with its hash, made once for a message and looked up in the
// method table of every behaviour the message reaches without measuring or
// hashing the text again. The hash is the tables' own (std::hash of the
// text), so a name made here finds what a plain text finds. Views the text:
// the text must outlive it.
struct ScriptMethodName
{
    explicit ScriptMethodName(std::string_view name) noexcept : text(name), hash(std::hash<std::string_view>{}(name)) {}

    friend bool operator==(const ScriptMethodName& name, std::string_view other) noexcept { return name.text == other; }

    std::string_view text;
    size_t hash;
};
