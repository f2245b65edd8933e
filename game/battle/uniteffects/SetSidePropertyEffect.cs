// Sets one property on every ally of the unit's side that shares the unit's
// group (property 100104), the unit included: "property=value". An int
// property takes the value rounded down, a float one the value itself.
public class SetSidePropertyEffect : BattleUnitEffect
{
    public const int SideKey = 100103;
    public const int GroupKey = 100104;

    public int propertyId;
    public float value;

    public override void Parse(string text)
    {
        string first, second;
        SplitPair(text, out first, out second);
        propertyId = ParseInt(first);
        value = ParseFloat(second);
    }

    private static BattleScene CurrentBattle()
    {
        return CloseUpView.CurrentBattle;
    }

    public override void ApplyToSpriteSide(BaseSprite sprite)
    {
        BattleScene battle = CurrentBattle();
        FightSprite[][] rows = battle != null ? battle.GetUnits() : null;
        if (sprite == null || rows == null)
            return;
        int side = IntOf(sprite.GetProperty(SideKey));
        if (side < 0 || side >= rows.Length || rows[side] == null)
            return;
        int group = IntOf(sprite.GetProperty(GroupKey));
        foreach (FightSprite ally in rows[side])
        {
            if (ally != null && IntOf(ally.GetProperty(GroupKey)) == group)
                Set(ally.GetProperty(propertyId));
        }
    }

    public override void ApplyToBattleDataSide(SpriteBattleData data)
    {
        BattleScene battle = CurrentBattle();
        SpriteBattleData[][] rows = battle != null ? battle.GetSimGrid() : null;
        if (data == null || rows == null || data.side < 0 || data.side >= rows.Length || rows[data.side] == null)
            return;
        int group = IntOf(Find(data, GroupKey));
        foreach (SpriteBattleData ally in rows[data.side])
        {
            if (ally != null && IntOf(Find(ally, GroupKey)) == group)
                Set(Find(ally, propertyId));
        }
    }

    // The battle data's property, or null: its own lookup throws for a key
    // it lacks, and a configured id may be one.
    private static PropertyItem Find(SpriteBattleData data, int key)
    {
        foreach (int present in data.PropertyKeys)
        {
            if (present == key)
                return data.GetProperty(key);
        }
        return null;
    }

    private static int IntOf(PropertyItem item)
    {
        return item != null && item.Value is int ? (int)item.Value : -1;
    }

    private void Set(PropertyItem item)
    {
        if (item == null)
            return;
        if (item.Value is int)
            item.SetValue(NexilEngine.Mathf.FloorToInt(value));
        else if (item.Value is float)
            item.SetValue(value);
    }
}
