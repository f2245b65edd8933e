// The login scene (scene 2): opens the login window group, then plays the
// login music from a stopped state.
public class StartScene : BaseScene
{
    public const int WindowGroup = 1;
    public const int MusicId = 10311;

    protected override void OnStart()
    {
        PlainSceneHooks.CurrentWindows.OpenWindowGroup(WindowGroup, true);
        base.OnStart();
        PlayMusic();
    }

    public void PlayMusic()
    {
        SoundManager.Instance.StopAll();
        SoundManager.Instance.PlaySound(MusicId);
    }
}
