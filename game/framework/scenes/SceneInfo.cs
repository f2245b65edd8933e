using System;

// One scene of the registry: the engine scene to load and the class of the
// scene object that drives it (null: the scene has no scene object).
public class SceneInfo
{
    public SceneInfo(string resourceName, Type sceneType, object extra)
    {
        ResourceName = resourceName;
        SceneType = sceneType;
        Extra = extra;
    }

    public string ResourceName { get; set; }
    public Type SceneType { get; set; }
    // Always null in this game.
    public object Extra { get; set; }
}
