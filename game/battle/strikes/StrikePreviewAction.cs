using System.Collections.Generic;
using NexilEngine;

// Shows the numbers of the coming strike without playing it: it reads the
// current strike entry and roll without moving the record on, so the strike
// that follows plays the same entry. Nothing on the units changes; the action
// lasts its record delay.
public class StrikePreviewAction : BaseSkillAction
{
    public const int PreviewStyle = StrikeHooks.PreviewStyle;
    // The reaction kind whose preview uses the second formula, unscaled.
    public const int SecondFormulaKind = 5;

    public List<int> results;
    public SkillItem skillSlot;
    public float previewScale;

    public override void Init(ActionEntry record)
    {
        base.Init(record);
        previewScale = GetFloatParam(StrikeAction.ScaleParam, record);
    }

    public override void SetTargets(FightSprite unit, List<FightSprite> list, SkillItem skill)
    {
        skillSlot = skill;
        previewScale = ResolveFloat(StrikeAction.ScaleParam, skill, previewScale);
        if (previewScale == 0f)
            previewScale = 1f;
        base.SetTargets(unit, list, skill);
    }

    protected override void OnStart()
    {
        BattleRecordManager record = BattleRecordManager.Find();
        results = record != null ? record.PeekCodeList() : null;
        if (results == null)
            results = new List<int>();
        int targetCount = targetList != null ? targetList.Count : 0;
        if (results.Count != targetCount)
            LogUtil.LogError(StrikeAction.MismatchText + results.Count + " against " + targetCount);
        float roll = record != null ? record.PeekValue() : 0f;
        int levelType = StrikeAction.LevelTypeOf(skillSlot);
        int reactionKind = skillSlot != null ? skillSlot.slot : 0;
        double block = 1.0 - BattleSettings.Instance.BlockDamageReduction / 100.0;
        for (int i = 0; i < results.Count && i < targetCount; i++)
        {
            FightSprite target = targetList[i];
            int kind = results[i];
            if (target == null)
                continue;
            if (kind == StrikeAction.Dodge)
            {
                Show(target, StrikeAction.DodgeEffect);
                continue;
            }
            bool damaging = kind == StrikeAction.Block || kind == StrikeAction.Critical ||
                            (kind == StrikeAction.Normal && levelType >= 0 && levelType <= StrikeAction.LevelHeal);
            if (!damaging)
                continue;
            float amount;
            if (reactionKind == SecondFormulaKind)
                amount = SecondFormula(target, roll, levelType);
            else
                amount = (float)(Formula(target, roll, levelType) * block * previewScale);
            if (amount < 1f)
                amount = 1f;
            int shown = levelType == StrikeAction.LevelHeal ? Mathf.CeilToInt(amount) : Mathf.CeilToInt(-amount);
            StrikeHooks.Number(target, shown, PreviewStyle);
            if (kind == StrikeAction.Block)
                Show(target, StrikeAction.CounterEffect);
            else if (kind == StrikeAction.Critical)
                Show(target, StrikeAction.CriticalEffect);
        }
        base.OnStart();
    }

    private float Formula(FightSprite target, float roll, int levelType)
    {
        var damage = StrikeHooks.Damage;
        return damage != null ? damage(caster, target, roll, levelType)
                              : SkillPrototype.CalculateDamage(caster, target, roll, levelType);
    }

    private float SecondFormula(FightSprite target, float roll, int levelType)
    {
        object value = caster != null ? caster.GetAttribute(BattleUnitKeys.Attack) : null;
        float casterValue = value is float ? (float)value : 0f;
        var second = StrikeHooks.SecondDamage;
        return second != null ? second(caster, target, roll, levelType, casterValue)
                              : SkillPrototype.ComputeHitValue(caster, target, roll, levelType, casterValue);
    }

    private static void Show(FightSprite target, string name)
    {
        StrikeHooks.Effect(target, name);
    }
}
