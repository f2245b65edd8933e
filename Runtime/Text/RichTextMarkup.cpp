/*
 * Finds inline style tags in UTF-16 text and lists them as flat records, without changing the
 * text. ParseRichTextMarkup walks the text once: Scanner recognises a tag name, then the value
 * readers push the same index forward, and where they stop decides how long the record is. Quad
 * tags take a list of attributes instead of a single value. Only when the list is complete is its
 * nesting checked, and one mismatch discards all of it. Bad values inside a tag fall back to
 * defaults instead of failing.
 */
#include "Runtime/Text/RichTextMarkup.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace
{
// Tag and attribute names; the index is the name's number.
constexpr const char* kNames[] = {"b", "i", "color", "size", "material", "quad", "x", "y", "width", "height"};
constexpr int kNameCount = 10;
// These numbers index kNames and also kStyleBits in ParseRichTextMarkup, so a name added or moved
// has to change in all three places.
enum NameIndex
{
    kNameBold = 0,
    kNameItalic = 1,
    kNameColor = 2,
    kNameSize = 3,
    kNameMaterial = 4,
    kNameQuad = 5,
    kNameX = 6,
    kNameY = 7,
    kNameWidth = 8,
    kNameHeight = 9,
};

struct NamedColor
{
    const char* name;
    ColorRGBA32 color;
};

// Tried in this order; the first match wins.
constexpr NamedColor kNamedColors[] = {
    {"red", {0xFF, 0x00, 0x00, 0xFF}},       {"cyan", {0x00, 0xFF, 0xFF, 0xFF}},
    {"blue", {0x00, 0x00, 0xFF, 0xFF}},      {"darkblue", {0x00, 0x00, 0xA0, 0xFF}},
    {"lightblue", {0xAD, 0xD8, 0xE6, 0xFF}}, {"purple", {0x80, 0x00, 0x80, 0xFF}},
    {"yellow", {0xFF, 0xFF, 0x00, 0xFF}},    {"lime", {0x00, 0xFF, 0x00, 0xFF}},
    {"fuchsia", {0xFF, 0x00, 0xFF, 0xFF}},   {"white", {0xFF, 0xFF, 0xFF, 0xFF}},
    {"silver", {0xC0, 0xC0, 0xC0, 0xFF}},    {"grey", {0x80, 0x80, 0x80, 0xFF}},
    {"black", {0x00, 0x00, 0x00, 0xFF}},     {"orange", {0xFF, 0xA5, 0x00, 0xFF}},
    {"brown", {0xA5, 0x2A, 0x2A, 0xFF}},     {"maroon", {0x80, 0x00, 0x00, 0xFF}},
    {"green", {0x00, 0x80, 0x00, 0xFF}},     {"olive", {0x80, 0x80, 0x00, 0xFF}},
    {"navy", {0x00, 0x00, 0x80, 0xFF}},      {"teal", {0x00, 0x80, 0x80, 0xFF}},
    {"aqua", {0x00, 0xFF, 0xFF, 0xFF}},      {"magenta", {0xFF, 0x00, 0xFF, 0xFF}},
};

constexpr ColorRGBA32 kWhite{0xFF, 0xFF, 0xFF, 0xFF};

// Names compare on the low byte of each unit, A to Z folded to lower case.
unsigned char Folded(unsigned unit)
{
    const unsigned char c = static_cast<unsigned char>(unit & 0xFF);
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// A view of the caller's text. The three matching methods move the index only on success, so a
// caller can try again from the same place; MatchTag sets closing even when it finds no tag.
struct Scanner
{
    const UTF16* text;
    int length;

    // Whether the name stands at i; on a match i is left after it.
    bool NameAt(int& i, const char* name) const
    {
        int j = i;
        for (const char* p = name; *p != '\0'; ++p, ++j)
        {
            if (j >= length || Folded(text[j]) != static_cast<unsigned char>(*p))
                return false;
        }
        i = j;
        return true;
    }

    // A tag name at the '<' at index; index is left on the '=', the space or the '>' after it.
    int MatchTag(int& index, bool& closing) const
    {
        // At least one unit must follow the '<', which makes the read of text[start] below valid.
        if (index >= length - 1 || text[index] != '<')
            return -1;
        int start = index + 1;
        closing = text[start] == '/';
        if (closing)
            ++start;
        for (int n = 0; n < kNameCount; ++n)
        {
            int i = start;
            if (!NameAt(i, kNames[n]) || i >= length)
                continue;
            const UTF16 next = text[i];
            // What follows decides whether the name counts, so "<bold>" is not taken for "b". An
            // opening tag may end in '=' or '>', quad also in a space, but a closing tag only in
            // '>': "</b=" stays plain text.
            if ((next == '=' && !closing) || (next == ' ' && n == kNameQuad && !closing) || next == '>')
            {
                index = i;
                return n;
            }
        }
        return -1;
    }

    // An attribute name followed directly by '='; index is left on the '='.
    int MatchAttribute(int& index) const
    {
        for (int n = 0; n < kNameCount; ++n)
        {
            int i = index;
            if (NameAt(i, kNames[n]) && i < length && text[i] == '=')
            {
                index = i;
                return n;
            }
        }
        return -1;
    }

    // The value after the '=' at index, each unit narrowed to a byte; index
    // is left on the unit that stopped it. Matching quotes around a value of
    // three or more characters are dropped.
    std::string ReadValue(int& index, bool stopAtSpace) const
    {
        std::string value;
        // Without a '=' the value is empty and the index stays put, so "<color>" ends up white and
        // "<size>" ends up 0.
        if (index >= length || text[index] != '=')
            return value;
        ++index;
        // Quotes don't protect anything: a '>' inside them still ends the value, and so does a
        // space when stopAtSpace is set.
        while (index < length && text[index] != '>' && !(stopAtSpace && text[index] == ' '))
            value.push_back(static_cast<char>(text[index++] & 0xFF));
        // "'red'" becomes "red", while a bare pair of quotes has only two characters and is kept
        // as it is.
        if (value.size() >= 3 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        return value;
    }
};

// The leading decimal digits of a value, saturating; 0 when there are none.
long long LeadingInteger(const std::string& value)
{
    long long n = 0;
    for (char c : value)
    {
        // Signs, points and units all end the number: "12.5px" gives 12 and "-3" gives 0.
        if (c < '0' || c > '9')
            break;
        if (n < std::numeric_limits<int>::max())
            n = n * 10 + (c - '0');
    }
    return n;
}

int ClampToInt(double v)
{
    // The negated comparisons also catch NaN, which ends up as the largest int. Converting a value
    // outside int's range would be undefined.
    if (!(v < double(std::numeric_limits<int>::max())))
        return std::numeric_limits<int>::max();
    if (!(v > double(std::numeric_limits<int>::min())))
        return std::numeric_limits<int>::min();
    return int(v);
}

// A decimal number in the C locale's form; the field keeps its value when
// the text does not convert or is not finite.
void ReadFloat(const std::string& value, float& field)
{
    const char* first = value.data();
    const char* last = first + value.size();
    // from_chars accepts neither leading blanks nor a '+', so both are stepped over here.
    while (first < last && (*first == ' ' || *first == '\t'))
        ++first;
    if (first < last && *first == '+')
        ++first;
    float parsed = 0.0f;
    const std::from_chars_result result = std::from_chars(first, last, parsed);
    // from_chars also reads "inf" and "nan", hence the finite check. Text after the number is
    // ignored, so "0.5abc" gives 0.5.
    if (result.ec == std::errc() && std::isfinite(parsed))
        field = parsed;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void ParseQuadAttributes(const Scanner& scanner, int& index, MarkupTag& tag)
{
    // Each pass moves the index by at least one unit, either past an unknown character or past a
    // '=', so the loop ends even on garbage. When an attribute is repeated, the later one
    // overwrites the earlier.
    while (index < scanner.length && scanner.text[index] != '>')
    {
        const int n = scanner.MatchAttribute(index);
        if (n < 0)
        {
            ++index;
            continue;
        }
        switch (n)
        {
        case kNameColor: {
            tag.flags |= kMarkupColor;
            // Attributes are separated by spaces, so a value stops there; the value of a plain
            // colour tag runs on to the '>'.
            const std::string value = scanner.ReadValue(index, true);
            tag.color = ParseMarkupColor(value.data(), int(value.size()));
            break;
        }
        case kNameSize:
            tag.flags |= kMarkupSize;
            tag.size = int(LeadingInteger(scanner.ReadValue(index, true)));
            break;
        case kNameMaterial:
            tag.flags |= kMarkupMaterial;
            tag.material = int(LeadingInteger(scanner.ReadValue(index, true)));
            break;
        case kNameX:
            ReadFloat(scanner.ReadValue(index, true), tag.x);
            break;
        case kNameY:
            ReadFloat(scanner.ReadValue(index, true), tag.y);
            break;
        case kNameWidth:
            ReadFloat(scanner.ReadValue(index, true), tag.width);
            break;
        case kNameHeight:
            ReadFloat(scanner.ReadValue(index, true), tag.height);
            break;
        default:
            // "b", "i" or "quad" with a value mean nothing here; step off the '='.
            ++index;
            break;
        }
    }
}

// Keeps a stack of the open tags' flags. "<b><i></b></i>" fails at "</b>", because the top of the
// stack is italic.
bool ValidateMarkupNesting(const std::vector<MarkupTag>& tags)
{
    std::vector<int> open;
    for (const MarkupTag& tag : tags)
    {
        if ((tag.flags & kMarkupClosing) == 0)
        {
            open.push_back(tag.flags);
            continue;
        }
        // The whole flag set is compared, not just one bit, so a closing record must carry exactly
        // the bits of its opening one.
        if (open.empty() || open.back() != (tag.flags & ~kMarkupClosing))
            return false;
        open.pop_back();
    }
    // Tags still open at the end of the text count as a failure too.
    return open.empty();
}
} // namespace

ColorRGBA32 ParseMarkupColor(const char* value, int length)
{
    if (length <= 0 || value == nullptr)
        return kWhite;
    if (value[0] == '#')
    {
        char digits[9] = {'#'};
        int count = length;
        if (length == 4 || length == 5)
        {
            // Doubles each short digit: "#f80" becomes "#ff8800" with count 7, and "#f808" fills
            // all nine places.
            for (int i = 1; i < length; ++i)
                digits[2 * i - 1] = digits[2 * i] = value[i];
            count = 2 * length - 1;
        }
        else if (length == 7 || length == 9)
        {
            std::memcpy(digits, value, size_t(length));
        }
        else
        {
            return kWhite;
        }
        // Starts at 0xFF so that alpha stays opaque when only three colour bytes are given.
        unsigned char bytes[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        for (int b = 0; b < (count - 1) / 2; ++b)
        {
            const int high = HexDigit(digits[1 + 2 * b]);
            const int low = HexDigit(digits[2 + 2 * b]);
            // One bad digit makes the whole colour white; bytes already read are dropped.
            if (high < 0 || low < 0)
                return kWhite;
            bytes[b] = static_cast<unsigned char>(high * 16 + low);
        }
        return ColorRGBA32(bytes[0], bytes[1], bytes[2], bytes[3]);
    }
    for (const NamedColor& named : kNamedColors)
    {
        const int n = int(std::strlen(named.name));
        // Equal length is required first, so the loop below never reads past the value, which
        // needs no terminator.
        if (n != length)
            continue;
        bool same = true;
        for (int i = 0; i < n && same; ++i)
            same = Folded(static_cast<unsigned char>(value[i])) == static_cast<unsigned char>(named.name[i]);
        if (same)
            return named.color;
    }
    return kWhite;
}

void ParseRichTextMarkup(const UTF16* text, int length, std::vector<MarkupTag>& tags, float scale)
{
    // Cleared before the checks, so null or empty text leaves no tags from an earlier call.
    tags.clear();
    if (text == nullptr || length <= 0)
        return;
    const Scanner scanner{text, length};
    for (int c = 0; c < length;)
    {
        int index = c;
        bool closing = false;
        const int n = scanner.MatchTag(index, closing);
        if (n < 0)
        {
            ++c;
            continue;
        }
        MarkupTag tag;
        tag.start = c;
        static constexpr int kStyleBits[kNameCount] = {kMarkupBold, kMarkupItalic, kMarkupColor, kMarkupSize,
                                                       kMarkupMaterial, kMarkupQuad, 0, 0, 0, 0};
        tag.flags = kStyleBits[n];
        if (closing)
        {
            tag.flags |= kMarkupClosing;
        }
        else
        {
            switch (n)
            {
            case kNameColor: {
                // Reads up to the '>', spaces included: "<color=red >" yields "red ", which
                // matches no name and gives white.
                const std::string value = scanner.ReadValue(index, false);
                tag.color = ParseMarkupColor(value.data(), int(value.size()));
                break;
            }
            case kNameSize:
                // Rounds halves up and clamps before the conversion: 15 at scale 1.5 is 22.5 and
                // becomes 23.
                tag.size = ClampToInt(std::floor(double(scale) * double(LeadingInteger(scanner.ReadValue(index, false))) + 0.5));
                break;
            case kNameMaterial:
                tag.material = int(LeadingInteger(scanner.ReadValue(index, false)));
                break;
            case kNameQuad:
                ParseQuadAttributes(scanner, index, tag);
                break;
            case kNameBold:
            case kNameItalic:
                break;
            default:
                // An attribute name used as a tag: it carries no style, and
                // its lone closing bit makes the nesting check fail.
                tag.flags |= kMarkupClosing;
                break;
            }
        }
        // The readers stop on the '>' or at the end of the text.
        const int end = index < length ? index : length - 1;
        // For a "<b>" at 5 the end is 7 and the length 3. A value without a '>' takes in the rest
        // of the text.
        tag.length = end - c + 1;
        tags.push_back(tag);
        if (n == kNameQuad && !closing)
        {
            // Copied after the attributes were read, so that the flags pair up in the nesting
            // check: a quad with a colour has 0x24 and its closing record 0x8024. A "</quad>"
            // written in the text therefore finds nothing open and fails the check.
            MarkupTag close = tag;
            close.length = 0;
            close.flags |= kMarkupClosing;
            tags.push_back(close);
        }
        // Scanning resumes after the tag, so a '<' inside a value is not tried as a tag of its
        // own.
        c = end + 1;
    }
    if (!ValidateMarkupNesting(tags))
        tags.clear();
}
