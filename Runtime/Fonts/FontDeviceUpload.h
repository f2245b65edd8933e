#pragma once

// The font's glyph rectangles go straight to the device texture: rows of
// `byteCount / height` bytes each (a glyph bitmap's pitch) are packed tight
// for the device, which takes rows of exactly width pixels. Nothing without a
// device, for an empty rectangle, or when the rows are shorter than the width.
void UploadFontTextureSubData2D(int textureID, const unsigned char* pixels, int byteCount, int mipLevel, int x, int y,
                                int width, int height, int format, int colorSpace);
