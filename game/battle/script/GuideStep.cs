using System;
using System.Collections.Generic;
using System.Xml;

// One tutorial guide step: the conditions that decide when it fires and the
// actions it then runs, both built from the child elements of its record.
// A one-shot step fires once and is consumed; a repeatable step re-arms,
// rebuilding its actions from the stored elements, when its conditions
// stop holding after it fired.
public class GuideStep : IGuideStep
{
    public const string OnceAttribute = "Once";
    public const string ListenAttribute = "Listen";
    public const string ModeAttribute = "Mode";
    // The condition mode in which every condition must hold.
    public const string AllMode = "all";

    public readonly List<GuideCondition> conditions = new List<GuideCondition>();
    public readonly List<Type> actionTypes = new List<Type>();
    public readonly List<XmlElement> actionElements = new List<XmlElement>();
    public ActionGroup actions = new ActionGroup();
    public readonly List<ActionGroup> retiredGroups = new List<ActionGroup>();
    public object userValue;
    public string conditionMode = AllMode;
    public IProcess callback;
    public GuideStepHandler readyHandler;
    public BaseScene scene;
    public bool consumed;
    public int stepId = -1;
    public int linkValue = -1;
    public bool once = true;
    public bool triggered;
    public bool listenWhileRunning;
    public bool completed = true;
    public bool released;

    public void AddReadyHandler(GuideStepHandler handler)
    {
        readyHandler += handler;
    }

    public void RemoveReadyHandler(GuideStepHandler handler)
    {
        readyHandler -= handler;
    }

    public bool IsConsumed()
    {
        return consumed;
    }

    public void SetStepId(int id)
    {
        stepId = id;
    }

    public int GetStepId()
    {
        return stepId;
    }

    public object GetUserValue()
    {
        return userValue;
    }

    public void SetUserValue(object value)
    {
        userValue = value;
    }

    public void SetScene(BaseScene target)
    {
        scene = target;
    }

    public void SetSceneValue(BaseScene target)
    {
        scene = target;
    }

    public BaseScene GetScene()
    {
        return scene;
    }

    public int GetLinkValue()
    {
        return linkValue;
    }

    public void SetLinkValue(int value)
    {
        linkValue = value;
    }

    public void SetCallback(IProcess process)
    {
        callback = process;
    }

    public IProcess GetCallback()
    {
        return callback;
    }

    private bool AllModeSet
    {
        get { return conditionMode == AllMode; }
    }

    // The scene is set before: every condition and action takes it. A kind
    // the registry does not know, a malformed number or a class of another
    // family throws, and the rest of the element is not built.
    public void Load(XmlElement element)
    {
        if (element.HasAttribute(OnceAttribute))
            once = ScriptXml.ParseInt(element.GetAttribute(OnceAttribute)) == 1;
        if (element.HasAttribute(ListenAttribute))
            listenWhileRunning = ScriptXml.ParseInt(element.GetAttribute(ListenAttribute)) == 1;
        if (element.HasAttribute(ModeAttribute))
            conditionMode = element.GetAttribute(ModeAttribute);
        GuideKindRegistry registry = GuideKindRegistry.GetInstance();
        foreach (XmlNode node in element.ChildNodes)
        {
            XmlElement child = node as XmlElement;
            if (child == null || !child.HasAttribute(ScriptXml.Kind))
                continue;
            string kind = child.GetAttribute(ScriptXml.Kind);
            if (child.Name == ScriptXml.ConditionTag)
            {
                GuideCondition condition = Create<GuideCondition>(registry.GetConditionType(kind), kind);
                condition.owner = this;
                // Listed before it reads its element: a condition that listens
                // from its making is let go with the step when the element
                // does not read.
                conditions.Add(condition);
                condition.Init(child);
                condition.SetScene(scene);
            }
            else
            {
                Type type = registry.GetActionType(kind);
                ScriptAction action = Create<ScriptAction>(type, kind);
                action.owner = this;
                action.Init(child);
                action.SetScene(scene);
                actions.Add(action);
                actionTypes.Add(type);
                actionElements.Add(child);
            }
        }
        actions.Completed += OnActionsCompleted;
    }

    // The kinds come from the server's tables: a class of another family is
    // refused before any of its code runs.
    private static T Create<T>(Type type, string kind) where T : class
    {
        if (type == null)
            throw new InvalidOperationException(kind + GuideKindRegistry.UnknownKindText);
        if (!typeof(T).IsAssignableFrom(type) || type.IsAbstract)
            throw new InvalidCastException(type.FullName + " is no " + typeof(T).Name);
        return (T)Activator.CreateInstance(type);
    }

    public bool TryTrigger(float timeStep)
    {
        if (released)
            return false;
        if (once)
        {
            bool ok = AllModeSet ? conditions.TrueForAll(c => c.satisfied) : conditions.Exists(c => c.satisfied);
            if (!ok)
                return false;
            triggered = true;
            return true;
        }
        bool fires = AllModeSet ? CheckAllAndRearm() : CheckAnyAndRearm();
        if (!fires)
            return false;
        triggered = true;
        foreach (GuideCondition condition in conditions)
            condition.Reset();
        return true;
    }

    private bool CheckAllAndRearm()
    {
        foreach (GuideCondition condition in conditions)
        {
            if (condition.satisfied)
                continue;
            if (triggered)
                Rearm();
            triggered = false;
            return false;
        }
        return !triggered;
    }

    private bool CheckAnyAndRearm()
    {
        if (conditions.Exists(c => c.satisfied))
            return true;
        if (triggered)
            Rearm();
        triggered = false;
        return false;
    }

    // The rebuilt actions are not given the step's scene: they keep the one
    // their Init took from GameMain.
    private void Rearm()
    {
        if (actions != null)
            retiredGroups.Add(actions);
        ActionGroup group = new ActionGroup();
        for (int j = 0; j < actionTypes.Count; j++)
        {
            ScriptAction action = (ScriptAction)Activator.CreateInstance(actionTypes[j]);
            action.owner = this;
            action.Init(actionElements[j]);
            group.Add(action);
        }
        group.Completed += OnActionsCompleted;
        actions = group;
    }

    public void Start()
    {
        if (released)
            return;
        completed = false;
        if (actions != null)
            actions.Start();
        if (once)
        {
            foreach (GuideCondition condition in conditions)
                condition.Unregister();
            consumed = true;
        }
    }

    private void OnActionsCompleted(IProcess group, bool aborted)
    {
        completed = true;
        ProcessCallback done = callback as ProcessCallback;
        if (done != null)
            done.Complete();
    }

    public void OnSceneNotify(BaseScene source, EnumSceneNotifyType kind, object data)
    {
        if (!once && !listenWhileRunning && !completed)
            return;
        bool satisfied = true;
        int number = (int)kind;
        bool consulted = number >= 0 && number <= 14 && number != 3 && number != 6 && number != 10 && number != 12;
        if (consulted)
        {
            foreach (GuideCondition condition in conditions)
            {
                condition.OnEvent(source, kind, data);
                if (condition.satisfied)
                    continue;
                satisfied = false;
                if (AllModeSet)
                    break;
            }
        }
        if (satisfied && readyHandler != null)
            readyHandler(this);
    }

    public virtual void Stop()
    {
        TearDown(false);
    }

    public void Release()
    {
        released = true;
        consumed = true;
        TearDown(true);
    }

    private void TearDown(bool release)
    {
        foreach (GuideCondition condition in conditions)
            condition.Unregister();
        ProcessCallback done = callback as ProcessCallback;
        if (done != null)
            done.ClearHandler();
        if (actions != null)
        {
            ClearGroup(actions, release);
            actions = null;
        }
        for (int i = 0; i < retiredGroups.Count; i++)
        {
            if (retiredGroups[i] == null)
                continue;
            ClearGroup(retiredGroups[i], release);
            retiredGroups[i] = null;
        }
    }

    private void ClearGroup(ActionGroup group, bool release)
    {
        if (release)
            group.StopAll(true);
        group.Clear();
        group.Completed -= OnActionsCompleted;
    }
}
