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
