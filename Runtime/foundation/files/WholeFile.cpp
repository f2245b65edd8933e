/*
 * Handles files in one call, by path. The readers open a raw stream held by a scope guard, so each
 * early return closes it, and measure the file by seeking to its end before reading. The writer
 * goes through File instead, which logs a failed open or close.
 */
#include "Runtime/foundation/files/WholeFile.h"

#include "Runtime/foundation/files/File.h"

#include <cassert>
#include <cstdio>
#include <sys/stat.h>
#include <sys/types.h>

namespace
{
// Closes the stream when the scope ends.
class ScopedHandle
{
public:
    explicit ScopedHandle(FILE* handle) : m_Handle(handle) {}
    ~ScopedHandle()
    {
        if (m_Handle != nullptr)
            std::fclose(m_Handle);
    }
    // A copy would close the same stream twice.
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    FILE* Get() const { return m_Handle; }

private:
    FILE* m_Handle;
};

// The offset of the stream's end, or -1.
int64_t EndOffset(FILE* handle)
{
    // Leaves the stream at its end, so callers that read must seek back to the start.
    if (fseeko(handle, 0, SEEK_END) != 0)
        return -1;
    return static_cast<int64_t>(ftello(handle));
}
} // namespace

int64_t GetFileLength(const std::string& path)
{
    ScopedHandle handle(OpenFileHandle(path, kFileModeRead));
    if (handle.Get() == nullptr)
        return 0;
    // A directory opens for reading, but its end offset is no length (ext4
    // reports the largest offset there is).
    struct stat info;
    if (fstat(fileno(handle.Get()), &info) != 0 || S_ISDIR(info.st_mode))
        return 0;
    const int64_t length = EndOffset(handle.Get());
    // A failed measurement (-1) becomes 0, so callers cannot tell it from an empty file.
    return length > 0 ? length : 0;
}

bool ReadFileIntoBuffer(const std::string& path, void* buffer, int64_t position, size_t size)
{
    // No caller reads from anywhere but the start; a position would be ignored.
    assert(position == 0);
    (void)position;

    ScopedHandle handle(OpenFileHandle(path, kFileModeRead));
    if (handle.Get() == nullptr)
        return false;
    const int64_t length = EndOffset(handle.Get());
    // Checked before the read, so a file that is too short leaves buffer untouched. The sign test
    // comes first because -1 converted to unsigned would look huge.
    if (length < 0 || static_cast<uint64_t>(length) < static_cast<uint64_t>(size))
        return false;
    if (fseeko(handle.Get(), 0, SEEK_SET) != 0)
        return false;
    return std::fread(buffer, 1, size, handle.Get()) == size;
}

bool ReadStringFromFile(std::string& out, const std::string& path)
{
    ScopedHandle handle(OpenFileHandle(path, kFileModeRead));
    if (handle.Get() == nullptr)
        return false;
    const int64_t length = EndOffset(handle.Get());
    // Tested before the resize, so an oversized length causes no allocation.
    if (length < 0 || length > kMaxWholeFileReadSize)
        return false;
    if (fseeko(handle.Get(), 0, SEEK_SET) != 0)
        return false;

    const size_t size = static_cast<size_t>(length);
    out.resize(size);
    // An empty file skips the read and succeeds with an empty string.
    if (size > 0 && std::fread(out.data(), 1, size, handle.Get()) != size)
    {
        out.clear();
        return false;
    }
    return true;
}

bool WriteBytesToFile(const void* data, size_t size, const std::string& path)
{
    File file;
    if (!file.Open(path, kFileModeWrite, 0))
        return false;
    const bool written = file.Write(data, size);
    // Closed even after a failed write, and its result counts: small writes may sit in the stdio
    // buffer until now, so a full disk can first show up here.
    const bool closed = file.Close();
    return written && closed;
}
