using System;
using System.IO;
using System.Text;
using System.Threading;
using NUnit.Framework;

namespace GameTests.Framework
{
    // The compression helper's bounds at their exact edges: a form that
    // inflates to exactly MaxInflatedBytes reads, one byte more is refused;
    // the zip end record is found behind the longest comment a zip can state.
    [TestFixture]
    public class CompressLimitTests
    {
        // Not a multiple of the 4096-byte read step, so that the last read
        // of an input at the limit is a short one.
        private const int Limit = 10000;

        private long m_Limit;
        private string m_Folder;

        [SetUp]
        public void SetUp()
        {
            m_Limit = CompressHelper.MaxInflatedBytes;
            m_Folder = Path.Combine(Path.GetTempPath(), "nexil-compress-limit-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(m_Folder);
        }

        [TearDown]
        public void TearDown()
        {
            CompressHelper.MaxInflatedBytes = m_Limit;
            Directory.Delete(m_Folder, true);
        }

        private delegate string Pack(string text);

        // Reads back what Pack made; null when the reader refused it in the
        // way its form documents (any other exception fails the test).
        private delegate string Unpack(string packed);

        private static string Refused<T>(Func<string> read) where T : Exception
        {
            try
            {
                return read();
            }
            catch (T)
            {
                return null;
            }
        }

        private string GunzipThroughFiles(string packed)
        {
            string source = Path.Combine(m_Folder, "in.gz");
            string destination = Path.Combine(m_Folder, "out.txt");
            File.WriteAllBytes(source, Convert.FromBase64String(packed));
            File.Delete(destination);
            return CompressHelper.GunzipFile(source, destination) ? File.ReadAllText(destination) : null;
        }

        private object[][] Forms()
        {
            return new object[][]
            {
                new object[] { "gzip", (Pack)(t => Convert.ToBase64String(CompressHelper.GzipString(t))),
                               (Unpack)(p => Refused<InvalidDataException>(() => CompressHelper.GunzipString(Convert.FromBase64String(p)))) },
                // The byte routines hand every failure on as a plain Exception.
                new object[] { "gzip bytes", (Pack)(t => Convert.ToBase64String(CompressHelper.GzipString(t))),
                               (Unpack)(p => Refused<Exception>(() => Encoding.UTF8.GetString(CompressHelper.GunzipBytes(Convert.FromBase64String(p))))) },
                new object[] { "text", (Pack)CompressHelper.CompressText,
                               (Unpack)(p => Refused<Exception>(() => CompressHelper.DecompressText(p))) },
                new object[] { "length-prefixed", (Pack)CompressHelper.CompressString,
                               (Unpack)(p => Refused<InvalidDataException>(() => CompressHelper.DecompressString(p))) },
                new object[] { "bzip2", (Pack)CompressHelper.Bzip2String,
                               (Unpack)(p => Refused<InvalidDataException>(() => CompressHelper.Bunzip2Bytes(Convert.FromBase64String(p)))) },
                new object[] { "zlib", (Pack)CompressHelper.DeflateString,
                               (Unpack)(p => Refused<InvalidDataException>(() => CompressHelper.InflateString(p))) },
                // The zip routine prints its failure and answers the empty text.
                new object[] { "zip", (Pack)CompressHelper.ZipString,
                               (Unpack)(p => { string text = CompressHelper.UnzipString(p); return text.Length == 0 ? null : text; }) },
                new object[] { "gzip file", (Pack)(t => Convert.ToBase64String(CompressHelper.GzipString(t))),
                               (Unpack)GunzipThroughFiles },
            };
        }

        [Test]
        public void EveryForm_ReadsExactlyTheLimit_AndRefusesOneByteMore()
        {
            string atLimit = new string('7', Limit);
            string over = atLimit + "7";
            foreach (object[] form in Forms())
            {
                string name = (string)form[0];
                Pack pack = (Pack)form[1];
                Unpack unpack = (Unpack)form[2];
                string packedAtLimit = pack(atLimit);
                string packedOver = pack(over);

                CompressHelper.MaxInflatedBytes = Limit;
                Assert.AreEqual(atLimit, unpack(packedAtLimit), name + ": exactly the limit");
                Assert.IsNull(unpack(packedOver), name + ": one byte past the limit");

                // The same input one byte over reads once the limit allows it.
                CompressHelper.MaxInflatedBytes = Limit + 1;
                Assert.AreEqual(over, unpack(packedOver), name + ": under a limit one larger");
            }
        }

        // Runs the bzip2 reader on a thread of its own and gives its outcome:
        // the text, or the refusal's message. A reader that does not end
        // within the watchdog's time fails the test there, instead of
        // leaving it to the suite's time-out.
        private static string Bunzip2Outcome(byte[] packed)
        {
            string outcome = null;
            Exception other = null;
            Thread reader = new Thread(delegate () {
                try
                {
                    outcome = CompressHelper.Bunzip2Bytes(packed);
                }
                catch (InvalidDataException refused)
                {
                    outcome = "refused: " + refused.Message;
                }
                catch (ThreadAbortException)
                {
                }
                catch (Exception exception)
                {
                    other = exception;
                }
            });
            reader.IsBackground = true;
            reader.Start();
            if (!reader.Join(WatchdogMs))
            {
                reader.Abort();
                Assert.Fail("The bzip2 reader did not end within " + WatchdogMs + " ms");
            }
            if (other != null)
                Assert.Fail("The bzip2 reader raised " + other);
            return outcome;
        }

        private const int WatchdogMs = 10000;

        // bzip2 decodes in steps of 64 KiB: the bound holds across steps and
        // within one, and a stream cut anywhere ends with the reader's error.
        [Test]
        public void Bzip2_HoldsTheLimitAcrossItsSteps_AndEndsOnAStreamCutShort()
        {
            int length = 3 * 64 * 1024 + 7;
            string text = new string('7', length);
            byte[] packed = Convert.FromBase64String(CompressHelper.Bzip2String(text));

            CompressHelper.MaxInflatedBytes = length;
            Assert.AreEqual(text, Bunzip2Outcome(packed));
            CompressHelper.MaxInflatedBytes = length - 1;
            Assert.AreEqual("refused: The data inflates past " + (length - 1) + " bytes", Bunzip2Outcome(packed));
            // The limit on a step's edge.
            CompressHelper.MaxInflatedBytes = 2 * 64 * 1024;
            StringAssert.StartsWith("refused: The data inflates past", Bunzip2Outcome(packed));

            CompressHelper.MaxInflatedBytes = length;
            foreach (int cut in new int[] { 0, 1, 4, 10, packed.Length / 2, packed.Length - 1 })
            {
                byte[] part = new byte[cut];
                Array.Copy(packed, part, cut);
                Assert.AreEqual("refused: The data is not bzip2 (-7)", Bunzip2Outcome(part), "cut at " + cut);
            }
            // Bytes after the stream's end are not read.
            byte[] trailed = new byte[packed.Length + 3];
            packed.CopyTo(trailed, 0);
            Assert.AreEqual(text, Bunzip2Outcome(trailed));
        }

        // The length-prefixed form's own statement of its size is bounded
        // before anything is inflated, whatever the gzip holds.
        [Test]
        public void TheStatedLength_IsBoundedByTheLimit()
        {
            CompressHelper.MaxInflatedBytes = Limit;
            byte[] framed = Convert.FromBase64String(CompressHelper.CompressString(new string('7', Limit)));
            BitConverter.GetBytes(Limit + 1).CopyTo(framed, 0);
            StringAssert.Contains("states a length of " + (Limit + 1),
                                  Assert.Throws<InvalidDataException>(delegate {
                                      CompressHelper.DecompressString(Convert.ToBase64String(framed));
                                  }).Message);
        }

        private static byte[] WithTrailer(byte[] archive, int trailerBytes, bool stateAsComment)
        {
            byte[] longer = new byte[archive.Length + trailerBytes];
            archive.CopyTo(longer, 0);
            for (int i = archive.Length; i < longer.Length; i++)
                longer[i] = (byte)('a' + i % 26);
            if (stateAsComment)
                BitConverter.GetBytes((ushort)trailerBytes).CopyTo(longer, archive.Length - 2);
            return longer;
        }

        // Each row: what the archive is, the bytes, and the error's words
        // (null when it reads back as "abc").
        [Test]
        public void TheZipReader_FindsItsRecordsUpToTheirEdges()
        {
            byte[] content = Encoding.UTF8.GetBytes("abc");
            byte[] archive = ZipArchiveCodec.Write(CompressHelper.ZipEntryName, content);
            byte[] endOnly = new byte[22];
            Array.Copy(archive, archive.Length - 22, endOnly, 0, 22);
            endOnly[8] = endOnly[10] = 0; // no entries
            byte[] shortEnd = new byte[21];
            Array.Copy(endOnly, shortEnd, 21);
            // The entry's packed size one byte longer, in both headers: its
            // data would run into the central directory.
            byte[] overlong = (byte[])archive.Clone();
            int central = BitConverter.ToInt32(overlong, overlong.Length - 6);
            BitConverter.GetBytes(BitConverter.ToUInt32(overlong, 18) + 1).CopyTo(overlong, 18);
            BitConverter.GetBytes(BitConverter.ToUInt32(overlong, central + 20) + 1).CopyTo(overlong, central + 20);

            object[][] rows =
            {
                new object[] { "the longest comment a zip states", WithTrailer(archive, 0xFFFF, true), null },
                new object[] { "one byte more behind its end record", WithTrailer(archive, 0x10000, false),
                               "not a zip archive" },
                // A central directory entry without a name fills the directory exactly.
                new object[] { "an entry without a name", ZipArchiveCodec.Write("", content), null },
                new object[] { "an entry one byte longer than its room", overlong, "runs past its end" },
                new object[] { "an end record alone", endOnly, "has no entry" },
                new object[] { "one byte short of an end record", shortEnd, "not a zip archive" },
            };
            foreach (object[] row in rows)
            {
                string label = (string)row[0];
                byte[] bytes = (byte[])row[1];
                string error = (string)row[2];
                if (error == null)
                    CollectionAssert.AreEqual(content, ZipArchiveCodec.ReadFirst(bytes, Limit), label);
                else
                    StringAssert.Contains(error, Assert.Throws<InvalidDataException>(delegate {
                        ZipArchiveCodec.ReadFirst(bytes, Limit);
                    }, label).Message, label);
            }
        }
    }
}
