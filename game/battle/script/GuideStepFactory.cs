using System.Xml;

// Makes the guide step of a trigger record: the step works in the owner
// scene and carries the record's id. Installed when the game starts.
public sealed class GuideStepFactory : ITriggerScriptFactory
{
    public static void Install()
    {
        if (TriggerPrototype.ScriptFactory == null)
            TriggerPrototype.ScriptFactory = new GuideStepFactory();
    }

    public void EnsureRegistry()
    {
        GuideKindRegistry.GetInstance();
    }

    // The scene is set before the load: every condition and action takes it.
    public object CreateScript(object owner, XmlNode element, int id)
    {
        return Build(new GuideStep(), owner as BaseScene, element as XmlElement, id);
    }

    public static GuideStep Build(GuideStep step, BaseScene scene, XmlElement element, int id)
    {
        step.SetScene(scene);
        step.SetStepId(id);
        step.Load(element);
        return step;
    }
}
