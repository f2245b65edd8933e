using NexilEngine;

// One billboard of a scene: the renderer its optimizer shows and hides and
// the transform it turns towards the viewer.
public class SceneBillboard : MonoBehaviour
{
    public new Renderer renderer;
    public new Transform transform;
}
