#include "tools/sampledata/atlas/SampleAtlas.h"

#include "tools/sampledata/atlas/SampleAtlasIcons.h"

#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/Object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace SampleAtlas
{
namespace
{
struct Rgba
{
    uint8_t r, g, b, a;
};

// What one rounded box looks like: its fill, its edge of `edgeWidth` texels
// and the radius of its corners.
struct BoxLook
{
    Rgba fill;
    Rgba edge;
    float edgeWidth;
    float radius;
    // The top half a little lighter, as a raised face.
    bool raised;
};

// A five by seven pixel font of the characters the atlas's words and numbers
// use; a row's bits run from the left column (0x10) to the right (0x01).
constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;

struct Glyph
{
    char character;
    uint8_t rows[kGlyphHeight];
};

constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}}, {'B', {0x1E, 0x11, 0x11, 0x1E, 0x11, 0x11, 0x1E}},
    {'C', {0x0E, 0x11, 0x10, 0x10, 0x10, 0x11, 0x0E}}, {'D', {0x1C, 0x12, 0x11, 0x11, 0x11, 0x12, 0x1C}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}}, {'F', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x10}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}}, {'H', {0x11, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}}, {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}}, {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'R', {0x1E, 0x11, 0x11, 0x1E, 0x14, 0x12, 0x11}}, {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'!', {0x04, 0x04, 0x04, 0x04, 0x04, 0x00, 0x04}}, {'+', {0x00, 0x04, 0x04, 0x1F, 0x04, 0x04, 0x00}},
    {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
};

bool GlyphPixel(char character, int column, int row)
{
    for (const Glyph& glyph : kGlyphs)
        if (glyph.character == character)
            return (glyph.rows[row] >> (kGlyphWidth - 1 - column) & 1) != 0;
    return false;
}

class Canvas
{
public:
    explicit Canvas(uint8_t* pixels) : m_Pixels(pixels) {}

    // (x, y) from the top left of rows of kWidth texels.
    void Put(int x, int y, Rgba colour)
    {
        uint8_t* at = m_Pixels + 4 * (size_t(y) * kWidth + size_t(x));
        at[0] = colour.r;
        at[1] = colour.g;
        at[2] = colour.b;
        at[3] = colour.a;
    }

    // A rounded box filling the sprite's rectangle; the texels outside the
    // corners' arcs are transparent, the arcs themselves smoothed over one
    // texel.
    void Box(const Sprite& sprite, const BoxLook& look)
    {
        const float half[2] = {sprite.width * 0.5f, sprite.height * 0.5f};
        for (int y = 0; y < sprite.height; ++y)
        {
            for (int x = 0; x < sprite.width; ++x)
            {
                const float px = std::fabs(x + 0.5f - half[0]);
                const float py = std::fabs(y + 0.5f - half[1]);
                // Distance inside the rounded rectangle's outline (negative outside).
                const float qx = std::max(px - (half[0] - look.radius), 0.0f);
                const float qy = std::max(py - (half[1] - look.radius), 0.0f);
                const float outside = std::sqrt(qx * qx + qy * qy) - look.radius;
                const float inside =
                    -std::max(outside, std::max(px - half[0], py - half[1]));
                const float cover = std::clamp(inside + 0.5f, 0.0f, 1.0f);
                Rgba colour = inside < look.edgeWidth ? look.edge : look.fill;
                if (look.raised && inside >= look.edgeWidth && y < sprite.height / 2)
                    colour = Lighter(colour);
                colour.a = uint8_t(colour.a * cover + 0.5f);
                Put(sprite.x + x, sprite.y + y, colour);
            }
        }
    }

    // A disc of the share of the sprite's half size as its radius.
    void Disc(const Sprite& sprite, Rgba colour, float share = 1.0f)
    {
        const float radius = std::min(sprite.width, sprite.height) * 0.5f * share;
        for (int y = 0; y < sprite.height; ++y)
        {
            for (int x = 0; x < sprite.width; ++x)
            {
                const float dx = x + 0.5f - sprite.width * 0.5f;
                const float dy = y + 0.5f - sprite.height * 0.5f;
                const float cover = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                Rgba texel = colour;
                texel.a = uint8_t(colour.a * cover + 0.5f);
                Put(sprite.x + x, sprite.y + y, texel);
            }
        }
    }

    // A five-pointed star: a point is inside when its angle's radius of the
    // star's outline is beyond its distance from the centre.
    void Star(const Sprite& sprite, Rgba colour)
    {
        const float outer = std::min(sprite.width, sprite.height) * 0.5f;
        const float inner = outer * 0.45f;
        constexpr float kPi = 3.14159265f;
        for (int y = 0; y < sprite.height; ++y)
        {
            for (int x = 0; x < sprite.width; ++x)
            {
                const float dx = x + 0.5f - sprite.width * 0.5f;
                const float dy = sprite.height * 0.5f - (y + 0.5f);
                const float angle = std::atan2(dx, dy);
                // Within one point's fifth of the turn, from its tip (0) to the notch (1).
                const float fifth = 2.0f * kPi / 5.0f;
                float phase = std::fmod(std::fabs(angle), fifth) / (fifth * 0.5f);
                if (phase > 1.0f)
                    phase = 2.0f - phase;
                const float edge = outer + (inner - outer) * phase;
                const float cover = std::clamp(edge - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
                Rgba texel = colour;
                texel.a = uint8_t(colour.a * cover + 0.5f);
                Put(sprite.x + x, sprite.y + y, texel);
            }
        }
    }

    void Fill(const Sprite& sprite, Rgba colour)
    {
        for (int y = 0; y < sprite.height; ++y)
            for (int x = 0; x < sprite.width; ++x)
                Put(sprite.x + x, sprite.y + y, colour);
    }

    // A ring: a disc with a hole of the share of its radius.
    void Ring(const Sprite& sprite, Rgba colour, float hole)
    {
        const float outer = std::min(sprite.width, sprite.height) * 0.5f;
        const float inner = outer * hole;
        for (int y = 0; y < sprite.height; ++y)
        {
            for (int x = 0; x < sprite.width; ++x)
            {
                const float dx = x + 0.5f - sprite.width * 0.5f;
                const float dy = y + 0.5f - sprite.height * 0.5f;
                const float distance = std::sqrt(dx * dx + dy * dy);
                const float cover =
                    std::clamp(std::min(outer - distance, distance - inner) + 0.5f, 0.0f, 1.0f);
                Rgba texel = colour;
                texel.a = uint8_t(colour.a * cover + 0.5f);
                Put(sprite.x + x, sprite.y + y, texel);
            }
        }
    }

    // A spinner's frame: dots round a circle, the frame's own dot the
    // brightest and those behind it fading, so that the frames in turn read
    // as a turning wheel. The dots stay clear of the sprite's edge.
    void Spinner(const Sprite& sprite, Rgba colour, int lit, int dots)
    {
        constexpr float kPi = 3.14159265f;
        const float radius = std::min(sprite.width, sprite.height) * 0.5f;
        const float ring = radius * 0.62f;
        const float dot = radius * 0.24f;
        for (int y = 0; y < sprite.height; ++y)
        {
            for (int x = 0; x < sprite.width; ++x)
            {
                const float dx = x + 0.5f - sprite.width * 0.5f;
                const float dy = y + 0.5f - sprite.height * 0.5f;
                float alpha = 0.0f;
                for (int d = 0; d < dots; ++d)
                {
                    const float angle = 2.0f * kPi * float(d) / float(dots);
                    const float cx = ring * std::sin(angle);
                    const float cy = -ring * std::cos(angle);
                    const float distance = std::sqrt((dx - cx) * (dx - cx) + (dy - cy) * (dy - cy));
                    const float cover = std::clamp(dot - distance + 0.5f, 0.0f, 1.0f);
                    const int behind = (lit - d + dots) % dots;
                    alpha = std::max(alpha, cover * (1.0f - float(behind) / float(dots)));
                }
                Rgba texel = colour;
                texel.a = uint8_t(colour.a * alpha + 0.5f);
                Put(sprite.x + x, sprite.y + y, texel);
            }
        }
    }

    // A line of the pixel font's glyphs, each font pixel `scale` texels
    // square, centred in the sprite, with a one-texel outline around the
    // strokes so that it reads over any ground.
    void Text(const Sprite& sprite, const char* text, int scale, Rgba colour, Rgba outline)
    {
        const int length = int(std::strlen(text));
        const int width = (length * (kGlyphWidth + 1) - 1) * scale;
        const int height = kGlyphHeight * scale;
        const int left = (sprite.width - width) / 2;
        const int top = (sprite.height - height) / 2;
        const auto inked = [&](int x, int y)
        {
            if (x < left || y < top || x >= left + width || y >= top + height)
                return false;
            const int fx = (x - left) / scale;
            const int fy = (y - top) / scale;
            const int glyph = fx / (kGlyphWidth + 1);
            const int column = fx % (kGlyphWidth + 1);
            return column < kGlyphWidth && GlyphPixel(text[glyph], column, fy);
        };
        for (int y = 0; y < sprite.height; ++y)
        {
            for (int x = 0; x < sprite.width; ++x)
            {
                if (inked(x, y))
                {
                    Put(sprite.x + x, sprite.y + y, colour);
                    continue;
                }
                bool edge = false;
                for (int dy = -1; dy <= 1 && !edge; ++dy)
                    for (int dx = -1; dx <= 1 && !edge; ++dx)
                        edge = inked(x + dx, y + dy);
                if (edge)
                    Put(sprite.x + x, sprite.y + y, outline);
            }
        }
    }

private:
    static Rgba Lighter(Rgba colour)
    {
        const auto up = [](uint8_t value) { return uint8_t(std::min(255, value + 24)); };
        return Rgba{up(colour.r), up(colour.g), up(colour.b), colour.a};
    }

    uint8_t* m_Pixels;
};

// The battle's popups, in the interface's band beside its other sprites: a
// floating number's digits (healing, damage, and damage's flash), twelve by
// sixteen texels each, a set a row; the words a strike shows over a unit and
// the word the fight opens with, 64 by 32 each; the victory's tiers, 76 by 32.
const char* const kDigitSets[] = {"num_g_", "num_r_", "num_lt_r_"};
constexpr int kDigitWidth = 12;
constexpr int kDigitHeight = 16;
constexpr int kDigitSetY[] = {0, 16, 32};
constexpr int kDigitSetX[] = {128, 128, 128};

struct Word
{
    const char* sprite;
    const char* text;
    int x, y, width;
};

// The strike's words, the fight's opening word and the victory's three tiers.
constexpr Word kWords[] = {
    {"effect_dodge", "DODGE", 312, 0, 64},      {"effect_counter", "BLOCK", 376, 0, 64},
    {"effect_critical", "CRIT!", 440, 0, 64},   {"effect_rage_up", "RAGE+", 312, 32, 64},
    {"effect_rage_down", "RAGE-", 376, 32, 64}, {"battle_popup", "FIGHT", 440, 32, 64},
    {"tier_1", "NORMAL", 128, 64, 76},          {"tier_2", "HARD", 204, 64, 76},
    {"tier_3", "HEROIC", 280, 64, 76},
};
constexpr int kWordHeight = 32;
constexpr int kSpinnerFrames = 8;

std::vector<Sprite> WithBattleSprites(std::vector<Sprite> sprites)
{
    for (int set = 0; set < 3; ++set)
        for (int digit = 0; digit < 10; ++digit)
            sprites.push_back({std::string(kDigitSets[set]) + char('0' + digit), kDigitSetX[set] + digit * kDigitWidth,
                               kDigitSetY[set], kDigitWidth, kDigitHeight, 0});
    for (const Word& word : kWords)
        sprites.push_back({word.sprite, word.x, word.y, word.width, kWordHeight, 0});
    return sprites;
}

const Sprite& Named(const char* name)
{
    for (const Sprite& sprite : Sprites())
        if (sprite.name == name)
            return sprite;
    return Sprites().front();
}
} // namespace

const std::vector<Sprite>& Sprites()
{
    // The panel first: a sprite widget without a name takes the atlas's first.
    static const std::vector<Sprite> s_Sprites = {
        {"panel", 0, 0, 32, 32, 10},  {"button", 32, 0, 32, 32, 10}, {"slot_empty", 64, 0, 32, 32, 10},
        {"white", 96, 0, 8, 8, 0},    {"red_dot", 96, 16, 16, 16, 0},
        // A texel clear all round: a star drawn large samples its edge's
        // neighbours, and the dot's and the digits' rims showed as a line
        // beside it.
        {"star_full", 113, 17, 14, 14, 0},
        // Nothing at all: an icon's place before its window names the record's
        // picture. Inside its block, clear texels all round: at its edge a mark
        // drawn large sampled the white beside it and showed as a thin line.
        {"clear", 106, 2, 4, 4, 0},
        // The sample flip-book's three frames: a dot that grows.
        {"flip_1", 0, 40, 16, 16, 0}, {"flip_2", 16, 40, 16, 16, 0}, {"flip_3", 32, 40, 16, 16, 0},
        // The loading screen's five pictures.
        {"loading_picture_1", 48, 40, 16, 16, 3}, {"loading_picture_2", 64, 40, 16, 16, 3},
        {"loading_picture_3", 80, 40, 16, 16, 3}, {"loading_picture_4", 96, 40, 16, 16, 3},
        {"loading_picture_5", 112, 40, 16, 16, 3},
        // A plain disc and a ring, white, for tinting.
        {"disc", 248, 0, 32, 32, 0}, {"ring", 280, 0, 32, 32, 0},
        // The network wait's spinner, eight frames.
        {"loading_0", 357, 66, 19, 19, 0}, {"loading_1", 376, 66, 19, 19, 0}, {"loading_2", 395, 66, 19, 19, 0},
        {"loading_3", 414, 66, 19, 19, 0}, {"loading_4", 433, 66, 19, 19, 0}, {"loading_5", 452, 66, 19, 19, 0},
        {"loading_6", 471, 66, 19, 19, 0}, {"loading_7", 490, 66, 19, 19, 0},
    };
    static const std::vector<Sprite> s_All = WithBattleSprites(s_Sprites);
    return s_All;
}

namespace
{
// The interface's sprites into the top band of rows of kWidth texels.
void DrawInterface(uint8_t* texels)
{
    Canvas canvas(texels);
    canvas.Box(Named("panel"), {{28, 36, 58, 255}, {96, 118, 160, 255}, 2.0f, 8.0f, false});
    canvas.Box(Named("button"), {{196, 132, 52, 255}, {110, 64, 22, 255}, 2.0f, 8.0f, true});
    canvas.Box(Named("slot_empty"), {{20, 24, 36, 160}, {150, 150, 160, 255}, 3.0f, 6.0f, false});
    canvas.Fill(Named("white"), {255, 255, 255, 255});
    canvas.Disc(Named("red_dot"), {220, 40, 40, 255});
    canvas.Star(Named("star_full"), {250, 210, 60, 255});
    canvas.Disc(Named("flip_1"), {90, 200, 240, 255}, 0.3f);
    canvas.Disc(Named("flip_2"), {90, 200, 240, 255}, 0.6f);
    canvas.Disc(Named("flip_3"), {90, 200, 240, 255}, 1.0f);
    const Rgba pictures[] = {
        {70, 130, 90, 255}, {150, 90, 60, 255}, {60, 90, 160, 255}, {140, 60, 130, 255}, {170, 150, 70, 255}};
    for (int i = 0; i < 5; ++i)
        canvas.Box(Named(("loading_picture_" + std::to_string(i + 1)).c_str()),
                   {pictures[i], {230, 220, 190, 255}, 1.5f, 3.0f, true});
    canvas.Disc(Named("disc"), {255, 255, 255, 255});
    canvas.Ring(Named("ring"), {255, 255, 255, 255}, 0.72f);
    for (int frame = 0; frame < kSpinnerFrames; ++frame)
        canvas.Spinner(Named(("loading_" + std::to_string(frame)).c_str()), {235, 225, 200, 255}, frame, kSpinnerFrames);
    const Rgba digitColours[] = {{110, 240, 120, 255}, {255, 96, 64, 255}, {255, 244, 210, 255}};
    const Rgba outline{24, 16, 12, 230};
    for (int set = 0; set < 3; ++set)
        for (int digit = 0; digit < 10; ++digit)
        {
            const char text[] = {char('0' + digit), '\0'};
            canvas.Text(Named((std::string(kDigitSets[set]) + text[0]).c_str()), text, 2, digitColours[set], outline);
        }
    const Rgba wordColours[] = {{200, 230, 255, 255}, {170, 200, 255, 255}, {255, 210, 60, 255},
                                {255, 170, 60, 255},  {160, 170, 190, 255}, {255, 235, 150, 255},
                                {180, 230, 180, 255}, {255, 200, 120, 255}, {255, 140, 110, 255}};
    for (size_t i = 0; i < std::size(kWords); ++i)
        canvas.Text(Named(kWords[i].sprite), kWords[i].text, 2, wordColours[i], outline);
}

std::vector<SampleAtlasIcons::Icon> ReadReported(const std::string& icons)
{
    std::string errors;
    std::vector<SampleAtlasIcons::Icon> read = SampleAtlasIcons::ReadIcons(icons, &errors);
    if (!errors.empty())
        std::fprintf(stderr, "sample atlas: %s", errors.c_str());
    return read;
}
} // namespace

Texture2D* MakeTexture(const std::string& icons)
{
    const std::vector<SampleAtlasIcons::Icon> read = ReadReported(icons);
    const SampleAtlasIcons::Layout layout = SampleAtlasIcons::Arrange(read, kInterfaceHeight);
    std::vector<uint8_t> texels(size_t(4) * kWidth * size_t(layout.height), uint8_t(0));
    DrawInterface(texels.data());
    if (!SampleAtlasIcons::Draw(read, layout, NEXIL_ICON_FONT_FILE, texels.data()))
    {
        std::fprintf(stderr, "sample atlas: the icons' label font %s cannot be read\n", NEXIL_ICON_FONT_FILE);
        return nullptr;
    }
    // By name, so that a host without the texture class registered gets null.
    const int classID = Object::StringToClassID("Texture2D");
    auto* texture = classID != -1 ? static_cast<Texture2D*>(Object::Produce(classID, 0, kMemBaseObject,
                                                                            ObjectCreationMode::CreateDefault))
                                  : nullptr;
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    if (!texture->InitTextureData(kWidth, layout.height, RGBA32, 0, 1, 0))
        return nullptr;
    texture->SetName("SampleAtlas");
    // The texture's rows run from the bottom.
    const size_t row = size_t(4) * kWidth;
    for (int y = 0; y < layout.height; ++y)
        std::copy_n(&texels[size_t(y) * row], row, texture->GetRawImageData() + size_t(layout.height - 1 - y) * row);
    texture->SetFilterMode(kFilterBilinear);
    texture->SetWrapMode(kWrapClamp);
    return texture;
}

std::string Describe(const std::string& icons)
{
    std::vector<Sprite> sprites = Sprites();
    const std::vector<Sprite> drawn = SampleAtlasIcons::Arrange(ReadReported(icons), kInterfaceHeight).All();
    sprites.insert(sprites.end(), drawn.begin(), drawn.end());
    std::string text;
    for (const Sprite& sprite : sprites)
    {
        if (!text.empty())
            text += ';';
        text += sprite.name + ' ' + std::to_string(sprite.x) + ' ' + std::to_string(sprite.y) + ' ' +
                std::to_string(sprite.width) + ' ' + std::to_string(sprite.height) + ' ' +
                std::to_string(sprite.border);
    }
    return text;
}
} // namespace SampleAtlas
