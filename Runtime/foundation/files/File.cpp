/*
 * Reads and writes files through stdio while keeping a separate record of where the next transfer
 * belongs. Open resets that record. The positioned Read and Write seek and update it, then hand
 * over to the sequential forms, which check the range, let PrepareTransfer realign the stream if
 * needed, and advance the record after success. A failed transfer leaves the record alone and
 * marks the stream as misplaced, so the next one seeks first. Sleeping between open attempts and
 * reporting errors go through two replaceable function pointers shared by all File objects.
 */
#include "Runtime/foundation/files/File.h"

#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/Thread.h"

#include <atomic>
#include <cerrno>
#include <limits>
#include <sys/types.h>

namespace
{
// Indexed by the FileOpenMode values, so the order here must match the enum.
constexpr const char* kOpenModeStrings[] = {"rb", "wb", "r+b", "ab"};
constexpr int kOpenModeCount = static_cast<int>(sizeof(kOpenModeStrings) / sizeof(kOpenModeStrings[0]));

void SleepCallingThread(double seconds)
{
    Thread::Sleep(seconds);
}

void LogErrorThroughLogString(const char* message, const char* file, int line)
{
    LogString(message, 0, file, line, kLogModeError);
}

// Atomic because files may be opened on several threads while a setter swaps the function. Neither
// pointer is ever null, since the setters turn null into the default, so callers need no check.
std::atomic<FileSleepFunction> g_RetrySleep{&SleepCallingThread};
std::atomic<FileErrorLogFunction> g_ErrorLog{&LogErrorThroughLogString};

void LogFileError(const std::string& message, const char* file, int line)
{
    g_ErrorLog.load()(message.c_str(), file, line);
}

// True when a transfer of size bytes starting at position keeps the position
// representable.
bool FitsAfter(int64_t position, size_t size)
{
    // The room left is computed by subtraction because position + size could itself overflow. At
    // 10 below the maximum, a size of 10 fits and 11 does not. The sign test comes first to keep
    // the subtraction in range.
    return position >= 0 &&
           static_cast<uint64_t>(size) <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max() - position);
}
} // namespace

FileSleepFunction SetFileOpenRetrySleep(FileSleepFunction sleep)
{
    return g_RetrySleep.exchange(sleep != nullptr ? sleep : &SleepCallingThread);
}

FileErrorLogFunction SetFileErrorLog(FileErrorLogFunction log)
{
    return g_ErrorLog.exchange(log != nullptr ? log : &LogErrorThroughLogString);
}

FILE* OpenFileHandle(const std::string& path, int mode)
{
    if (mode < 0 || mode >= kOpenModeCount)
        return nullptr;
    return std::fopen(PathToAbsolutePath(path).c_str(), kOpenModeStrings[mode]);
}

File::File() : m_Position(0), m_File(nullptr), m_LastTransfer(Transfer::kNone), m_StreamAtPosition(true)
{
}

File::~File()
{
    if (m_File != nullptr)
        Close();
}

bool File::Open(const std::string& path, int mode, int flags)
{
    Close();
    m_Path = path;

    m_File = OpenFileHandle(path, mode);
    m_Position = 0;
    m_LastTransfer = Transfer::kNone;
    m_StreamAtPosition = true;

    if (m_File == nullptr && (flags & kFileFlagRetry) != 0)
    {
        // The first attempt was made above, so a file that stays unavailable costs five attempts
        // and four sleeps, about 0.8 seconds in all, on the calling thread.
        for (int retry = 0; retry < kFileOpenRetryCount && m_File == nullptr; ++retry)
        {
            g_RetrySleep.load()(kFileOpenRetryInterval);
            m_File = OpenFileHandle(path, mode);
        }
    }

    if (m_File == nullptr)
    {
        if ((flags & kFileFlagSilent) == 0)
            LogFileError("Failed to open file at path: " + path, __FILE__, __LINE__);
        return false;
    }

    if (mode == kFileModeAppend)
    {
        // Writes in append mode always land at the end; record where that is.
        const off_t end = fseeko(m_File, 0, SEEK_END) == 0 ? ftello(m_File) : -1;
        m_Position = end >= 0 ? static_cast<int64_t>(end) : 0;
    }
    return true;
}

bool File::SeekTo(int64_t position)
{
    // Callers must have checked that the handle is open. m_Position is left to them: on failure it
    // still names the old place, and the cleared flag makes the next transfer seek back there.
    if (position < 0 || fseeko(m_File, static_cast<off_t>(position), SEEK_SET) != 0)
    {
        m_StreamAtPosition = false;
        return false;
    }
    m_StreamAtPosition = true;
    // A successful seek satisfies the stdio rule for changing direction, so either direction may
    // follow.
    m_LastTransfer = Transfer::kNone;
    return true;
}

bool File::PrepareTransfer(Transfer direction)
{
    const bool switchesDirection = m_LastTransfer != Transfer::kNone && m_LastTransfer != direction;
    if (!m_StreamAtPosition || switchesDirection)
        return SeekTo(m_Position);
    return true;
}

size_t File::Read(void* buffer, size_t size)
{
    if (m_File == nullptr)
    {
        LogFileError("Reading failed because the file was not opened", __FILE__, __LINE__);
        return 0;
    }
    if (!FitsAfter(m_Position, size) || !PrepareTransfer(Transfer::kRead))
        return 0;

    // The stdio error flag is sticky; left over from an earlier failure, it would make a plain end
    // of file below look like a stream error.
    clearerr(m_File);
    const size_t count = std::fread(buffer, 1, size, m_File);
    m_LastTransfer = Transfer::kRead;
    // A short count without an error is the end of the file. With 10 bytes and the position at 8,
    // a read of 4 returns 2 and moves the position to 10.
    if (count == size || !std::ferror(m_File))
    {
        m_Position += static_cast<int64_t>(count);
        return count;
    }
    m_StreamAtPosition = false;
    return 0;
}

size_t File::Read(int64_t position, void* buffer, size_t size)
{
    if (m_File == nullptr)
    {
        LogFileError("Reading failed because the file was not opened", __FILE__, __LINE__);
        return 0;
    }
    if (position != m_Position || !m_StreamAtPosition)
    {
        if (!SeekTo(position))
            return 0;
        // Recorded after the seek has worked, so a failed seek leaves the position where it was.
        m_Position = position;
    }
    return Read(buffer, size);
}

bool File::Write(const void* data, size_t size)
{
    if (m_File == nullptr)
    {
        LogFileError("Writing failed because the file was not opened", __FILE__, __LINE__);
        return false;
    }
    if (!FitsAfter(m_Position, size) || !PrepareTransfer(Transfer::kWrite))
        return false;

    clearerr(m_File);
    const size_t count = std::fwrite(data, 1, size, m_File);
    m_LastTransfer = Transfer::kWrite;
    if (count == size)
    {
        m_Position += static_cast<int64_t>(size);
        return true;
    }
    // Part of the data may have gone out and the stream's own offset is uncertain, so the next
    // transfer seeks to where this one began.
    m_StreamAtPosition = false;
    return false;
}

bool File::Write(int64_t position, const void* data, size_t size)
{
    if (m_File == nullptr)
    {
        LogFileError("Writing failed because the file was not opened", __FILE__, __LINE__);
        return false;
    }
    if (position != m_Position || !m_StreamAtPosition)
    {
        if (!SeekTo(position))
            return false;
        m_Position = position;
    }
    return Write(data, size);
}

bool File::Close()
{
    bool closed = true;
    if (m_File != nullptr)
    {
        // Buffered bytes are flushed here, so this can fail even though each Write returned true.
        // The stream is gone in both cases and must not be closed again.
        if (std::fclose(m_File) != 0)
        {
            LogFileError("Closing file " + m_Path, __FILE__, __LINE__);
            closed = false;
        }
        m_File = nullptr;
    }
    // Cleared after the message above, which still needs the path.
    m_Path.clear();
    m_LastTransfer = Transfer::kNone;
    m_StreamAtPosition = true;
    return closed;
}
