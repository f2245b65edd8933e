// Scene 6: opens window 40 and keeps whatever music plays.
public class WindowScene545 : BaseScene
{
    public const int Window = 40;

    protected override void OnStart()
    {
        PlainSceneHooks.CurrentWindows.OpenWindow(Window, true);
        base.OnStart();
    }
}
