/*
 * Runs the on-screen keyboard through one shared controller. A show fills an editor and marks the
 * keyboard active; performDeferredUI later adds the views and makes the editor first responder,
 * which computes a keyboard frame for positionInput to lay out from. Typed text and keys reach the
 * current editor through handleEvent. Return in a one-line input, Done and Cancel all end in hide,
 * which raises the done flag. The editor pointer and its text outlive hide, so the result can
 * still be read.
 */
#include "Classes/UI/KeyboardDelegate.h"

#include "Classes/Nexil/AppControllerServices.h"
#include "Classes/UI/NexilView.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cmath>

namespace
{
constexpr float kTextViewFontSize = 18.0f;
constexpr float kTextFieldFontSize = 20.0f;
constexpr int kDefaultReturnKeyType = 0;

// Main thread only.
KeyboardDelegate* s_Instance = nullptr;

bool HasTextInput()
{
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
} // namespace

KeyboardTextInput::KeyboardTextInput(const ViewRect& frame, bool isMultiline, float size)
    : View(frame), multiline(isMultiline), fontSize(size)
{
}

// The one-line editor is an item of the toolbar, while the text view stands above it. Layout later
// keeps the field's origin and 30-point height from here and changes only its width.
KeyboardDelegate::KeyboardDelegate()
    : m_TextView(std::make_shared<KeyboardTextInput>(MakeViewRect(0, 480, 480, 30), true, kTextViewFontSize)),
      m_TextField(std::make_shared<KeyboardTextInput>(MakeViewRect(0, 0, 120, 30), false, kTextFieldFontSize)),
      m_Toolbar(std::make_shared<KeyboardToolbar>(MakeViewRect(0, 160, 320, 64))),
      m_ViewToolbarItems{KeyboardToolbar::kDoneItem, KeyboardToolbar::kCancelItem},
      m_FieldToolbarItems{KeyboardToolbar::kTextFieldItem, KeyboardToolbar::kDoneItem, KeyboardToolbar::kCancelItem}
{
    m_TextView->hidden = true;
    m_TextField->borderStyle = KeyboardTextInput::kBorderRoundedRect;
    m_TextField->clearButtonWhileEditing = true;
    m_Toolbar->hidden = true;
}

void KeyboardDelegate::Initialize()
{
    if (s_Instance != nullptr)
    {
        AssertString("[KeyboardDelegate Initialize] called after creating keyboard");
        return;
    }
    s_Instance = new KeyboardDelegate();
}

KeyboardDelegate& KeyboardDelegate::Instance()
{
    if (s_Instance == nullptr)
        s_Instance = new KeyboardDelegate();
    return *s_Instance;
}

KeyboardDelegate* KeyboardDelegate::InstanceIfExists()
{
    return s_Instance;
}

void KeyboardDelegate::Destroy()
{
    // Text input is stopped before the delete, while the editor that holds it is still known.
    if (s_Instance != nullptr && s_Instance->m_InputView != nullptr && s_Instance->m_InputView->isFirstResponder)
        s_Instance->resignFirstResponder(*s_Instance->m_InputView);
    delete s_Instance;
    s_Instance = nullptr;
}

void KeyboardDelegate::StartReorientation()
{
    KeyboardDelegate* keyboard = s_Instance;
    // StartReorientation leaves m_Active true while the views are hidden, because
    // FinishReorientation tests the same flag before bringing them back.
    if (keyboard == nullptr || !keyboard->m_Active)
        return;
    if (keyboard->m_Multiline)
        keyboard->m_TextView->hidden = true;
    keyboard->m_Toolbar->hidden = true;
}

void KeyboardDelegate::FinishReorientation()
{
    KeyboardDelegate* keyboard = s_Instance;
    if (keyboard == nullptr || !keyboard->m_Active)
        return;
    if (keyboard->m_Multiline)
        keyboard->m_TextView->hidden = false;
    keyboard->m_Toolbar->hidden = false;
    // The system keyboard lays itself out again for the new orientation.
    if (keyboard->m_InputView != nullptr)
    {
        keyboard->resignFirstResponder(*keyboard->m_InputView);
        keyboard->becomeFirstResponder(*keyboard->m_InputView);
    }
}

void KeyboardDelegate::show(const KeyboardShowRequest& request)
{
    // Ends the running input while m_Multiline still describes it, since hide uses that flag to
    // decide whether to remove the text view. The done flag it raises is cleared again below.
    if (m_Active)
        hide();
    m_InitialText = request.text != nullptr ? request.text : "";
    m_Multiline = request.multiline;

    KeyboardTextInput& editor = m_Multiline ? *m_TextView : *m_TextField;
    if (!m_Multiline)
        m_TextField->placeholder = request.placeholder != nullptr ? request.placeholder : "";
    editor.text = m_InitialText;
    editor.keyboardType = request.keyboardType;
    editor.autocorrectionType = request.autocorrectionType;
    editor.secureTextEntry = request.secure;
    editor.keyboardAppearance = request.keyboardAppearance;

    m_InputView = &editor;
    m_Toolbar->items = m_Multiline ? m_ViewToolbarItems : m_FieldToolbarItems;
    m_InputHidden = false;
    m_Toolbar->hidden = true;

    m_Done = false;
    m_Canceled = false;
    m_Active = true;
    // The views join the game view after the current call returns.
    m_ShowUIPending = true;
}

void KeyboardDelegate::performDeferredUI()
{
    if (!m_ShowUIPending)
        return;
    // Cleared first, so one show adds its views once. The one-line field is not added here, as the
    // toolbar lists it among its items.
    m_ShowUIPending = false;
    if (const std::shared_ptr<View> view = gameView())
    {
        view->addSubview(m_Toolbar);
        if (m_Multiline)
            view->addSubview(m_TextView);
    }
    if (m_InputView != nullptr)
        becomeFirstResponder(*m_InputView);
}

void KeyboardDelegate::hide()
{
    // A show whose views were not added yet never adds them.
    m_ShowUIPending = false;
    keyboardWillHide();
    if (m_InputView != nullptr && m_InputView->isFirstResponder)
        resignFirstResponder(*m_InputView);
    if (m_Multiline)
        m_TextView->removeFromSuperview();
    m_Toolbar->removeFromSuperview();
    m_Done = true;
}

std::string KeyboardDelegate::getText() const
{
    // Cancel discards edits: opened with "abc" and typed on to "abcd", the result is "abc" until
    // the next show.
    if (m_Canceled)
        return m_InitialText;
    return m_InputView != nullptr ? m_InputView->text : m_TextField->text;
}

void KeyboardDelegate::setText(const std::string& text)
{
    KeyboardTextInput& editor = m_InputView != nullptr ? *m_InputView : *m_TextField;
    editor.text = text;
}

bool KeyboardDelegate::textFieldShouldReturn()
{
    hide();
    return true;
}

void KeyboardDelegate::pressDone()
{
    hide();
}

void KeyboardDelegate::pressCancel()
{
    // Must precede hide, so that done is never raised with the cancelled state still missing.
    m_Canceled = true;
    hide();
}

void KeyboardDelegate::typeText(const std::string& text)
{
    if (m_InputView != nullptr)
        m_InputView->text += text;
}

void KeyboardDelegate::eraseLastCharacter()
{
    if (m_InputView == nullptr || m_InputView->text.empty())
        return;
    std::string& text = m_InputView->text;
    // Back over UTF-8 continuation bytes to the start of the last character.
    size_t end = text.size() - 1;
    // For the bytes 61 C3 A9 ("a" and a two-byte character), end steps from 2 to 1 and stops, as
    // C3 is no continuation byte; the erase then leaves "a".
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.erase(end);
}

std::shared_ptr<View> KeyboardDelegate::gameView() const
{
    if (std::shared_ptr<View> view = m_GameView.lock())
        return view;
    return GetAppControllerServices().nexilView();
}

// Takes off the origin of the game view and of each view above it: a window y of 300 becomes 280
// for a view at y 20 under a root at 0.
ViewRect KeyboardDelegate::toGameView(const ViewRect& windowFrame) const
{
    ViewRect converted = windowFrame;
    for (View* view = gameView().get(); view != nullptr; view = view->superview())
    {
        const ViewRect frame = view->frame();
        converted.origin.x -= frame.origin.x;
        converted.origin.y -= frame.origin.y;
    }
    return converted;
}

void KeyboardDelegate::becomeFirstResponder(KeyboardTextInput& input)
{
    input.isFirstResponder = true;
    if (HasTextInput())
        SDL_StartTextInput();
    // The system keyboard comes up at the bottom of the game view.
    ViewRect frame{{0.0f, 0.0f}, {0.0f, kSystemKeyboardHeight}};
    if (const std::shared_ptr<View> view = gameView())
    {
        const ViewRect bounds = view->bounds();
        frame.size.width = bounds.size.width;
        // In a game view 480 points high the keyboard's top is 480 - 216 = 264. The loop below
        // then adds the view origins, because keyboardDidShow expects window coordinates.
        frame.origin.y = bounds.size.height - kSystemKeyboardHeight;
        for (View* v = view.get(); v != nullptr; v = v->superview())
        {
            frame.origin.x += v->frame().origin.x;
            frame.origin.y += v->frame().origin.y;
        }
    }
    keyboardDidShow(&frame);
}

void KeyboardDelegate::resignFirstResponder(KeyboardTextInput& input)
{
    input.isFirstResponder = false;
    if (HasTextInput())
        SDL_StopTextInput();
}

void KeyboardDelegate::keyboardDidShow(const ViewRect* endFrame)
{
    if (endFrame == nullptr || m_InputView == nullptr)
        return;
    const ViewRect frame = toGameView(*endFrame);
    positionInput(frame, frame.origin.x, frame.origin.y);
    m_Active = true;
}

void KeyboardDelegate::keyboardWillHide()
{
    if (m_InputView == nullptr)
        return;
    m_Toolbar->hidden = true;
    m_TextView->hidden = true;
    m_Active = false;
}

void KeyboardDelegate::keyboardDidChangeFrame(const ViewRect& endFrame)
{
    // Taken back below when the keyboard's top is at or past the view's bottom, such as 480 in a
    // view 480 high. Without a game view the height counts as 0.
    m_Active = true;
    const ViewRect frame = toGameView(endFrame);
    const std::shared_ptr<View> view = gameView();
    const float viewHeight = view != nullptr ? view->bounds().size.height : 0.0f;
    if (frame.origin.y >= viewHeight)
    {
        // The keyboard has left the screen.
        m_Active = false;
        m_Toolbar->hidden = true;
        m_TextView->hidden = true;
        return;
    }
    positionInput(frame, frame.origin.x, frame.origin.y);
}

// Stacks upwards from the keyboard's top y; the x argument is ignored. With y 264 in multi-line
// mode the toolbar starts at 264 - 48 = 216 and a 100-point text view at 116.
void KeyboardDelegate::positionInput(const ViewRect& keyboardFrame, float, float y)
{
    const float width = keyboardFrame.size.width;
    if (m_Multiline)
    {
        m_Toolbar->setFrame(MakeViewRect(0.0f, y - kToolbarHeight, width, kToolbarHeight));
        const float dpi = m_DPIQuery != nullptr ? m_DPIQuery() : 0.0f;
        // With no query set, dpi is 0 and picks the taller view; so does exactly 300.
        const float height = dpi <= kHighDPIThreshold ? kTextViewHeight : kTextViewHeightHighDPI;
        m_TextView->setFrame(MakeViewRect(0.0f, y - kToolbarHeight - height, width, height));
        m_TextView->hidden = false;
    }
    else
    {
        // Only whole points of the status bar count: a height of 20.5 lifts the toolbar by 20,
        // from 216 to 196 when y is 264. A width of 320 leaves the field 166.
        const float statusBar = std::trunc(m_StatusBarHeight);
        m_Toolbar->setFrame(MakeViewRect(0.0f, y - kToolbarHeight - statusBar, width, kToolbarHeight));
        const ViewRect field = m_TextField->frame();
        m_TextField->setFrame(
            MakeViewRect(field.origin.x, field.origin.y, width - kTextFieldMargin, field.size.height));
    }
    m_TextField->returnKeyType = kDefaultReturnKeyType;
    m_Toolbar->hidden = m_InputHidden;
}

bool KeyboardDelegate::handleEvent(const SDL_Event& event)
{
    // Any event first completes a pending show, so the new editor can already receive this same
    // event.
    performDeferredUI();
    if (!m_Active || m_InputView == nullptr || !m_InputView->isFirstResponder)
        return false;
    if (event.type == SDL_TEXTINPUT)
    {
        typeText(event.text.text);
        return true;
    }
    // Letter keys are not claimed below, because their text arrives separately as SDL_TEXTINPUT.
    if (event.type != SDL_KEYDOWN)
        return false;
    switch (event.key.keysym.sym)
    {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        if (m_Multiline)
            typeText("\n");
        else
            textFieldShouldReturn();
        return true;
    case SDLK_ESCAPE:
        pressCancel();
        return true;
    case SDLK_BACKSPACE:
        eraseLastCharacter();
        return true;
    default:
        return false;
    }
}
