using System;
using NexilEngine;

namespace NexilPlayerTests
{
    // Stands in for the login scene's start of the store channel: on its
    // start it asks the device facade to start the channel, whose plugin
    // answers "InitResult" to "MainGame" through the script-message queue.
    // Its first two updates are logged, so that the answer's frame shows;
    // whether the game's data brought its camera shaker; and what the first
    // scene's atlas helper filed: the sample atlas, and the font of each kind
    // with the font it stands in for.
    public class ChannelInitProbe : MonoBehaviour
    {
        private int m_Updates;

        void Start()
        {
            // The camera shaker comes with the game's data, beside the main behaviour.
            Console.WriteLine("ChannelInitProbe: camera shaker " + (CameraShaker.Instance != null ? "present" : "missing"));
            UIAtlas atlas = AtlasHelper.GetAtlas("SampleAtlas");
            Console.WriteLine("ChannelInitProbe: atlas SampleAtlas " +
                              (atlas != null ? atlas.spriteList.Count + " sprites" : "missing"));
            foreach (FontKind kind in new[] { FontKind.BodyFont, FontKind.TitleFont })
            {
                UIBitmapFont font = AtlasHelper.GetFont(kind);
                Console.WriteLine("ChannelInitProbe: font " + kind + " " +
                                  (font == null ? "missing" : "over " + (font.substitute != null ? font.substitute.name : "nothing")));
            }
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
