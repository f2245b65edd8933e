using System;
using System.Collections.Generic;
using System.Xml;

// The condition kinds a battle script's condition elements can name; each
// member is named like its class. The notice condition is not among them.
public enum BattleScriptConditionType
{
    BattleScriptIndexCondition,
    BattleScriptPairCondition,
}

// The action kinds a battle script's action elements can name; each member
// is named like its class.
public enum BattleScriptActionType
{
    BattleScriptUnitAction,
    BattleScriptFlagsAction,
    BattleScriptFlagsActionAlt,
    BattleScriptLineupAction,
    BattleScriptSettingsAction,
}

// The classes of the battle scripts' kind names, one table for conditions
// and one for actions, filled once from the two enumerations.
public class BattleScriptRegistry
{
    private static BattleScriptRegistry s_Instance;

    public readonly Dictionary<string, Type> conditionKinds = new Dictionary<string, Type>();
    public readonly Dictionary<string, Type> actionKinds = new Dictionary<string, Type>();

    public BattleScriptRegistry()
    {
        Register();
    }

    public static BattleScriptRegistry Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new BattleScriptRegistry();
            return s_Instance;
        }
    }

    // A name already filed throws: the fill runs once per registry.
    public virtual void Register()
    {
        foreach (BattleScriptConditionType kind in Enum.GetValues(typeof(BattleScriptConditionType)))
            conditionKinds.Add(kind.ToString(), GameUtil.GetType(kind.ToString()));
        foreach (BattleScriptActionType kind in Enum.GetValues(typeof(BattleScriptActionType)))
            actionKinds.Add(kind.ToString(), GameUtil.GetType(kind.ToString()));
    }

    public virtual void Clear()
    {
        conditionKinds.Clear();
        actionKinds.Clear();
    }

    public virtual int GetKindGroupCount()
    {
        return 3;
    }

    public Type GetConditionType(string name)
    {
        Type type;
        return name != null && conditionKinds.TryGetValue(name, out type) ? type : null;
    }

    public Type GetActionType(string name)
    {
        Type type;
        return name != null && actionKinds.TryGetValue(name, out type) ? type : null;
    }
}

// One test of a scene notification; the plain condition never passes.
public class BattleScriptCondition
{
    public object owner;

    public virtual void SetOwner(object value)
    {
        owner = value;
    }

    public virtual bool Check(BaseScene scene, EnumSceneNotifyType kind, object param)
    {
        return false;
    }

    public virtual void Reset()
    {
    }

    public virtual void Release()
    {
    }

    public virtual void Load(XmlElement element)
    {
    }
}

// One thing a battle script does once its conditions pass; the plain
// action does nothing.
public class BattleScriptAction
{
    public object owner;

    public virtual void SetOwner(object value)
    {
        owner = value;
    }

    public virtual void Reset()
    {
    }

    public virtual void Execute()
    {
    }

    public virtual void Load(XmlElement element)
    {
    }
}

// A one-shot rule of a running battle, made from a trigger record: the
// first scene notification of kind 2, 4, 5 or 7 that passes every condition
// runs every action, in document order, and the script is done; the battle
// scene then drops it. Main thread only, inside the scene's notifications.
public class BattleScript : IBattleTrigger
{
    // A kind's name is the prefix followed by the element's kind attribute.
    public const string KindPrefix = "BattleScript";
    public const string NotAnElementText = "A battle script holds something that is no element: ";

    public object owner;
    public readonly List<BattleScriptCondition> conditions = new List<BattleScriptCondition>();
    public readonly List<BattleScriptAction> actions = new List<BattleScriptAction>();
    public bool complete;
    public bool done;
    private int m_RecordId = -1;

    // A trigger record is a battle script's when the class it names is the
    // battle script; the others are guide steps.
    public static bool IsScriptRecord(TriggerPrototype record)
    {
        return record.ClassType != null && typeof(BattleScript).IsAssignableFrom(record.ClassType);
    }

    // The script of a trigger record for its scene: owned by the scene,
    // loaded from the record's element, carrying the record's id.
    public static BattleScript Create(TriggerPrototype record, object scene)
    {
        BattleScript script = new BattleScript();
        script.SetOwner(scene);
        script.Load(record.Element as XmlElement);
        script.RecordId = record.Id;
        return script;
    }

    public void SetOwner(object value)
    {
        owner = value;
    }

    public bool IsDone
    {
        get { return done; }
    }

    public int RecordId
    {
        get { return m_RecordId; }
        set { m_RecordId = value; }
    }

    // Appends the element's conditions and actions; a kind that is not
    // filed adds nothing. Text or a comment among the children throws a
    // format error, keeping what came before it. True when a condition was
    // added.
    public bool Load(XmlElement element)
    {
        bool hasCondition = false;
        bool hasAction = false;
        if (element != null)
        {
            BattleScriptRegistry registry = BattleScriptRegistry.Instance;
            foreach (XmlNode node in element.ChildNodes)
            {
                XmlElement child = node as XmlElement;
                if (child == null)
                {
                    if (node is XmlWhitespace || node is XmlSignificantWhitespace)
                        continue;
                    throw new FormatException(NotAnElementText + node.Value);
                }
                if (!child.HasAttribute(ScriptXml.Kind))
                    continue;
                string key = KindPrefix + child.GetAttribute(ScriptXml.Kind);
                if (child.Name == ScriptXml.ConditionTag)
                {
                    BattleScriptCondition condition = Create<BattleScriptCondition>(registry.GetConditionType(key));
                    if (condition == null)
                        continue;
                    condition.Load(child);
                    condition.SetOwner(owner);
                    conditions.Add(condition);
                    hasCondition = true;
                }
                else
                {
                    BattleScriptAction action = Create<BattleScriptAction>(registry.GetActionType(key));
                    if (action == null)
                        continue;
                    action.Load(child);
                    action.SetOwner(owner);
                    actions.Add(action);
                    hasAction = true;
                }
            }
        }
        complete = hasCondition && hasAction;
        return hasCondition;
    }

    // The registry's classes come from the game itself; one of another
    // family is left out rather than constructed.
    private static T Create<T>(Type type) where T : class
    {
        if (type == null || type.IsAbstract || !typeof(T).IsAssignableFrom(type))
            return null;
        return (T)Activator.CreateInstance(type);
    }

    // Only kinds 2, 4, 5 and 7 are weighed; the first condition that fails
    // ends the weighing. A parameter a condition cannot read throws to the
    // caller, and the script stays as it was.
    public void OnSceneNotify(BaseScene scene, EnumSceneNotifyType kind, object param)
    {
        int value = (int)kind;
        if (value != 2 && value != 4 && value != 5 && value != 7)
            return;
        for (int i = 0; i < conditions.Count; i++)
            if (!conditions[i].Check(scene, kind, param))
                return;
        for (int i = 0; i < actions.Count; i++)
            actions[i].Execute();
        done = true;
    }

    public void Reset()
    {
        for (int i = 0; i < conditions.Count; i++)
            conditions[i].Reset();
        for (int i = 0; i < actions.Count; i++)
            actions[i].Reset();
    }

    // ---- as the scene's trigger ----

    void IBattleTrigger.Receive(BattleScene scene, int type, object argument)
    {
        OnSceneNotify(scene, (EnumSceneNotifyType)type, argument);
    }

    bool IBattleTrigger.Finished
    {
        get { return done; }
    }
}
