// SCAFFOLDING: replaced by the real logging.
#include "Runtime/foundation/logging/Logging.h"
#include <cstdio>
void LogString(const char* message, int, const char* file, int line, int, int, int) { std::printf("%s \n(Filename: %s Line: %i)\n\n", message, file, line); }
void PrintConsole(const char* format, ...) { va_list a; va_start(a, format); std::vprintf(format, a); va_end(a); }
