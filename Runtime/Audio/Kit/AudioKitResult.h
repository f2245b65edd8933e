#pragma once

// The audio kit's result codes: 0 is success; these are the ones callers act on.
namespace audiokit
{
enum KitResult : int
{
    kKitOK = 0,
    kKitErrCannotSeek = 20,
    kKitErrEndOfFile = 22,
    kKitErrFormat = 25,
    kKitErrInvalidHandle = 36,
    kKitErrInvalidParam = 37,
    kKitErrMemory = 43,
    kKitErrNotReady = 54,
    kKitErrOutputInit = 60,
    kKitErrUninitialized = 82,
    kKitLastKnownResult = 95,
};

// The kit's text for a code; "Unknown error." for codes it does not know.
const char* KitResultText(int code);
} // namespace audiokit
