using System;
using System.Collections.Generic;

// The battle's skill manager: it makes a runner for every skill use a unit
// asks for, starts and keeps it, and stops or cancels all of them when a
// battle ends. It also keeps the classes the battle makes by number or name:
// the hit reactions by reaction type, the target selectors by attack range
// (each member's name is its class's name) and the skill effects by effect
// type name. While started it is the skill manager the battle units reach.
// Main thread only.
public class BattleSkillManager : BaseObject, IBattleSkillManager
{
    public const string RangeLogText = "Attack range class: ";
    public const string MissingScriptText = "No skill script has the id ";
    public const int AttackRangeCount = 16;

    public readonly List<SkillRunner> runners = new List<SkillRunner>();
    public readonly Dictionary<EnumUnderAttackType, Type> reactionClasses = new Dictionary<EnumUnderAttackType, Type>();
    public readonly Dictionary<EnumAttackRangeType, Type> selectorClasses = new Dictionary<EnumAttackRangeType, Type>();
    public readonly Dictionary<string, Type> effectClasses = new Dictionary<string, Type>();
    // One selector of each range's class, handed out again for every
    // selection of that range with its sides forgotten: a selector keeps
    // nothing else between selections, and making one per selection was
    // most of what a started battle allocated a round.
    private readonly TargetSelector[] m_KeptSelectors = new TargetSelector[AttackRangeCount];

    public BattleSkillManager()
    {
        SetState(EnumObjectState.Initialized);
        SetEnabled(true);
    }

    // The started manager: the registry's, else the one the battle reaches.
    public static BattleSkillManager Find()
    {
        BattleSkillManager manager = ManagerRegistry.Instance.GetManager<BattleSkillManager>();
        return manager ?? BattleHooks.SkillManager as BattleSkillManager;
    }

    protected override void OnStart()
    {
        reactionClasses.Clear();
        reactionClasses.Add(EnumUnderAttackType.None, typeof(HitReactionNone));
        reactionClasses.Add(EnumUnderAttackType.Knockback, typeof(HitReactionKnockback));
        reactionClasses.Add(EnumUnderAttackType.Flinch, typeof(HitReactionFlinch));
        selectorClasses.Clear();
        for (int v = 0; v < AttackRangeCount; v++)
        {
            string name = ((EnumAttackRangeType)v).ToString();
            LogUtil.Log(RangeLogText + name);
            selectorClasses.Add((EnumAttackRangeType)v, GameUtil.GetType(name));
        }
        effectClasses.Clear();
        string effect = EnumSkillEffectType.ChanceBuffEffect.ToString();
        effectClasses.Add(effect, GameUtil.GetType(effect));
        BattleHooks.SkillManager = this;
        base.OnStart();
    }

    // A released manager is no longer reached by the battle.
    protected override void OnRelease()
    {
        if (ReferenceEquals(BattleHooks.SkillManager, this))
            BattleHooks.SkillManager = null;
    }

    public Type GetReactionClass(EnumUnderAttackType type)
    {
        Type found;
        return reactionClasses.TryGetValue(type, out found) ? found : null;
    }

    public Type GetEffectClass(string name)
    {
        Type found;
        return name != null && effectClasses.TryGetValue(name, out found) ? found : null;
    }

    // A selector of the range's class, ready for one selection (it knows no
    // sides yet); null for a range without a class. A range's selector is
    // made once and kept while its class stays the one filed for the range.
    public TargetSelector GetSelector(int range)
    {
        Type found;
        if (!selectorClasses.TryGetValue((EnumAttackRangeType)range, out found) || found == null)
            return null;
        bool keepable = (uint)range < AttackRangeCount;
        TargetSelector selector = keepable ? m_KeptSelectors[range] : null;
        if (selector == null || selector.GetType() != found)
        {
            selector = (TargetSelector)Activator.CreateInstance(found);
            if (keepable)
                m_KeptSelectors[range] = selector;
        }
        selector.ForgetSides();
        return selector;
    }

    public SkillRunner CastSkill(SkillItem skill, FightSprite caster, List<FightSprite> targets)
    {
        if (skill == null)
            return null;
        SkillRunner runner = new SkillRunner();
        runner.Setup(FindScript(skill.ScriptId), caster, targets, skill);
        runner.Start();
        runners.Add(runner);
        return runner;
    }

    public SkillRunner CastScriptSingle(int scriptId, FightSprite caster, FightSprite target, SkillItem skill)
    {
        SkillRunner runner = new SkillRunner();
        runner.SetupSingle(FindScript(scriptId), caster, target, skill);
        runner.Start();
        runners.Add(runner);
        return runner;
    }

    // A script played outside the unit's turn: its end tells nobody, so the
    // turn it interrupts goes on as recorded.
    public SkillRunner PerformScript(int scriptId, FightSprite unit)
    {
        SkillRunner runner = new SkillRunner();
        runner.SetupSingle(FindScript(scriptId), unit, unit, null);
        runner.DetachEnd();
        runner.Start();
        runners.Add(runner);
        return runner;
    }

    // Neither stopping nor cancelling performs a skill's ending.
    public void StopAll()
    {
        for (int i = 0; i < runners.Count; i++)
            runners[i].Stop();
        runners.Clear();
    }

    public void CancelAll()
    {
        for (int i = 0; i < runners.Count; i++)
            runners[i].Cancel();
        runners.Clear();
    }

    public void RemoveFinished()
    {
        runners.RemoveAll(runner => runner.done);
    }

    public int GetOrderingValue()
    {
        return 1;
    }

    // ---- the battle units' view ----

    object IBattleSkillManager.StartSkillAction(SkillItem skill, FightSprite caster, List<FightSprite> targets)
    {
        return CastSkill(skill, caster, targets);
    }

    void IBattleSkillManager.StopAction(object action)
    {
        SkillRunner runner = action as SkillRunner;
        if (runner != null)
            runner.Stop();
    }

    // Null, logged, for an id without a script: the runner then completes at
    // once and lets the caster go on, so a missing script cannot hold a battle.
    private static ActionListPrototype FindScript(int scriptId)
    {
        BasePrototype found;
        if (PrototypeManager.Instance.RecordsById.TryGetValue(scriptId, out found) && found is ActionListPrototype)
            return (ActionListPrototype)found;
        LogUtil.LogError(MissingScriptText + scriptId.ToString(System.Globalization.CultureInfo.InvariantCulture));
        return null;
    }
}
