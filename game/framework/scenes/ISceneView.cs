// A scene's view component, which the battle's scene classes provide: it is
// updated every frame with the scene and reset when the scene is released.
public interface ISceneView
{
    void UpdateView(float deltaTime);
    void ResetView();
}
