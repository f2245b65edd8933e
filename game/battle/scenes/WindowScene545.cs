using NexilEngine;

// Scene 6, the hero draw scene: opens window 40, sets up the draw stage that
// presents the draw result, and keeps whatever music plays.
public class WindowScene545 : BaseScene
{
    public const int Window = 40;
    public const string StagePrefabPath = "Prefabs/Draw/HeroDrawStage";

    private GameObject m_Stage;

    protected override void OnStart()
    {
        PlainSceneHooks.CurrentWindows.OpenWindow(Window, true);
        GameObject prefab = ResourceLoader.Instance.Load(StagePrefabPath) as GameObject;
        if (prefab != null)
            m_Stage = NexilEngine.Object.Instantiate(prefab) as GameObject;
        base.OnStart();
    }

    protected override void OnRelease()
    {
        if (m_Stage != null)
            NexilEngine.Object.Destroy(m_Stage);
        m_Stage = null;
        base.OnRelease();
    }
}
