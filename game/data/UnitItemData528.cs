// A stage unit whose values come straight from its hero record (plus its
// unlocked entries); its hit points are the battle-soul record's value.
public class UnitItemData528 : BaseItemData
{
    public UnitItemData528(long id, int prototypeId)
    {
        StageEnemyItemData.InitStageUnit(this, id, prototypeId);
        BuildUnlockEntries();
    }

    public override float GetValue10003()
    {
        return prototype.StatE;
    }

    public override float GetValue10005()
    {
        return prototype.StatG;
    }

    public override float GetValue10004()
    {
        return prototype.StatF;
    }

    public override float GetValue100014()
    {
        return (float)(G(2, Defence1) + prototype.BaseDefence1);
    }

    public override float GetValue100013()
    {
        return (float)(G(2, Defence0) + prototype.BaseDefence0);
    }

    public override float GetValue100011()
    {
        System.Func<long> soul = PlayerModelHooks.BattleSoulValue;
        float soulValue = soul != null ? (float)soul() : 0f;
        return (float)(G(2, Hp) + soulValue);
    }

    public override float GetValue100012()
    {
        return (float)(G(2, Attack) + prototype.BaseAttack);
    }
}
