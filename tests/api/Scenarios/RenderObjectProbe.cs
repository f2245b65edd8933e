using NexilEngine;

namespace ApiScenarios
{
    // Journals its start and each "OnRenderObject" under its game object's
    // name; the one named "quitter" disables itself from inside the call,
    // which takes it off the render manager's list.
    public class RenderObjectProbe : MonoBehaviour
    {
        void Start()
        {
            Journal.Write("start " + gameObject.name);
        }

        void OnRenderObject()
        {
            Journal.Write("render " + gameObject.name);
            if (gameObject.name == "quitter")
                enabled = false;
        }
    }
}
