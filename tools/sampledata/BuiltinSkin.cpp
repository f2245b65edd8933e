/*
 * Builds the stored parts of a GUI skin: 26 small textures painted from a table of colours, the
 * field values of its styles, and a script with the object that uses it. MakeTextures paints the
 * table's rows. Fields maps the textures' names to instance IDs, has SlotValues compose the styles
 * through StyleBuilder and hands them on as script fields. MakeScriptObjects makes the script and
 * the skin object. The texture names tie the table to the styles, so a rename has to reach both.
 */
#include "tools/sampledata/BuiltinSkin.h"

#include "Runtime/GUIStyle/GUIStyleRecord.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tools/sampledata/PlayerDataAuthoring.h"

#include <algorithm>
#include <map>
#include <string>

namespace BuiltinSkin
{
namespace
{
// The textures in kTextures carry on from this ID, 11001 to 11026, and the script stands apart at
// 12001, so no two of the skin's objects share an ID.
constexpr SInt64 kSkinLocalID = 11000;
constexpr SInt64 kSkinScriptLocalID = 12001;
constexpr const char* kSkinName = "GameSkin";
constexpr const char* kEngineAssembly = "NexilEngine.dll";
constexpr const char* kEngineNamespace = "NexilEngine";
constexpr const char* kSkinClass = "GUISkin";

constexpr int kTextureSize = 16;
// A toggle's box: the left 12 of its 16 columns; the rest is clear, which the
// style's right border of 0 stretches over the caption.
constexpr int kToggleBoxSize = 12;

using Rgba = std::array<uint8_t, 4>;
constexpr Rgba kClear = {0, 0, 0, 0};

// TexelOf takes whatever is not a frame for a toggle's box, so a further shape would be drawn as
// one until TexelOf handles it.
enum class Shape
{
    frame,       // a frame around a face, edge to edge
    toggle,      // a framed box at the left, clear beside it
    toggleOn,    // the same box with a mark inside
};

// One texture to paint. The name is also the key SlotValues finds a background by, so both
// spellings must agree to the letter, as in "slidert humb hover.png"; a name that is not found
// leaves the state's default background and reports nothing.
struct TextureRow
{
    SInt64 localID;
    const char* name; // the built-in table's name, without "GameSkin/"
    Shape shape;
    Rgba frame;
    Rgba face;
};

// Troughs are darker than faces, thumbs lighter; hover brightens, active darkens.
constexpr TextureRow kTextures[] = {
    {11001, "box.png", Shape::frame, {110, 110, 116, 255}, {40, 42, 48, 220}},
    {11002, "button active.png", Shape::frame, {150, 150, 158, 255}, {48, 50, 60, 255}},
    {11003, "button hover.png", Shape::frame, {180, 180, 188, 255}, {96, 100, 116, 255}},
    {11004, "button on hover.png", Shape::frame, {180, 180, 188, 255}, {90, 110, 160, 255}},
    {11005, "button on.png", Shape::frame, {150, 150, 158, 255}, {70, 88, 136, 255}},
    {11006, "button.png", Shape::frame, kButtonFrame, kButtonFace},
    {11007, "horizontal scrollbar thumb.png", Shape::frame, {170, 170, 176, 255}, {110, 112, 122, 255}},
    {11008, "horizontal scrollbar.png", Shape::frame, {90, 90, 96, 255}, {30, 32, 36, 255}},
    {11009, "horizontalslider.png", Shape::frame, {90, 90, 96, 255}, {30, 32, 36, 255}},
    {11010, "slider thumb active.png", Shape::frame, {170, 170, 176, 255}, {80, 82, 92, 255}},
    {11011, "slider thumb.png", Shape::frame, {170, 170, 176, 255}, {120, 122, 134, 255}},
    {11012, "slidert humb hover.png", Shape::frame, {200, 200, 206, 255}, {150, 152, 164, 255}},
    {11013, "toggle active.png", Shape::toggle, {150, 150, 158, 255}, {48, 50, 60, 255}},
    {11014, "toggle hover.png", Shape::toggle, {180, 180, 188, 255}, {96, 100, 116, 255}},
    {11015, "toggle on hover.png", Shape::toggleOn, {180, 180, 188, 255}, {96, 100, 116, 255}},
    {11016, "toggle on.png", Shape::toggleOn, {150, 150, 158, 255}, {74, 78, 92, 255}},
    {11017, "toggle on active.png", Shape::toggleOn, {150, 150, 158, 255}, {48, 50, 60, 255}},
    {11018, "toggle.png", Shape::toggle, {150, 150, 158, 255}, {74, 78, 92, 255}},
    {11019, "vertical scrollbar thumb.png", Shape::frame, {170, 170, 176, 255}, {110, 112, 122, 255}},
    {11020, "vertical scrollbar.png", Shape::frame, {90, 90, 96, 255}, {30, 32, 36, 255}},
    {11021, "verticalslider.png", Shape::frame, {90, 90, 96, 255}, {30, 32, 36, 255}},
    {11022, "window on.png", Shape::frame, {170, 170, 190, 255}, {34, 36, 44, 240}},
    {11023, "window.png", Shape::frame, {120, 120, 130, 255}, {34, 36, 44, 240}},
    {11024, "textfield.png", Shape::frame, {110, 110, 116, 255}, {20, 20, 24, 255}},
    {11025, "textfield on.png", Shape::frame, {170, 170, 190, 255}, {20, 20, 24, 255}},
    {11026, "textfield hover.png", Shape::frame, {140, 140, 148, 255}, {20, 20, 24, 255}},
};

// Places the texel in the shape's box and picks its colour from there. A toggle's box covers
// columns 0 to 11 and rows 2 to 13. With toggleOn, x = 5 and y = 8 give bx = 5 and by = 6, which
// is inside the mark, so the frame colour comes back; x = 13 lies beside the box and comes back
// clear.
Rgba TexelOf(const TextureRow& row, int x, int y)
{
    const bool toggle = row.shape != Shape::frame;
    const int width = toggle ? kToggleBoxSize : kTextureSize;
    // The box of a toggle stands in the middle rows.
    const int bottom = toggle ? (kTextureSize - kToggleBoxSize) / 2 : 0;
    const int height = toggle ? kToggleBoxSize : kTextureSize;
    const int bx = x;
    const int by = y - bottom;
    // The box starts at column 0, so bx needs no lower test. A plain frame fills the 16 x 16
    // texels and passes this test everywhere.
    if (bx >= width || by < 0 || by >= height)
        return kClear;
    const bool edge = bx < kFrameTexels || by < kFrameTexels || bx >= width - kFrameTexels ||
                      by >= height - kFrameTexels;
    if (edge)
        return row.frame;
    // The mark spans 3 to 8 both ways, 6 x 6 texels, which leaves two texels of face between it
    // and the frame. The 3 does not follow kFrameTexels, so a wider frame eats into that gap.
    const bool mark = row.shape == Shape::toggleOn && bx >= 3 && bx < width - 3 && by >= 3 && by < height - 3;
    return mark ? row.frame : row.face;
}

Texture2D* MakeTexture(const TextureRow& row)
{
    auto* texture = static_cast<Texture2D*>(ProduceByClassName("Texture2D"));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    if (!texture->InitTextureData(kTextureSize, kTextureSize, RGBA32, 0, 1, 0))
        return nullptr;
    texture->SetName(row.name);
    uint8_t* pixels = texture->GetRawImageData();
    for (int y = 0; y < kTextureSize; ++y)
    {
        for (int x = 0; x < kTextureSize; ++x)
        {
            const Rgba texel = TexelOf(row, x, y);
            // Rows are packed without gaps at four bytes a texel: x = 3, y = 2 goes to byte 4 * (2
            // * 16 + 3) = 140.
            std::copy(texel.begin(), texel.end(), pixels + 4 * (y * kTextureSize + x));
        }
    }
    // Texels, not blends of them: a frame one texel wide stays one pixel wide.
    texture->SetFilterMode(kFilterPoint);
    texture->SetWrapMode(kWrapClamp);
    return texture;
}

RectOffset Offset(int left, int right, int top, int bottom)
{
    RectOffset offset;
    offset.left = left;
    offset.right = right;
    offset.top = top;
    offset.bottom = bottom;
    return offset;
}

RectOffset Even(int value)
{
    return Offset(value, value, value, value);
}

ColorRGBAf ColorOf(const Rgba& rgba)
{
    return ColorRGBAf(float(rgba[0]) / 255.0f, float(rgba[1]) / 255.0f, float(rgba[2]) / 255.0f,
                      float(rgba[3]) / 255.0f);
}

// The styles as the skin's slots hold them; backgrounds by texture name.
class StyleBuilder
{
public:
    // Keeps a reference to the map, not a copy, so the map has to outlive the builder. In Fields
    // it is a local that lasts past the call.
    explicit StyleBuilder(const std::map<std::string, int32_t>& textures) : m_Textures(textures) {}

    // Starts from a default style, gives its states the skin's text colour, then sets the listed
    // backgrounds. If a state is listed twice, the later entry wins.
    GUIStyle Make(std::initializer_list<std::pair<int, const char*>> backgrounds) const
    {
        GUIStyle style;
        for (GUIStyleState& state : style.states)
            state.textColor = ColorOf(kTextColor);
        for (const auto& [state, name] : backgrounds)
        {
            const auto found = m_Textures.find(name);
            // The background is held as the texture's instance ID. With an empty map no state gets
            // one, and the style keeps just its text colour.
            if (found != m_Textures.end())
                style.states[state].background = found->second;
        }
        return style;
    }

private:
    const std::map<std::string, int32_t>& m_Textures;
};

constexpr int kUpperCentre = 1;
constexpr int kMiddleLeft = 3;
constexpr int kMiddleCentre = 4;
constexpr int kClipContent = 1;

// Composes the styles and pairs them with the names of the fields they fill. Whatever a block does
// not set stays at GUIStyle's default.
std::vector<ScriptFieldValue> SlotValues(const StyleBuilder& make)
{
    using S = GUIStyle;
    GUIStyle box = make.Make({{S::kNormal, "box.png"}});
    // The border of 4 is wider than the drawn frame of 1: four texels at each side keep their size
    // and the middle 16 - 4 - 4 = 8 stretch, so the frame stays thin on a large box.
    box.offsets[S::kBorder] = Even(kBorder);
    box.offsets[S::kMargin] = Even(4);
    box.offsets[S::kPadding] = Even(4);
    box.alignment = kUpperCentre;

    GUIStyle button = make.Make({{S::kNormal, "button.png"},
                                 {S::kHover, "button hover.png"},
                                 {S::kActive, "button active.png"},
                                 {S::kOnNormal, "button on.png"},
                                 {S::kOnHover, "button on hover.png"},
                                 {S::kOnActive, "button active.png"}});
    button.offsets[S::kBorder] = Even(kBorder);
    button.offsets[S::kMargin] = Even(4);
    button.offsets[S::kPadding] = Offset(6, 6, 3, 3);
    button.alignment = kMiddleCentre;

    GUIStyle toggle = make.Make({{S::kNormal, "toggle.png"},
                                 {S::kHover, "toggle hover.png"},
                                 {S::kActive, "toggle active.png"},
                                 {S::kOnNormal, "toggle on.png"},
                                 {S::kOnHover, "toggle on hover.png"},
                                 {S::kOnActive, "toggle on active.png"}});
    // The box keeps its width at the left; the clear columns beside it stretch.
    toggle.offsets[S::kBorder] = Offset(kToggleBoxSize + 2, 0, 0, 0);
    toggle.offsets[S::kMargin] = Even(4);
    // The caption starts 16 + 2 = 18 in from the left, 6 past the box's 12 columns, so the text
    // does not run over the box.
    toggle.offsets[S::kPadding] = Offset(kTextureSize + 2, 0, 2, 2);
    toggle.alignment = kMiddleLeft;

    GUIStyle label = make.Make({});
    label.offsets[S::kMargin] = Even(4);
    label.offsets[S::kPadding] = Offset(2, 2, 3, 3);
    label.wordWrap = true;

    GUIStyle textField = make.Make({{S::kNormal, "textfield.png"},
                                    {S::kHover, "textfield hover.png"},
                                    {S::kFocused, "textfield on.png"},
                                    {S::kOnNormal, "textfield on.png"}});
    textField.offsets[S::kBorder] = Even(kBorder);
    textField.offsets[S::kMargin] = Even(4);
    textField.offsets[S::kPadding] = Even(3);
    textField.clipping = kClipContent;
    // Copied after the field is complete, so a change to the text field above reaches the text
    // area too; the wrapping is what sets them apart.
    GUIStyle textArea = textField;
    textArea.wordWrap = true;

    GUIStyle window = make.Make({{S::kNormal, "window.png"}, {S::kOnNormal, "window on.png"}});
    window.offsets[S::kBorder] = Even(kBorder);
    // The 20 at the top, against 6 elsewhere, keeps the content clear of the title, which is
    // centred at the top.
    window.offsets[S::kPadding] = Offset(6, 6, 20, 6);
    window.alignment = kUpperCentre;

    GUIStyle hSlider = make.Make({{S::kNormal, "horizontalslider.png"}});
    hSlider.offsets[S::kBorder] = Even(kBorder);
    hSlider.offsets[S::kMargin] = Even(4);
    hSlider.fixedHeight = 12.0f;
    GUIStyle hSliderThumb = make.Make({{S::kNormal, "slider thumb.png"},
                                       {S::kHover, "slidert humb hover.png"},
                                       {S::kActive, "slider thumb active.png"}});
    hSliderThumb.offsets[S::kBorder] = Even(kBorder);
    // Square, and as thick as the trough's 12, so the same thumb can serve the upright slider as
    // well.
    hSliderThumb.fixedWidth = 12.0f;
    hSliderThumb.fixedHeight = 12.0f;
    GUIStyle vSlider = make.Make({{S::kNormal, "verticalslider.png"}});
    vSlider.offsets[S::kBorder] = Even(kBorder);
    vSlider.offsets[S::kMargin] = Even(4);
    vSlider.fixedWidth = 12.0f;
    vSlider.stretchWidth = false;
    vSlider.stretchHeight = true;
    GUIStyle vSliderThumb = hSliderThumb;

    GUIStyle hScrollbar = make.Make({{S::kNormal, "horizontal scrollbar.png"}});
    hScrollbar.offsets[S::kBorder] = Even(kBorder);
    // The 1 is on the side that faces the content above the bar; the upright bar has its 1 at the
    // left in the same way.
    hScrollbar.offsets[S::kMargin] = Offset(4, 4, 1, 4);
    hScrollbar.fixedHeight = 12.0f;
    GUIStyle hScrollbarThumb = make.Make({{S::kNormal, "horizontal scrollbar thumb.png"}});
    hScrollbarThumb.offsets[S::kBorder] = Even(kBorder);
    hScrollbarThumb.offsets[S::kPadding] = Offset(6, 6, 0, 0);
    // The height is fixed but not the width, unlike the slider's thumb, so the length of this one
    // can vary.
    hScrollbarThumb.fixedHeight = 12.0f;
    GUIStyle vScrollbar = make.Make({{S::kNormal, "vertical scrollbar.png"}});
    vScrollbar.offsets[S::kBorder] = Even(kBorder);
    vScrollbar.offsets[S::kMargin] = Offset(1, 4, 4, 4);
    vScrollbar.fixedWidth = 12.0f;
    vScrollbar.stretchWidth = false;
    vScrollbar.stretchHeight = true;
    GUIStyle vScrollbarThumb = make.Make({{S::kNormal, "vertical scrollbar thumb.png"}});
    vScrollbarThumb.offsets[S::kBorder] = Even(kBorder);
    vScrollbarThumb.offsets[S::kPadding] = Offset(0, 0, 6, 6);
    vScrollbarThumb.fixedWidth = 12.0f;
    // The scrollbars have no step buttons: they take no room.
    const GUIStyle stepButton = make.Make({});
    const GUIStyle scrollView = make.Make({});

    return {ScriptFieldValue::Style("m_Box", box),
            ScriptFieldValue::Style("m_Button", button),
            ScriptFieldValue::Style("m_Toggle", toggle),
            ScriptFieldValue::Style("m_Label", label),
            ScriptFieldValue::Style("m_TextField", textField),
            ScriptFieldValue::Style("m_TextArea", textArea),
            ScriptFieldValue::Style("m_Window", window),
            ScriptFieldValue::Style("m_HSlider", hSlider),
            ScriptFieldValue::Style("m_HSliderThumb", hSliderThumb),
            ScriptFieldValue::Style("m_VSlider", vSlider),
            ScriptFieldValue::Style("m_VSliderThumb", vSliderThumb),
            ScriptFieldValue::Style("m_HScrollbar", hScrollbar),
            ScriptFieldValue::Style("m_HScrollbarThumb", hScrollbarThumb),
            ScriptFieldValue::Style("m_HScrollbarLeft", stepButton),
            ScriptFieldValue::Style("m_HScrollbarRight", stepButton),
            ScriptFieldValue::Style("m_VScrollbar", vScrollbar),
            ScriptFieldValue::Style("m_VScrollbarThumb", vScrollbarThumb),
            ScriptFieldValue::Style("m_VScrollbarUp", stepButton),
            ScriptFieldValue::Style("m_VScrollbarDown", stepButton),
            ScriptFieldValue::Style("m_ScrollView", scrollView)};
}
} // namespace

// All or nothing: the first texture that cannot be made yields an empty list, so the caller does
// not get a part of the set.
std::vector<StoredObject> MakeTextures()
{
    std::vector<StoredObject> textures;
    for (const TextureRow& row : kTextures)
    {
        Texture2D* texture = MakeTexture(row);
        if (texture == nullptr)
            return {};
        textures.push_back({row.localID, texture});
    }
    return textures;
}

// The textures have to carry the table's names, since the styles find them by name alone. An empty
// list is not refused here: the styles then come out without the skin's backgrounds.
bool Fields(const char* tool, const std::vector<StoredObject>& textures, const SerializedFileWriter& writer,
            ScriptFieldBytes& fields)
{
    // Holds instance IDs, not the local IDs of the list; `writer` goes along to FromClass for the
    // stored references.
    std::map<std::string, int32_t> byName;
    for (const StoredObject& texture : textures)
        byName[texture.object->GetName()] = texture.object->GetInstanceID();
    return ScriptFieldBytes::FromClass(tool, kEngineAssembly, kEngineNamespace, kSkinClass,
                                       SlotValues(StyleBuilder(byName)), fields, &writer);
}

std::vector<StoredObject> MakeScriptObjects()
{
    auto* script = static_cast<MonoScript*>(ProduceByClassName("MonoScript"));
    auto* skin = static_cast<MonoBehaviour*>(ProduceByClassName("MonoBehaviour"));
    if (script == nullptr || skin == nullptr)
        return {};
    script->Init(std::string(), kSkinClass, kEngineNamespace, kEngineAssembly, false);
    script->SetName(kSkinClass);
    // A script object: no game object, only its script.
    skin->SetScript(PPtr<MonoScript>(script));
    skin->SetName(kSkinName);
    // The script comes first although its ID, 12001, is the higher one, so the list is not in the
    // order of the IDs.
    return {{kSkinScriptLocalID, script}, {kSkinLocalID, skin}};
}
} // namespace BuiltinSkin
