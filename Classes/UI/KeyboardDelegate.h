#pragma once

#include "Classes/Platform/View.h"

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

// An editor of the on-screen keyboard: a one-line text field or a multi-line
// text view. On this platform the typing comes from the window system's text
// input (or the test hooks of KeyboardDelegate).
class KeyboardTextInput : public View
{
public:
    enum BorderStyle : int
    {
        kBorderNone = 0,
        kBorderRoundedRect = 3,
    };

    KeyboardTextInput(const ViewRect& frame, bool multiline, float fontSize);

    const bool multiline;
    float fontSize;
    std::string text;
    std::string placeholder;
    int keyboardType = 0;
    int autocorrectionType = 0;
    int keyboardAppearance = 0;
    int returnKeyType = 0;
    bool secureTextEntry = false;
    int borderStyle = kBorderNone;
    bool clearButtonWhileEditing = false;
    bool isFirstResponder = false;
};

// The bar above the system keyboard: the text field (single-line input) and the Done and Cancel buttons.
class KeyboardToolbar : public View
{
public:
    enum Item : int
    {
        kTextFieldItem,
        kDoneItem,
        kCancelItem,
    };

    explicit KeyboardToolbar(const ViewRect& frame) : View(frame) {}

    std::vector<Item> items;
};

// What show: takes.
struct KeyboardShowRequest
{
    const char* text = nullptr;
    const char* placeholder = "";
    int keyboardType = 0;
    int autocorrectionType = 0;
    int keyboardAppearance = 0;
    bool multiline = false;
    bool secure = false;
};

// The single controller of the on-screen keyboard: a text field, a text view
// and a toolbar with Done and Cancel placed just above the system keyboard,
// and whether the input was finished or cancelled. Scripts poll it; nothing
// is pushed to them. Main thread only.
//
// The system keyboard of this platform is the window system's text input: an
// editor becoming first responder starts it and reports a keyboard frame of
// kSystemKeyboardHeight points at the bottom of the game view; Return
// finishes a one-line input, Escape cancels.
class KeyboardDelegate
{
public:
    static constexpr float kToolbarHeight = 48.0f;
    static constexpr float kTextFieldMargin = 154.0f;
    static constexpr float kTextViewHeight = 100.0f;
    static constexpr float kTextViewHeightHighDPI = 75.0f;
    static constexpr float kHighDPIThreshold = 300.0f;
    static constexpr float kSystemKeyboardHeight = 216.0f;

    // Creates the instance at launch; an assertion when one exists already.
    static void Initialize();
    // The instance, created when missing.
    static KeyboardDelegate& Instance();
    // Null before the first Instance or Initialize.
    static KeyboardDelegate* InstanceIfExists();
    // Ends the process-wide instance (tests, shut-down).
    static void Destroy();
    // Around a forced re-orientation; each does nothing while no keyboard is shown.
    static void StartReorientation();
    static void FinishReorientation();

    void show(const KeyboardShowRequest& request);
    void hide();
    // The initial text after Cancel, else the editor's current text.
    std::string getText() const;
    void setText(const std::string& text);
    bool active() const { return m_Active; }
    bool done() const { return m_Done; }
    bool canceled() const { return m_Canceled; }
    bool textFieldShouldReturn();

    // Keyboard notifications, with the keyboard's end frame in window coordinates.
    void keyboardDidShow(const ViewRect* endFrame);
    void keyboardWillHide();
    void keyboardDidChangeFrame(const ViewRect& endFrame);
    void positionInput(const ViewRect& keyboardFrame, float x, float y);

    // Runs the UI work show: deferred (adding the views, taking the first responder).
    void performDeferredUI();
    bool hasDeferredUI() const { return m_ShowUIPending; }
    // Text input and keys from the window system; true when the event was the keyboard's.
    bool handleEvent(const SDL_Event& event);

    // Test hooks: the user's actions.
    void typeText(const std::string& text);
    void pressDone();
    void pressCancel();

    // The view the keyboard's views go into: by default the application's engine view.
    void setGameView(const std::shared_ptr<View>& view) { m_GameView = view; }
    std::shared_ptr<View> gameView() const;
    void setStatusBarHeight(float height) { m_StatusBarHeight = height; }
    using DPIQuery = float (*)();
    // The screen's dots per inch (the device settings'); null answers 0.
    void setScreenDPIQuery(DPIQuery query) { m_DPIQuery = query; }

    const std::shared_ptr<KeyboardTextInput>& textField() const { return m_TextField; }
    const std::shared_ptr<KeyboardTextInput>& textView() const { return m_TextView; }
    const std::shared_ptr<KeyboardToolbar>& toolbar() const { return m_Toolbar; }
    KeyboardTextInput* inputView() const { return m_InputView; }
    bool multiline() const { return m_Multiline; }

private:
    KeyboardDelegate();

    void becomeFirstResponder(KeyboardTextInput& input);
    void resignFirstResponder(KeyboardTextInput& input);
    ViewRect toGameView(const ViewRect& windowFrame) const;
    void eraseLastCharacter();

    std::shared_ptr<KeyboardTextInput> m_TextView;
    std::shared_ptr<KeyboardTextInput> m_TextField;
    std::shared_ptr<KeyboardToolbar> m_Toolbar;
    KeyboardTextInput* m_InputView = nullptr;
    std::vector<KeyboardToolbar::Item> m_ViewToolbarItems;
    std::vector<KeyboardToolbar::Item> m_FieldToolbarItems;
    std::string m_InitialText;
    bool m_Multiline = false;
    bool m_InputHidden = false;
    bool m_Active = false;
    bool m_Done = false;
    bool m_Canceled = false;
    bool m_ShowUIPending = false;
    std::weak_ptr<View> m_GameView;
    float m_StatusBarHeight = 0.0f;
    DPIQuery m_DPIQuery = nullptr;
};
