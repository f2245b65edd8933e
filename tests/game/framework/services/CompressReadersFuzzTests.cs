using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Text;
using NUnit.Framework;

namespace GameTests.Framework
{
    // The compression helper's readers of outside bytes, fed damaged copies of
    // well-formed inputs by a seeded mutation loop (the same inputs on every
    // run) for a bounded number of rounds and time: each damaged input either
    // reads or fails with the reader's own error, never with another exception.
    [TestFixture]
    public class CompressReadersFuzzTests
    {
        private const int Rounds = 4000;
        private const double SecondsPerReader = 3.0;

        private delegate void Read(byte[] bytes);

        private sealed class Reader
        {
            public string Name;
            public byte[][] Seeds;
            public Read Read;
            // The exception types the reader documents for bad input.
            public Type[] Errors;
        }

        private static string SampleText(int length)
        {
            StringBuilder text = new StringBuilder();
            for (int i = 0; text.Length < length; i++)
                text.Append("{\"id\":").Append(i).Append(",\"name\":\"h\u00e9ro\"},");
            return text.ToString(0, length);
        }

        private static byte[][] SeedsOf(Func<string, byte[]> pack)
        {
            return new[] { pack(""), pack("a"), pack(SampleText(300)), pack(SampleText(5000)) };
        }

        private static IEnumerable<Reader> Readers()
        {
            yield return new Reader
            {
                Name = "gzip",
                Seeds = SeedsOf(CompressHelper.GzipString),
                Read = bytes => CompressHelper.GunzipString(bytes),
                Errors = new[] { typeof(InvalidDataException) },
            };
            // The byte routine hands every failure on as a plain Exception.
            yield return new Reader
            {
                Name = "gzip bytes",
                Seeds = SeedsOf(CompressHelper.GzipString),
                Read = bytes => CompressHelper.GunzipBytes(bytes),
                Errors = new[] { typeof(Exception) },
            };
            yield return new Reader
            {
                Name = "length-prefixed gzip",
                Seeds = SeedsOf(t => Convert.FromBase64String(CompressHelper.CompressString(t + "x"))),
                Read = bytes => CompressHelper.DecompressString(Convert.ToBase64String(bytes)),
                Errors = new[] { typeof(InvalidDataException) },
            };
            yield return new Reader
            {
                Name = "zlib",
                Seeds = SeedsOf(t => Convert.FromBase64String(CompressHelper.DeflateString(t))),
                Read = bytes => CompressHelper.InflateString(Convert.ToBase64String(bytes)),
                Errors = new[] { typeof(InvalidDataException) },
            };
            yield return new Reader
            {
                Name = "bzip2",
                Seeds = SeedsOf(t => Convert.FromBase64String(CompressHelper.Bzip2String(t))),
                Read = bytes => CompressHelper.Bunzip2Bytes(bytes),
                Errors = new[] { typeof(InvalidDataException) },
            };
            yield return new Reader
            {
                Name = "zip",
                Seeds = SeedsOf(t => ZipArchiveCodec.Write(CompressHelper.ZipEntryName, Encoding.UTF8.GetBytes(t))),
                Read = bytes => ZipArchiveCodec.ReadFirst(bytes, CompressHelper.MaxInflatedBytes),
                Errors = new[] { typeof(InvalidDataException) },
            };
        }

        // One damage of a copy: bytes flipped, set to edge values, removed,
        // repeated or cut off, a few at a time.
        private static byte[] Mutate(byte[] seed, Random random)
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

        [Test]
        public void DamagedInputs_ReadOrFailWithTheReadersOwnError()
        {
            long limit = CompressHelper.MaxInflatedBytes;
            // Small enough that an input which inflates far is refused quickly.
            CompressHelper.MaxInflatedBytes = 1024 * 1024;
            try
            {
                foreach (Reader reader in Readers())
                {
                    foreach (byte[] seed in reader.Seeds)
                        Assert.DoesNotThrow(delegate { reader.Read(seed); }, reader.Name + ": a seed");
                    Random random = new Random(20241);
                    Stopwatch clock = Stopwatch.StartNew();
                    int failures = 0;
                    int round = 0;
                    for (; round < Rounds && clock.Elapsed.TotalSeconds < SecondsPerReader; round++)
                    {
                        byte[] input = Mutate(reader.Seeds[random.Next(reader.Seeds.Length)], random);
                        try
                        {
                            reader.Read(input);
                        }
                        catch (Exception error)
                        {
                            failures++;
                            if (Array.IndexOf(reader.Errors, error.GetType()) < 0)
                                Assert.Fail(reader.Name + ", round " + round + ": " + error.GetType().Name + " (" +
                                            error.Message + ") for " + Convert.ToBase64String(input));
                        }
                    }
                    // The loop must reach the readers' error paths, not only their happy one.
                    Assert.Greater(failures, 0, reader.Name + ": no damaged input was refused in " + round + " rounds");
                }
            }
            finally
            {
                CompressHelper.MaxInflatedBytes = limit;
            }
        }
    }
}
