using System;
using NexilEngine;

namespace NexilPlayerTests
{
    // Stands in for the login scene's start of the store channel: on its
    // start it asks the device facade to start the channel, whose plugin
    // answers "InitResult" to "MainGame" through the script-message queue.
    // Its first two updates are logged, so that the answer's frame shows; and
    // whether the game's data brought its camera shaker.
    public class ChannelInitProbe : MonoBehaviour
    {
        private int m_Updates;

        void Start()
        {
            // The camera shaker comes with the game's data, beside the main behaviour.
            Console.WriteLine("ChannelInitProbe: camera shaker " + (CameraShaker.Instance != null ? "present" : "missing"));
            Console.WriteLine("ChannelInitProbe: starting the store channel");
            PlatformDevice.Instance.Init();
        }

        void Update()
        {
            m_Updates++;
            if (m_Updates <= 2)
                Console.WriteLine("ChannelInitProbe: Update " + m_Updates);
        }
    }
}
