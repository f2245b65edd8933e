// Gives every target the buff with a chance in percent, one draw in 1-99 per
// target, and writes each roll's outcome to the battle record (a flag B) so
// that the playback shows the same buffs: 99 or more always succeeds, 0 or
// less never. The buff is made from its record, with the caster as source.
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
        BattleRecordManager record = BattleRecordManager.Find();
        if (targets == null)
            return;
        for (int i = 0; i < targets.Count; i++)
        {
            int draw = NexilEngine.Random.Range(1, 100);
            bool hit = chance >= draw;
            if (hit)
            {
                Buff buff = Buff.Create(buffId);
                if (buff != null)
                {
                    buff.source = caster;
                    targets[i].AddEffect(buff);
                }
            }
            if (record != null)
                record.AddFlagB(hit);
        }
    }
}
