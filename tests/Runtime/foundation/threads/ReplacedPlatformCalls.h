#pragma once

#include "Runtime/foundation/threads/ThreadPlatformCalls.h"

// A copy of the platform calls in which a test replaces some entries; the
// platform's own are back at the end of the scope.
class ReplacedPlatformCalls
{
public:
    ReplacedPlatformCalls() : calls(GetThreadPlatformCalls()) {}
    ~ReplacedPlatformCalls() { SetThreadPlatformCalls(nullptr); }
    ReplacedPlatformCalls(const ReplacedPlatformCalls&) = delete;
    ReplacedPlatformCalls& operator=(const ReplacedPlatformCalls&) = delete;

    void Install() { SetThreadPlatformCalls(&calls); }

    ThreadPlatformCalls calls;
};
