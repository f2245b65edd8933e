// A unit of a stage battle, built from its hero record's values as they
// stand (no level growth): level 1, advancement 10. A battle mode may raise
// its two ratio values by a bonus.
public class StageEnemyItemData : BaseItemData
{
    public const int StageLevel = 1;
    public const int StageAdvance = 10;

    // Added to the values 10004 and 10005.
    public float bonus;

    public StageEnemyItemData(long id, int prototypeId)
    {
        InitStageUnit(this, id, prototypeId);
        HeroStatsBase.ApplyToUnit(this, prototypeId);
        BuildUnlockEntries();
    }

    public override float GetValue10003()
    {
        return GetAttribute(0, HpScale);
    }

    public override float GetValue10005()
    {
        return (float)(G(0, Ratio1) + bonus);
    }

    public override float GetValue10004()
    {
        return (float)(G(0, Ratio0) + bonus);
    }

    public override float GetValue100014()
    {
        return BaseAndUnlocks(Defence1);
    }

    public override float GetValue100013()
    {
        return BaseAndUnlocks(Defence0);
    }

    public override float GetValue100011()
    {
        return BaseAndUnlocks(Hp);
    }

    public override float GetValue100012()
    {
        return BaseAndUnlocks(Attack);
    }

    // The identity of a stage unit; a prototype id the tables do not hold
    // fails the construction.
    internal static void InitStageUnit(BaseItemData unit, long id, int prototypeId)
    {
        unit.id = id;
        unit.level = StageLevel;
        unit.advance = StageAdvance;
        unit.exp = 0;
        unit.kind = StageKind;
        unit.BindPrototype(prototypeId);
    }

    private float BaseAndUnlocks(int attribute)
    {
        return (float)(G(0, attribute) + G(2, attribute));
    }
}
