using NexilEngine;

// A row of the recruit event's draw log: its place, the player's name cut
// to five characters, and the count drawn.
public class RecruitLogCell : MonoBehaviour
{
    public const int NameLength = 5;
    public const string Separator = ". ";

    public UITextWidget countLabel;
    public UITextWidget nameLabel;
    public EventTaskState logEntry;
    public int logIndex;

    public void SetData(int index, EventTaskState entry)
    {
        logIndex = index;
        logEntry = entry;
        string name = entry != null ? entry.label : string.Empty;
        WindowText.SetText(nameLabel, WindowText.Number(index + 1) + Separator + GameUtil.Ellipsize(name, NameLength));
        WindowText.SetText(countLabel, WindowText.Number(entry != null ? entry.count : 0));
    }
}
