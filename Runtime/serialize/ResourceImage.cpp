/*
 * Loads a raw data file in the constructor and frees it in the destructor; a streamed image, or a
 * length of 0 or less, leaves the data null and the size 0.
 */
#include "Runtime/serialize/ResourceImage.h"

#include "Runtime/foundation/files/WholeFile.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cstring>

ResourceImage::ResourceImage(const std::string& path, bool streamed) : m_Path(path)
{
    if (streamed)
        return;
    const int64_t length = GetFileLength(path);
    if (length <= 0)
        return;
    // An image larger than a 32-bit offset can address is read only that far.
    m_Size = UInt64(std::min<int64_t>(length, kMaxWholeFileReadSize));
    m_Data = static_cast<UInt8*>(
        MemAllocEx(size_t(m_Size), kDefaultMemoryAlignment, kMemResource, kAllocateOptionReturnNullIfOutOfMemory));
    if (m_Data == nullptr)
    {
        // Size and pointer must agree: a size left behind would promise bytes that do not exist.
        m_Size = 0;
        LogString("Resource image couldn't be loaded completely", 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    if (!ReadFileIntoBuffer(path, m_Data, 0, size_t(m_Size)))
    {
        // Never hand out bytes that were not read.
        std::memset(m_Data, 0, size_t(m_Size));
        // The size is kept, so a failed read yields an image of that many zero bytes.
        LogString("Resource image couldn't be loaded completely", 0, __FILE__, __LINE__, kLogModeError);
    }
}

ResourceImage::~ResourceImage()
{
    MemFree(m_Data, kMemResource);
}
