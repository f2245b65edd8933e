using System.Xml;

// The base of every action a guide step runs: built from one element of the
// step, started by the step's action group, counted down on GameMain's
// per-frame list (which runs only in the running game state) and finished
// once its delay, in milliseconds, is used up. Members replace the rule
// where they finish by other means.
public abstract class ScriptAction : BaseAction, IUpdate
{
    public const int UpdatePriority = 1;

    // The step that built the action; members ask it for the step's units.
    public GuideStep owner;
    // GameMain's current scene at Init, then the step's scene.
    public BaseScene scene;
    // Milliseconds still to wait.
    public float delay;

    public virtual void SetScene(BaseScene target)
    {
        scene = target;
    }

    // Reads the delay and the wait switch; the scene is taken from GameMain,
    // so what a member resolves here is resolved in the current scene.
    public virtual void Init(XmlElement element)
    {
        IGameHost main = GameHost.Current;
        scene = main != null ? main.SceneObject : null;
        if (ScriptXml.Has(element, ScriptXml.Delay))
            delay = ScriptXml.ParseFloat(element.GetAttribute(ScriptXml.Delay));
        if (ScriptXml.Has(element, ScriptXml.Wait))
            Blocking = ScriptXml.ParseInt(element.GetAttribute(ScriptXml.Wait)) != 0;
    }

    protected override void OnStart()
    {
        JoinUpdateList();
    }

    protected void JoinUpdateList()
    {
        IGameHost main = GameHost.Current;
        if (main != null)
            main.AddUpdate(this);
    }

    protected override void OnStop()
    {
        LeaveUpdateList();
    }

    // Leaves the per-frame list; harmless when the action is not on it.
    public virtual void Unregister()
    {
        LeaveUpdateList();
    }

    protected void LeaveUpdateList()
    {
        IGameHost main = GameHost.Current;
        if (main != null)
            main.RemoveUpdate(this);
    }

    // The test comes before the subtraction: the action finishes at the
    // first update that finds its delay used up. Finish comes first, so the
    // group's next action starts while this one is still on the list.
    public virtual void Update(float deltaTime)
    {
        if (delay > 0f || float.IsNaN(delay))
        {
            delay = (float)((double)delay - (double)deltaTime * 1000.0);
            return;
        }
        Finish();
        Unregister();
    }

    public int GetPriority()
    {
        return UpdatePriority;
    }

    public void OnUpdate(float deltaTime)
    {
        Update(deltaTime);
    }

    public void OnLateUpdate(float deltaTime)
    {
    }

    public void OnFixedUpdate(float deltaTime)
    {
    }
}
