// Scene 9: opens window group 5.
public class WindowScene547 : BaseScene
{
    public const int WindowGroup = 5;

    protected override void OnStart()
    {
        PlainSceneHooks.CurrentWindows.OpenWindowGroup(WindowGroup, true);
        base.OnStart();
    }
}
