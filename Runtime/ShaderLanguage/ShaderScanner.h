#pragma once

#include "Runtime/ShaderLanguage/ShaderErrors.h"
#include "Runtime/ShaderLanguage/ShaderToken.h"

#include <cstddef>
#include <string>

class StackAllocator;

namespace Prismal
{
// The value the last token carries.
struct ShaderTokenValue
{
    int intValue = 0;     // keyword classes
    float floatValue = 0; // Number
    // Identifier, String and BracketedName: a zero-terminated copy taken from the
    // parse's temporary-string allocator; whoever consumes the token releases it
    // (ReleaseText). Null for every other token.
    char* text = nullptr;
    size_t textLength = 0;
};

// The shader language's scanner: longest match, then the earlier rule, over
// nine lexical states; it keeps the line number every error of the parse
// reports, skips blanks and (nested) comments, and handles the #line, #warning
// and #error directives. One scan runs at a time (the parse entry sees to it).
class ShaderScanner
{
public:
    ShaderScanner(ShaderErrors& errors, StackAllocator& textAllocator);
    ~ShaderScanner();
    ShaderScanner(const ShaderScanner&) = delete;
    ShaderScanner& operator=(const ShaderScanner&) = delete;

    // Copies the bytes (with two zero bytes after them), line 1, state INITIAL.
    void BeginScan(const char* bytes, size_t length);
    // The next token; End at the end of the text and after a scanner error.
    ShaderToken NextToken();
    void EndScan();

    const ShaderTokenValue& GetValue() const { return m_Value; }
    // Gives the text of the last text token back to the allocator; the token no longer owns it.
    void ReleaseText(char* text);

    int GetLine() const { return m_Line; }
    ShaderScanState GetState() const { return m_State; }

    // "Parse error: %s" at the current line.
    void ReportParseError(const char* message);

private:
    char Peek(size_t offset = 0) const { return m_Buffer[m_Position + offset]; }
    bool AtEnd() const { return m_Position >= m_Length; }
    size_t Remaining() const { return m_Length - m_Position; }
    void NewLine();

    ShaderToken Single(char c);
    ShaderToken Text(ShaderToken token, size_t start, size_t length);
    size_t MatchNumber() const;
    size_t MatchIdentifier() const;
    size_t MatchColorMask() const;
    size_t MatchBracketedName() const;
    // Returns false when the directive ended the input.
    bool LineDirective();
    bool MessageDirective(bool isError);
    bool SkipBlockComment();
    void SkipLineBreak();
    ShaderToken ScanColorMaterial();
    ShaderToken ScanWord();
    ShaderToken ScanNumberOrDimension();

    ShaderErrors& m_Errors;
    StackAllocator& m_TextAllocator;
    char* m_Buffer = nullptr;
    size_t m_Length = 0;
    size_t m_Position = 0;
    int m_Line = 1;
    ShaderScanState m_State = ShaderScanState::Initial;
    ShaderTokenValue m_Value;
};
}
