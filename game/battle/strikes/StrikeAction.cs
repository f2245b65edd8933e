using System.Collections.Generic;
using NexilEngine;

// The skill-script step that plays one precomputed attack on every unit of
// the target list. The battle record gives, stream by stream and in the order
// the computation wrote them, the hit kind of every target, the roll of every
// damage and the yes/no of every rage change; the strike applies damage,
// healing or rage, shows the numbers and effects, and starts the units'
// counter-attacks and follow-up skills. It finishes once all of those have
// reported back through the units' events. Main thread only.
//
// The variants (combo, follow-up only, with end reactions) differ in a few
// switches that their constructors set; the preview is its own class.
public class StrikeAction : BaseSkillAction
{
    public const string FollowUpParam = "followUp";
    public const string ScaleParam = "scale";
    public const string MismatchText = "A strike's results and targets differ in size: ";
    public const string DodgeEffect = "effect_dodge";
    public const string CounterEffect = "effect_counter";
    public const string CriticalEffect = "effect_critical";
    public const string RageDownEffect = "effect_rage_down";
    public const string RageUpEffect = "effect_rage_up";

    public const int HealthKey = 100011;
    public const int RageKey = 100108;
    public const int CounterKey = 100109;
    public const int FollowUpKey = 100111;
    public const int FollowUpScript = 10042222;
    public const int ReactionFollowUpScript = 10042;
    public const int CasterRageGain = 2;

    // Hit kinds of the strike stream.
    public const int Dodge = 0;
    public const int Block = 1;
    public const int Critical = 2;
    public const int Normal = 3;

    // Level types of the skill record.
    public const int LevelHeal = 2;
    public const int LevelRage = 3;

    public List<int> results;
    public readonly List<FightSprite> reacting;
    public readonly List<FightSprite> dodged;
    public readonly List<FightSprite> followed;
    public readonly List<FightSprite> hitUnits;
    public readonly Dictionary<FightSprite, int> reactionCounts;
    public readonly Dictionary<FightSprite, int> followCounts;
    public readonly ActionGroup actionGroup;
    public readonly ActionGroup endGroup;
    public readonly List<SkillRunner> runners;
    // The counter-attacks started, since a group forgets its non-blocking
    // actions once it has started them all.
    public readonly List<IAction> counterActions;
    public SkillItem skillItem;
    public string followUpSkill;
    public int reactionsDone;
    public int followUpsDone;
    public float damageScale;
    // The sum of the applied damage of this strike, before the display scale.
    public double totalDamage;

    // What the variant does: counter-attacks on blocks (else a block starts
    // a follow-up), end reactions once the reports are in, the script and
    // reaction kind of the follow-ups, and the damage formula.
    protected bool counterAttacks = true;
    protected bool endReactions;
    protected bool blockFollowUp;
    protected bool blockCounterEffect;
    protected int followUpScript = FollowUpScript;
    protected bool copyReactionKind;
    protected bool secondFormula;

    private bool m_FinishOnStart;
    private BattleSkillManager m_Manager;
    private BattleScene m_Battle;
    private readonly SpriteNotifyHandler m_OnUnitEvent;
    private readonly ProcessCompletedHandler m_OnEndGroup;

    public StrikeAction()
    {
        reacting = new List<FightSprite>();
        dodged = new List<FightSprite>();
        followed = new List<FightSprite>();
        hitUnits = new List<FightSprite>();
        reactionCounts = new Dictionary<FightSprite, int>();
        followCounts = new Dictionary<FightSprite, int>();
        actionGroup = new ActionGroup();
        endGroup = new ActionGroup();
        runners = new List<SkillRunner>();
        counterActions = new List<IAction>();
        m_OnUnitEvent = OnUnitEvent;
        m_OnEndGroup = OnEndGroupCompleted;
    }

    public override void Init(ActionEntry record)
    {
        base.Init(record);
        followUpSkill = GetStringParam(FollowUpParam, record);
        damageScale = GetFloatParam(ScaleParam, record);
    }

    public override void SetTargets(FightSprite unit, List<FightSprite> list, SkillItem skill)
    {
        skillItem = skill;
        if (IsDeferred(FollowUpParam))
            followUpSkill = LevelValue(FollowUpParam, skill);
        damageScale = ResolveFloat(ScaleParam, skill, damageScale);
        if (damageScale == 0f)
            damageScale = 1f;
        base.SetTargets(unit, list, skill);
    }

    // ---- the skill record at the slot's level ----

    public int LevelIndex
    {
        get { return skillItem != null ? skillItem.levelIndex : 0; }
    }

    // The slot number doubles as the reaction kind of the skill item.
    public int ReactionKind
    {
        get { return skillItem != null ? skillItem.slot : 0; }
    }

    public int LevelType
    {
        get { return LevelTypeOf(skillItem); }
    }

    public int RageValue
    {
        get { return RageValueOf(skillItem); }
    }

    // The level type of a skill item's level: -1 (nothing) when the record
    // has no entry for it.
    public static int LevelTypeOf(SkillItem skill)
    {
        return skill != null ? SkillSteps.LevelType(skill.prototype, skill.levelIndex) : -1;
    }

    public static int RageValueOf(SkillItem skill)
    {
        return skill != null ? SkillSteps.RageValue(skill.prototype, skill.levelIndex) : 0;
    }

    // A skill with a chance list changes rage per damaging hit.
    public bool RagePerHit
    {
        get { return skillItem != null && SkillSteps.HasChances(skillItem.prototype); }
    }

    // ---- start ----

    // The strike's streams in the battle record: the hit kinds of a strike are
    // a code list, each damage roll a value, each rage change a flag A.
    protected override void OnStart()
    {
        BattleRecordManager record = BattleRecordManager.Find();
        results = record != null ? record.NextCodeList() : null;
        if (results == null)
            results = new List<int>();
        BattleSettings.Instance.StrikeCount++;
        m_Manager = BattleSkillManager.Find();
        IGameHost main = GameHost.Current;
        m_Battle = main != null ? main.SceneObject as BattleScene : null;
        int targetCount = targetList != null ? targetList.Count : 0;
        if (results.Count != targetCount)
            LogUtil.LogError(MismatchText + results.Count + " against " + targetCount);
        totalDamage = 0.0;
        for (int i = 0; i < results.Count; i++)
        {
            // More results than targets: the extra results have no unit.
            FightSprite target = i < targetCount ? targetList[i] : null;
            if (target != null)
                HandleTarget(target, results[i], record);
        }
        AfterTargets();
        if (skillItem != null && LevelIndex == 0 && ReactionKind == 0 && results.Count != dodged.Count)
            AddInt(caster, RageKey, CasterRageGain);
        if (reacting.Count == 0)
        {
            base.OnStart();
        }
        else if (ActorAlive() && Alive(caster))
        {
            actionGroup.Start();
            base.OnStart();
        }
        else
        {
            DropCounterAttacks();
            m_FinishOnStart = true;
        }
    }

    // The base start reports the action running after the start hook, so a
    // strike that is over at once finishes after that.
    public override void Start()
    {
        m_FinishOnStart = false;
        base.Start();
        if (m_FinishOnStart)
            Finish();
    }

    // Between the targets and the caster's rage gain: the combo's total window.
    protected virtual void AfterTargets()
    {
    }

    private FightSprite CurrentActor
    {
        get { return m_Battle != null ? m_Battle.GetCurrentActor() : null; }
    }

    // No actor to check (no battle scene, or nobody's turn) does not hold a
    // counter-attack back.
    private bool ActorAlive()
    {
        FightSprite actor = CurrentActor;
        return actor == null || Alive(actor);
    }

    private void HandleTarget(FightSprite target, int kind, BattleRecordManager record)
    {
        BattleSettings settings = BattleSettings.Instance;
        int levelType = LevelType;
        switch (kind)
        {
            case Dodge:
                dodged.Add(target);
                Effect(target, DodgeEffect);
                break;
            case Block:
                Hit(target, 1.0 - settings.BlockDamageReduction / 100.0, record);
                if (blockCounterEffect)
                    Effect(target, CounterEffect);
                if (counterAttacks)
                {
                    if (Alive(target) && ActorAlive() && Alive(caster))
                        StartCounterAttack(target);
                }
                else if (blockFollowUp && Alive(target))
                {
                    StartFollowUp(target);
                }
                break;
            case Critical:
                Hit(target, 1.0 + settings.CriticalDamageBonus / 100.0, record);
                Effect(target, CriticalEffect);
                if (Alive(target))
                    StartFollowUp(target);
                break;
            case Normal:
                if (levelType == 0 || levelType == 1)
                {
                    Hit(target, 1.0, record);
                    if (Alive(target))
                        StartFollowUp(target);
                }
                else if (levelType == LevelHeal)
                {
                    float amount = Roll(target, record);
                    SetHealth(target, Health(target) + amount);
                    Number(target, Mathf.CeilToInt(AtLeastOne(amount * damageScale)), 0);
                }
                else if (levelType == LevelRage)
                {
                    // One flag per target, as the computation writes them.
                    if (NextFlag(record))
                    {
                        int value = RageValue;
                        Effect(target, value < 0 ? RageDownEffect : RageUpEffect);
                        AddInt(target, RageKey, value);
                    }
                }
                break;
        }
    }

    // A damaging hit: the roll, the damage at the kind's factor, and the
    // per-hit rage flag of skills that have one. The flag is read before any
    // follow-up starts, so the streams stay in the computation's order.
    private void Hit(FightSprite target, double factor, BattleRecordManager record)
    {
        float amount = Roll(target, record);
        ApplyDamage(target, amount, factor);
        hitUnits.Add(target);
        if (RagePerHit && NextFlag(record))
            AddInt(target, RageKey, RageValue);
    }

    protected float Roll(FightSprite target, BattleRecordManager record)
    {
        float roll = record != null ? record.NextValue() : 0f;
        return Formula(target, roll, LevelType);
    }

    protected float Formula(FightSprite target, float roll, int levelType)
    {
        if (secondFormula)
        {
            float casterValue = FloatOf(caster, BattleUnitKeys.Attack);
            var second = StrikeHooks.SecondDamage;
            return second != null ? second(caster, target, roll, levelType, casterValue)
                                  : SkillPrototype.ComputeHitValue(caster, target, roll, levelType, casterValue);
        }
        var damage = StrikeHooks.Damage;
        return damage != null ? damage(caster, target, roll, levelType)
                              : SkillPrototype.CalculateDamage(caster, target, roll, levelType);
    }

    private static bool NextFlag(BattleRecordManager record)
    {
        return record != null && record.NextFlagA();
    }

    public void ApplyDamage(FightSprite target, float amount, double factor)
    {
        float scaled = (float)(amount * factor);
        SetHealth(target, Health(target) - scaled);
        totalDamage += scaled;
        Number(target, Mathf.CeilToInt(-AtLeastOne(scaled * damageScale)), 0);
    }

    // ---- counter-attacks and follow-ups ----

    // The unit's count is raised before its counter-attack is made: the
    // counter-attack keeps the count it was made under, and only the end of
    // that attack (not of one nested in it) ends it.
    private void StartCounterAttack(FightSprite target)
    {
        var create = StrikeHooks.CreateCounterAttack;
        if (create == null)
            return;
        int count = AddInt(target, CounterKey, 1);
        IAction counter = create(target, caster);
        if (counter == null)
        {
            AddInt(target, CounterKey, -1);
            return;
        }
        reacting.Add(target);
        actionGroup.Add(counter);
        counterActions.Add(counter);
        target.SpriteNotify += m_OnUnitEvent;
        reactionCounts[target] = count;
        Effect(target, CounterEffect);
    }

    // Counter-attacks that will not run: their counts go back down, and
    // each is stopped so that it no longer waits on its unit.
    private void DropCounterAttacks()
    {
        foreach (FightSprite unit in reacting)
        {
            unit.SpriteNotify -= m_OnUnitEvent;
            AddInt(unit, CounterKey, -1);
        }
        reactionCounts.Clear();
        foreach (IAction counter in counterActions)
            counter.Stop();
    }

    // The unit's count and subscription come before the cast: a follow-up
    // that ends at once reports during the cast and is counted.
    private void StartFollowUp(FightSprite target)
    {
        if (m_Manager == null)
            return;
        SkillItem item = new SkillItem(followUpSkill);
        if (copyReactionKind)
            item.slot = ReactionKind;
        int count = AddInt(target, FollowUpKey, 1);
        followCounts[target] = count;
        followed.Add(target);
        target.SpriteNotify += m_OnUnitEvent;
        runners.Add(m_Manager.CastScriptSingle(followUpScript, caster, target, item));
    }

    private void OnUnitEvent(BaseSprite sprite, EnumSpriteNotifyType type, object data)
    {
        FightSprite unit = sprite as FightSprite;
        if (unit == null)
            return;
        if (type == EnumSpriteNotifyType.StepActionEnded && counterAttacks)
        {
            if (Report(unit, reactionCounts, CounterKey))
                reactionsDone++;
        }
        else if (type == EnumSpriteNotifyType.GroupActionEnded)
        {
            if (Report(unit, followCounts, FollowUpKey))
                followUpsDone++;
        }
    }

    // A report counts for the strike whose stored count equals the unit's
    // count now, so two strikes waiting on one unit each take their own.
    private bool Report(FightSprite unit, Dictionary<FightSprite, int> counts, int key)
    {
        int stored;
        if (!counts.TryGetValue(unit, out stored) || IntOf(unit, key) != stored)
            return false;
        counts.Remove(unit);
        unit.SpriteNotify -= m_OnUnitEvent;
        AddInt(unit, key, -1);
        return true;
    }

    // ---- update and stop ----

    public override void OnUpdate(float deltaTime)
    {
        if (followed.Count != followUpsDone || reacting.Count != reactionsDone)
            return;
        if (!endReactions || hitUnits.Count == 0)
        {
            FinishNow();
            return;
        }
        endGroup.Completed += m_OnEndGroup;
        var create = StrikeHooks.CreateEndReaction;
        var accepts = StrikeHooks.AcceptsReaction;
        int kind = ReactionKind;
        if (create != null && accepts != null)
        {
            foreach (FightSprite unit in hitUnits)
            {
                if (!accepts(unit, kind))
                    continue;
                IAction reaction = create(unit, caster, kind);
                if (reaction != null)
                    endGroup.Add(reaction);
            }
        }
        LeaveUpdateList();
        endGroup.Start();
    }

    private void OnEndGroupCompleted(IProcess process, bool aborted)
    {
        endGroup.Completed -= m_OnEndGroup;
        if (!stopped)
            Finish();
    }

    protected override void OnStop()
    {
        actionGroup.StopAll(false);
        foreach (IAction counter in counterActions)
        {
            if (counter.State == EnumActionState.Running)
                counter.Stop();
        }
        endGroup.StopAll(false);
        foreach (SkillRunner runner in runners)
        {
            if (runner != null)
                runner.Cancel();
        }
        base.OnStop();
    }

    // ---- unit values ----

    public static bool Alive(FightSprite unit)
    {
        return unit != null && Health(unit) > 0f;
    }

    public static float Health(FightSprite unit)
    {
        return FloatOf(unit, HealthKey);
    }

    private static float FloatOf(FightSprite unit, int key)
    {
        PropertyItem item = unit != null ? unit.GetProperty(key) : null;
        object value = item != null ? item.Value : null;
        if (value is float)
            return (float)value;
        if (value is int)
            return (int)value;
        return 0f;
    }

    // The unit clamps and reacts to the change itself.
    private static void SetHealth(FightSprite unit, float value)
    {
        PropertyItem item = unit.GetProperty(HealthKey);
        if (item != null)
            item.SetValue(value);
    }

    public static int IntOf(FightSprite unit, int key)
    {
        PropertyItem item = unit != null ? unit.GetProperty(key) : null;
        return item != null && item.Value is int ? (int)item.Value : 0;
    }

    // Adds to an int property and answers its new value.
    public static int AddInt(FightSprite unit, int key, int delta)
    {
        if (unit == null)
            return 0;
        PropertyItem item = unit.GetProperty(key);
        int value = IntOf(unit, key) + delta;
        if (item != null)
            item.SetValue(value);
        else
            unit.AddProperty(key, value);
        return value;
    }

    protected static float AtLeastOne(float value)
    {
        return value < 1f ? 1f : value;
    }

    protected static void Effect(FightSprite target, string name)
    {
        StrikeHooks.Effect(target, name);
    }

    protected static void Number(FightSprite target, int value, int style)
    {
        StrikeHooks.Number(target, value, style);
    }
}
