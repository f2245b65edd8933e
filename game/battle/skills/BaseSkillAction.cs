using System.Collections.Generic;
using System.Globalization;
using System.Xml;
using NexilEngine;

// The base of every battle action of a skill script. An action is made by its
// record (Init), given the caster, the runner's target list and the caster's
// skill slot (SetTargets), started by the skill's action group, and then
// counts its delay down on the main behaviour's per-frame list; it finishes
// on the first update that finds the delay used up. Parameters whose text
// starts with the percent sign name a value of the skill's level instead and
// are resolved from the skill slot in SetTargets. Main thread only.
public class BaseSkillAction : BaseAction, IUpdate, IActionEntryInit
{
    public const string DeferredMark = "%";
    public const int Priority = 1;
    // The caster alone, or the runner's target list.
    public const int TargetCaster = 0;
    public const int TargetList = 1;

    public BaseScene scene;
    public readonly Dictionary<string, string> deferredParams;
    public List<FightSprite> targetList;
    public FightSprite caster;
    // Null for a target mode other than 0 or 1.
    public List<FightSprite> targets;
    // Milliseconds left before the action finishes by itself.
    public float delay;
    public int targetMode;
    // Set once the action was stopped from outside; late callbacks test it.
    public bool stopped;

    public BaseSkillAction()
    {
        deferredParams = new Dictionary<string, string>();
    }

    public List<FightSprite> GetTargetList()
    {
        return targetList;
    }

    public void SetTargetList(List<FightSprite> list)
    {
        targetList = list;
    }

    public FightSprite GetCaster()
    {
        return caster;
    }

    public void SetCaster(FightSprite unit)
    {
        caster = unit;
    }

    public virtual void Init(ActionEntry record)
    {
        delay = record.PlacementFactor;
        Blocking = record.ActionFlag;
        targetMode = record.ActionParamA;
        IGameHost main = GameHost.Current;
        scene = main != null ? main.SceneObject : null;
    }

    // Mode 0 makes a new list of the caster; mode 1 shares the runner's list,
    // so later changes of it reach the action.
    public virtual void SetTargets(FightSprite unit, List<FightSprite> list, SkillItem skill)
    {
        caster = unit;
        targetList = list;
        if (targetMode == TargetCaster)
            targets = new List<FightSprite> { unit };
        else if (targetMode == TargetList)
            targets = list;
    }

    protected override void OnStart()
    {
        IGameHost main = GameHost.Current;
        if (main != null)
            main.AddUpdate(this);
    }

    protected override void OnStop()
    {
        stopped = true;
        LeaveUpdateList();
    }

    protected void LeaveUpdateList()
    {
        IGameHost main = GameHost.Current;
        if (main != null)
            main.RemoveUpdate(this);
    }

    // Leaves the update list and finishes: for actions whose work is done.
    protected void FinishNow()
    {
        LeaveUpdateList();
        Finish();
    }

    public virtual int GetPriority()
    {
        return Priority;
    }

    // The countdown is subtracted once more in the finishing frame. A delay
    // that is not a number never finishes the action.
    public virtual void OnUpdate(float deltaTime)
    {
        if (delay <= 0f)
            FinishNow();
        delay -= deltaTime * 1000f;
    }

    public virtual void OnLateUpdate(float deltaTime)
    {
    }

    public virtual void OnFixedUpdate(float deltaTime)
    {
    }

    // ---- parameters ----

    private static string Attribute(string name, ActionEntry record)
    {
        XmlElement element = record != null ? record.Node as XmlElement : null;
        return element != null && element.HasAttribute(name) ? element.GetAttribute(name) : null;
    }

    // True when the text defers the parameter; the level value's name is kept.
    private static bool Defer(Dictionary<string, string> deferred, string name, string text)
    {
        if (!text.StartsWith(DeferredMark))
            return false;
        deferred[name] = text.Substring(1);
        return true;
    }

    public float GetFloatParam(string name, ActionEntry record)
    {
        return ReadFloat(deferredParams, name, Attribute(name, record));
    }

    public string GetStringParam(string name, ActionEntry record)
    {
        return ReadString(deferredParams, name, Attribute(name, record));
    }

    public int GetIntParam(string name, ActionEntry record)
    {
        return ReadInt(deferredParams, name, Attribute(name, record));
    }

    public Vector3 GetVector3Param(string name, ActionEntry record)
    {
        return ReadVector(deferredParams, name, Attribute(name, record));
    }

    // The readers' rules, shared with the skill effects: a missing text gives
    // the default, a deferred one the default and an entry in deferred.
    public static float ReadFloat(Dictionary<string, string> deferred, string name, string text)
    {
        if (text == null || Defer(deferred, name, text))
            return 0f;
        return ParseFloat(text);
    }

    public static string ReadString(Dictionary<string, string> deferred, string name, string text)
    {
        if (text == null || Defer(deferred, name, text))
            return null;
        return text;
    }

    public static int ReadInt(Dictionary<string, string> deferred, string name, string text)
    {
        if (text == null || Defer(deferred, name, text))
            return -1;
        return ParseInt(text);
    }

    public static Vector3 ReadVector(Dictionary<string, string> deferred, string name, string text)
    {
        if (text == null || Defer(deferred, name, text))
            return Vector3.zero;
        return ParseVector(text);
    }

    // The parsers reject what is no number with the class library's errors.
    public static int ParseInt(string text)
    {
        return int.Parse(text, NumberStyles.Integer, CultureInfo.InvariantCulture);
    }

    public static float ParseFloat(string text)
    {
        return float.Parse(text, NumberStyles.Float, CultureInfo.InvariantCulture);
    }

    // The first three of the comma-separated parts; fewer is an index error.
    public static Vector3 ParseVector(string text)
    {
        string[] parts = text.Split(',');
        return new Vector3(ParseFloat(parts[0]), ParseFloat(parts[1]), ParseFloat(parts[2]));
    }

    // ---- deferred parameters ----

    public bool IsDeferred(string name)
    {
        return deferredParams.ContainsKey(name);
    }

    // The text of a deferred parameter at the level the caster uses the skill
    // at: null when the level's parameter set lacks the value's name.
    public string LevelValue(string name, SkillItem skill)
    {
        string valueName = deferredParams[name];
        SkillParamMap set = skill != null ? skill.ParamSet : null;
        return set != null ? set.Get(valueName) : null;
    }

    protected int ResolveInt(string name, SkillItem skill, int value)
    {
        return IsDeferred(name) ? ParseInt(LevelValue(name, skill)) : value;
    }

    protected float ResolveFloat(string name, SkillItem skill, float value)
    {
        return IsDeferred(name) ? ParseFloat(LevelValue(name, skill)) : value;
    }

    protected Vector3 ResolveVector(string name, SkillItem skill, Vector3 value)
    {
        return IsDeferred(name) ? ParseVector(LevelValue(name, skill)) : value;
    }
}
