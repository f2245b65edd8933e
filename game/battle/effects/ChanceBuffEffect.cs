// Gives every target the buff with a chance in percent, one draw in 1-99 per
// target, and writes each roll's outcome to the battle record so that the
// playback shows the same buffs: 99 or more always succeeds, 0 or less never.
public class ChanceBuffEffect : SkillEffect
{
    public const string BuffIdParam = "buff";
    public const string ChanceParam = "chance";

    public int buffId;
    public int chance;

    public override void Init(SkillEffectPrototype record)
    {
        buffId = GetIntParam(BuffIdParam, record);
        chance = GetIntParam(ChanceParam, record);
    }

    public override void Apply()
    {
        IBuffHitRecord record = BattleHooks.Record as IBuffHitRecord;
        if (targets == null)
            return;
        for (int i = 0; i < targets.Count; i++)
        {
            int draw = NexilEngine.Random.Range(1, 100);
            bool hit = chance >= draw;
            if (hit && SkillEffectHooks.CreateBuff != null)
                targets[i].AddEffect(SkillEffectHooks.CreateBuff(buffId, caster));
            if (record != null)
                record.RecordBuffHit(hit);
        }
    }
}
