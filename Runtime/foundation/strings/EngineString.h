#pragma once

#include "Runtime/foundation/memory/STLAllocator.h"

#include <string>

// Engine strings are the standard library's strings. The temporary form takes
// its storage from the calling thread's temporary allocator, for texts that
// live no longer than the call that builds them.
using EngineString = std::string;
using TempString = std::basic_string<char, std::char_traits<char>, stl_allocator<char, kMemTempAlloc>>;
