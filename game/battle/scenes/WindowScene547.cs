using NexilEngine;

// Scene 9, the role-creation scene: opens window group 5 (the role window)
// and sets up the stage with the two roles' models behind it.
public class WindowScene547 : BaseScene
{
    public const int WindowGroup = 5;
    public const string StagePrefabPath = "Prefabs/Role/RoleCreateStage";

    private GameObject m_Stage;

    protected override void OnStart()
    {
        PlainSceneHooks.CurrentWindows.OpenWindowGroup(WindowGroup, true);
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
