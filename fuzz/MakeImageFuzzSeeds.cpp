// Writes the image decoder's seed corpus: small PNG files of each colour type
// the decoder transforms and JPEG files in colour, grey and progressive form.
#include "tests/Runtime/graphics/textures/ImageFileFixtures.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
void Write(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return 1;
    const std::string folder = argv[1];
    Write(folder + "/rgba.png", MakePNG(3, 2, PngKind::RGBA, std::vector<std::uint8_t>(3 * 2 * 4, 90)));
    Write(folder + "/palette.png", MakePNG(4, 4, PngKind::PaletteWithTRNS, std::vector<std::uint8_t>(16, 1)));
    Write(folder + "/grey16.png", MakePNG(2, 3, PngKind::Grey16, std::vector<std::uint8_t>(2 * 3 * 2, 0x40)));
    Write(folder + "/interlaced.png", MakePNG(9, 9, PngKind::InterlacedRGB, std::vector<std::uint8_t>(9 * 9 * 3, 7)));
    Write(folder + "/colour.jpg", MakeJPEG(16, 16, false, false));
    Write(folder + "/grey.jpg", MakeJPEG(8, 24, true, false));
    Write(folder + "/progressive.jpg", MakeJPEG(17, 9, false, true));
    return 0;
}
