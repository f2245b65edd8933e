#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

// Open modes of File::Open and OpenFileHandle; only these four are valid.
enum FileOpenMode : int
{
    kFileModeRead = 0,      // "rb"
    kFileModeWrite = 1,     // "wb": creates or truncates
    kFileModeReadWrite = 2, // "r+b": the file must exist
    kFileModeAppend = 3,    // "ab": the position starts at the end of the file
};

// Flag bits of File::Open.
enum FileOpenFlags : int
{
    kFileFlagSilent = 1, // no message when the file cannot be opened
    kFileFlagRetry = 2,  // try again up to kFileOpenRetryCount more times, kFileOpenRetryInterval apart
};

constexpr int kFileOpenRetryCount = 4;
constexpr double kFileOpenRetryInterval = 0.2; // seconds

// The platform's open of the path made absolute (PathToAbsolutePath), with the
// mode's stdio string. Null for a failure or an invalid mode; logs nothing.
FILE* OpenFileHandle(const std::string& path, int mode);

// A file over a stdio stream that remembers the position of its next transfer.
// Used by one thread at a time.
//
// The position is the object's own record and is authoritative: after a failed
// transfer, and whenever the stream changes between reading and writing, the
// stream is placed at the position again before the next transfer (stdio
// requires a seek between the two directions).
class File
{
public:
    File();
    // Closes a handle that is still open; owners normally call Close first.
    ~File();
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // Closes whatever is open, then opens path (kept as given) in the mode.
    // With kFileFlagRetry a failed open is tried again; a final failure logs
    // "Failed to open file at path: " + path unless kFileFlagSilent is set.
    bool Open(const std::string& path, int mode, int flags);

    // Bytes read at the current position: all of them, or fewer at the end of
    // the file. 0 for a stream error (the position stays) or without a handle.
    size_t Read(void* buffer, size_t size);
    // As Read, at position (seeking first when it differs from the current one).
    size_t Read(int64_t position, void* buffer, size_t size);
    // True when all bytes were written at the current position.
    bool Write(const void* data, size_t size);
    // As Write, at position (seeking first when it differs from the current one).
    bool Write(int64_t position, const void* data, size_t size);

    // Closes the handle (logging "Closing file " + path when the close fails,
    // for instance when buffered bytes cannot be written) and empties the path.
    // False only when the close failed; the handle is dropped either way.
    bool Close();

    int64_t GetPosition() const { return m_Position; }
    const std::string& GetPath() const { return m_Path; }
    bool IsOpen() const { return m_File != nullptr; }
    // The open stream, or null.
    FILE* GetHandle() const { return m_File; }

private:
    enum class Transfer
    {
        kNone,
        kRead,
        kWrite,
    };

    // Places the stream at the position when a transfer in this direction
    // needs it. False when the seek failed.
    bool PrepareTransfer(Transfer direction);
    bool SeekTo(int64_t position);

    int64_t m_Position;
    std::string m_Path;
    FILE* m_File;
    Transfer m_LastTransfer;
    bool m_StreamAtPosition; // false after a failed transfer or seek
};

// Seams for what File needs from outside, so that tests can count retries and
// read messages without sleeping or parsing console output. Each setter
// returns the function it replaces; null restores the default.

// Sleeps between open attempts (default: the calling thread sleeps).
using FileSleepFunction = void (*)(double seconds);
FileSleepFunction SetFileOpenRetrySleep(FileSleepFunction sleep);

// Receives the file layer's error messages (default: LogString as an error).
using FileErrorLogFunction = void (*)(const char* message, const char* file, int line);
FileErrorLogFunction SetFileErrorLog(FileErrorLogFunction log);
