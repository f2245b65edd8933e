using System.Collections.Generic;

// One computed fight: its unit actions in the order they were recorded.
// Sealed, as its actions, for the stores into the record's list of fights.
public sealed class BattleRecord
{
    // As many as a round of twelve places has turns, and some to spare: the
    // fights are reused for rounds of any length, and a list that started
    // empty grew in the round that first filled it, long after warming up.
    public const int ActionCapacity = 16;

    public List<BattleActionRecord> actions = new List<BattleActionRecord>(ActionCapacity);

    public void Clear()
    {
        foreach (BattleActionRecord action in actions)
            action.Clear();
        actions.Clear();
    }
}
