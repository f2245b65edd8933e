/*
 * Translates key codes to names and back through two tables that are built together on first use.
 * The code-indexed list is filled first, from the single keys and then the numbered families, and
 * the name map is derived from the finished list, so both directions agree. InputAxis stores its
 * buttons by these names, so changing a spelling makes axes stored with the old one load with
 * kNoKey.
 */
#include "Runtime/Player/InputKeyNames.h"

#include <cstdio>
#include <map>
#include <vector>

namespace
{
// A key whose name is spelled out by hand. The code indexes the name list unchecked, so it must
// stay below kKeyCodeCount.
struct NamedKey
{
    int code;
    const char* name;
};

// Codes missing here and from the numbered families, such as 37 or 297, have no name. Keypad signs
// carry brackets to keep them apart from the main keys: "-" is 45, "[-]" is 269.
constexpr NamedKey kSingleKeys[] = {
    {8, "backspace"},
    {9, "tab"},
    {12, "clear"},
    {13, "return"},
    {19, "pause"},
    {27, "escape"},
    {32, "space"},
    {33, "!"},
    {34, "\""},
    {35, "#"},
    {36, "$"},
    {38, "&"},
    {39, "'"},
    {40, "("},
    {41, ")"},
    {42, "*"},
    {43, "+"},
    {44, ","},
    {45, "-"},
    {46, "."},
    {47, "/"},
    {58, ":"},
    {59, ";"},
    {60, "<"},
    {61, "="},
    {62, ">"},
    {63, "?"},
    {64, "@"},
    {91, "["},
    {92, "\\"},
    {93, "]"},
    {94, "^"},
    {95, "_"},
    {96, "`"},
    {127, "delete"},
    {266, "[.]"},
    {267, "[/]"},
    {268, "[*]"},
    {269, "[-]"},
    {270, "[+]"},
    {271, "enter"},
    {272, "equals"},
    {273, "up"},
    {274, "down"},
    {275, "right"},
    {276, "left"},
    {277, "insert"},
    {278, "home"},
    {279, "end"},
    {280, "page up"},
    {281, "page down"},
    {300, "numlock"},
    {301, "caps lock"},
    {302, "scroll lock"},
    {303, "right shift"},
    {304, "left shift"},
    {305, "right ctrl"},
    {306, "left ctrl"},
    {307, "right alt"},
    {308, "left alt"},
    {309, "right cmd"},
    {310, "left cmd"},
    {311, "left super"},
    {312, "right super"},
    {313, "alt gr"},
    {314, "compose"},
    {315, "help"},
    {316, "print screen"},
    {317, "sys req"},
    {318, "break"},
    {319, "menu"},
    {320, "power"},
    {321, "euro"},
    {322, "undo"},
};

constexpr int kFirstDigitKey = 48;
constexpr int kFirstLetterKey = 97;
constexpr int kLetterCount = 26;
constexpr int kFirstWorldKey = 160;
// The last of these is 160 + 95 = 255, right before the first keypad digit at 256; a larger count
// would run into the keypad's codes.
constexpr int kWorldKeyCount = 96;
constexpr int kFirstKeypadDigitKey = 256;
constexpr int kFirstFunctionKey = 282;
constexpr int kFunctionKeyCount = 15;
// Codes 323 to 329, which end just before the first joystick button at 330.
constexpr int kMouseButtonCount = 7;

// Built once on first use; read-only afterwards.
struct KeyNameTables
{
    std::vector<std::string> codeToName;
    std::map<std::string, int> nameToCode;

    KeyNameTables() : codeToName(kKeyCodeCount)
    {
        // Ample for the longest name formatted here, "joystick 11 button 19".
        char buffer[64];
        for (const NamedKey& key : kSingleKeys)
            codeToName[key.code] = key.name;
        for (int digit = 0; digit < 10; ++digit)
        {
            codeToName[kFirstDigitKey + digit] = std::string(1, char('0' + digit));
            std::snprintf(buffer, sizeof(buffer), "[%d]", digit);
            codeToName[kFirstKeypadDigitKey + digit] = buffer;
        }
        for (int letter = 0; letter < kLetterCount; ++letter)
            codeToName[kFirstLetterKey + letter] = std::string(1, char('a' + letter));
        for (int world = 0; world < kWorldKeyCount; ++world)
        {
            std::snprintf(buffer, sizeof(buffer), "world %d", world);
            codeToName[kFirstWorldKey + world] = buffer;
        }
        for (int function = 0; function < kFunctionKeyCount; ++function)
        {
            // The names count from 1 while the codes count from 0: 282 is "f1" and 296 is "f15".
            std::snprintf(buffer, sizeof(buffer), "f%d", function + 1);
            codeToName[kFirstFunctionKey + function] = buffer;
        }
        for (int button = 0; button < kMouseButtonCount; ++button)
        {
            std::snprintf(buffer, sizeof(buffer), "mouse %d", button);
            codeToName[kMouseButtonKey0 + button] = buffer;
        }
        for (int button = 0; button < kJoystickButtonCount; ++button)
        {
            std::snprintf(buffer, sizeof(buffer), "joystick button %d", button);
            codeToName[kJoystickButtonKey0 + button] = buffer;
            for (int joystick = 1; joystick <= kJoystickCount; ++joystick)
            {
                std::snprintf(buffer, sizeof(buffer), "joystick %d button %d", joystick, button);
                // Joystick 2, button 3 is 330 + 20 * 2 + 3 = 373. The last one, joystick 11 button
                // 19, is 569, the final entry of the list, so raising either count also needs a
                // larger kKeyCodeCount.
                codeToName[kJoystickButtonKey0 + kJoystickButtonCount * joystick + button] = buffer;
            }
        }
        // Ascending codes: should two codes share a name, the first keeps it.
        for (int code = 0; code < kKeyCodeCount; ++code)
        {
            if (!codeToName[code].empty())
                nameToCode.emplace(codeToName[code], code);
        }
    }
};

const KeyNameTables& Tables()
{
    // A function-local static is ready even when another file's static initializer asks for a key
    // name.
    static const KeyNameTables s_Tables;
    return s_Tables;
}
} // namespace

int StringToKey(const std::string& name)
{
    const auto& map = Tables().nameToCode;
    const auto it = map.find(name);
    return it != map.end() ? it->second : kNoKey;
}

std::string KeyToString(int keyCode)
{
    // Codes inside the range but without a name pass this test and return their empty entry.
    if (keyCode < 0 || keyCode >= kKeyCodeCount)
        return std::string();
    return Tables().codeToName[keyCode];
}
