#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

#include <cstdarg>
#include <cstdint>

// Exceptions raised into scripts from internal calls. None of these return:
// the runtime unwinds past the caller's C++ frames without running their
// destructors, so call them last, with no lock held and no object that needs
// destruction alive. The message is formatted into a 5,120-byte buffer.

constexpr int kRaisedExceptionMessageSize = 5120;

[[noreturn]] void RaiseManagedException(const char* nameSpace, const char* className, const char* format,
                                        va_list arguments) __attribute__((format(printf, 3, 0)));
[[noreturn]] void RaiseSystemException(const char* className, const char* format, va_list arguments)
    __attribute__((format(printf, 2, 0)));

// NexilEngine.NexilException from the engine assembly.
[[noreturn]] void RaiseNexilException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseIndexOutOfRangeException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseNullReferenceException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
[[noreturn]] void RaiseNullReferenceExceptionNoMessage();

// The value, unless it is null (or 0): then System.NullReferenceException "(null)".
template <class T> T* RaiseNullReferenceIfNull(T* pointer)
{
    if (pointer == nullptr)
        RaiseNullReferenceException("(null)");
    return pointer;
}
int32_t RaiseNullReferenceIfZero(int32_t value);
