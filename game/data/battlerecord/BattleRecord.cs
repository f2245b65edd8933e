using System.Collections.Generic;

// One computed fight: its unit actions in the order they were recorded.
// Sealed, as its actions, for the stores into the record's list of fights.
public sealed class BattleRecord
{
    public List<BattleActionRecord> actions = new List<BattleActionRecord>();

    public void Clear()
    {
        foreach (BattleActionRecord action in actions)
            action.Clear();
        actions.Clear();
    }
}
