using NexilEngine;

// An editable text field over a text label: nickname, chat, search and login
// boxes. It sits on an object with a collider, so that the UI camera selects
// it; while selected it shows the typed text with a caret. On the device it
// opens the on-screen keyboard and mirrors what the keyboard holds;
// elsewhere it takes the UI camera's typed text. Submitting calls the submit
// handler and sends the submit message. An empty field shows the placeholder
// (the label's text at set-up) in the placeholder colour. Set up lazily, by
// the first text access or UI camera notice. Typing and showing the text are
// the other part of the class. Main thread only.
public partial class UITextInput : MonoBehaviour
{
    // The character to add for the typed one given the text so far; the
    // character 0 rejects it.
    public delegate char CharFilter(string text, char ch);

    public delegate void SubmitHandler(string text);

    public const string DefaultCaret = "|";
    public const string DefaultSubmitMessage = "OnSubmit";
    // Sent to the field's own object, with the field, whenever typing changed the text.
    public const string ChangeMessage = "OnInputChanged";
    // Stands for each character of a masked field's text.
    public const string MaskText = "*";
    public const string NewlineText = "\n";

    // The engine's platform codes of the devices, where the on-screen
    // keyboard is the only source of text.
    private const int kPlatformIPhone = 8;
    private const int kPlatformAndroid = 11;

    // The field sending its submit message at this moment, so that receivers
    // can tell which field submitted; null otherwise.
    public static UITextInput submitting;

    // Found among the own object and its children when not set.
    public UITextWidget label;
    public string caret = DefaultCaret;
    public CharFilter charFilter;
    // Receives the submit message; the own object when null.
    public GameObject eventTarget;
    public string submitMessage = DefaultSubmitMessage;
    // Called on submit, before the message.
    public SubmitHandler submitHandler;
    [SerializeField] private string m_Text = string.Empty;
    [SerializeField] private string m_Placeholder = string.Empty;
    public TouchScreenKeyboard keyboard;
    // 0 or less: no limit.
    public int maxLength;
    // The on-screen keyboard's layout on the device.
    public int keyboardType;
    // Password entry.
    public bool masked;
    public bool autoCorrection;
    // Selecting starts from the label's text even when it is the placeholder.
    public bool keepLabelText;
    public Color typingColor = Color.white;
    public Color placeholderColor = Color.white;
    // The label's pivot and local x at set-up, to which an overflowing
    // single-line label comes back.
    public UIWidget.UIWidgetPivot savedPivot = UIWidget.UIWidgetPivot.Left;
    public float savedX;
    private bool m_NeedsSetup = true;

    public virtual string text
    {
        get
        {
            if (m_NeedsSetup)
                SetUp();
            return m_Text;
        }
        set { SetText(value); }
    }

    // The text without setting up first.
    public virtual string value
    {
        get { return m_Text; }
        set { SetText(value); }
    }

    // A label showing the old placeholder shows the new one.
    public string placeholder
    {
        get { return m_Placeholder; }
        set
        {
            if (label != null && label.text == m_Placeholder)
                label.text = value;
            m_Placeholder = value;
        }
    }

    // Whether the UI camera's selected object is this field's; setting it
    // moves the selection, and the UI camera sends the select messages.
    public bool selected
    {
        get { return UICamera.selectedObject == gameObject; }
        set
        {
            if (!value && UICamera.selectedObject == gameObject)
                UICamera.selectedObject = null;
            else if (value)
                UICamera.selectedObject = gameObject;
        }
    }

    private static bool onDevice
    {
        get
        {
            int platform = (int)Application.platform;
            return platform == kPlatformIPhone || platform == kPlatformAndroid;
        }
    }

    // Once: takes the label, the placeholder and its colour, and the label's
    // placement; without a label the field switches itself off.
    protected void SetUp()
    {
        if (!m_NeedsSetup)
            return;
        m_NeedsSetup = false;
        if (label == null)
            label = GetComponentInChildren<UITextWidget>();
        if (label == null)
        {
            enabled = false;
            return;
        }
        if (keepLabelText)
            m_Text = label.text;
        m_Placeholder = label.text;
        placeholderColor = label.color;
        label.interpretCodes = false;
        label.masked = masked;
        savedPivot = label.pivot;
        savedX = label.cachedTransform.localPosition.x;
    }

    // Null is kept as the empty text, which typing goes on from.
    protected void SetText(string value)
    {
        if (m_NeedsSetup)
            SetUp();
        m_Text = value ?? string.Empty;
        if (keyboard != null)
            keyboard.text = text;
        if (label == null)
            return;
        string shown = string.IsNullOrEmpty(value) ? m_Placeholder : value;
        bool isSelected = selected;
        label.interpretCodes = false;
        label.text = isSelected ? shown + caret : shown;
        label.revealLastChar = isSelected;
        label.color = isSelected || shown != m_Placeholder ? typingColor : placeholderColor;
    }

    private bool isLive
    {
        get { return enabled && UITools.IsActiveInHierarchy(gameObject); }
    }

    // A highlighted field takes up typing again when enabled and ends it
    // when disabled. The component already counts as disabled here, so the
    // typing ends without the notice's check.
    void OnEnable()
    {
        if (UICamera.IsHighlighted(gameObject))
            OnSelect(true);
    }

    void OnDisable()
    {
        if (!UICamera.IsHighlighted(gameObject))
            return;
        if (m_NeedsSetup)
            SetUp();
        if (label != null)
            EndTyping();
    }

    // The UI camera's selection notice.
    void OnSelect(bool isSelected)
    {
        if (m_NeedsSetup)
            SetUp();
        if (label == null || !isLive)
            return;
        if (isSelected)
            BeginTyping();
        else
            EndTyping();
    }

    private void BeginTyping()
    {
        m_Text = !keepLabelText && label.text == m_Placeholder ? string.Empty : label.text;
        label.color = typingColor;
        if (masked)
            label.masked = true;
        if (onDevice)
        {
            keyboard = masked
                ? TouchScreenKeyboard.Open(m_Text, TouchScreenKeyboardType.Default, false, false, true)
                : TouchScreenKeyboard.Open(m_Text, (TouchScreenKeyboardType)keyboardType, autoCorrection);
        }
        else
        {
            Input.imeCompositionMode = IMECompositionMode.On;
            PlaceCompositionCursor();
        }
        RefreshLabel();
    }

    // The input method's window opens at the label's bottom-left corner.
    private void PlaceCompositionCursor()
    {
        Camera eye = UICamera.eventCamera;
        if (eye == null)
            return;
        Vector2 offset = label.pivotOffset;
        Vector3 p = new Vector3(offset.x, offset.y + label.relativeSize.y, 0f);
        Vector3 screen = eye.WorldToScreenPoint(label.cachedTransform.TransformPoint(p));
        Input.compositionCursorPos = new Vector2(screen.x, screen.y);
    }

    private void EndTyping()
    {
        if (keyboard != null)
            keyboard.active = false;
        if (string.IsNullOrEmpty(m_Text))
        {
            label.text = m_Placeholder;
            label.color = placeholderColor;
            if (masked)
                label.masked = false;
        }
        else
        {
            label.text = m_Text;
        }
        label.revealLastChar = false;
        Input.imeCompositionMode = IMECompositionMode.Off;
        RestoreLabelPlacement();
    }

    private void RestoreLabelPlacement()
    {
        if (label == null)
            return;
        label.pivot = savedPivot;
        Transform t = label.cachedTransform;
        Vector3 local = t.localPosition;
        local.x = savedX;
        t.localPosition = local;
    }
}
