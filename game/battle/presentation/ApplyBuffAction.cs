using System.Collections.Generic;

// Gives every unit of the runner's list the buff of its record where the
// battle record says the buff took hold: one buff hit per unit, in list
// order, as the chance buff wrote them while the wave was computed (a used-up
// record takes hold nowhere). It then holds until its group stops it.
public class ApplyBuffAction : BaseSkillAction
{
    public const string BuffIdParam = ChanceBuffEffect.BuffIdParam;

    public int buffId;

    public override void Init(ActionEntry record)
    {
        base.Init(record);
        buffId = GetIntParam(BuffIdParam, record);
    }

    public override void SetTargets(FightSprite unit, List<FightSprite> list, SkillItem skill)
    {
        buffId = ResolveInt(BuffIdParam, skill, buffId);
        base.SetTargets(unit, list, skill);
    }

    protected override void OnStart()
    {
        BattleRecordManager record = BattleRecordManager.Find();
        if (targetList != null)
        {
            for (int i = 0; i < targetList.Count; i++)
            {
                if (record == null || !record.NextFlagB())
                    continue;
                Buff buff = Buff.Create(buffId);
                if (buff == null)
                    continue;
                buff.source = caster;
                targetList[i].AddEffect(buff);
            }
        }
        base.OnStart();
    }

    public override void OnUpdate(float deltaTime)
    {
    }
}
