#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The resource paths of the sample's "resources.assets" and where each
// path's object lies in it, as the resource writer (nexil_sampleresources)
// leaves them for the data writer, which enters them in "mainData"'s resource
// table: one "<path ID> <path>" line per entry; and the objects the main
// game object's atlas helper files, one "atlas <path ID>" or "font <path ID>"
// line each.
struct SampleResourceTable
{
    // The file's name beside "mainData", as "mainData" names it.
    static constexpr const char* kFileName = "resources.assets";

    struct Entry
    {
        std::string path;
        int64_t pathID = 0;
    };
    std::vector<Entry> entries;
    // The path IDs of the atlas helper's atlases and fonts, in their order.
    std::vector<int64_t> helperAtlases;
    std::vector<int64_t> helperFonts;

    bool Write(const std::string& file) const;
    // False when the file cannot be read or a line is not an entry.
    bool Read(const std::string& file);

    // A configuration file's resource path: its name without the extension.
    static std::string PathOfFile(const std::string& name);
};
