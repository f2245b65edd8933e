#pragma once

#include <cstdint>
#include <map>
#include <string>

// What FreeType reports for one face of a system font file.
struct SystemFontFaceInfo
{
    const char* familyName = nullptr;
    const char* styleName = nullptr;
    int32_t styleFlags = 0;
    int32_t faceFlags = 0;
};

// The system's font files by file key (name without folder and extension),
// each with its faces by index. Filled once, from the band of the running
// system version; only files whose every face is known are listed, so any
// other file is read with FreeType. Main thread only.
class SystemFontTable
{
public:
    using FaceMap = std::map<int32_t, SystemFontFaceInfo>;
    using FileMap = std::map<std::string, FaceMap>;

    FileMap& GetFiles() { return m_Files; }
    const FileMap& GetFiles() const { return m_Files; }

private:
    FileMap m_Files;
};

// Enters the rows of the running system's band when the table is empty.
void BuildSystemFontTable(SystemFontTable& table);

// The system version bands of the table; -1 below the first band.
int SelectSystemFontBand();
