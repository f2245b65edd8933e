#pragma once

#include "Classes/Nexil/MediaTime.h"

#include <cstdint>
#include <string>
#include <vector>

// What a video file holds, as the stand-in media framework plays it.
struct VideoContent
{
    struct Frame
    {
        MediaTime presentationTime;
        // width * height BGRA pixels, rows first to last.
        std::vector<uint8_t> bgra;
    };

    bool hasVideoTrack = false;
    std::vector<int32_t> audioTrackIDs;
    uint32_t width = 0;
    uint32_t height = 0;
    MediaTime duration = kMediaTimeZero;
    // In presentation order.
    std::vector<Frame> frames;
};

// The raw video format this platform's stand-in decodes: little-endian
//   "NXRV", video track count (u32, 0 or 1), audio track count (u32), width (u32),
//   height (u32), timescale (u32, > 0), duration value (i64), frame count (u32),
//   then per frame its presentation time value (i64) and width * height * 4 BGRA bytes,
//   followed by one track ID (i32) per audio track.
// Without a video track width, height and frame count are 0; with one, width and
// height are above 0.
constexpr char kRawVideoMagic[4] = {'N', 'X', 'R', 'V'};

// False for bytes that are not a complete, consistent raw video; every count
// and size is checked against the bytes that are left.
bool DecodeRawVideo(const std::vector<uint8_t>& bytes, VideoContent* content);
std::vector<uint8_t> EncodeRawVideo(const VideoContent& content);
