namespace NexilEngine
{
    // The engine's pixel formats, by their engine numbers.
    public enum TextureFormat
    {
        Alpha8 = 1,
        ARGB4444 = 2,
        RGB24 = 3,
        RGBA32 = 4,
        ARGB32 = 5,
        Float128 = 6,
        RGB565 = 7,
        BGR24 = 8,
        LuminanceAlpha16 = 9,
        DXT1 = 10,
        DXT3 = 11,
        DXT5 = 12,
        RGBA4444 = 13,
        BGRA32 = 14,
        PVRTC_RGB_2BPP = 30,
        PVRTC_RGBA_2BPP = 31,
        PVRTC_RGB_4BPP = 32,
        PVRTC_RGBA_4BPP = 33,
        ETC1_RGB8 = 34,
        ATC_RGB = 35,
        ATC_RGBA_INTERPOLATED_ALPHA = 36,
        EAC_R11 = 41,
        EAC_R11_SIGNED = 42,
        EAC_RG11 = 43,
        EAC_RG11_SIGNED = 44,
        ETC2_RGB8 = 45,
        ETC2_RGB8_PUNCHTHROUGH_ALPHA1 = 46,
        ETC2_RGBA8 = 47,
    }
}
