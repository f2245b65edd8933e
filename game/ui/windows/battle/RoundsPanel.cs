using NexilEngine;

// The rounds a round-limited battle has left.
public class RoundsPanel : MonoBehaviour
{
    public const string PrefabPath = "Prefabs/Battle/RoundsPanel";

    public UITextWidget label;

    private int m_Shown = -1;

    // Written only when the count changes: it is asked every round.
    public void ShowLeft(int rounds)
    {
        if (rounds == m_Shown)
            return;
        m_Shown = rounds;
        WindowText.SetText(label, WindowText.Number(rounds));
    }
}
