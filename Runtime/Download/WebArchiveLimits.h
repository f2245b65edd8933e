#pragma once

#include <cstdint>

// How much a web archive may ask for. The sizes an archive announces (the
// payload size of its LZMA header or of its plain header, the LZMA
// dictionary) come from the download itself; an archive that announces more
// than these limits is refused with the header error of its kind before
// anything is allocated for it.
struct WebArchiveLimits
{
    // Payload bytes after decompression. The default leaves room for the
    // largest bundles a device can hold in memory.
    uint32_t maxPayloadSize = 512u * 1024u * 1024u;
    // The archives are built with an 8 MiB dictionary; larger ones are allowed
    // up to this.
    uint32_t maxDictionarySize = 64u * 1024u * 1024u;
};

// Read by every feeding thread; set at start-up (or by tests).
WebArchiveLimits GetWebArchiveLimits();
void SetWebArchiveLimits(const WebArchiveLimits& limits);
