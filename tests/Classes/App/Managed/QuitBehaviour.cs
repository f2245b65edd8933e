using System;
using NexilEngine;

namespace NexilPlayerTests
{
    // Asks the player to quit in its third Update; the frame still finishes
    // (LateUpdate runs) and no fourth Update follows.
    public class QuitBehaviour : MonoBehaviour
    {
        private const int QuitInUpdate = 3;

        private int m_Updates;

        void Update()
        {
            m_Updates++;
            Console.WriteLine("QuitBehaviour: Update " + m_Updates);
            if (m_Updates == QuitInUpdate)
                Application.Quit();
        }

        void LateUpdate()
        {
            if (m_Updates == QuitInUpdate)
                Console.WriteLine("QuitBehaviour: LateUpdate of the quitting frame");
        }

        void OnApplicationQuit()
        {
            Console.WriteLine("QuitBehaviour: OnApplicationQuit after " + m_Updates + " updates");
        }
    }
}
