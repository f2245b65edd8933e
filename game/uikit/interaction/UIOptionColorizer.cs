using NexilEngine;

// Colours the widget on its object after the option picked in a drop-down
// list, when the option is one of the colour names; other options change
// nothing.
public class UIOptionColorizer : MonoBehaviour
{
    public static readonly string[] OptionTexts = { "White", "Red", "Green", "Blue", "Yellow", "Cyan", "Magenta" };

    private static readonly Color[] s_Colors =
    {
        Color.white, Color.red, Color.green, Color.blue, Color.yellow, Color.cyan, Color.magenta,
    };

    private UIWidget m_Widget;
    private bool m_Looked;

    // The drop-down list's message (UIDropdownList.DefaultMessage).
    private void OnOptionPicked(string text)
    {
        if (!m_Looked)
        {
            m_Widget = GetComponent<UIWidget>();
            m_Looked = true;
        }
        if (m_Widget == null)
            return;
        int index = System.Array.IndexOf(OptionTexts, text);
        if (index >= 0)
            m_Widget.color = s_Colors[index];
    }
}
