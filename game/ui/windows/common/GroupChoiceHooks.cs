using System.Collections.Generic;

// One entry of a choice group: the sprite it shows and whether it may be
// applied.
public class GroupChoiceEntry
{
    public string spriteName;
    public bool available;

    public GroupChoiceEntry(string spriteName, bool available)
    {
        this.spriteName = spriteName;
        this.available = available;
    }
}

// The choice groups as the group choice window reads and applies them.
public interface IGroupChoices
{
    // Group key -> (entry index -> entry), in the groups' own order.
    Dictionary<int, Dictionary<int, GroupChoiceEntry>> Groups { get; }

    // Group key -> the index applied on the server, for the groups that have one.
    Dictionary<int, int> Applied { get; }

    void SendRequest(int kind, int groupKey, int index);
}

// What the group choice window reaches outside itself. Null: no groups.
public static class GroupChoiceHooks
{
    public static IGroupChoices Choices;
}
