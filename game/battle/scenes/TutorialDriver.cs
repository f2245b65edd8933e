using System.Globalization;

// Runs the guided tutorial beside the current scene: it listens for the
// event of the tutorial's current step, moves the tutorial progress on when
// that event fires, and starts listening for the next step. The main
// behaviour makes it once and keeps it across scene changes. Main thread only.
public class TutorialDriver : BaseScene, ITutorialDriver
{
    // Step states: a scene said the tutorial may go on (notification 11);
    // a step's event fired or a jump was made.
    public const int SceneReadyState = 1;
    public const int StepDoneState = 2;
    public const EnumSceneNotifyType TutorialReadyNotify = (EnumSceneNotifyType)11;

    public FeatureManager420 progress;
    public FeatureManager468 campaign;
    public int pendingId = -1;
    public int stepState;
    // Cleared whenever a step begins or ends.
    public bool waiting;

    public int GetPendingId()
    {
        return pendingId;
    }

    public void SetPendingId(int id)
    {
        pendingId = id;
    }

    // Whether the campaign should hold back its own prompts.
    public bool IsBusy()
    {
        return waiting || stepState == SceneReadyState;
    }

    protected override void OnStart()
    {
        progress = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        campaign = ManagerRegistry.Instance.GetManager<FeatureManager468>();
        BeginStep();
        base.OnStart();
    }

    // Listens for the current step's event, whose name is the step text,
    // and saves the position. Nothing while the tutorial switch is off, the
    // tutorial is finished or the step is no step id.
    public void BeginStep()
    {
        IGameHost main = GameHost.Current;
        if (main == null || !main.TutorialEnabled || progress == null || progress.Finished)
            return;
        int step;
        if (!int.TryParse(progress.Step, NumberStyles.Integer, CultureInfo.InvariantCulture, out step) || step == 0)
            return;
        waiting = false;
        progress.ClearTriggers();
        AddTutorialHandler(progress.Step, OnStepEvent);
        progress.SaveProgress();
        StepTutorial(0f);
    }

    // The current step's event: a step that a jump or an earlier event
    // already moved on only begins; otherwise the progress moves on first.
    public void OnStepEvent(object[] args)
    {
        if (progress == null)
            return;
        progress.Flag1 = 0;
        if (stepState == StepDoneState)
        {
            waiting = false;
            BeginStep();
            return;
        }
        waiting = false;
        stepState = StepDoneState;
        if (campaign != null)
            campaign.SetMapMemoryState(false);
        if (progress.Advance())
            BeginStep();
    }

    // Called by the tutorial window, which then hides itself.
    public bool JumpTo(int stepId)
    {
        waiting = false;
        stepState = StepDoneState;
        if (campaign != null)
            campaign.SetMapMemoryState(false);
        if (progress == null || !progress.JumpTo(stepId))
            return false;
        BeginStep();
        return true;
    }

    protected override void OnAfterNotify(EnumSceneNotifyType type, object data)
    {
        if (type != TutorialReadyNotify)
            return;
        stepState = SceneReadyState;
        if (campaign != null)
            campaign.SetMapMemoryState(true);
        StepTutorial(0f);
    }
}
