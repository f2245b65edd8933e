#include "tools/sampledata/atlas/SampleAtlas.h"

#include "tools/sampledata/atlas/SampleAtlasIcons.h"

#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/Object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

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

private:
    static Rgba Lighter(Rgba colour)
    {
        const auto up = [](uint8_t value) { return uint8_t(std::min(255, value + 24)); };
        return Rgba{up(colour.r), up(colour.g), up(colour.b), colour.a};
    }

    uint8_t* m_Pixels;
};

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
        {"white", 96, 0, 8, 8, 0},    {"red_dot", 96, 16, 16, 16, 0}, {"star_full", 112, 16, 16, 16, 0},
        // Nothing at all: an icon's place before its window names the record's picture.
        {"clear", 104, 0, 8, 8, 0},
        // The sample flip-book's three frames: a dot that grows.
        {"flip_1", 0, 40, 16, 16, 0}, {"flip_2", 16, 40, 16, 16, 0}, {"flip_3", 32, 40, 16, 16, 0},
        // The loading screen's five pictures.
        {"loading_picture_1", 48, 40, 16, 16, 3}, {"loading_picture_2", 64, 40, 16, 16, 3},
        {"loading_picture_3", 80, 40, 16, 16, 3}, {"loading_picture_4", 96, 40, 16, 16, 3},
        {"loading_picture_5", 112, 40, 16, 16, 3},
    };
    return s_Sprites;
}

namespace
{
// The interface's sprites into the top band of rows of kWidth texels.
void DrawInterface(uint8_t* texels)
{
    Canvas canvas(texels);
    canvas.Box(Named("panel"), {{28, 36, 58, 240}, {96, 118, 160, 255}, 2.0f, 8.0f, false});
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
