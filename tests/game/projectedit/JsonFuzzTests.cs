using System;
using System.Diagnostics;
using System.Text;
using NUnit.Framework;

namespace NexilEditor.ProjectEdit.Tests
{
    // Random mutations of seed documents for the two readers, for a bounded
    // time: each must refuse what it cannot read in its own documented way
    // and never fail otherwise (no other exception, no stack overflow).
    [TestFixture]
    public class ReaderFuzzTests : ProjectFixture
    {
        private const int kSeed = 20261219;
        private const int kMaxIterations = 20000;
        private static readonly TimeSpan s_Budget = TimeSpan.FromSeconds(1.5);

        private static readonly string[] s_JsonSeeds =
        {
            "{\"group\": \"Plugins\", \"libs\": [\"libz.dylib:weak\", \"libsqlite3.dylib\"], " +
            "\"frameworks\": [\"Security.framework\"], \"headerpaths\": [\"include\", \"$(inherited)\"], " +
            "\"files\": [\"a.m\"], \"folders\": [\"Plugins/iOS\"], \"excludes\": [\"^.*\\\\.meta$\"], " +
            "\"compiler_flags\": [\"-fobjc-arc\"], \"linker_flags\": [\"-ObjC\"], \"patches\": []}",
            "[1, -2.5e3, true, false, null, \"\\u00e9\\n\", {\"a\": [[]]}]",
        };

        private const string kJsonAlphabet = "{}[]:,\"\\-+.eE0123456789truefalsnul \tu/";

        private static string Mutate(Random random, string seed, string alphabet)
        {
            StringBuilder text = new StringBuilder(seed);
            int edits = 1 + random.Next(8);
            for (int i = 0; i < edits; i++)
            {
                int at = text.Length == 0 ? 0 : random.Next(text.Length);
                switch (random.Next(5))
                {
                case 0:
                    if (text.Length > 0)
                        text.Remove(at, Math.Min(text.Length - at, 1 + random.Next(4)));
                    break;
                case 1:
                    text.Insert(at, alphabet[random.Next(alphabet.Length)]);
                    break;
                case 2:
                    if (text.Length > 0)
                        text[at] = alphabet[random.Next(alphabet.Length)];
                    break;
                case 3:
                    text.Length = at; // truncated
                    break;
                default:
                    text.Insert(at, new string(alphabet[random.Next(6)], random.Next(300))); // deep nesting
                    break;
                }
            }
            return text.ToString();
        }

        [Test]
        public void JsonReaderRefusesOnlyInItsOwnWays()
        {
            Random random = new Random(kSeed);
            Stopwatch clock = Stopwatch.StartNew();
            int refused = 0;
            for (int i = 0; i < kMaxIterations && clock.Elapsed < s_Budget; i++)
            {
                string text = Mutate(random, s_JsonSeeds[i % s_JsonSeeds.Length], kJsonAlphabet);
                try
                {
                    object value = JsonCodec.Decode(text);
                    if (!JsonCodec.LastDecodeSucceeded())
                    {
                        Assert.IsNull(value, text);
                        Assert.LessOrEqual(JsonCodec.GetLastErrorIndex(), text.Length, text);
                        refused++;
                    }
                }
                catch (FormatException)
                {
                    refused++; // a number the parser rejects
                }
                catch (OverflowException)
                {
                    refused++; // a number beyond the double range
                }
            }
            Assert.Greater(refused, 0, "the mutations never broke a document");
        }

        private const string kProjectAlphabet = "{}();=,\"\\/* \n\t\u001a0123456789ABCDEFisaPBX";

        [Test]
        public void ProjectReaderRefusesOnlyInItsOwnWays()
        {
            Random random = new Random(kSeed);
            Stopwatch clock = Stopwatch.StartNew();
            int refused = 0;
            for (int i = 0; i < kMaxIterations && clock.Elapsed < s_Budget; i++)
            {
                string text = Mutate(random, SampleProject, kProjectAlphabet);
                try
                {
                    if (new ProjectFileCodec().Decode(text) == null)
                        refused++;
                }
                catch (ArgumentOutOfRangeException)
                {
                    refused++; // truncated
                }
                catch (FormatException)
                {
                    refused++; // nested too deeply, a key that is no string, a stray delimiter
                }
                catch (InvalidCastException)
                {
                    refused++; // a root value that is no map
                }
                catch (OverflowException)
                {
                    refused++; // digits beyond a 32-bit integer
                }
            }
            Assert.Greater(refused, 0, "the mutations never broke a project");
        }
    }
}
