using NexilEngine;

// Types out the text of the label on its object, one character at a time:
// the text is wrapped once, as the label would lay it out, so that words do
// not jump to the next line half-written, and the label shows ever longer
// beginnings of it. A sentence end or a line break holds the next character
// four times as long. The component removes itself when all is shown. The
// pace follows real time, so text still types while the game is paused.
public class UITextRevealer : MonoBehaviour
{
    // Pauses after these are four times the normal delay.
    private const string kLongPauseAfter = ".\n!?";
    private const float kLongPauseFactor = 4f;

    public int charactersPerSecond = 40;

    private UITextWidget m_Label;
    private string m_Text;
    private int m_Revealed;
    private float m_NextCharacterTime;

    private void Update()
    {
        if (m_Text == null && !Prepare())
            return;
        if (m_Revealed >= m_Text.Length)
        {
            UITools.DestroySafely(this);
            return;
        }
        float now = Time.realtimeSinceStartup;
        if (now < m_NextCharacterTime)
            return;
        if (charactersPerSecond < 1)
            charactersPerSecond = 1;
        float delay = 1f / charactersPerSecond;
        if (kLongPauseAfter.IndexOf(m_Text[m_Revealed]) >= 0)
            delay *= kLongPauseFactor;
        m_NextCharacterTime = now + delay;
        ++m_Revealed;
        m_Label.text = m_Text.Substring(0, m_Revealed);
    }

    // Takes the label and wraps its text; false without a label. The codes
    // and symbols are shown as the characters they are: a half-typed code
    // would otherwise flicker into colour.
    private bool Prepare()
    {
        if (m_Label == null)
            m_Label = GetComponent<UITextWidget>();
        if (m_Label == null)
            return false;
        m_Label.interpretCodes = false;
        m_Label.symbolMode = UIBitmapFont.UISymbolMode.Off;
        string text = m_Label.text ?? string.Empty;
        UIBitmapFont font = m_Label.font;
        if (font != null)
        {
            Vector3 scale = m_Label.cachedTransform.localScale;
            string wrapped;
            font.WrapToLines(text, out wrapped, m_Label.lineWidth / scale.x, m_Label.maxHeight / scale.y,
                             m_Label.maxLines, false, UIBitmapFont.UISymbolMode.Off);
            text = wrapped;
        }
        m_Text = text;
        return true;
    }
}
