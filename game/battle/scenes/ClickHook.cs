using NexilEngine;

// On a clickable object: the UI toolkit's click message runs the hook with
// the component's own game object.
public class ClickHook : MonoBehaviour
{
    public virtual bool OnHook(GameObject target)
    {
        return false;
    }

    public bool OnClick()
    {
        return OnHook(gameObject);
    }
}

// The tutorial's hook: a click makes the tutorial check its steps at once,
// for the login scene when that is the current scene, for no scene
// otherwise. True when a tutorial was there to check.
public class TutorialClickHook : ClickHook
{
    public override bool OnHook(GameObject target)
    {
        ITutorialScripting tutorial = SceneHooks.Tutorial;
        if (tutorial == null)
            return false;
        IGameHost main = GameHost.Current;
        BaseScene current = main != null ? main.SceneObject : null;
        tutorial.Step(current is StartScene ? current : null, 0f);
        return true;
    }
}
