/*
 * Draws a GUI style: its background, then its text and image, and for text fields the cursor,
 * selection or composition underline between the two. DrawGUIStyleWithControlID works out hover,
 * active and focus from the GUI state and passes them to DrawGUIStyle, which snaps the rectangle
 * and runs the background and content steps. DrawGUIStyleWithTextSelection calls those two steps
 * itself. Tints, the enabled flag and the visible rectangle come from the GUIState. The clip
 * rectangle set through SetGUIClipRect outlasts a call, so a step that narrows it puts the visible
 * one back.
 */
#include "Runtime/IMGUI/GUIStyleDrawing.h"

#include "Runtime/IMGUI/GUIStyleText.h"
#include "Runtime/Text/TextMeshGenerator.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/Fonts/TextMeshGeneration.h"
#include "Runtime/IMGUI/GUIClipping.h"
#include "Runtime/IMGUI/GUIState.h"
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/PPtr.h"

#include <algorithm>
#include <cmath>

namespace
{
Texture2D* Background(const GUIStyleState& styleState)
{
    return PPtr<Texture2D>(styleState.background);
}

// A state counts only when its background texture resolves; a text colour alone does not make it
// selectable.
bool Usable(const GUIStyleState& styleState)
{
    return Background(styleState) != nullptr;
}

ColorRGBAf Times(const ColorRGBAf& a, const ColorRGBAf& b)
{
    return ColorRGBAf(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

// The right and bottom edges are outside: with x 10 and width 20, 10 is in and 30 is not, so
// touching controls never both contain the mouse.
bool Contains(const Rectf& r, const Vector2f& p)
{
    return r.x <= p.x && p.x < r.x + r.width && r.y <= p.y && p.y < r.y + r.height;
}

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, so the rounding does not
// change direction at zero.
float Snap(float v)
{
    return std::floor(v + 0.5f);
}

Rectf Padded(const GUIStyle& style, const Rectf& rect)
{
    const RectOffset& padding = style.Padding();
    return Rectf(rect.x + float(padding.left), rect.y + float(padding.top),
                 rect.width - float(padding.left) - float(padding.right),
                 rect.height - float(padding.top) - float(padding.bottom));
}

void DrawRect(const Rectf& rect, const ColorRGBAf& color)
{
    DrawGUITextureBlended(rect, GetWhiteTexture(), 0, 0, 0, 0, color);
}

// What the editing draws share: the rectangle, the content rectangle after clipping and the line height.
struct EditingFrame
{
    const GUIStyle& style;
    const GUIContent& content;
    Rectf rect;
    Rectf contentRect;
    float lineHeight;

    Vector2f Position(int index) const
    {
        const Vector2f p = GetGUIStyleCursorPixelPosition(style, rect, content, index);
        return Vector2f(p.x - style.clipOffset.x, p.y - style.clipOffset.y);
    }
};

void DrawCursorAndSelection(const EditingFrame& frame, const GUIState& state, int firstPos, int lastPos,
                            const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor)
{
    const float lh = frame.lineHeight;
    if (firstPos == lastPos)
    {
        Vector2f p = frame.Position(firstPos);
        // At the end of the text the cursor can sit just past the rectangle: with a right edge of
        // 100, a cursor at 100 is drawn at 99 and stays visible.
        if (firstPos == frame.content.text.length && p.x >= frame.rect.x + frame.rect.width)
            p.x -= 1.0f;
        DrawRect(Rectf(p.x, p.y, 1.0f, lh), Times(cursorColor, state.color));
        return;
    }
    const ColorRGBAf color = Times(selectionColor, state.color);
    // The selection may run backwards, with firstPos after lastPos; ordering the two makes p1 the
    // upper or left end.
    const Vector2f p1 = frame.Position(std::min(firstPos, lastPos));
    const Vector2f p2 = frame.Position(std::max(firstPos, lastPos));
    const Rectf& cr = frame.contentRect;
    if (p1.y == p2.y)
    {
        DrawRect(Rectf(p1.x, p1.y, p2.x - p1.x + 1.0f, lh), color);
        return;
    }
    // A selection over several lines takes three pieces: the rest of the first line, a full-width
    // block, and the last line up to p2. With a line height of 16, p1.y 0 and p2.y 48, the block
    // starts at 16 and is 32 high; for adjacent lines its height is 0.
    DrawRect(Rectf(p1.x, p1.y, cr.x + cr.width - p1.x, lh), color);
    DrawRect(Rectf(cr.x, p1.y + lh, cr.width, p2.y - p1.y - lh), color);
    // A selection ending at the start of a line would otherwise leave a one-pixel sliver there.
    if (p2.x != cr.x)
        DrawRect(Rectf(cr.x, p2.y, p2.x - cr.x + 1.0f, lh), color);
}

void DrawCompositionUnderline(const EditingFrame& frame, const GUIState& state, int firstPos, int lastPos,
                              const GUIStyleState& styleState)
{
    const ColorRGBAf color = Times(Times(styleState.textColor, state.color), state.contentColor);
    Vector2f p1 = frame.Position(firstPos);
    const Vector2f p2 = frame.Position(std::max(firstPos, lastPos));
    const float lh = frame.lineHeight;
    // The line is 3% of the line height but at least one pixel: a height of 20 gives 0.6, so 1, at
    // offset 18; a height of 40 gives 1.2 at offset 36.8.
    const float thickness = 0.03f * lh > 1.0f ? 0.03f * lh : 1.0f;
    const float offset = 0.95f * lh - thickness;
    const float step = std::ceil(lh);
    const Rectf& cr = frame.contentRect;
    float x = p1.x;
    // Without a line height the pieces would never reach the last line: only the last piece is drawn.
    if (step > 0.0f)
    {
        // Underlines each full line before the last. The small tolerance keeps a rounding error in
        // y from adding a piece on the last line.
        while (p1.y < p2.y - 0.01f)
        {
            DrawRect(Rectf(x, p1.y + offset, cr.x + cr.width - x + 1.0f, thickness), color);
            p1.y += step;
            x = cr.x;
        }
    }
    DrawRect(Rectf(x, p1.y + offset, p2.x - x + 1.0f, thickness), color);
}
} // namespace

// Tries the style's own font, then the default GUI font, then the built-in resource, whose class
// is checked before the cast. The result can be null, so callers must test it.
Font* GetGUIStyleCurrentFont(const GUIStyle& style)
{
    if (Font* own = PPtr<Font>(style.font))
        return own;
    if (Font* font = PPtr<Font>(GetDefaultGUIFont()))
        return font;
    Object* builtin = GetBuiltinResourceManager().GetResource(Font::kClassID, "Arial.ttf");
    return builtin != nullptr && builtin->GetClassID() == Font::kClassID ? static_cast<Font*>(builtin) : nullptr;
}

// Later tests override earlier ones: hover, then keyboard focus, then active, then disabled. A
// focused control without a focused background borrows the hover one even when the mouse is
// elsewhere, and active needs hover as well. If the choice has no background, an "on" control uses
// kOnNormal when that has one; everything else ends at kNormal, which is returned even without a
// background. The reference points into the style.
const GUIStyleState& GetGUIStyleState(const GUIStyle& style, const GUIState& state, bool isHover, bool isActive,
                                      bool on, bool hasKeyboardFocus)
{
    const GUIStyleState& hover = style.states[on ? GUIStyle::kOnHover : GUIStyle::kHover];
    const GUIStyleState& focused = style.states[on ? GUIStyle::kOnFocused : GUIStyle::kFocused];
    const GUIStyleState& active = style.states[on ? GUIStyle::kOnActive : GUIStyle::kActive];
    const GUIStyleState& fallback = style.states[on ? GUIStyle::kOnNormal : GUIStyle::kNormal];
    const GUIStyleState& normal = style.states[GUIStyle::kNormal];

    const GUIStyleState* choice = nullptr;
    if (isHover && Usable(hover))
        choice = &hover;
    if (hasKeyboardFocus)
    {
        if (Usable(focused))
            choice = &focused;
        else if (Usable(hover))
            choice = &hover;
    }
    if (isHover && isActive && Usable(active))
        choice = &active;
    if (state.enabled == 0)
        choice = &fallback;
    if (choice != nullptr && Usable(*choice))
        return *choice;
    return on && Usable(fallback) ? fallback : normal;
}

void DrawGUIStyle(const GUIStyle& style, GUIState& state, const Rectf& rect, const GUIContent& content,
                  bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
{
    const float width = style.fixedWidth != 0.0f ? style.fixedWidth : rect.width;
    const float height = style.fixedHeight != 0.0f ? style.fixedHeight : rect.height;
    const float x = Snap(rect.x), y = Snap(rect.y);
    // The edges are rounded, not the size, so neighbours meet without a gap. With x 10.4 and width
    // 20.2 the edges become 10 and 31, and a control starting at 30.6 also starts at 31; rounding
    // the width would have ended this one at 30.
    const float right = Snap(rect.x + width), bottom = Snap(rect.y + height);
    const Rectf& visible = state.clip.GetVisibleRect();
    // Only the vertical position is tested; content to the left or right of the visible rectangle
    // is left to the clip.
    if (bottom < visible.y || y > visible.y + visible.height)
        return;
    const Rectf snapped(x, y, right - x, bottom - y);
    const GUIStyleState& styleState =
        GetGUIStyleState(style, state, isHover && state.eternal->allowHover, isActive, on, hasKeyboardFocus);
    DrawGUIStyleBackground(style, state, snapped, styleState);
    DrawGUIStyleContent(style, state, snapped, content, styleState);
}

void DrawGUIStyleWithControlID(const GUIStyle& style, GUIState& state, const Rectf& rect, const GUIContent& content,
                               int controlID, bool on)
{
    const Vector2f mouse = state.Event().mousePosition;
    const bool mouseInRect = Contains(rect, mouse);
    const int hotControl = state.eternal->hotControl;
    const bool isHot = controlID == hotControl;
    bool isHover = false;
    bool tooltipAllowed = false;
    if (mouseInRect && state.clip.IsMouseInClip())
    {
        // Set before the enabled flag is looked at, so a disabled control under the mouse also
        // marks it as used.
        state.mouseUsed = 1;
        // While another control holds the mouse, this one shows no hover, so dragging across the
        // GUI does not light up what lies under the pointer.
        isHover = isHot || hotControl == 0;
        tooltipAllowed = true;
    }
    const bool enabled = state.enabled != 0;
    const bool hasKeyboardFocus = enabled && controlID == state.keyboardControl && state.showKeyboardControl != 0;
    const bool isActive = isHot && mouseInRect && enabled;
    DrawGUIStyle(style, state, rect, content, isHover, isActive, on, hasKeyboardFocus);
    if (!content.tooltip.IsEmpty())
    {
        // A control that holds the mouse keeps its tooltip after the pointer has left its
        // rectangle.
        if (tooltipAllowed || isActive || isHot)
            state.SetMouseTooltip(content.tooltip);
        if (hasKeyboardFocus)
            state.SetKeyboardTooltip(content.tooltip);
    }
}

void DrawGUIStyleBackground(const GUIStyle& style, GUIState& state, const Rectf& rect,
                            const GUIStyleState& styleState)
{
    // Done before the texture test, so the clip is set even for a style without a background.
    SetGUIClipRect(state.clip.GetVisibleRect());
    Texture2D* background = Background(styleState);
    if (background == nullptr)
        return;
    ColorRGBAf color = Times(state.color, state.backgroundColor);
    if (state.enabled == 0)
        color.a *= 0.5f;
    const RectOffset& overflow = style.Overflow();
    // Overflow enlarges only the drawn background, not the content's rectangle: x 10 and width 100
    // with 2 on the left and 3 on the right give x 8 and width 105.
    const Rectf grown(rect.x - float(overflow.left), rect.y - float(overflow.top),
                      rect.width + float(overflow.left + overflow.right),
                      rect.height + float(overflow.top + overflow.bottom));
    const RectOffset& border = style.Border();
    DrawGUITextureBlended(grown, background, border.left, border.right, border.top, border.bottom, color);
}

void DrawGUIStyleContent(const GUIStyle& style, GUIState& state, const Rectf& rect, const GUIContent& content,
                         const GUIStyleState& styleState)
{
    ColorRGBAf imageColor = Times(state.color, state.contentColor);
    // Built before the halving below, so a disabled control's text loses half its alpha once, not
    // twice.
    ColorRGBAf textColor = Times(styleState.textColor, imageColor);
    if (state.enabled == 0)
    {
        imageColor.a *= 0.5f;
        textColor.a *= 0.5f;
    }
    GeneratedTextMesh* text = nullptr;
    Vector2f textSize(0, 0);
    if (style.imagePosition != GUIStyle::kImageOnly && !content.text.IsEmpty())
    {
        text = GetTextGeneratorForCursor(style, rect, content);
        if (text != nullptr)
            textSize = Vector2f(text->width, text->height);
    }
    Texture* image = style.imagePosition != GUIStyle::kTextOnly ? static_cast<Texture*>(PPtr<Texture>(content.image))
                                                                : nullptr;
    const Vector2f imageSize = image != nullptr ? Vector2f(float(image->GetSourceWidth()),
                                                           float(image->GetSourceHeight()))
                                                : Vector2f(0, 0);
    const Rectf contentRect = Padded(style, rect);
    GUIContentLayout layout;
    CalcContentRects(contentRect, imageSize, textSize, style.imagePosition, style.alignment, style.contentOffset,
                     layout);

    const Rectf& visible = state.clip.GetVisibleRect();
    bool clippedToContent = false;
    // Clipping to the content rectangle is needed only when the style asks for it and the laid-out
    // content is larger in some direction; otherwise the visible rectangle is enough.
    if (style.clipping == 0 || (layout.totalWidth <= contentRect.width && layout.totalHeight <= contentRect.height))
    {
        SetGUIClipRect(visible);
    }
    else
    {
        Rectf clip(contentRect.x + style.contentOffset.x + style.clipOffset.x,
                   contentRect.y + style.contentOffset.y + style.clipOffset.y, contentRect.width, contentRect.height);
        RectIntersection(clip, visible);
        // Nothing of the content would show. The clip has not been narrowed yet, so there is
        // nothing to restore.
        if (clip.width == 0.0f || clip.height == 0.0f)
            return;
        SetGUIClipRect(clip);
        clippedToContent = true;
    }
    // Text comes before the image, so the image is on top where the two overlap.
    if (layout.textRect.width != 0.0f && text != nullptr)
        DrawGUIStyleText(style, layout.textRect, *text, textColor);
    if (layout.imageRect.width != 0.0f && image != nullptr)
        DrawGUITextureBlended(layout.imageRect, image, 0, 0, 0, 0, imageColor);
    if (clippedToContent)
        SetGUIClipRect(visible);
}

void DrawGUIStyleWithTextSelection(const GUIStyle& style, GUIState& state, const Rectf& rect,
                                   const GUIContent& content, bool isHover, bool isActive, bool on,
                                   bool hasKeyboardFocus, bool drawSelectionAsComposition, int firstPos, int lastPos,
                                   const ColorRGBAf& cursorColor, const ColorRGBAf& selectionColor)
{
    const float width = style.fixedWidth != 0.0f ? style.fixedWidth : rect.width;
    const float height = style.fixedHeight != 0.0f ? style.fixedHeight : rect.height;
    const Rectf snapped(Snap(rect.x), Snap(rect.y), Snap(width), Snap(height));
    const GUIStyleState& styleState = GetGUIStyleState(style, state, isHover, isActive, on, hasKeyboardFocus);
    DrawGUIStyleBackground(style, state, snapped, styleState);

    // Cursor and selection are drawn after the background and before the content, so the highlight
    // does not cover the text. Disabled or unfocused fields show neither.
    if (hasKeyboardFocus && state.enabled != 0)
    {
        const Rectf& visible = state.clip.GetVisibleRect();
        Rectf contentRect = Padded(style, snapped);
        if (style.clipping != 0)
        {
            RectIntersection(contentRect, visible);
            contentRect.x += style.contentOffset.x + style.clipOffset.x;
            contentRect.y += style.contentOffset.y + style.clipOffset.y;
            SetGUIClipRect(contentRect);
        }
        else
        {
            SetGUIClipRect(visible);
        }
        const Font* font = GetGUIStyleCurrentFont(style);
        // Without a font the line height is 0, a case the underline's loop has to allow for.
        const EditingFrame frame{style, content, snapped, contentRect,
                                 font != nullptr ? font->LineSpacingForSize(style.fontSize) : 0.0f};
        if (drawSelectionAsComposition)
        {
            DrawCompositionUnderline(frame, state, firstPos, lastPos, styleState);
            // Collapses the range so that the next call draws just a cursor at the end of the
            // composition instead of a selection over it.
            firstPos = lastPos;
        }
        DrawCursorAndSelection(frame, state, firstPos, lastPos, cursorColor, selectionColor);
        SetGUIClipRect(visible);
    }
    DrawGUIStyleContent(style, state, snapped, content, styleState);
}
