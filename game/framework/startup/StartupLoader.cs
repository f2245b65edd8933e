using System;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The start-up loading scene's script: the whole start-up, one step every
// five frames while the progress counts from 0 to 100, so that no frame
// carries all the loading and the screen keeps moving.
public class StartupLoader : MonoBehaviour
{
    public const int LastStep = 100;
    public const string RequestCommandElement = "RequestCommand";
    public const string StepLogText = "Start-up step ";
    public const string ProgressEffectName = LoginWindow.BarEffectName;
    public const int ProgressEffectQueueOffset = 10;
    // How long a frame may spend on the copies of the built-in configuration
    // files (a first start writes every one, each flushed to the disk): the
    // rest of the frame keeps the screen moving.
    public const double CopyMillisecondsPerFrame = 8.0;
    // How long a frame may spend making and starting the managers: spread
    // over the frames from their step on; the counter holds before the
    // device's report until every manager has started (the report and every
    // step after it find them all started). The report's own frame is a
    // heavy one: a rest left to it made that frame the start-up's worst, and
    // so did a rest finished at once in the frame before it on a busy
    // machine, where the same time of the clock starts fewer managers.
    public const double ManagerMillisecondsPerFrame = 8.0;
    public const int ManagersStep = 85;
    public const int ManagersStartedBy = 89;

    // The configuration table slices: each from its first id up to, but not
    // including, the next one.
    public static readonly int[] TableSlices = { 1000, 1010, 1020, 1050, 1080, 9999 };

    // The progress bar and its number, set on the component in the scene;
    // a loader without them shows nothing.
    public UISliderControl progressSlider;
    public UITextWidget progressLabel;
    // The managers' share of a frame; 0 makes or starts one manager a frame.
    public double managerMillisecondsPerFrame = ManagerMillisecondsPerFrame;

    private int m_Counter;
    private Dictionary<int, Action> m_Steps;
    private bool m_CopyingBuiltIns;
    private bool m_StartingManagers;

    public int Counter { get { return m_Counter; } }

    private void Start()
    {
        PlayProgressEffect();
    }

    // While the built-in copies are being written the counter waits: the
    // steps after them read the tables. So it does before the device's
    // report while managers are still starting.
    private void Update()
    {
        if (m_CopyingBuiltIns)
        {
            ContinueCopy();
            Show();
            return;
        }
        if (m_StartingManagers && m_Counter + 1 >= ManagersStartedBy)
        {
            ContinueManagers(managerMillisecondsPerFrame);
            if (m_StartingManagers)
            {
                Show();
                return;
            }
        }
        m_Counter++;
        if (m_StartingManagers)
            ContinueManagers(managerMillisecondsPerFrame);
        RunStep(m_Counter);
        if (m_Counter > LastStep)
            m_Counter = LastStep;
        Show();
    }

    // The bar's glow runs for as long as the loader does; the slider carries
    // it along as its handle.
    private void PlayProgressEffect()
    {
        EffectSpawner.Instance.PlayAsSliderThumb(progressSlider, ProgressEffectName, ProgressEffectQueueOffset);
    }

    private void OnDestroy()
    {
        if (StartupHooks.ReleaseHeldWidget != null)
            StartupHooks.ReleaseHeldWidget(this);
    }

    private void Show()
    {
        if (progressSlider != null)
            progressSlider.sliderValue = m_Counter / (float)LastStep;
        if (progressLabel != null)
            progressLabel.text = m_Counter.ToString(CultureInfo.InvariantCulture);
    }

    // A step that fails throws out of this frame; the counter has moved on,
    // so the next steps still run in their frames.
    private void RunStep(int counter)
    {
        if (m_Steps == null)
            m_Steps = Steps();
        Action step;
        if (!m_Steps.TryGetValue(counter, out step))
            return;
        LogUtil.Log(StepLogText + counter.ToString(CultureInfo.InvariantCulture) + ".");
        step();
    }

    private void BeginCopy()
    {
        ConfigVersionManager versions = ConfigVersionManager.Instance;
        versions.LoadBuiltInVersionList();
        versions.CollectBuiltInUpdates();
        m_CopyingBuiltIns = versions.BeginBuiltInCopy();
        if (m_CopyingBuiltIns)
            ContinueCopy();
    }

    // A copy that throws ends here, as a failed step does: the counter goes
    // on, and a table still waiting is copied when it is read.
    private void ContinueCopy()
    {
        bool done = true;
        try
        {
            done = ConfigVersionManager.Instance.ContinueBuiltInCopy(CopyMillisecondsPerFrame);
        }
        finally
        {
            m_CopyingBuiltIns = !done;
        }
        if (done)
            ReadVersionLists();
    }

    private Dictionary<int, Action> Steps()
    {
        Dictionary<int, Action> steps = new Dictionary<int, Action>();
        steps[10] = ReadVersionLists;
        steps[15] = BeginCopy;
        for (int i = 0; i + 1 < TableSlices.Length; i++)
        {
            int first = TableSlices[i];
            int end = TableSlices[i + 1];
            steps[20 + 5 * i] = () => PrototypeManager.Instance.LoadAllTables(first, end);
        }
        steps[45] = () => PrototypeManager.Instance.State = PrototypeManager.StateLoaded;
        steps[50] = () =>
        {
            SoundPrototype.ConnectSoundManager();
            SoundManager.Instance.Init();
        };
        steps[55] = () => NotificationCenter.Instance.RegisterReceiverType(RequestCommandElement, typeof(RequestCommand));
        steps[60] = () => NotificationCenter.Instance.LoadReceivers();
        steps[65] = () => TextManager.Instance.Load();
        steps[70] = () => TableScenes.Register(SceneRegistry.Instance);
        steps[80] = () => ManagerRegistry.Instance.RemoveAll();
        steps[ManagersStep] = BeginManagers;
        steps[90] = () => LocalPushScheduler.Instance.ReportDevice();
        steps[95] = () => GameMain.Instance.gameState = GameMain.StateRunning;
        steps[100] = () => GameMain.Instance.ChangeSceneByState(SceneRegistry.LoginScene);
        return steps;
    }

    private void BeginManagers()
    {
        GameMain.Instance.BeginManagers(GameMain.ManagerClassNames);
        m_StartingManagers = true;
        ContinueManagers(managerMillisecondsPerFrame);
    }

    // A start that throws ends the managers' start here, as a failed step
    // does: the managers after it stay unstarted.
    private void ContinueManagers(double milliseconds)
    {
        bool done = true;
        try
        {
            done = GameMain.Instance.ContinueManagers(milliseconds);
        }
        finally
        {
            m_StartingManagers = !done;
        }
    }

    private static void ReadVersionLists()
    {
        ConfigVersionManager.Instance.readers = new ConfigReaders();
        ConfigVersionManager.Instance.LoadVersionList(false);
        ResourceLoader.Instance.LoadCurrentResourceVersions();
    }
}
