using System.Collections.Generic;
using System.Globalization;

// A hero of another player, read from server data like the player's own:
// the same four main values (without a next form), and its three small
// values from group 0 alone. Its skin comes from the viewed player's
// selection.
public class EnemyItemData : BaseItemData
{
    private const string kTextPattern = "HeroItemData[id={0}, level={1}, advance={2}, exp={3}, prototype={4}]";

    // A prototype id the tables do not hold fails the construction.
    public EnemyItemData(long id, int level, int advance, int exp, int prototypeId, Dictionary<int, long> table)
    {
        this.id = id;
        this.level = level;
        this.advance = advance;
        this.exp = exp;
        SetIdTable(table);
        kind = id == FirstLeadId ? FirstLeadKind : id == SecondLeadId ? SecondLeadKind : OrdinaryKind;
        BindPrototype(prototypeId);
        HeroStatsAtLevel.ApplyToUnit(this, prototypeId, level);
        BuildBondEntries();
        BuildUnlockEntries();
    }

    public static EnemyItemData Parse(Dictionary<string, object> entry)
    {
        UnitEntry values = UnitEntry.Read(entry);
        EnemyItemData enemy = new EnemyItemData(values.id, values.level, values.advance, values.exp,
                                                values.prototypeId, values.idTable);
        enemy.RefreshDisplayId();
        return enemy;
    }

    public static EnemyItemData CreateFromPrototype(int prototypeId)
    {
        return new EnemyItemData(0, 1, 0, 0, prototypeId, null);
    }

    public static EnemyItemData CreateWithId(int id, int prototypeId)
    {
        return new EnemyItemData(id, 1, 0, 0, prototypeId, null);
    }

    public void SetIdTable(Dictionary<int, long> table)
    {
        idTable = table ?? new Dictionary<int, long>();
    }

    public override float GetValue10003()
    {
        return GetAttribute(0, HpScale);
    }

    public override float GetValue10005()
    {
        return GetAttribute(0, Ratio1);
    }

    public override float GetValue10004()
    {
        return GetAttribute(0, Ratio0);
    }

    public override float GetValue100011()
    {
        return (float)(Sum(Hp) * (1.0 + G(1, HpBonus) + G(4, HpBonus)));
    }

    public override float GetValue100012()
    {
        return (float)(Sum(Attack) * (1.0 + G(1, AttackBonus) + G(4, AttackBonus)));
    }

    public override float GetValue100013()
    {
        return (float)(Sum(Defence0) * (1.0 + G(1, Defence0Bonus)));
    }

    public override float GetValue100014()
    {
        return (float)(Sum(Defence1) * (1.0 + G(1, Defence1Bonus)));
    }

    public override void RefreshDisplayId()
    {
        ApplySkinSelection(Selection(PlayerModelHooks.ViewedSkinSelection));
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, kTextPattern, id, level, advance, exp, prototypeId);
    }

    private double Sum(int attribute)
    {
        return G(0, attribute) + G(3, attribute) + G(2, attribute) + G(4, attribute) + G(5, attribute) +
               G(6, attribute);
    }
}
