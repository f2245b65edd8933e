using System;
using Random = NexilEngine.Random;
using System.Text;
using NexilEngine;

namespace ServiceScenarios
{
    // Draws through the scripts' API after the test hook started the
    // generator; floats are reported by their bits, so that the native test
    // compares them exactly.
    public static class RandomScenarios
    {
        public static string Bits(float value)
        {
            return BitConverter.ToUInt32(BitConverter.GetBytes(value), 0).ToString();
        }

        public static string ValuesAfterSeed(uint seconds, int count)
        {
            TestRandom.Seed(seconds);
            StringBuilder text = new StringBuilder();
            for (int i = 0; i < count; i++)
            {
                if (i > 0)
                    text.Append(' ');
                text.Append(Bits(Random.value));
            }
            return text.ToString();
        }

        public static string ValueFromState(uint x, uint y, uint z, uint w)
        {
            TestRandom.SetState(x, y, z, w);
            return Bits(Random.value);
        }

        public static string FloatRangeFromState(uint x, uint y, uint z, uint w, float min, float max)
        {
            TestRandom.SetState(x, y, z, w);
            return Bits(Random.Range(min, max));
        }

        public static string IntRangesAfterSeed(uint seconds, int min, int max, int count)
        {
            TestRandom.Seed(seconds);
            StringBuilder text = new StringBuilder();
            for (int i = 0; i < count; i++)
            {
                if (i > 0)
                    text.Append(' ');
                text.Append(Random.Range(min, max));
            }
            return text.ToString();
        }

        // Equal bounds give the bound and leave the generator where it was.
        public static string EqualBoundsDoNotDraw(uint seconds)
        {
            TestRandom.Seed(seconds);
            float first = Random.value;
            TestRandom.Seed(seconds);
            int equal = Random.Range(3, 3);
            float afterEqual = Random.value;
            return Probe.Join(equal, first == afterEqual);
        }

        // The point's components, then the next value drawn after it.
        public static string InsideUnitSphereAfterSeed(uint seconds)
        {
            TestRandom.Seed(seconds);
            Vector3 point = Random.insideUnitSphere;
            return Probe.Join(Bits(point.x), Bits(point.y), Bits(point.z), Bits(Random.value));
        }
    }
}
