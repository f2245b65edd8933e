using System.Collections;
using NexilEngine;

namespace EndToEnd
{
    // The scene's script: it journals its callbacks, moves its object one unit
    // along x in every update, and from Start runs a coroutine that waits two
    // frames and then destroys the object named "Doomed".
    public class RoadBehaviour : MonoBehaviour
    {
        private int m_Updates;

        void Awake()
        {
            Journal.Write("Awake");
        }

        void OnEnable()
        {
            Journal.Write("OnEnable");
        }

        void Start()
        {
            Journal.Write("Start");
            StartCoroutine(DestroyAfterTwoFrames());
        }

        void Update()
        {
            m_Updates++;
            Journal.Write("Update " + m_Updates);
            transform.position = transform.position + new Vector3(1.0f, 0.0f, 0.0f);
        }

        IEnumerator DestroyAfterTwoFrames()
        {
            yield return null;
            Journal.Write("Waited 1");
            yield return null;
            GameObject doomed = GameObject.Find("Doomed");
            Journal.Write(doomed != null ? "Destroying Doomed" : "Doomed not found");
            Destroy(doomed);
        }
    }
}
