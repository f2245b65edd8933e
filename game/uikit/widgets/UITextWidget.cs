using NexilEngine;

// The toolkit's text label. So far the text and the settings of how it is
// shown, which text input fields drive: colour codes, masking, the number of
// lines and the box. The font, the layout and the printing belong to the
// label itself; the button tint recolours labels through the widget base.
public class UITextWidget : UIWidget
{
    [SerializeField] private string m_Text = string.Empty;
    [SerializeField] private int m_LineWidth;
    [SerializeField] private int m_MaxHeight;
    [SerializeField] private bool m_InterpretCodes = true;
    [SerializeField] private int m_MaxLines;
    [SerializeField] private bool m_Masked;
    [SerializeField] private bool m_RevealLastChar;
    [SerializeField] private bool m_FitByShrinking;

    // Null reads as the empty text.
    public string text
    {
        get { return m_Text; }
        set
        {
            string v = value ?? string.Empty;
            if (string.Equals(v, m_Text))
                return;
            m_Text = v;
            changed = true;
        }
    }

    // False shows colour codes and symbols as the characters they are.
    public bool interpretCodes
    {
        get { return m_InterpretCodes; }
        set { m_InterpretCodes = value; }
    }

    // Pixels; 0 does not wrap by width.
    public int lineWidth
    {
        get { return m_LineWidth; }
        set { m_LineWidth = value; }
    }

    // Pixels; 0 is no limit.
    public int maxHeight
    {
        get { return m_MaxHeight; }
        set { m_MaxHeight = value; }
    }

    // 0 is no limit, 1 a single line.
    public int maxLines
    {
        get { return m_MaxLines; }
        set { m_MaxLines = value < 0 ? 0 : value; }
    }

    // Shows a mask character for every character of the text.
    public bool masked
    {
        get { return m_Masked; }
        set { m_Masked = value; }
    }

    // With masked, the last character is shown as it is.
    public bool revealLastChar
    {
        get { return m_RevealLastChar; }
        set { m_RevealLastChar = value; }
    }

    // The label shrinks its text to fit its box instead of wrapping it.
    public bool fitByShrinking
    {
        get { return m_FitByShrinking; }
        set { m_FitByShrinking = value; }
    }
}
