#include "Runtime/foundation/clipboard/SystemCopyBuffer.h"

#include <mutex>

namespace
{
// Function-local so the buffer exists before any static initializer uses it.
struct CopyBuffer
{
    std::mutex mutex;
    std::string text; // guarded by mutex
};

CopyBuffer& GetCopyBuffer()
{
    static CopyBuffer buffer;
    return buffer;
}
} // namespace

std::string GetSystemCopyBuffer()
{
    CopyBuffer& buffer = GetCopyBuffer();
    std::lock_guard<std::mutex> lock(buffer.mutex);
    return buffer.text;
}

void SetSystemCopyBuffer(const std::string& text)
{
    CopyBuffer& buffer = GetCopyBuffer();
    std::lock_guard<std::mutex> lock(buffer.mutex);
    buffer.text = text;
}
