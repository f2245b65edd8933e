using NexilEngine;

// The state a guide step's spawned prefab reports through: done ends the
// step's action, remove takes the prefab away.
public class GuidePrefabState : MonoBehaviour
{
    public bool remove;
    public bool done;
}

// Puts the guide's prefab into the scene and lets it decide: the action ends
// when the prefab says it is done, and the prefab goes when it asks to be
// removed or when the action is stopped. No countdown.
public class SpawnPrefabAction : ScriptAction
{
    public const string PrefabPath = "Prefabs/Guide/ScriptedPrefab";
    public const string NoPrefabText = "The guide's prefab is missing or has no state: ";

    public GuidePrefabState component;
    public GameObject spawned;
    public bool active = true;

    protected override void OnStart()
    {
        // LoadGameObject throws on a missing prefab; the step goes on without.
        if (ResourceLoader.Instance.Load(PrefabPath) != null)
            spawned = ResourceLoader.Instance.LoadGameObject(PrefabPath);
        component = spawned != null ? spawned.GetComponent<GuidePrefabState>() : null;
        base.OnStart();
    }

    // A prefab without its state could never end the step: it ends now.
    public override void Update(float deltaTime)
    {
        if (component == null)
        {
            LogUtil.LogError(NoPrefabText + PrefabPath);
            RemoveSpawned();
            Unregister();
            Finish();
            return;
        }
        if (component.remove)
        {
            RemoveSpawned();
            Unregister();
            return;
        }
        if (component.done && active)
        {
            active = false;
            Finish();
        }
    }

    private void RemoveSpawned()
    {
        if (spawned == null)
            return;
        spawned.SetActive(false);
        Object.Destroy(spawned);
        spawned = null;
        component = null;
    }

    protected override void OnStop()
    {
        RemoveSpawned();
        base.OnStop();
    }
}
