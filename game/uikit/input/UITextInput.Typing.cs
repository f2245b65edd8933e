using System.Text;
using NexilEngine;

// Typing into the field: the UI camera's typed text, the on-screen
// keyboard's polling, submitting, and the label showing the text with the
// caret kept in view.
public partial class UITextInput
{
    private const char kBackspace = '\b';
    private const char kReturn = '\r';
    private const char kNewline = '\n';
    private const char kFirstPrintable = ' ';

    private bool isSingleLine
    {
        get { return label.maxLines == 1; }
    }

    // The UI camera's typed text; on the devices only the keyboard types.
    void OnInput(string input)
    {
        if (m_NeedsSetup)
            SetUp();
        if (selected && isLive && !onDevice)
            Append(input);
    }

    // Backspace drops the last character; Return submits (unless Control
    // holds it to a newline in a multi-line field); printable characters
    // pass the filter and are added. Each change sends the change message.
    protected void Append(string input)
    {
        for (int i = 0; i < input.Length; ++i)
        {
            char ch = input[i];
            if (ch == kBackspace)
            {
                if (m_Text.Length > 0)
                {
                    m_Text = m_Text.Substring(0, m_Text.Length - 1);
                    SendChange();
                }
            }
            else if (ch == kReturn || ch == kNewline)
            {
                if (ReturnSubmits())
                {
                    Submit();
                    return;
                }
                char filtered = Filter(ch);
                if (filtered == 0)
                    continue;
                if (filtered == kReturn || filtered == kNewline)
                {
                    if (!isSingleLine)
                        m_Text += NewlineText;
                }
                else
                {
                    m_Text += filtered;
                }
                SendChange();
            }
            else if (ch >= kFirstPrintable)
            {
                char filtered = Filter(ch);
                if (filtered != 0)
                {
                    m_Text += filtered;
                    SendChange();
                }
            }
        }
        RefreshLabel();
    }

    // Only where the UI camera at work submits with Return; a single-line
    // field submits even with Control held.
    private bool ReturnSubmits()
    {
        UICamera ui = UICamera.processingCamera;
        if (ui == null || (ui.submitKey != KeyCode.Return && ui.submitKeyAlt != KeyCode.Return))
            return false;
        return isSingleLine || (!Input.GetKey(KeyCode.RightControl) && !Input.GetKey(KeyCode.LeftControl));
    }

    private char Filter(char ch)
    {
        return charFilter != null ? charFilter(m_Text, ch) : ch;
    }

    private void SendChange()
    {
        SendMessage(ChangeMessage, this, SendMessageOptions.DontRequireReceiver);
    }

    // The handler, then the message to the receiver, then the field lets go
    // of the selection.
    protected void Submit()
    {
        submitting = this;
        try
        {
            if (submitHandler != null)
                submitHandler(m_Text);
            if (eventTarget == null)
                eventTarget = gameObject;
            eventTarget.SendMessage(submitMessage, m_Text, SendMessageOptions.DontRequireReceiver);
        }
        finally
        {
            submitting = null;
        }
        selected = false;
    }

    // Mirrors the on-screen keyboard while one is open: its text through the
    // filter and the length limit (written back when cut), and its end as a
    // submit.
    void Update()
    {
        if (keyboard == null)
            return;
        string typed = keyboard.text;
        if (typed != m_Text)
        {
            if (charFilter == null)
            {
                m_Text = typed;
            }
            else
            {
                // The filter sees the text rebuilt so far.
                m_Text = string.Empty;
                for (int i = 0; i < typed.Length; ++i)
                {
                    char ch = charFilter(m_Text, typed[i]);
                    if (ch != 0)
                        m_Text += ch;
                }
            }
            CutToMaxLength();
            RefreshLabel();
            if (m_Text != typed)
                keyboard.text = m_Text;
            SendChange();
        }
        if (keyboard.done)
        {
            keyboard = null;
            Submit();
        }
    }

    private void CutToMaxLength()
    {
        if (maxLength > 0 && m_Text.Length > maxLength)
            m_Text = m_Text.Substring(0, maxLength);
    }

    // The text (masked, or with the composition and the caret while
    // selected) fitted into the label: a single line keeps its end in view by
    // anchoring the label on its right, several lines wrap.
    protected void RefreshLabel()
    {
        if (m_NeedsSetup)
            SetUp();
        CutToMaxLength();
        UIBitmapFont font = label != null ? label.font : null;
        if (font == null)
            return;
        bool isSelected = selected;
        string shown;
        if (isSelected)
        {
            string typed = masked ? Repeat(MaskText, m_Text.Length) : m_Text;
            shown = typed + Input.compositionString + caret;
        }
        else
        {
            shown = m_Text;
        }
        label.interpretCodes = false;
        if (!label.fitByShrinking)
        {
            Vector3 scale = label.cachedTransform.localScale;
            if (isSingleLine)
            {
                string tail = font.TailThatFits(shown, label.lineWidth / scale.x, false, UIBitmapFont.UISymbolMode.Off);
                if (tail != shown)
                {
                    shown = tail;
                    AnchorLabelRight();
                }
                else
                {
                    RestoreLabelPlacement();
                }
            }
            else
            {
                font.WrapToLines(shown, out shown, label.lineWidth / scale.x, label.maxHeight / scale.y, 0, false,
                                 UIBitmapFont.UISymbolMode.Off);
            }
        }
        label.text = shown;
        label.revealLastChar = isSelected;
    }

    // The label's right edge at savedX + lineWidth, where the caret is.
    private void AnchorLabelRight()
    {
        switch (savedPivot)
        {
            case UIWidget.UIWidgetPivot.Left:
                label.pivot = UIWidget.UIWidgetPivot.Right;
                break;
            case UIWidget.UIWidgetPivot.TopLeft:
                label.pivot = UIWidget.UIWidgetPivot.TopRight;
                break;
            case UIWidget.UIWidgetPivot.BottomLeft:
                label.pivot = UIWidget.UIWidgetPivot.BottomRight;
                break;
        }
        Transform t = label.cachedTransform;
        Vector3 local = t.localPosition;
        local.x = savedX + label.lineWidth;
        t.localPosition = local;
    }

    private static string Repeat(string mask, int count)
    {
        StringBuilder sb = new StringBuilder(mask.Length * count);
        for (int i = 0; i < count; ++i)
            sb.Append(mask);
        return sb.ToString();
    }
}
