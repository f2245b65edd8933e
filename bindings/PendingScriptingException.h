#pragma once

#include <cstdarg>

// Exceptions for scripts, set as the calling thread's pending exception: the
// runtime throws it in the managed caller once the native returns. Natives
// call one of these and then return a neutral value at once, so no C++ frame
// is ever unwound by the runtime. The message is formatted into a 5,120-byte
// buffer. A second exception while one is pending is dropped (the first wins).

void SetPendingNullReferenceException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetPendingNullReferenceExceptionNoMessage();
void SetPendingArgumentException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetPendingIndexOutOfRangeException(const char* format, ...) __attribute__((format(printf, 1, 2)));
void SetPendingSecurityException(const char* format, ...) __attribute__((format(printf, 1, 2)));
// NexilEngine.NexilException from the engine assembly (System.Exception without it).
void SetPendingNexilException(const char* format, ...) __attribute__((format(printf, 1, 2)));
