using System;

// What a strike reaches of the presentation and of the units' own actions;
// tests listen or stand in here. The behaviour of a null entry is stated per
// entry.
public static class StrikeHooks
{
    // The floating number at a unit: the value and the display style (0 for
    // a played strike, 1 for a preview, which jitters). Null: the effect
    // spawner's floating number.
    public static Action<FightSprite, int, int> ShowNumber;

    // A named hit effect at a unit (dodge, counter, critical, rage up and
    // down): the floating label of that sprite. Null: the effect spawner's.
    public static Action<FightSprite, string> ShowEffect;

    // The counter-attack of a unit (target) on its striker: its combo skill.
    // Null, or a null action: the unit does not counter-attack, so the strike
    // never waits for a report that cannot come.
    public static Func<FightSprite, FightSprite, IAction> CreateCounterAttack = CounterAttack;

    // The end reaction of a struck unit (unit, caster, reaction kind): its
    // passive skill of that trigger, when it accepts that kind. Null: no end
    // reactions.
    public static Func<FightSprite, FightSprite, int, IAction> CreateEndReaction = EndReaction;
    public static Func<FightSprite, int, bool> AcceptsReaction = Accepts;

    private static IAction CounterAttack(FightSprite target, FightSprite striker)
    {
        return new ComboSkillAction(target, striker);
    }

    private static IAction EndReaction(FightSprite unit, FightSprite caster, int kind)
    {
        return new PassiveSkillAction(unit, caster, kind);
    }

    private static bool Accepts(FightSprite unit, int kind)
    {
        return unit.CanTriggerPassive(kind);
    }

    // The damage formula (caster, target, roll, level type) and the second
    // one that also takes a float of the caster. Null: the skill record's
    // formulas.
    public static Func<FightSprite, FightSprite, float, int, float> Damage;
    public static Func<FightSprite, FightSprite, float, int, float, float> SecondDamage;

    // Opens a game window with one argument. Null: the window manager's.
    public static Action<int, object> OpenWindow;

    public const int PreviewStyle = 1;

    public static void Number(FightSprite unit, int value, int style)
    {
        if (ShowNumber != null)
            ShowNumber(unit, value, style);
        else if (unit != null && unit.GameObject != null)
            EffectSpawner.Instance.ShowNumber(value, unit.GameObject, style == PreviewStyle);
    }

    public static void Effect(FightSprite unit, string name)
    {
        if (ShowEffect != null)
            ShowEffect(unit, name);
        else if (unit != null && unit.GameObject != null)
            EffectSpawner.Instance.ShowLabel(name, unit.GameObject);
    }

    public static void Reset()
    {
        ShowNumber = null;
        ShowEffect = null;
        CreateCounterAttack = CounterAttack;
        CreateEndReaction = EndReaction;
        AcceptsReaction = Accepts;
        Damage = null;
        SecondDamage = null;
        OpenWindow = null;
    }
}
