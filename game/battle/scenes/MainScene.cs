// The town (scene 3): opens the town window group, listens for the town's
// tutorial events, re-checks the tutorial after the events it may wait for,
// and plays the town music unless the player comes back from scene 6, whose
// music goes on.
public class MainScene : BaseScene
{
    public const int WindowGroup = 8;
    public const int MusicId = 103185;
    public const int QuietReturnScene = 6;
    public const int FirstEntryScene = SceneRegistry.LoginScene;
    public const int TutorialProperty = 0;
    public const string TownEventName = "TownReady";
    public const string FirstEntryEventName = "TownFirstEntry";
    // Posted once the town's windows are open: back from a fight, the hub's
    // panels wait off screen for it.
    public const string WindowsOpenedNotification = "TownWindowsOpened";

    protected override void OnStart()
    {
        PlainSceneHooks.CurrentWindows.OpenWindowGroup(WindowGroup, true);
        NotificationCenter.Instance.PostNotification(WindowsOpenedNotification, this, null, false);
        AddProperty(TutorialProperty, false);
        AddTutorialHandler(TownEventName, OnTownEvent);
        if (PreviousSceneId() == FirstEntryScene)
        {
            FeatureManager420 progress = ManagerRegistry.Instance.GetManager<FeatureManager420>();
            if (progress != null)
                progress.Flag4 = 0;
            AddTutorialHandler(FirstEntryEventName, OnFirstEntryEvent);
        }
        StepTutorial(0f);
        if (PlainSceneHooks.SetUpSceneUnits != null)
            PlainSceneHooks.SetUpSceneUnits(this);
        base.OnStart();
        PlayMusic();
    }

    public void PlayMusic()
    {
        if (PreviousSceneId() != QuietReturnScene)
            SoundManager.Instance.PlaySound(MusicId);
    }

    // The town's first tutorial event needs nothing of the scene: the
    // handler only lets the event count as handled.
    public void OnTownEvent(object[] args)
    {
    }

    public void OnFirstEntryEvent(object[] args)
    {
        FeatureManager420 progress = ManagerRegistry.Instance.GetManager<FeatureManager420>();
        if (progress != null)
            progress.Flag4 = 1;
        if (PlainSceneHooks.FirstEntryWindowStep != null)
            PlainSceneHooks.FirstEntryWindowStep(args);
    }

    // Unit and scene events that a tutorial step may be waiting for.
    protected override void OnAfterNotify(EnumSceneNotifyType type, object data)
    {
        int kind = (int)type;
        if (kind == 0 || kind == 1 || kind == 8 || kind == 9)
            StepTutorial(0f);
    }

    private static int PreviousSceneId()
    {
        IGameHost main = GameHost.Current;
        return main != null ? main.PreviousSceneId : 0;
    }
}
