#pragma once

#include "Runtime/foundation/threads/Mutex.h"

#include <cstdint>
#include <string>
#include <vector>

// One file of an archive payload. Offsets count from the first payload byte
// (the first byte of the directory), after decompression.
struct FileEntry
{
    // As it stands in the directory; the persistent manager registers the file
    // under this path.
    std::string name;
    // One past the file's last byte.
    uint32_t end = 0;
    // The owning stream's block array, payload byte o at blocks[o / 102400][o %
    // 102400]; null for streams that keep no blocks.
    uint8_t** blocks = nullptr;
    uint32_t start = 0;
};

// Consumes the payload of a web archive piece by piece while it downloads,
// keeps it (in memory blocks or in a download-cache entry), reads its
// directory and lists the files whose data is present, and checks the CRC-32
// of the file data.
//
// Threads: the owning web stream's feeding thread is the only one that feeds,
// finishes and sets the error; the main thread re-reads the directory and walks
// the file list meanwhile. m_FilesMutex guards m_Files; every rebuild and every
// walk holds it throughout.
class FileStream
{
public:
    // GetStreamKind.
    enum StreamKind : int
    {
        kCompressedMemory = 0,
        kCompressedDiskCache = 1,
        kUncompressedMemory = 2,
        kUncompressedDiskCache = 3,
    };

    static constexpr const char* kDirectoryError = "Invalid Nexil Web File (Can't read Directory).";

    FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Called by ReadDirectory once per directory entry, under m_FilesMutex.
    virtual void AddFile(const std::string& name, uint32_t start, uint32_t end) = 0;
    virtual ~FileStream();
    // No more data will come: complete the stream.
    virtual void Finish() = 0;
    // The next size payload bytes, raw LZMA or plain as the kind says.
    virtual void FeedData(const uint8_t* data, uint32_t size) = 0;
    virtual int GetStreamKind() const = 0;
    // Payload bytes expected after decompression.
    virtual uint32_t GetTotalSize() const = 0;
    // Payload bytes decompressed (plain: received) so far; read from any thread.
    virtual uint32_t GetProcessedSize() const = 0;

    // Parses the directory from a contiguous range and calls AddFile for each
    // entry, after emptying the list. A truncated or malformed directory, an
    // entry name that is not a plain file name, or an entry that reaches past
    // the payload sets kDirectoryError and gives false.
    bool ReadDirectory(const uint8_t* data, uint32_t length);

    // Only meaningful on the feeding thread, or once it has ended.
    const std::string& GetError() const { return m_Error; }
    bool HasError() const { return !m_Error.empty(); }
    void SetExpectedCRC(uint32_t crc) { m_ExpectedCRC = crc; }
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }

    // A copy of the files known so far, in directory order.
    std::vector<FileEntry> GetFiles();
    // The files are listed while this is held; see m_FilesMutex.
    Mutex& GetFilesMutex() { return m_FilesMutex; }
    const std::vector<FileEntry>& GetFilesLocked() const { return m_Files; }

    // Names that would leave their folder or clash with the download cache's
    // own files are refused: empty names, "." and "..", names holding a path
    // separator, "..", a line break or a control character, and "__info" and
    // "__lock".
    static bool IsAcceptedFileName(const std::string& name);

protected:
    // Sets the error unless one is already set: the first failure sticks.
    void SetError(const std::string& error);
    // The directory parse without touching m_Error; the list is rebuilt either way.
    bool ParseDirectory(const uint8_t* data, uint32_t length);
    // Does nothing when no CRC is expected; sets the mismatch error otherwise,
    // covering the bytes of every listed file in directory order.
    void CheckCRC();

    // Guarded by m_FilesMutex.
    std::vector<FileEntry> m_Files;
    Mutex m_FilesMutex;
    // Feeding thread only; empty while all is well.
    std::string m_Error;
    // 0: no check. Set by the creator before the first FeedData.
    uint32_t m_ExpectedCRC = 0;
};
