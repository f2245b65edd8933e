// Writes a seed corpus of texts for the markup and layout target into the
// folder given as the first argument: plain and wrapped text, every tag,
// nested, unclosed and crossed tags, quads, huge sizes and material indices,
// tabs and line breaks, and a text longer than the layout's limit. Each seed
// is an options byte, a sizing byte and the text as little-endian UTF-16.
#include <cstdio>
#include <string>
#include <vector>

namespace
{
bool Save(const std::string& path, unsigned char options, unsigned char sizing, const std::string& text)
{
    std::vector<unsigned char> bytes{options, sizing};
    for (unsigned char c : text)
    {
        bytes.push_back(c);
        bytes.push_back(0);
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 2;
    }
    struct Seed
    {
        unsigned char options, sizing;
        std::string text;
    };
    const std::vector<Seed> seeds = {
        {0x00, 0x00, "Hello world"},
        {0x11, 0x00, "The quick brown fox jumps over the lazy dog, again and again."},
        {0x15, 0x05, "<b>bold</b> <i>italic</i> <color=#ff000080>red</color> <size=40>big</size>"},
        {0x19, 0x02, "<material=1>one</material><material=9>nine</material><material=-3>x</material>"},
        {0x01, 0x00, "<quad material=1 size=40 x=0.5 y=0 width=0.5 height=1> after <quad width=1e30 height=1e-30>"},
        {0x01, 0x00, "<b><i>crossed</b></i> <color=red >x</color> <x>off</x>"},
        {0x01, 0x00, "<b>unclosed <size=99999999999999999999>huge <color=#zzz>bad"},
        {0x01, 0x03, "<size=0>zero</size><size=2147483647>max</size><color=\"#fff\">q</color>"},
        {0x41, 0x00, "a\nb\tc\t\td\n\n  trailing   \n<b>\n</b>"},
        {0xD1, 0x10, "tab\tless\twrap\tat\tone\tpixel"},
        {0x27, 0x00, std::string(16390, 'w')},
        {0x01, 0x00, std::string(3000, '<') + "b>" + std::string(3000, '>')},
        {0x01, 0x00, "<COLOR=Red>x</color><quad><quad size=5 color=blue material=2 b=1 quad=2>"},
    };
    for (size_t i = 0; i < seeds.size(); ++i)
    {
        if (!Save(std::string(argv[1]) + "/text" + std::to_string(i), seeds[i].options, seeds[i].sizing,
                  seeds[i].text))
            return 1;
    }
    return 0;
}
