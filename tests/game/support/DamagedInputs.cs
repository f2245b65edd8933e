using System;
using System.Collections.Generic;
using System.Diagnostics;
using NUnit.Framework;

// The seeded mutation loop the readers of outside bytes are fuzzed with in
// the engine host: damaged copies of well-formed inputs (the same ones on
// every run, from a fixed seed), for a bounded number of rounds and time.
// Each damaged input either reads or fails with one of the reader's own
// errors; any other exception fails the test with the input that raised it.
internal static class DamagedInputs
{
    public const int DefaultRounds = 4000;
    public const double DefaultSeconds = 3.0;

    // One damage of a copy: bytes flipped, set to edge values, removed,
    // repeated or cut off, a few at a time.
    public static byte[] Mutate(byte[] seed, Random random)
    {
        List<byte> bytes = new List<byte>(seed);
        int steps = 1 + random.Next(4);
        for (int step = 0; step < steps; step++)
        {
            int at = bytes.Count == 0 ? 0 : random.Next(bytes.Count);
            switch (random.Next(6))
            {
                case 0:
                    if (bytes.Count > 0)
                        bytes[at] ^= (byte)(1 << random.Next(8));
                    break;
                case 1:
                    if (bytes.Count > 0)
                        bytes[at] = random.Next(2) == 0 ? (byte)0 : (byte)0xFF;
                    break;
                case 2:
                    if (bytes.Count > 0)
                        bytes.RemoveRange(at, Math.Min(bytes.Count - at, 1 + random.Next(8)));
                    break;
                case 3:
                    bytes.InsertRange(at, bytes.GetRange(at, Math.Min(bytes.Count - at, 1 + random.Next(16))));
                    break;
                case 4:
                    bytes.RemoveRange(at, bytes.Count - at);
                    break;
                default:
                    bytes.Insert(at, (byte)random.Next(256));
                    break;
            }
        }
        return bytes.ToArray();
    }

    // Reads every seed (each must read), then damaged copies of them; returns
    // how many damaged inputs the reader refused, which must be some unless
    // the reader refuses nothing by design: the loop has to reach the
    // reader's error paths, not only its happy one.
    public static int Run(string name, byte[][] seeds, Action<byte[]> read, Type[] errors, bool mustRefuse = true,
                          int rounds = DefaultRounds, double seconds = DefaultSeconds)
    {
        foreach (byte[] seed in seeds)
            Assert.DoesNotThrow(delegate { read(seed); }, name + ": a seed");
        Random random = new Random(20241);
        Stopwatch clock = Stopwatch.StartNew();
        int failures = 0;
        int round = 0;
        for (; round < rounds && clock.Elapsed.TotalSeconds < seconds; round++)
        {
            byte[] input = Mutate(seeds[random.Next(seeds.Length)], random);
            try
            {
                read(input);
            }
            catch (Exception error)
            {
                failures++;
                if (Array.IndexOf(errors, error.GetType()) < 0)
                    Assert.Fail(name + ", round " + round + ": " + error.GetType().Name + " (" + error.Message +
                                ") for " + Convert.ToBase64String(input) + "\n" + error.StackTrace);
            }
        }
        if (mustRefuse)
            Assert.Greater(failures, 0, name + ": no damaged input was refused in " + round + " rounds");
        return failures;
    }
}
