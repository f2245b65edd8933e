#pragma once

#include "Runtime/Fonts/FontTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SystemFontTable;

// A face of a system font file.
struct OSFontFile
{
    std::string path;
    int32_t faceIndex = 0;
};

// Family name and style bits to the system face that holds them; only
// scalable faces. Built once per process, the first time a font needs it.
class OSFontFamilyMap : public std::map<FontFaceKey, OSFontFile>
{
};

// The lists and the table of this file, made and freed with the back end.
void CreateFontLookupTables();
void DestroyFontLookupTables();

// The families tried after a font's own names.
const std::vector<std::string>& GetDefaultFallbackFamilies();

// The folder scanned for system fonts. A platform setting: the device's own
// folder by default; another platform (or a test) points it elsewhere.
void SetSystemFontFolder(const std::string& folder);
const std::string& GetSystemFontFolder();
constexpr const char* kDefaultSystemFontFolder = "/System/Library/Fonts/Cache";

void ListSystemFontFiles(std::vector<std::string>& paths);
bool ReadFontFileFace(const std::string& path, std::string& familyName, std::string& styleName, int32_t& styleFlags,
                      int32_t& faceFlags, int32_t faceIndex, int32_t& faceCount);
bool LookupSystemFontTable(const std::string& fileKey, std::string& familyName, std::string& styleName,
                           int32_t& styleFlags, int32_t& faceFlags, int32_t faceIndex, int32_t& faceCount,
                           bool& found);
SystemFontTable* GetSystemFontTable();

void BuildOSFontFamilyMap();
void DestroyOSFontFamilyMap();
// The entry of the key in the map (built first when absent), or null.
const OSFontFile* FindOSFontFile(const FontFaceKey& key);
