using System.Xml;

// A tutorial guide step as the tutorial's step driver and the skill actions
// hold it: it is loaded from its record's element, told the scene's
// notifications, asked whether it fires, started, stopped and released.
public interface IGuideStep
{
    void AddReadyHandler(GuideStepHandler handler);
    void RemoveReadyHandler(GuideStepHandler handler);
    bool IsConsumed();
    void SetStepId(int id);
    int GetStepId();
    object GetUserValue();
    void Load(XmlElement element);
    bool TryTrigger(float timeStep);
    void Start();
    void Stop();
    void Release();
    void OnSceneNotify(BaseScene scene, EnumSceneNotifyType kind, object data);
    void SetScene(BaseScene scene);
    int GetLinkValue();
    void SetLinkValue(int value);
    void SetCallback(IProcess callback);
    IProcess GetCallback();
    void SetUserValue(object value);
    void SetSceneValue(BaseScene scene);
    BaseScene GetScene();
}

// Told that a scene notification left the step's conditions satisfied.
public delegate void GuideStepHandler(IGuideStep step);
