using System.Globalization;
using NexilEngine;

// A sample chat box: each submitted line of its input moves into a text
// list, and the Return key brings the keyboard focus back to the input.
public class UISampleChat : MonoBehaviour
{
    public const int DemoLineCount = 30;
    private const string kEvenColor = "[FFFFFF]";
    private const string kOddColor = "[AAAAAA]";
    private const string kDemoSentence = "A line of the sample chat, number ";
    private const string kClosingColor = "[-]";

    public UITextList historyList;
    public bool fillDemoLines;
    // The Return key that submitted a line does not select the input again.
    public bool skipNextEnter;

    private UITextInput m_Input;

    public UITextInput inputField
    {
        get { return m_Input; }
    }

    protected void Start()
    {
        m_Input = GetComponent<UITextInput>();
        if (!fillDemoLines || historyList == null)
            return;
        for (int i = 0; i < DemoLineCount; ++i)
        {
            historyList.Add((i % 2 == 0 ? kEvenColor : kOddColor) + kDemoSentence +
                            i.ToString(CultureInfo.InvariantCulture) + kClosingColor);
        }
    }

    protected void Update()
    {
        if (!Input.GetKeyUp(KeyCode.Return))
            return;
        if (!skipNextEnter && m_Input != null && !m_Input.selected)
            m_Input.selected = true;
        skipNextEnter = false;
    }

    // A line of colour symbols only adds nothing.
    protected void OnSubmit()
    {
        if (historyList != null && m_Input != null)
        {
            string text = UITools.StripColorSymbols(m_Input.text);
            if (!string.IsNullOrEmpty(text))
            {
                historyList.Add(text);
                m_Input.text = string.Empty;
                m_Input.selected = false;
            }
        }
        skipNextEnter = true;
    }
}
