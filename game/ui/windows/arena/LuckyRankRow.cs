using NexilEngine;

// One row of the lucky-rank tables: a rank, a name and a second number
// (the lucky-rank table shows the first and the last).
public class LuckyRankRow : MonoBehaviour
{
    public UITextWidget firstLabel;
    public UITextWidget nameLabel;
    public UITextWidget secondLabel;

    public void SetShown(bool shown)
    {
        foreach (UITextWidget label in new[] { firstLabel, nameLabel, secondLabel })
        {
            if (label != null)
                label.gameObject.SetActive(shown);
        }
    }

    public void Show(LuckRankingItemData entry, bool withName)
    {
        WindowText.SetText(firstLabel, WindowText.Number(entry.rank));
        if (withName)
            WindowText.SetText(nameLabel, entry.name);
        WindowText.SetText(secondLabel, WindowText.Number(entry.value));
    }
}
