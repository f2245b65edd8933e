using NexilEngine;

namespace ApiScenarios
{
    // A script whose field initializer and constructor run when the engine makes its instance.
    public class ConstructedScript : MonoBehaviour
    {
        private string m_Initialized = "initialized";

        public ConstructedScript()
        {
            Journal.Write("constructed " + m_Initialized);
        }
    }
}
