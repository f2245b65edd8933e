/*
 * Measures, lays out and draws the text side of GUI styles, and finds text cursor positions for
 * them. Sizing and cursor functions build a text generator from the style and content, then read
 * its size or ask it about character positions. Drawing requests a generator with the state's
 * colour and renders it with one shared clip-aware material, under a temporary view matrix. That
 * material, the default font and the built-in skin are loaded on first use and kept in file-level
 * state until one of the Forget functions clears them.
 */
#include "Runtime/IMGUI/GUIStyleText.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/IMGUI/GUIClipping.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/IMGUI/GUIStyleDrawing.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/Text/TextMeshGenerator.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/objects/PPtr.h"

#include <algorithm>
#include <cmath>

namespace
{
// Not saved and not shown.
constexpr int kTextMaterialHideFlags = 13;
// Goes in as the alignment argument, while the style's own alignment is passed as the anchor.
constexpr int kFollowAnchor = 3;
// Shared by the wrapped and unwrapped requests, so text with tabs measures the same in both.
constexpr float kGUITabSize = 16.0f;

// One material serves all text drawn here, so its colour and texture must be set again before each
// draw.
PPtr<Material> g_TextMaterial;
// An instance ID, not a pointer: it is resolved on each use, and 0 means not loaded yet.
int g_BuiltinFont = 0;
// Only slot 0 is ever filled.
constexpr int kBuiltinSkinSlots = 3;
// Instance IDs as well, with 0 for an empty slot.
int g_BuiltinSkins[kBuiltinSkinSlots] = {0, 0, 0};
constexpr const char* kBuiltinSkinName = "GameSkin/GameSkin.guiskin";

// A text-only style reports no image even when the content carries one, so its size calculations
// ignore the picture.
Texture* ImageOf(const GUIStyle& style, const GUIContent& content)
{
    return style.imagePosition != GUIStyle::kTextOnly ? static_cast<Texture*>(PPtr<Texture>(content.image)) : nullptr;
}

// No image measures as zero, which lets callers add the result without testing for null first.
Vector2f SizeOf(const Texture* image)
{
    return image != nullptr ? Vector2f(float(image->GetSourceWidth()), float(image->GetSourceHeight()))
                            : Vector2f(0.0f, 0.0f);
}

// The style's font, else the default GUI font, else the built-in one (logged when missing).
Font* MeasuringFont(const GUIStyle& style)
{
    if (Font* own = PPtr<Font>(style.font))
        return own;
    if (Font* font = PPtr<Font>(GetDefaultGUIFont()))
        return font;
    return GetBuiltinDefaultFont();
}

// Creates the material on first use and returns the kept one afterwards. Returns null when the
// shader can't be loaded; nothing is stored then, so the next call tries again.
Material* TextMaterial()
{
    // The shader cuts by the clip texture, which is made on first use.
    GetGUIClipTexture();
    if (Material* material = g_TextMaterial)
        return material;
    Object* resource = GetBuiltinResourceManager().GetResource(Shader::kClassID, "Internal-GUITextureClipText.shader");
    // The class ID is checked before the cast because the lookup returns a plain Object.
    Shader* shader = resource != nullptr && resource->GetClassID() == Shader::kClassID ? static_cast<Shader*>(resource)
                                                                                        : nullptr;
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(shader, kTextMaterialHideFlags);
    g_TextMaterial = material;
    return material;
}

// Takes the padding off each side: a rect at (10, 10) sized 100 by 20 with padding 4 all round
// becomes (14, 14) sized 92 by 12.
Rectf ContentRectOf(const GUIStyle& style, const Rectf& rect)
{
    const RectOffset& padding = style.Padding();
    return Rectf(rect.x + float(padding.left), rect.y + float(padding.top),
                 rect.width - float(padding.left) - float(padding.right),
                 rect.height - float(padding.top) - float(padding.bottom));
}

// Multiplies the GUI colour, the content colour and the style's normal text colour channel by
// channel. Disabled GUI halves the alpha only, so 0.8 becomes 0.4.
ColorRGBA32 CursorColor(const GUIStyle& style)
{
    const GUIState& state = GetGUIState();
    const ColorRGBAf& text = style.states[GUIStyle::kNormal].textColor;
    ColorRGBAf c(state.color.r * state.contentColor.r * text.r, state.color.g * state.contentColor.g * text.g,
                 state.color.b * state.contentColor.b * text.b, state.color.a * state.contentColor.a * text.a);
    if (state.enabled == 0)
        c.a *= 0.5f;
    return ColorRGBA32(c);
}

// The generator works inside the padded content rectangle, so the content and clip offsets are
// added afterwards. GetGUIStyleCursorStringIndex subtracts the same two offsets; change both
// together or clicks will no longer land on the character drawn there. Gives (0, 0) when there is
// no generator.
Vector2f CursorPixelPosition(const GUIStyle& style, const Rectf& rect, const GUIContent& content, int index)
{
    TextMeshGenerator* text = GetTextGeneratorForCursor(style, rect, content);
    if (text == nullptr)
        return Vector2f(0.0f, 0.0f);
    const Vector2f p = text->GetCursorPosition(ContentRectOf(style, rect), index);
    return Vector2f(p.x + style.contentOffset.x + style.clipOffset.x, p.y + style.contentOffset.y + style.clipOffset.y);
}

} // namespace

// Requests a generator with the same keys as the measured one and only the colour replaced, so the
// drawn text keeps the measured layout. The argument must really be a TextMeshGenerator, since the
// cast is unchecked.
void DrawGUIStyleText(const GUIStyle& style, const Rectf& rect, GeneratedTextMesh& measured, const ColorRGBAf& color)
{
    // The measuring text carries the cursor colour; the drawn one the state's.
    const auto& keys = static_cast<TextMeshGenerator&>(measured);
    TextMeshGenerator* text = GetTextMeshGenerator(keys.text, PPtr<Font>(keys.fontInstanceID), keys.anchor,
                                                   keys.alignment, keys.wrapWidth, keys.tabSize, keys.lineSpacing,
                                                   keys.richText, keys.pixelCorrect, ColorRGBA32(color),
                                                   keys.fontSize, keys.fontStyle);
    if (text != nullptr)
        DrawTextClipped(style, rect, *text);
}

// The rectangle affects only the wrap width, never the position; without word wrap it is ignored
// and the wrap width stays 0. Returns null without a font, so callers must test the result.
TextMeshGenerator* GetTextGeneratorForContent(const Rectf& rect, const GUIContent& content, Font* font,
                                              int alignment, bool wordWrap, bool richText, ColorRGBA32 color,
                                              int fontSize, int fontStyle, int imagePosition)
{
    if (font == nullptr)
        return nullptr;
    float wrapWidth = 0.0f;
    if (wordWrap)
    {
        // With wrapping on, an image-only style has no text to lay out, and CalcGUIStyleHeight
        // counts the null as a text height of 0.
        if (imagePosition == GUIStyle::kImageOnly)
            return nullptr;
        wrapWidth = rect.width;
        Texture* image = PPtr<Texture>(content.image);
        // An image beside the text takes its scaled width out of the line. In a 200 by 50 rect, a
        // 100 by 100 image scales by min(0.5, 2) = 0.5 to 50 pixels, leaving 150 for wrapping. The
        // image is never enlarged, and one with a zero side takes no room.
        if (imagePosition == 0 && image != nullptr)
        {
            const float iw = float(image->GetSourceWidth()), ih = float(image->GetSourceHeight());
            float s = iw > 0.0f && ih > 0.0f ? std::min(rect.height / ih, rect.width / iw) : 0.0f;
            s = std::clamp(s, 0.0f, 1.0f);
            wrapWidth -= std::floor(s * iw + 0.5f);
        }
    }
    return GetTextMeshGenerator(content.text, font, alignment, kFollowAnchor, wrapWidth, kGUITabSize, 1.0f, richText,
                                true, color, fontSize, fontStyle);
}

// Uses the padded rectangle, so wrapping matches the area that the cursor functions pass on to the
// generator.
TextMeshGenerator* GetTextGeneratorForCursor(const GUIStyle& style, const Rectf& rect, const GUIContent& content)
{
    return GetTextGeneratorForContent(ContentRectOf(style, rect), content, GetGUIStyleCurrentFont(style), style.alignment,
                                      style.wordWrap, style.richText, CursorColor(style), style.fontSize,
                                      style.fontStyle, style.imagePosition);
}

void DrawTextClipped(const GUIStyle& style, const Rectf& rect, TextMeshGenerator& text)
{
    Material* material = TextMaterial();
    Font* font = PPtr<Font>(text.fontInstanceID);
    if (material == nullptr || font == nullptr)
        return;
    (void)style;
    // The property indices are looked up once, on the first draw that gets this far.
    static const int kColor = Prismal::FastPropertyName("_Color").index;
    static const int kMainTex = Prismal::FastPropertyName("_MainTex").index;
    // White leaves the tint to the colour the generator was made with.
    material->SetColor(kColor, ColorRGBAf(1, 1, 1, 1));
    Texture* texture = font->m_Texture;
    if (texture == nullptr)
    {
        // A font without its own texture falls back to the main texture of its default material.
        if (Material* fontMaterial = font->m_DefaultMaterial)
            texture = fontMaterial->GetTexture(kMainTex);
    }
    material->SetTexture(kMainTex, texture);

    // Both matrices are saved because the text is placed by replacing them; without the restore at
    // the end, later drawing would be shifted by this text's offset.
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    const Vector2f offset = text.GetRawTextOffset(rect);
    Matrix4x4f view;
    view.SetTranslate(Vector3f(offset.x, offset.y, 0.0f));
    device.SetViewMatrix(view);
    Matrix4x4f identity;
    device.SetWorldMatrix(identity.SetIdentity());
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
    {
        // The pass must be set before drawing, as it supplies the channels the mesh is drawn with;
        // a pass that returns none is skipped.
        if (const ChannelAssigns* channels = material->SetPass(pass, 0))
            text.DrawImmediate(*channels);
    }
    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}

// Scales the image into the room the text leaves, aligns the combined block, then places both
// parts in it. Example: a 100 by 20 rect at the origin, a 32 by 32 image, 40 by 16 text, image
// position 0 and alignment 4. The scale is min(60/32, 20/32) = 0.625, so the image is 20 by 20 and
// the block 60 by 20. The block starts at x 20, the image sits at (20, 0) and the text at (41, 2).
void CalcContentRects(const Rectf& rect, const Vector2f& imageSize, const Vector2f& textSize, int imagePosition,
                      int alignment, const Vector2f& contentOffset, GUIContentLayout& out)
{
    const float tw = textSize.x, th = textSize.y;
    float iw = 0.0f, ih = 0.0f;
    if (imageSize.x > 0.0f && imageSize.y > 0.0f)
    {
        float s = 0.0f;
        if (imagePosition == 0)
            s = std::min((rect.width - tw) / imageSize.x, rect.height / imageSize.y);
        else if (imagePosition == 1)
            s = std::min(rect.width / imageSize.x, (rect.height - th) / imageSize.y);
        else
            s = std::min(rect.width / imageSize.x, rect.height / imageSize.y);
        // The upper limit stops small images from growing. The lower one catches text larger than
        // the rect, where the remaining room is negative: the image then gets size 0 and no
        // rectangle.
        s = std::clamp(s, 0.0f, 1.0f);
        iw = std::floor(s * imageSize.x + 0.5f);
        ih = std::floor(s * imageSize.y + 0.5f);
    }
    float totalWidth = 0.0f, totalHeight = 0.0f;
    switch (imagePosition)
    {
    case 0:
        totalWidth = tw + iw;
        totalHeight = std::max(ih, th);
        break;
    case 1:
        totalWidth = std::max(iw, tw);
        totalHeight = th + ih;
        break;
    case GUIStyle::kImageOnly:
        totalWidth = iw;
        totalHeight = ih;
        break;
    default:
        totalWidth = tw;
        totalHeight = th;
        break;
    }
    // The totals are always written, but an image or text rectangle only when that part has width.
    // Pass a fresh layout, or old rectangles remain.
    out.totalWidth = totalWidth;
    out.totalHeight = totalHeight;
    // Alignments 0 to 8 form a 3 by 3 grid: the remainder picks the column, the quotient the row.
    // So 5 gives fx 1 and fy 0.5, right edge and middle height. Other values mean top left.
    const bool anchored = alignment >= 0 && alignment <= 8;
    const float fx = anchored ? float(alignment % 3) * 0.5f : 0.0f;
    const float fy = anchored ? float(alignment / 3) * 0.5f : 0.0f;
    // Adding 0.5 before the floor rounds the block's origin to a whole pixel, after the content
    // offset is included.
    const float x = std::floor(rect.x + fx * (rect.width - totalWidth) + contentOffset.x + 0.5f);
    const float y = std::floor(rect.y + fy * (rect.height - totalHeight) + contentOffset.y + 0.5f);
    switch (imagePosition)
    {
    case 0:
        if (iw > 0.0f)
            out.imageRect = Rectf(x, y + (totalHeight - ih) * 0.5f, iw, ih);
        // Text starts one pixel after the image, a gap that totalWidth doesn't include. Without an
        // image it starts at the block's left edge.
        if (tw > 0.0f)
            out.textRect = Rectf(iw > 0.0f ? x + iw + 1.0f : x, y + (totalHeight - th) * 0.5f, tw, th);
        break;
    case 1:
    case GUIStyle::kImageOnly:
        // Stacked parts are centred on each other whatever the alignment: with 50 wide text, a 20
        // wide image moves 15 pixels right.
        if (iw > 0.0f)
            out.imageRect = Rectf(std::floor(x + (totalWidth - iw) * 0.5f + 0.5f), y, iw, ih);
        if (imagePosition == 1 && tw > 0.0f)
            out.textRect = Rectf(std::floor(x + (totalWidth - tw) * 0.5f + 0.5f), y + ih, tw, th);
        break;
    default:
        if (tw > 0.0f)
            out.textRect = Rectf(x, y, tw, th);
        break;
    }
}

// Only a successful load is remembered, so while the font is missing each call searches and logs
// again. Callers must handle null.
Font* GetBuiltinDefaultFont()
{
    if (Font* font = PPtr<Font>(g_BuiltinFont))
        return font;
    Object* builtin = GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf");
    if (builtin == nullptr || builtin->GetClassID() != Font::kClassID)
    {
        LogString("Couldn't load default font or font material!", 0, "", 0, kLogModeLog);
        return nullptr;
    }
    g_BuiltinFont = builtin->GetInstanceID();
    return static_cast<Font*>(builtin);
}

float GetGUIStyleLineHeight(const GUIStyle& style)
{
    const Font* font = MeasuringFont(style);
    return font != nullptr ? font->LineSpacingForSize(style.fontSize) : 0.0f;
}

// A fixed width or height replaces the computed one, padding included; 0 means not fixed. A 16 by
// 16 image beside 50 by 13 text gives 66 by 16, and padding of 3 on each side makes it 72 by 22.
Vector2f CalcGUIStyleSize(const GUIStyle& style, const GUIContent& content)
{
    // With both sides fixed the content can't matter, so no text is generated.
    if (style.fixedWidth != 0.0f && style.fixedHeight != 0.0f)
        return Vector2f(style.fixedWidth, style.fixedHeight);
    Vector2f text(0.0f, 0.0f);
    if (!content.text.IsEmpty() && style.imagePosition != GUIStyle::kImageOnly)
    {
        // Unwrapped: the text's own size.
        if (TextMeshGenerator* generated =
                GetTextGeneratorForContent(Rectf(0, 0, 0, 0), content, MeasuringFont(style), style.alignment, false,
                                           style.richText, CursorColor(style), style.fontSize, style.fontStyle,
                                           style.imagePosition))
            text = Vector2f(generated->width, generated->height);
    }
    const Texture* image = ImageOf(style, content);
    const Vector2f picture = SizeOf(image);
    Vector2f size;
    switch (style.imagePosition)
    {
    case 0:
        size = Vector2f(text.x + picture.x, std::max(picture.y, text.y));
        break;
    case 1:
        size = Vector2f(std::max(text.x, picture.x), text.y + picture.y);
        break;
    case GUIStyle::kImageOnly:
        size = picture;
        break;
    default:
        size = text;
        break;
    }
    // Content with neither text nor image still gets one line of height, so an empty control
    // doesn't collapse to its padding.
    if (style.imagePosition != GUIStyle::kImageOnly && content.text.IsEmpty() && image == nullptr)
        size.y = GetGUIStyleLineHeight(style);
    const RectOffset& padding = style.Padding();
    return Vector2f(style.fixedWidth != 0.0f ? style.fixedWidth : size.x + float(padding.left + padding.right),
                    style.fixedHeight != 0.0f ? style.fixedHeight : size.y + float(padding.top + padding.bottom));
}

// The given width includes the padding, which is taken off before wrapping. The image counts with
// its full source height, not a scaled one.
float CalcGUIStyleHeight(const GUIStyle& style, const GUIContent& content, float width)
{
    if (style.fixedHeight != 0.0f)
        return style.fixedHeight;
    const float imageHeight = SizeOf(ImageOf(style, content)).y;
    float textHeight = 0.0f;
    // The height of 1000 stands in for a height not known yet; it only enters the scale of an
    // image beside wrapped text.
    if (TextMeshGenerator* text = GetTextGeneratorForCursor(style, Rectf(0, 0, width, 1000), content))
        textHeight = text->height;
    float height = 0.0f;
    switch (style.imagePosition)
    {
    case 0:
        height = std::max(imageHeight, textHeight);
        break;
    case 1:
        height = imageHeight + textHeight;
        break;
    case GUIStyle::kImageOnly:
        height = imageHeight;
        break;
    default:
        height = textHeight;
        break;
    }
    const RectOffset& padding = style.Padding();
    return height + float(padding.top + padding.bottom);
}

// The maximum is the unwrapped width and the minimum what wrapping allows. With word wrap, 200
// wide text, a 16 wide image beside it and padding of 4 on each side, the results are 56 and 224.
// Text narrower than 32 has the same minimum and maximum. A fixed width sets both and skips the
// measuring.
void CalcGUIStyleMinMaxWidth(const GUIStyle& style, const GUIContent& content, float& minWidth, float& maxWidth)
{
    if (style.fixedWidth != 0.0f)
    {
        minWidth = maxWidth = style.fixedWidth;
        return;
    }
    float textWidth = 0.0f;
    if (Font* font = MeasuringFont(style))
    {
        // The colour doesn't affect the width, so plain white will do.
        if (TextMeshGenerator* text = GetTextMeshGenerator(content.text, font, style.alignment, kFollowAnchor, 0.0f,
                                                           kGUITabSize, 1.0f, style.richText, true,
                                                           ColorRGBA32(255, 255, 255, 255), style.fontSize,
                                                           style.fontStyle))
            textWidth = text->width;
    }
    // Wrapped text may be laid out narrower, down to 32 pixels.
    constexpr float kNarrowestWrap = 32.0f;
    maxWidth = textWidth;
    minWidth = style.wordWrap && textWidth >= kNarrowestWrap ? kNarrowestWrap : textWidth;
    if (const Texture* image = PPtr<Texture>(content.image))
    {
        const float imageWidth = float(image->GetSourceWidth());
        switch (style.imagePosition)
        {
        case GUIStyle::kImageOnly:
            minWidth = maxWidth = imageWidth;
            break;
        case 1:
            minWidth = std::max(minWidth, imageWidth);
            maxWidth = std::max(maxWidth, imageWidth);
            break;
        case 0:
            minWidth += imageWidth;
            maxWidth += imageWidth;
            break;
        default:
            break;
        }
    }
    const RectOffset& padding = style.Padding();
    minWidth += float(padding.left + padding.right);
    maxWidth += float(padding.left + padding.right);
}

Vector2f GetGUIStyleCursorPixelPosition(const GUIStyle& style, const Rectf& rect, const GUIContent& content, int index)
{
    return CursorPixelPosition(style, rect, content, index);
}

// Takes the offsets off the point first, since the generator knows nothing of them. Returns index
// 0 when there is no generator.
int GetGUIStyleCursorStringIndex(const GUIStyle& style, const Rectf& rect, const GUIContent& content,
                                 const Vector2f& point)
{
    TextMeshGenerator* text = GetTextGeneratorForCursor(style, rect, content);
    if (text == nullptr)
        return 0;
    const Vector2f local(point.x - style.contentOffset.x - style.clipOffset.x,
                         point.y - style.contentOffset.y - style.clipOffset.y);
    return text->GetCursorIndexAtPosition(ContentRectOf(style, rect), local);
}

void DrawGUIStyleCursor(const GUIStyle& style, const Rectf& rect, const GUIContent& content, int index,
                        const ColorRGBAf& cursorColor)
{
    // Disabled GUI shows no cursor at all, rather than a faded one.
    const GUIState& state = GetGUIState();
    if (state.enabled == 0)
        return;
    const Vector2f p = CursorPixelPosition(style, rect, content, index);
    const ColorRGBAf tint(state.color.r * cursorColor.r, state.color.g * cursorColor.g, state.color.b * cursorColor.b,
                          state.color.a * cursorColor.a);
    // CursorPixelPosition has added the clip offset, so it is taken off again here and only the
    // content offset remains. The cursor is one pixel wide and one text line high.
    DrawGUITextureBlended(Rectf(p.x - style.clipOffset.x, p.y - style.clipOffset.y, 1.0f, GetGUIStyleLineHeight(style)),
                          GetWhiteTexture(), 0, 0, 0, 0, tint);
}

// Loads the skin when slot 0 is empty or its object no longer resolves. A failed load stores 0, so
// the next call tries again; an index outside the slots gives null.
Object* GetBuiltinGUISkin(int index)
{
    if (index < 0 || index >= kBuiltinSkinSlots)
        return nullptr;
    if (index == 0 && static_cast<Object*>(PPtr<Object>(g_BuiltinSkins[0])) == nullptr)
    {
        Object* skin = GetBuiltinResourceManager().GetResource(MonoBehaviour::kClassID, kBuiltinSkinName);
        g_BuiltinSkins[0] = skin != nullptr ? skin->GetInstanceID() : 0;
    }
    return PPtr<Object>(g_BuiltinSkins[index]);
}

// Clears the built-in font's ID along with the skins, so the next request for either loads it
// again.
void ForgetBuiltinGUISkins()
{
    for (int& slot : g_BuiltinSkins)
        slot = 0;
    g_BuiltinFont = 0;
}

// Drops the reference without destroying the material; the next text drawn creates a new one.
void ForgetGUIStyleTextMaterial()
{
    g_TextMaterial = nullptr;
}
