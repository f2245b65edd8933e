using System.Collections.Generic;

// Puts another skill into one slot of the unit's skill table ("slot=skill").
public class ReplaceSkillEffect : BattleUnitEffect
{
    public int skillSlot;
    public int skillId;

    public override void Parse(string text)
    {
        string first, second;
        SplitPair(text, out first, out second);
        skillSlot = ParseInt(first);
        skillId = ParseInt(second);
    }

    public override void ApplyToSprite(BaseSprite sprite)
    {
        FightSprite unit = sprite as FightSprite;
        if (unit == null || skillSlot < 0)
            return;
        SkillItem item = SkillItem.Create(skillId);
        if (item == null)
            item = new SkillItem(skillId);
        Put(unit.skills, item);
        item.slot = skillSlot;
    }

    public override void ApplyToBattleData(SpriteBattleData data)
    {
        if (data == null || skillSlot < 0)
            return;
        Put(data.skills, SkillSteps.Find(skillId));
    }

    // The tables are lists by slot: a slot past the end grows the list with
    // empty slots.
    private void Put<T>(List<T> table, T entry) where T : class
    {
        while (table.Count <= skillSlot)
            table.Add(null);
        table[skillSlot] = entry;
    }
}
