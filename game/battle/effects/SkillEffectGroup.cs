using System.Collections.Generic;

// The effects of one effect group record, built for a caster and its targets
// and applied at once, in record order. Lives for one Init and one Run.
public class SkillEffectGroup
{
    public List<SkillEffect> effects;
    public SkillEffectGroupPrototype record;
    public SpriteBattleData caster;

    public void Init(SkillEffectGroupPrototype groupRecord, SpriteBattleData unit, List<SpriteBattleData> targets)
    {
        record = groupRecord;
        caster = unit;
        effects = new List<SkillEffect>();
        if (groupRecord == null)
            return;
        for (int i = 0; i < groupRecord.EffectIds.Count; i++)
        {
            BasePrototype found;
            PrototypeManager.Instance.RecordsById.TryGetValue(groupRecord.EffectIds[i], out found);
            SkillEffectPrototype effectRecord = found as SkillEffectPrototype;
            SkillEffect effect = effectRecord != null ? effectRecord.CreateEffect() : null;
            if (effect == null)
                continue;
            effect.Set(unit, targets);
            effects.Add(effect);
        }
    }

    public void Run()
    {
        for (int i = 0; i < effects.Count; i++)
            effects[i].Apply();
    }

    // What a simulated unit does to fire the group of an id at its targets.
    public static SkillEffectGroup Fire(int groupId, SpriteBattleData unit, List<SpriteBattleData> targets)
    {
        SkillEffectGroup group = new SkillEffectGroup();
        BasePrototype found;
        PrototypeManager.Instance.RecordsById.TryGetValue(groupId, out found);
        group.Init(found as SkillEffectGroupPrototype, unit, targets);
        group.Run();
        return group;
    }
}
