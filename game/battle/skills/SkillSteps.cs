using System.Collections.Generic;
using System.Runtime.CompilerServices;

// One step of a skill as the battle computes and plays it: who it targets,
// what it does, how strong it is and what it adds.
public struct BattleSkillStep
{
    public int SelectorId;
    // 0 and 1 strike, 2 heals, 3 changes energy by chance, 4 marks the
    // targets; the damage formula takes the same value as its damage kind
    // (0 and 1 defended, 2 additive, which is a heal).
    public int Kind;
    public SkillValueRange Range;
    public int EffectId;
    public float Chance;
    public int Energy;
}

// How the battle reads a skill record. The record keeps its steps as
// parallel lists, one entry per step: the entry that a skill item's level
// index picks is the step a unit plays that turn and the hit the damage
// formula computes, so the computation and the playback read the same entry.
// Which list holds which value of a step is said here and nowhere else.
public static class SkillSteps
{
    // The step's effect group, named in its parameter set.
    public const string EffectParam = "effect";
    // The skill's kind value: 1 is a channelled skill.
    public const int Channelled = 1;

    private static readonly SkillValueRange s_NoRange = new SkillValueRange();

    // The skill record of an id; null for id 0 and for an id the store
    // does not hold as a skill.
    public static SkillPrototype Find(int id)
    {
        BasePrototype record;
        if (id == 0 || !PrototypeManager.Instance.RecordsById.TryGetValue(id, out record))
            return null;
        return record as SkillPrototype;
    }

    // The computation plays one step per target selector. This and the
    // small reads below are inlined: a battle builds a step view for every
    // step it plays, and their calls were about half of building one.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public static int StepCount(SkillPrototype skill)
    {
        return skill != null ? skill.AttackRanges.Count : 0;
    }

    // The playback plays one level per script.
    public static int LevelCount(SkillPrototype skill)
    {
        return skill != null ? skill.Times.Count : 0;
    }

    public static int SkillKind(SkillPrototype skill)
    {
        return skill != null ? skill.NumberA : 0;
    }

    // A skill with a chance list changes every struck target's energy by
    // chance, and the playback reads one flag per damaging hit.
    public static bool HasChances(SkillPrototype skill)
    {
        return skill != null && skill.FloatValues.Count > 0;
    }

    public static int ScriptId(SkillPrototype skill, int step)
    {
        return skill != null ? At(skill.Times, step, -1) : -1;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public static SkillParamMap ParamSet(SkillPrototype skill, int step)
    {
        return skill != null && step >= 0 && step < skill.ParamMaps.Count ? skill.ParamMaps[step] : null;
    }

    // -1 (a step that does nothing but its effect) when the record has no entry.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public static int LevelType(SkillPrototype skill, int step)
    {
        return skill != null && step >= 0 && step < skill.DamageTypes.Count ? (int)skill.DamageTypes[step] : -1;
    }

    // The energy a step's chance adds to a target (the rage value).
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public static int RageValue(SkillPrototype skill, int step)
    {
        return skill != null ? At(skill.ValueList, step, 0) : 0;
    }

    public static BattleSkillStep Step(SkillPrototype skill, int step)
    {
        BattleSkillStep view = new BattleSkillStep();
        view.SelectorId = step >= 0 && step < skill.AttackRanges.Count ? (int)skill.AttackRanges[step] : -1;
        view.Kind = LevelType(skill, step);
        view.Range = step >= 0 && step < skill.ValueRanges.Count ? skill.ValueRanges[step] : s_NoRange;
        view.EffectId = EffectId(skill, step);
        view.Chance = step >= 0 && step < skill.FloatValues.Count ? skill.FloatValues[step] : 0f;
        view.Energy = RageValue(skill, step);
        return view;
    }

    // 0 (no effect) when the set names none or names no number.
    public static int EffectId(SkillPrototype skill, int step)
    {
        SkillParamMap set = ParamSet(skill, step);
        string text = set != null ? set.Get(EffectParam) : null;
        return text != null ? set.IntOf(text) : 0;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static int At(List<int> list, int index, int missing)
    {
        return index >= 0 && index < list.Count ? list[index] : missing;
    }
}
