/*
 * Copies a shader's source text and cuts it into tokens, one for each NextToken call after
 * BeginScan, until the end token comes back. NextToken skips blanks, comments and directives, then
 * picks a scan function by the first character. The Match functions only measure from m_Position;
 * the scan functions move it and put the token's number or text into m_Value. m_State decides
 * which words count as keywords: a keyword can switch it, and a finished value or a closing brace
 * can set it back. m_Line is counted along the way for error messages.
 */
#include "Runtime/ShaderLanguage/ShaderScanner.h"

#include "Runtime/ShaderLanguage/ShaderKeywords.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/memory/StackAllocator.h"
#include "Runtime/foundation/strings/NumberConversion.h"

#include <climits>
#include <cstring>

namespace Prismal
{
namespace
{
using T = ShaderToken;
using S = ShaderScanState;

// The scanner's copy ends in two zero bytes, so a look one byte past the
// current character never leaves the buffer.
constexpr size_t kPadding = 2;
constexpr int kMaxLineDigits = 255;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsWordStart(char c)
{
    // '#' counts as a word character so that MatchIdentifier can measure a directive such as
    // "#line" in one piece.
    return IsLetter(c) || c == '_' || c == '#';
}

bool IsWordChar(char c)
{
    return IsWordStart(c) || IsDigit(c);
}

bool IsBracketedChar(char c)
{
    return IsWordChar(c) || c == ' ' || c == '(' || c == ')' || c == ',' || c == '.';
}

// '0' is a valid mask character that adds no bit, so the result that ends a mask is -1, not 0.
// "RGB" gives 8 | 4 | 2 = 14.
int ColorMaskBit(char c)
{
    switch (c)
    {
    case 'R':
    case 'r':
        return 8;
    case 'G':
    case 'g':
        return 4;
    case 'B':
    case 'b':
        return 2;
    case 'A':
    case 'a':
        return 1;
    case '0':
        return 0;
    default:
        return -1;
    }
}

// Only text is folded, and only its ASCII letters, so lowered must already be in lower case.
// Exactly length characters may be read from both, which callers check first.
bool EqualsIgnoringCase(const char* text, const char* lowered, size_t length)
{
    for (size_t i = 0; i < length; ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowered[i])
            return false;
    }
    return true;
}

bool IsCombinerSourceWord(const char* text, size_t length)
{
    static constexpr const char* kWords[] = {"previous", "texture", "constant", "primary"};
    for (const char* word : kWords)
    {
        if (std::strlen(word) == length && EqualsIgnoringCase(text, word, length))
            return true;
    }
    return false;
}
}

ShaderScanner::ShaderScanner(ShaderErrors& errors, StackAllocator& textAllocator)
    : m_Errors(errors), m_TextAllocator(textAllocator)
{
}

ShaderScanner::~ShaderScanner()
{
    EndScan();
}

// The bytes are copied, so the caller may drop them after this call. A scan still open is ended
// first, and line, state and value are reset, so one scanner can serve several texts.
void ShaderScanner::BeginScan(const char* bytes, size_t length)
{
    EndScan();
    m_Buffer = static_cast<char*>(MemAlloc(length + kPadding, kMemShader, 1, __FILE__, __LINE__));
    if (length > 0)
        std::memcpy(m_Buffer, bytes, length);
    std::memset(m_Buffer + length, 0, kPadding);
    m_Length = length;
    m_Position = 0;
    m_Line = 1;
    m_State = S::Initial;
    m_Value = ShaderTokenValue();
}

// Can be called repeatedly. Token texts live in m_TextAllocator and outlast the buffer, and m_Line
// is kept, so a later error still carries a line.
void ShaderScanner::EndScan()
{
    if (m_Buffer)
        MemFree(m_Buffer, kMemShader);
    m_Buffer = nullptr;
    m_Length = 0;
    m_Position = 0;
}

// Clears m_Value's pointer if it is the same text, so the current token doesn't keep a released
// address. Null is accepted.
void ShaderScanner::ReleaseText(char* text)
{
    if (!text)
        return;
    if (m_Value.text == text)
        m_Value.text = nullptr;
    m_TextAllocator.Deallocate(text);
}

void ShaderScanner::ReportParseError(const char* message)
{
    AddShaderError(m_Errors, std::string("Parse error: ") + message, m_Line, false, false);
}

void ShaderScanner::NewLine()
{
    // A #line directive can set the number to INT_MAX, where one more step would overflow a signed
    // int.
    if (m_Line < INT_MAX)
        ++m_Line;
}

// Consumes exactly one character, so the scan moves on even for one that starts no token: a lone
// '/' becomes T::Other with intValue 47.
ShaderToken ShaderScanner::Single(char c)
{
    ++m_Position;
    switch (c)
    {
    case '{':
        return T::LeftBrace;
    case '}':
        return T::RightBrace;
    case '(':
        return T::LeftParen;
    case ')':
        return T::RightParen;
    case ',':
        return T::Comma;
    case '=':
        return T::Equals;
    case '*':
        return T::Star;
    case '+':
        return T::Plus;
    case '-':
        return T::Minus;
    default:
        // Zero bytes inside the text land here too: the parser refuses them.
        m_Value.intValue = static_cast<unsigned char>(c);
        return T::Other;
    }
}

ShaderToken ShaderScanner::Text(ShaderToken token, size_t start, size_t length)
{
    char* text = static_cast<char*>(m_TextAllocator.Allocate(length + 1, 1));
    if (!text)
        text = static_cast<char*>(m_TextAllocator.Allocate(1, 1));
    if (text)
    {
        std::memcpy(text, m_Buffer + start, length);
        text[length] = '\0';
    }
    m_Value.text = text;
    m_Value.textLength = text ? length : 0;
    return token;
}

// Returns the length of a number at m_Position, or 0. "-1.5" gives 4, "1." gives 2 and ".5" gives
// 2, while a lone "-" gives 0 and later becomes T::Minus. In "1e5" only the 1 matches.
size_t ShaderScanner::MatchNumber() const
{
    size_t i = m_Position;
    if (i < m_Length && m_Buffer[i] == '-')
        ++i;
    if (i < m_Length && IsDigit(m_Buffer[i]))
    {
        while (i < m_Length && IsDigit(m_Buffer[i]))
            ++i;
        if (i < m_Length && m_Buffer[i] == '.')
        {
            ++i;
            while (i < m_Length && IsDigit(m_Buffer[i]))
                ++i;
        }
        return i - m_Position;
    }
    if (i + 1 < m_Length && m_Buffer[i] == '.' && IsDigit(m_Buffer[i + 1]))
    {
        ++i;
        while (i < m_Length && IsDigit(m_Buffer[i]))
            ++i;
        return i - m_Position;
    }
    return 0;
}

size_t ShaderScanner::MatchIdentifier() const
{
    size_t i = m_Position;
    if (i >= m_Length || !IsWordStart(m_Buffer[i]))
        return 0;
    while (i < m_Length && IsWordChar(m_Buffer[i]))
        ++i;
    return i - m_Position;
}

size_t ShaderScanner::MatchColorMask() const
{
    size_t i = m_Position;
    while (i < m_Length && ColorMaskBit(m_Buffer[i]) >= 0)
        ++i;
    return i - m_Position;
}

// The length includes both brackets: "[_MainTex]" gives 10. The result is 0 if the name starts
// with a digit, holds a character outside the set or isn't closed.
size_t ShaderScanner::MatchBracketedName() const
{
    size_t i = m_Position + 1;
    if (i >= m_Length || !IsWordStart(m_Buffer[i]))
        return 0;
    while (i < m_Length && IsBracketedChar(m_Buffer[i]))
        ++i;
    if (i >= m_Length || m_Buffer[i] != ']')
        return 0;
    return i + 1 - m_Position;
}

void ShaderScanner::SkipLineBreak()
{
    const char c = Peek();
    const char next = m_Position + 1 < m_Length ? Peek(1) : '\0';
    // "\r\n" and "\n\r" count as one line break, while "\n\n" takes two calls and counts as two.
    m_Position += ((c == '\r' && next == '\n') || (c == '\n' && next == '\r')) ? 2 : 1;
    NewLine();
}

bool ShaderScanner::SkipBlockComment()
{
    m_Position += 2;
    int depth = 1;
    while (!AtEnd())
    {
        const char c = Peek();
        const char next = m_Position + 1 < m_Length ? Peek(1) : '\0';
        if (c == '/' && next == '*')
        {
            ++depth;
            m_Position += 2;
        }
        else if (c == '*' && next == '/')
        {
            m_Position += 2;
            if (--depth == 0)
                return true;
        }
        else if (c == '\r')
        {
            m_Position += next == '\n' ? 2 : 1;
            NewLine();
        }
        else
        {
            if (c == '\n')
                NewLine();
            ++m_Position;
        }
    }
    ReportParseError("Block comment not closed (EOF in comment)");
    return false;
}

bool ShaderScanner::LineDirective()
{
    m_Position += std::strlen("#line");
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t'))
        ++m_Position;
    // Wider than int: the last step taken starts from at most INT_MAX, so the value stays below
    // 2^35.
    int64_t value = 0;
    int digits = 0;
    while (!AtEnd() && IsDigit(Peek()) && digits < kMaxLineDigits)
    {
        // Saturates: the line number stays an int however many digits come.
        value = value > INT_MAX ? value : value * 10 + (Peek() - '0');
        ++digits;
        ++m_Position;
    }
    if (AtEnd())
    {
        ReportParseError("EOF in #LINE directive");
        return false;
    }
    ++m_Position; // the character that ended the directive
    m_Line = value > INT_MAX ? INT_MAX : static_cast<int>(value);
    return true;
}

bool ShaderScanner::MessageDirective(bool isError)
{
    m_Position += std::strlen(isError ? "#error" : "#warning");
    const char* notTerminated = isError ? "#error not terminated" : "#warning not terminated";
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t'))
        ++m_Position;
    const size_t start = m_Position;
    while (!AtEnd() && Peek() != '\n' && Peek() != '\r')
        ++m_Position;
    // A message needs at least one character and a line break after it. A complete #error is
    // recorded and the scan goes on; an incomplete one returns false and ends it.
    if (AtEnd() || m_Position == start)
    {
        ReportParseError(notTerminated);
        return false;
    }
    AddShaderError(m_Errors, std::string(m_Buffer + start, m_Position - start), m_Line, !isError, false);
    ++m_Position; // the line break, not counted
    return true;
}

// Passes over whatever stands before one of the two mode words, comments and brackets included,
// counting only line breaks. The length tests come first because the comparison would otherwise
// read beyond the buffer near its end. Without a mode word the result is the end token.
ShaderToken ShaderScanner::ScanColorMaterial()
{
    while (!AtEnd())
    {
        const char* here = m_Buffer + m_Position;
        if (Remaining() >= 8 && EqualsIgnoringCase(here, "emission", 8))
        {
            m_Position += 8;
            m_Value.intValue = 1;
            m_State = S::Initial;
            return T::ColorMaterialMode;
        }
        if (Remaining() >= 17 && EqualsIgnoringCase(here, "ambientanddiffuse", 17))
        {
            m_Position += 17;
            m_Value.intValue = 2;
            m_State = S::Initial;
            return T::ColorMaterialMode;
        }
        if (Peek() == '\r' || Peek() == '\n')
            SkipLineBreak();
        else
            ++m_Position;
    }
    return T::End;
}

ShaderToken ShaderScanner::ScanWord()
{
    const size_t length = MatchIdentifier();
    const char* word = m_Buffer + m_Position;

    if (m_State == S::ColorMask)
    {
        const size_t maskLength = MatchColorMask();
        // Holds only if the whole word consists of mask characters. "RGB" is a mask, but "Off" has
        // a mask length of 0 and goes on to the keyword lookup.
        if (maskLength >= length)
        {
            int mask = 0;
            for (size_t i = 0; i < maskLength; ++i)
                mask |= ColorMaskBit(word[i]);
            m_Position += maskLength;
            m_Value.intValue = mask;
            m_State = S::Initial;
            return T::ColorMaskBits;
        }
    }

    // "Previous Alpha" and its kin: one space between the words, longer than the first word alone.
    constexpr size_t kAlphaSuffix = 6; // " alpha"
    if (m_State == S::Texture && IsCombinerSourceWord(word, length) && Remaining() >= length + kAlphaSuffix &&
        word[length] == ' ' && EqualsIgnoringCase(word + length + 1, "alpha", kAlphaSuffix - 1))
    {
        const ShaderKeyword* keyword = FindShaderKeyword(m_State, word, length);
        m_Position += length + kAlphaSuffix;
        // The 4 is the bit that the parser calls kAlphaSourceBit. "Texture Alpha" is consumed as
        // one token of 7 + 6 = 13 characters.
        m_Value.intValue = keyword->value + 4;
        return T::CombinerSource;
    }

    if (const ShaderKeyword* keyword = FindShaderKeyword(m_State, word, length))
    {
        m_Position += length;
        m_Value.intValue = keyword->value;
        if (keyword->changesState)
            m_State = keyword->nextState;
        return keyword->token;
    }

    const size_t start = m_Position;
    m_Position += length;
    return Text(T::Identifier, start, length);
}

ShaderToken ShaderScanner::ScanNumberOrDimension()
{
    const char c = Peek();
    const size_t numberLength = MatchNumber();

    // "2D" and "3D" outscore the number of their first character.
    if ((m_State == S::Initial || m_State == S::Texture) && (c == '2' || c == '3') && m_Position + 1 < m_Length &&
        (Peek(1) == 'd' || Peek(1) == 'D'))
    {
        const ShaderKeyword* keyword = FindShaderKeyword(m_State, m_Buffer + m_Position, 2);
        m_Position += 2;
        m_Value.intValue = keyword->value;
        m_State = keyword->nextState;
        return keyword->token;
    }

    // A mask may start with '0', which the caller sends here as a digit. "0" matches both ways
    // with length 1 and becomes the mask 0, while "0.5" is longer as a number and stays one.
    if (m_State == S::ColorMask && c == '0')
    {
        const size_t maskLength = MatchColorMask();
        if (maskLength >= numberLength)
        {
            int mask = 0;
            for (size_t i = 0; i < maskLength; ++i)
                mask |= ColorMaskBit(m_Buffer[m_Position + i]);
            m_Position += maskLength;
            m_Value.intValue = mask;
            m_State = S::Initial;
            return T::ColorMaskBits;
        }
    }

    if (numberLength == 0)
        return Single(c);
    // Digits, an optional fraction, no exponent; accumulated in double.
    m_Value.floatValue = ParseSimpleFloat(m_Buffer + m_Position);
    m_Position += numberLength;
    return T::Number;
}

ShaderToken ShaderScanner::NextToken()
{
    // Clears the value without releasing its text, so the caller must have kept the previous
    // token's pointer by now to pass it to ReleaseText.
    m_Value = ShaderTokenValue();
    for (;;)
    {
        if (m_State == S::ColorMaterial)
            return ScanColorMaterial();
        if (AtEnd())
            return T::End;

        const char c = Peek();
        const char next = m_Position + 1 < m_Length ? Peek(1) : '\0';
        switch (c)
        {
        case ' ':
        case '\t':
            while (!AtEnd() && (Peek() == ' ' || Peek() == '\t'))
                ++m_Position;
            continue;
        case '\r':
        case '\n':
            SkipLineBreak();
            continue;
        case '/':
            if (next == '/')
            {
                while (!AtEnd() && Peek() != '\n' && Peek() != '\r')
                    ++m_Position;
                continue;
            }
            if (next == '*')
            {
                if (!SkipBlockComment())
                {
                    m_Position = m_Length;
                    return T::End;
                }
                continue;
            }
            return Single(c);
        case '"':
        {
            // A string runs to the next quote, across lines if need be, and a backslash escapes
            // nothing. Without a closing quote only the quote itself is consumed, as T::Other.
            const size_t start = m_Position + 1;
            const void* close = start < m_Length ? std::memchr(m_Buffer + start, '"', m_Length - start) : nullptr;
            if (!close)
                return Single(c);
            const size_t length = static_cast<size_t>(static_cast<const char*>(close) - (m_Buffer + start));
            for (const char* p = m_Buffer + start; p < m_Buffer + start + length; ++p)
            {
                if (*p == '\n')
                    NewLine();
            }
            m_Position = start + length + 1;
            return Text(T::String, start, length);
        }
        case '[':
        {
            const size_t length = MatchBracketedName();
            if (length == 0)
                return Single(c);
            const size_t start = m_Position + 1;
            m_Position += length;
            return Text(T::BracketedName, start, length - 2);
        }
        case '}':
            // These states last for a whole block, so its closing brace is what makes the general
            // keywords known again.
            if (m_State == S::Fog || m_State == S::Stencil || m_State == S::Texture)
                m_State = S::Initial;
            return Single(c);
        default:
            break;
        }

        if (IsDigit(c) || c == '-' || c == '.')
            return ScanNumberOrDimension();

        if (c == '#')
        {
            const size_t length = MatchIdentifier();
            const char* word = m_Buffer + m_Position;
            // Comparing the length first keeps "#lines" from passing for "#line". Other words with
            // '#' fall through to ScanWord and become a keyword or an identifier.
            const bool isLine = length == 5 && EqualsIgnoringCase(word, "#line", 5);
            const bool isWarning = length == 8 && EqualsIgnoringCase(word, "#warning", 8);
            const bool isError = length == 6 && EqualsIgnoringCase(word, "#error", 6);
            if (isLine || isWarning || isError)
            {
                const bool goesOn = isLine ? LineDirective() : MessageDirective(isError);
                if (!goesOn)
                {
                    // Moving to the end makes later calls return the end token too; an #error
                    // without a message can stop in mid-text.
                    m_Position = m_Length;
                    return T::End;
                }
                continue;
            }
        }

        if (IsWordStart(c))
            return ScanWord();
        return Single(c);
    }
}
}
