/*
 * Settles one count for two stored arrays that share it in memory: equal counts pass silently,
 * differing ones are logged as an error and the smaller is returned, so 5 and 3 give 3.
 */
#include "Runtime/Animation/motive/BlobTransfer.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"

namespace motive
{
uint32_t ReconcileSharedCount(uint32_t first, uint32_t second, const char* record, const char* firstName,
                              const char* secondName)
{
    if (first == second)
        return first;
    const std::string message =
        FormatString("A stored %s holds %u entries in %s but %u in %s: only the first %u of each are kept.", record,
                     first, firstName, second, secondName, std::min(first, second));
    ErrorString(message.c_str());
    return std::min(first, second);
}
} // namespace motive
