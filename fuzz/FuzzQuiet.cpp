// Linked into every fuzz target: the engine's console stays silent. Malformed
// inputs make the readers log by the thousand a second, and a run that prints
// them measures the terminal instead of the reader (and fills the disk). The
// messages are still formatted, as the readers' callers would see them.
#include "Runtime/foundation/logging/Logging.h"

#include <cstdarg>

namespace
{
int DropConsoleText(int, const char*, va_list)
{
    return 0;
}

const bool s_Quiet = [] {
    SetConsoleHook(&DropConsoleText);
    SetConsoleOutputStream(nullptr);
    return true;
}();
} // namespace
