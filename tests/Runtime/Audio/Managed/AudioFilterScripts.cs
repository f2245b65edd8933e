using System;
using NexilEngine;

namespace AudioFilterFixtures
{
    // Halves every block and remembers what it was handed.
    public class HalvingFilter : MonoBehaviour
    {
        public static int Blocks;
        public static int LastLength;
        public static int LastChannels;
        public static float LastInputPeak;
        public static int ShortBlocks;

        void OnAudioFilterRead(float[] data, int channels)
        {
            Blocks++;
            LastLength = data.Length;
            LastChannels = channels;
            float peak = 0.0f;
            for (int i = 0; i < data.Length; i++)
            {
                peak = Math.Max(peak, Math.Abs(data[i]));
                data[i] *= 0.5f;
            }
            LastInputPeak = peak;
            if (data.Length != 1024)
                ShortBlocks++;
        }

        public static void Clear()
        {
            Blocks = 0;
            LastLength = 0;
            LastChannels = 0;
            LastInputPeak = 0.0f;
            ShortBlocks = 0;
        }

        // Managed work for the main thread while the mixer runs filters:
        // garbage, and collections that must stop the mixer thread too.
        public static int Churn(int rounds)
        {
            int kept = 0;
            for (int r = 0; r < rounds; r++)
            {
                object[] junk = new object[256];
                for (int i = 0; i < junk.Length; i++)
                    junk[i] = new float[64];
                kept += junk.Length;
                if (r % 16 == 0)
                    GC.Collect();
            }
            return kept;
        }
    }

    // Writes over the block, then throws: the block must go on as mixed.
    public class ThrowingFilter : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels)
        {
            for (int i = 0; i < data.Length; i++)
                data[i] = 9.0f;
            throw new InvalidOperationException("filter failed");
        }
    }

    // A source without a clip plays this: a constant level on both channels.
    public class ToneFilter : MonoBehaviour
    {
        void OnAudioFilterRead(float[] data, int channels)
        {
            for (int i = 0; i < data.Length; i++)
                data[i] = 0.25f;
        }
    }
}

namespace AudioFilterFixtures
{
    // A script filter and a stream's reader that call the audio API back
    // from the mixer: the filter sets its source's volume and reads another
    // clip's samples, the reader reads them too and fills its stream.
    public class CallingFilter : MonoBehaviour
    {
        public static AudioSource Source;
        public static AudioClip Other;
        public static int Blocks;
        public static int Reads;
        private static readonly float[] s_Scratch = new float[16];

        public static void Aim(AudioSource source, AudioClip other)
        {
            Source = source;
            Other = other;
            Blocks = 0;
            Reads = 0;
        }

        void OnAudioFilterRead(float[] data, int channels)
        {
            Blocks++;
            if (Source != null)
                Source.volume = 0.5f;
            if (Other != null)
                Other.GetData(s_Scratch, 0);
        }

        // A streamed clip of a second of a constant level from its reader.
        public static AudioClip MakeStream()
        {
            return AudioClip.Create("reader", 44100, 1, 44100, false, true, Read);
        }

        private static void Read(float[] data)
        {
            Reads++;
            if (Other != null)
                Other.GetData(s_Scratch, 0);
            for (int i = 0; i < data.Length; i++)
                data[i] = 0.25f;
        }
    }
}
