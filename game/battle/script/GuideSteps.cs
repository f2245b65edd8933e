using System;
using System.Collections.Generic;
using System.Globalization;

// Runs the guide steps a battle script or a skill names: each id is a
// record of the trigger table, whose element is the step. The step listens
// to its scene's notifications from its start on; it fires when its
// conditions hold (a step without conditions at once) and reports through
// the callback when its actions have all run. A scene's steps end with it.
public static class GuideSteps
{
    public const string MissingRecordText = " has no guide step record";
    public const string BrokenRecordText = "The guide step record could not be built: ";

    private sealed class Running
    {
        public GuideStep step;
        public BaseScene scene;
        public SceneNotifyHandler listener;
    }

    // A stop from whoever holds the step (a skill's guide action) ends its run too.
    private sealed class RunStep : GuideStep
    {
        public Running entry;

        public override void Stop()
        {
            if (entry != null)
                Forget(entry);
            base.Stop();
        }
    }

    private static readonly List<Running> s_Running = new List<Running>();

    // The steps started and not yet ended, in start order.
    public static List<GuideStep> Active
    {
        get { return s_Running.ConvertAll(r => r.step); }
    }

    public static IGuideStep Start(int id, BattleScene battle, Action done, object[] arguments, int unused)
    {
        TriggerPrototype record = PrototypeManager.Instance.GetPrototype<TriggerPrototype>(id);
        System.Xml.XmlElement element = record != null ? record.Element as System.Xml.XmlElement : null;
        if (element == null)
        {
            LogUtil.LogError(id.ToString(CultureInfo.InvariantCulture) + MissingRecordText);
            return null;
        }
        GameMain main = GameMain.Instance;
        BaseScene scene = battle != null ? battle : ((object)main != null ? main.SceneObject : null);
        RunStep step = new RunStep();
        step.SetUserValue(arguments);
        // The record comes from the server's tables: a step it cannot build
        // is dropped with what it built so far, and the battle goes on.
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
        Running entry = new Running { step = step, scene = scene };
        step.entry = entry;
        step.SetCallback(new ProcessCallback((process, aborted) => OnCompleted(entry, done)));
        if (scene != null)
        {
            entry.listener = step.OnSceneNotify;
            scene.SceneNotify += entry.listener;
        }
        step.AddReadyHandler(OnReady);
        s_Running.Add(entry);
        OnReady(step);
        return step;
    }

    private static void OnReady(IGuideStep step)
    {
        if (!step.IsConsumed() && step.TryTrigger(0f))
            step.Start();
    }

    // A one-shot step has done its work; a repeatable one stays to fire again.
    private static void OnCompleted(Running entry, Action done)
    {
        if (entry.step.once)
            Forget(entry);
        if (done != null)
            done();
    }

    private static void Forget(Running entry)
    {
        s_Running.Remove(entry);
        entry.step.RemoveReadyHandler(OnReady);
        if (entry.scene != null && entry.listener != null)
            entry.scene.SceneNotify -= entry.listener;
    }

    // Stops every step of the scene; the stops report no completion.
    public static void StopScene(BaseScene scene)
    {
        foreach (Running entry in s_Running.ToArray())
        {
            if (entry.scene != scene)
                continue;
            entry.step.Stop();
        }
    }
}
