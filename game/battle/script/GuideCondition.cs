using System.Xml;

// The base of the conditions a guide step is built with: each watches the
// scene's notifications (and, on GameMain's per-frame list, what it polls)
// and raises its satisfied flag, which the step reads. The base kind is
// never satisfied.
public class GuideCondition : IUpdate
{
    public IGuideStep owner;
    public BaseScene scene;
    public bool satisfied;

    public virtual void Init(XmlElement element)
    {
    }

    public virtual void SetScene(BaseScene target)
    {
        scene = target;
    }

    public virtual void OnEvent(BaseScene source, EnumSceneNotifyType kind, object data)
    {
    }

    public virtual void Unregister()
    {
        IGameHost main = GameHost.Current;
        if (main != null)
            main.RemoveUpdate(this);
    }

    public virtual void Reset()
    {
        satisfied = false;
    }

    public int GetPriority()
    {
        return ScriptAction.UpdatePriority;
    }

    public virtual void OnUpdate(float deltaTime)
    {
    }

    public void OnLateUpdate(float deltaTime)
    {
    }

    public void OnFixedUpdate(float deltaTime)
    {
    }
}
