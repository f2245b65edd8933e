using System;
using System.Threading;
using NexilEngine;

namespace NexilSample
{
    // On the sample's centre cube, the last of its chime's effects: the mixer
    // thread hands it every block of the cube's sound, which it softens a
    // little and counts; the main thread says once that the blocks arrive.
    public class SampleChimeFilter : MonoBehaviour
    {
        private const float Gain = 0.9f;

        private static int s_Blocks;
        private bool m_Told;

        void OnAudioFilterRead(float[] data, int channels)
        {
            for (int i = 0; i < data.Length; i++)
                data[i] *= Gain;
            Interlocked.Increment(ref s_Blocks);
        }

        void Update()
        {
            if (m_Told || Interlocked.CompareExchange(ref s_Blocks, 0, 0) == 0)
                return;
            m_Told = true;
            Console.WriteLine("SampleChimeFilter: the chime's blocks pass through the script filter");
        }
    }
}
