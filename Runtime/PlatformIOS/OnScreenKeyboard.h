#pragma once

#include <string>

// The engine side of one script keyboard (NexilEngine.TouchScreenKeyboard).
// Every object drives the shell's single keyboard; its options are kept so
// that the keyboard can be opened again. Main thread only.
class OnScreenKeyboard
{
public:
    struct Options
    {
        int keyboardType = 0;
        bool autocorrection = true;
        bool multiline = false;
        bool secure = false;
        bool alert = false;
        std::string placeholder;
    };

    // Stores the options and opens the keyboard at once with the text.
    OnScreenKeyboard(const std::string& text, const Options& options);
    // Frees the object; the keyboard stays as it is.
    ~OnScreenKeyboard() = default;
    OnScreenKeyboard(const OnScreenKeyboard&) = delete;
    OnScreenKeyboard& operator=(const OnScreenKeyboard&) = delete;

    // True opens the keyboard again with the stored options and an empty text; false hides it.
    void SetActive(bool active);
    std::string GetText() const;
    void SetText(const std::string& text);
    bool IsDone() const;

    const Options& GetOptions() const { return m_Options; }

private:
    void Show(const char* text) const;

    Options m_Options;
};

// Hides the keyboard; the player calls it when a new level becomes active.
void HideOnScreenKeyboard();

// The shell's single keyboard, which the shell connects at start-up
// (InstallKeyboardEntryPoints). Each entry is null until then: showing,
// hiding and setting the text do nothing, the text reads "" and the keyboard
// is never done.
struct OnScreenKeyboardShell
{
    // Keyboard types 0 to 7 pass through unchanged; autocorrection false turns
    // it off; alert picks the alert appearance. A null text opens with "".
    void (*show)(int keyboardType, bool autocorrection, bool multiline, bool secure, bool alert, const char* text,
                 const char* placeholder) = nullptr;
    void (*hide)() = nullptr;
    void (*setText)(const char* text) = nullptr;
    std::string (*getText)() = nullptr;
    bool (*isDone)() = nullptr;
    // The screen's dots per inch, which the multi-line text view's height follows.
    void (*setScreenDPIQuery)(float (*query)()) = nullptr;
};

void SetOnScreenKeyboardShell(const OnScreenKeyboardShell& shell);
