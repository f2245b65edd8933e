using System;
using System.Collections.Generic;
using System.Globalization;
using System.Xml;

// Creates, ticks and retires the tutorial's guide steps. A step is made from
// its trigger record, hooked to the notifications of the scene that owns it
// and ticked by that scene every frame: when its conditions hold it starts,
// and once it is consumed it leaves the active steps for the retired ones,
// where it can still be completed, looked up and removed until its scene
// ends. Main thread only.
public sealed class TutorialManager : ITutorialScripting
{
    public const string MissingRecordText = " has no guide step record";
    public const string BrokenRecordText = "The guide step record could not be built: ";
    public const string BadIdText = "A guide step id list holds no number: ";

    private static TutorialManager s_Instance;

    private List<IGuideStep> m_Active = new List<IGuideStep>();
    private List<int> m_Finished = new List<int>();
    private List<IGuideStep> m_Retired = new List<IGuideStep>();
    private int m_NextSerial;
    private readonly List<EventEntry> m_Events = new List<EventEntry>();

    // A scene's handler of a tutorial event that no step record answers.
    private sealed class EventEntry
    {
        public BaseScene scene;
        public string name;
        public TutorialEventHandler handler;
    }

    public static TutorialManager Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new TutorialManager();
            return s_Instance;
        }
    }

    // The scenes step this manager, and the tutorial progress ends its
    // steps through it; installed when the game starts.
    public static void Install()
    {
        if (SceneHooks.Tutorial == null)
            SceneHooks.Tutorial = Instance;
        if (TutorialProgressHooks.StepEnded == null)
            TutorialProgressHooks.StepEnded = OnProgressStepEnded;
    }

    // The progress moved past a step: its running guide step is completed.
    private static void OnProgressStepEnded(int stepId)
    {
        if (s_Instance != null)
            s_Instance.FinishStep(stepId);
    }

    // Drops the lists; the next instance numbers its steps from 0 again. The
    // scenes go on ticking through the new instance when they ticked the old.
    public static void Release()
    {
        if (s_Instance == null)
            return;
        TutorialManager old = s_Instance;
        bool installed = SceneHooks.Tutorial == old;
        old.m_Active.Clear();
        old.m_Finished.Clear();
        old.m_Retired.Clear();
        old.m_Events.Clear();
        old.m_Active = null;
        old.m_Finished = null;
        old.m_Retired = null;
        s_Instance = null;
        if (installed)
            SceneHooks.Tutorial = Instance;
    }

    public List<IGuideStep> ActiveSteps
    {
        get { return m_Active; }
    }

    public List<IGuideStep> RetiredSteps
    {
        get { return m_Retired; }
    }

    public List<IGuideStep> CreateSteps(string ids, BaseScene scene, ProcessCallback callback)
    {
        List<IGuideStep> steps = new List<IGuideStep>();
        foreach (int id in ParseIds(ids))
            steps.Add(id == 0 ? null : CreateStep(id, scene, callback));
        return steps;
    }

    public IGuideStep CreateStep(int id, BaseScene scene, ProcessCallback callback)
    {
        return CreateStep(id, scene, callback, null);
    }

    public IGuideStep CreateStep(int id, BaseScene scene, ProcessCallback callback, object owner)
    {
        if (m_Active == null)
            return null;
        TriggerPrototype record = PrototypeManager.Instance.GetPrototype<TriggerPrototype>(id);
        // A battle script's record is its battle scene's, not a guide step.
        if (record != null && BattleScript.IsScriptRecord(record))
            return null;
        XmlElement element = record != null ? record.Element as XmlElement : null;
        if (element == null)
        {
            LogUtil.LogError(id.ToString(CultureInfo.InvariantCulture) + MissingRecordText);
            return null;
        }
        GuideStep step = new GuideStep();
        step.SetUserValue(owner);
        // The record comes from the server's tables: a step it cannot build
        // is dropped with what it built so far, and the caller goes on.
        try
        {
            GuideStepFactory.Build(step, scene, element, id);
        }
        catch (Exception error)
        {
            step.Release();
            LogUtil.LogError(BrokenRecordText + id.ToString(CultureInfo.InvariantCulture) + ": " + error.Message);
            return null;
        }
        m_Active.Add(step);
        step.SetLinkValue(m_NextSerial);
        m_NextSerial++;
        step.SetCallback(callback != null ? callback.Copy() : null);
        if (scene != null)
            scene.SceneNotify += step.OnSceneNotify;
        step.AddReadyHandler(OnStepFinished);
        return step;
    }

    public void OnStepFinished(IGuideStep step)
    {
        if (m_Finished != null)
            m_Finished.Add(step.GetLinkValue());
    }

    public void RemoveStep(int id, BaseScene scene)
    {
        if (m_Active == null)
            return;
        IGuideStep step = m_Active.Find(s => s != null && s.GetStepId() == id && s.GetScene() == scene);
        if (step != null)
            Remove(step, m_Active);
    }

    public void RemoveStep(IGuideStep step, BaseScene scene)
    {
        if (m_Active == null || step == null || step.GetScene() != scene)
            return;
        Unhook(step);
        step.Stop();
        m_Active.Remove(step);
    }

    public void RemoveSteps(string ids, BaseScene scene)
    {
        foreach (int id in ParseIds(ids))
            RemoveStep(id, scene);
    }

    public void RemoveAllSteps(BaseScene scene)
    {
        if (m_Active == null)
            return;
        RemoveAll(m_Active, scene);
        RemoveAll(m_Retired, scene);
        m_Events.RemoveAll(entry => entry.scene == scene);
    }

    private void RemoveAll(List<IGuideStep> steps, BaseScene scene)
    {
        for (int i = 0; i < steps.Count;)
        {
            IGuideStep step = steps[i];
            if (step != null && step.GetScene() == scene)
                Remove(step, steps);
            else
                i++;
        }
    }

    private void Remove(IGuideStep step, List<IGuideStep> steps)
    {
        Unhook(step);
        steps.Remove(step);
        step.Stop();
    }

    private void Unhook(IGuideStep step)
    {
        BaseScene scene = step.GetScene();
        if (scene != null)
            scene.SceneNotify -= step.OnSceneNotify;
        step.RemoveReadyHandler(OnStepFinished);
    }

    // Completes the first active and the first retired step of the id: the
    // step reports its end to whoever waits for it, then it is released
    // (which silences its callback, so the end is reported once).
    // Completed steps stay in their lists.
    public void FinishStep(int id)
    {
        if (m_Active == null)
            return;
        Complete(m_Active.Find(s => s != null && s.GetStepId() == id));
        Complete(m_Retired.Find(s => s != null && s.GetStepId() == id));
    }

    private static void Complete(IGuideStep step)
    {
        if (step == null)
            return;
        ProcessCallback callback = step.GetCallback() as ProcessCallback;
        if (callback != null)
            callback.Complete();
        step.Release();
    }

    public List<IGuideStep> GetSteps(int id)
    {
        List<IGuideStep> steps = new List<IGuideStep>();
        if (m_Active == null)
            return steps;
        steps.AddRange(m_Active.FindAll(s => s != null && s.GetStepId() == id));
        steps.AddRange(m_Retired.FindAll(s => s != null && s.GetStepId() == id));
        return steps;
    }

    public void UpdateSteps(float deltaTime, BaseScene scene)
    {
        if (m_Active == null)
            return;
        for (int i = 0; i < m_Active.Count;)
        {
            if (!Tick(m_Active[i], deltaTime, scene))
                i++;
        }
    }

    // True when the step left the active list (the next one moved up).
    private bool Tick(IGuideStep step, float deltaTime, BaseScene scene)
    {
        if (step == null || step.GetScene() != scene)
            return false;
        if (step.TryTrigger(deltaTime))
            step.Start();
        if (!step.IsConsumed() || !m_Active.Contains(step))
            return false;
        Unhook(step);
        m_Active.Remove(step);
        m_Retired.Add(step);
        return true;
    }

    // The serials of the steps whose conditions came to hold while the
    // scene delivered this notification; the list is reused by the next call.
    public List<int> NotifyScene(BaseScene scene, EnumSceneNotifyType type, object data)
    {
        if (m_Finished == null)
            return new List<int>();
        m_Finished.Clear();
        scene.Notify(type, data);
        return m_Finished;
    }

    // Runs guide step id for a battle script, a skill or a script action:
    // the step is made in the scene (the current one when none is given),
    // carries the arguments as its owner and is checked at once, so a step
    // without conditions starts now. Done runs when its actions have all run.
    public static IGuideStep RunStep(int id, BattleScene battle, Action done, object[] arguments, int unused)
    {
        IGameHost main = GameHost.Current;
        BaseScene scene = battle != null ? battle : (main != null ? main.SceneObject : null);
        TutorialManager manager = Instance;
        ProcessCallback callback = new ProcessCallback((process, aborted) =>
        {
            if (done != null)
                done();
        });
        IGuideStep step = manager.CreateStep(id, scene, callback, arguments);
        if (step != null)
            manager.Tick(step, 0f, scene);
        return step;
    }

    // ITutorialScripting: the scenes tick their steps, and their steps end
    // with them. An event named by a step record's id is that step: it is
    // made in the scene, and the handler runs when its actions have all run.
    public void Step(BaseScene scene, float deltaTime)
    {
        UpdateSteps(deltaTime, scene);
    }

    public void ReleaseScene(BaseScene scene)
    {
        RemoveAllSteps(scene);
    }

    public void AddHandler(BaseScene scene, string eventName, TutorialEventHandler handler)
    {
        int id;
        bool numbered = int.TryParse(eventName, NumberStyles.Integer, CultureInfo.InvariantCulture, out id) && id != 0;
        if (numbered && PrototypeManager.Instance.GetPrototype<TriggerPrototype>(id) != null)
        {
            ProcessCallback callback = new ProcessCallback((process, aborted) => handler(new object[0]));
            CreateStep(id, scene, callback);
            return;
        }
        m_Events.Add(new EventEntry { scene = scene, name = eventName, handler = handler });
    }

    // Fires a tutorial event that no step record answers: the handlers the
    // scenes registered under the name run, in the order they were added.
    public int RaiseEvent(string eventName, object[] args)
    {
        EventEntry[] entries = m_Events.FindAll(entry => entry.name == eventName).ToArray();
        foreach (EventEntry entry in entries)
            entry.handler(args ?? new object[0]);
        return entries.Length;
    }

    // Ids come from the tables as numbers separated by commas: a part that
    // is no number is logged and skipped.
    private static List<int> ParseIds(string ids)
    {
        List<int> values = new List<int>();
        if (string.IsNullOrEmpty(ids))
            return values;
        foreach (string part in ids.Split(','))
        {
            int value;
            if (int.TryParse(part.Trim(), NumberStyles.Integer, CultureInfo.InvariantCulture, out value))
                values.Add(value);
            else
                LogUtil.LogError(BadIdText + part);
        }
        return values;
    }
}
