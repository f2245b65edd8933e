using System;
using System.IO;
using System.Text;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class CompressHelperTests
    {
        private string m_Folder;
        private long m_Limit;

        [SetUp]
        public void SetUp()
        {
            m_Folder = Path.Combine(Path.GetTempPath(), "nexil-compress-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(m_Folder);
            m_Limit = CompressHelper.MaxInflatedBytes;
        }

        [TearDown]
        public void TearDown()
        {
            CompressHelper.MaxInflatedBytes = m_Limit;
            Directory.Delete(m_Folder, true);
        }

        private static string LongText()
        {
            StringBuilder text = new StringBuilder();
            for (int i = 0; i < 20000; i++)
                text.Append(i).Append(',');
            return text.ToString();
        }

        private static readonly string[] s_Texts = { "", "{\"cmd\":1001}", "caf\u00e9 \u4e2d\u6587 \U0001F600", LongText() };

        private delegate string Pack(string text);

        // Each pair: a name, the packing direction and its reverse.
        private static readonly object[][] s_Pairs =
        {
            new object[] { "gzip", (Pack)(t => Convert.ToBase64String(CompressHelper.GzipString(t))),
                           (Pack)(t => CompressHelper.GunzipString(Convert.FromBase64String(t))) },
            new object[] { "gzip bytes", (Pack)(t => Convert.ToBase64String(CompressHelper.GzipBytes(Encoding.UTF8.GetBytes(t)))),
                           (Pack)(t => Encoding.UTF8.GetString(CompressHelper.GunzipBytes(Convert.FromBase64String(t)))) },
            new object[] { "text", (Pack)CompressHelper.CompressText, (Pack)CompressHelper.DecompressText },
            new object[] { "length-prefixed", (Pack)CompressHelper.CompressString, (Pack)CompressHelper.DecompressString },
            new object[] { "bzip2", (Pack)CompressHelper.Bzip2String,
                           (Pack)(t => CompressHelper.Bunzip2Bytes(Convert.FromBase64String(t))) },
            new object[] { "zlib", (Pack)CompressHelper.DeflateString, (Pack)CompressHelper.InflateString },
            new object[] { "zip", (Pack)CompressHelper.ZipString, (Pack)CompressHelper.UnzipString },
        };

        [Test]
        public void EveryForm_CarriesTextsThereAndBack()
        {
            foreach (object[] pair in s_Pairs)
            {
                foreach (string text in s_Texts)
                {
                    string packed = ((Pack)pair[1])(text);
                    Assert.AreEqual(text, ((Pack)pair[2])(packed), pair[0] + " of " + text.Length + " chars");
                }
            }
        }

        [Test]
        public void Headers_AreTheStandardOnes()
        {
            byte[] gzip = CompressHelper.GzipString("");
            CollectionAssert.AreEqual(new byte[] { 0x1F, 0x8B, 8 }, new[] { gzip[0], gzip[1], gzip[2] });
            Assert.AreEqual("", CompressHelper.GunzipString(gzip));

            byte[] framed = Convert.FromBase64String(CompressHelper.CompressString("abc"));
            CollectionAssert.AreEqual(new byte[] { 3, 0, 0, 0, 0x1F, 0x8B }, new[] { framed[0], framed[1], framed[2], framed[3], framed[4], framed[5] });
            Assert.AreEqual("", CompressHelper.CompressString(""));
            Assert.AreEqual("", CompressHelper.DecompressString(null));

            Assert.AreEqual("BZh9", Encoding.ASCII.GetString(Convert.FromBase64String(CompressHelper.Bzip2String("abc")), 0, 4));
            byte[] zlib = Convert.FromBase64String(CompressHelper.DeflateString("abc"));
            Assert.AreEqual(0, ((zlib[0] << 8) | zlib[1]) % 31);
            Assert.AreEqual("PK", Encoding.ASCII.GetString(Convert.FromBase64String(CompressHelper.ZipString("abc")), 0, 2));
        }

        [Test]
        public void Inflate_ReadsAStreamOfTheStandardLibrary()
        {
            // zlib's own compress() of "hello".
            byte[] stream = { 0x78, 0x9C, 0xCB, 0x48, 0xCD, 0xC9, 0xC9, 0x07, 0x00, 0x06, 0x2C, 0x02, 0x15 };
            Assert.AreEqual("hello", CompressHelper.InflateString(Convert.ToBase64String(stream)));
            stream[stream.Length - 1] ^= 1;
            Assert.Throws<InvalidDataException>(delegate { CompressHelper.InflateString(Convert.ToBase64String(stream)); });
        }

        [Test]
        public void BadInput_FailsAsEachFormSays()
        {
            byte[] notPacked = Encoding.UTF8.GetBytes("{\"result\":0} and more text");
            Assert.Throws<InvalidDataException>(delegate { CompressHelper.GunzipString(notPacked); });
            Assert.Throws<InvalidDataException>(delegate { CompressHelper.GunzipString(new byte[0]); });
            Assert.Throws<InvalidDataException>(delegate { CompressHelper.Bunzip2Bytes(notPacked); });
            Assert.Throws<InvalidDataException>(delegate { CompressHelper.InflateString(Convert.ToBase64String(notPacked)); });
            Assert.Throws<FormatException>(delegate { CompressHelper.DecompressString("not base64!"); });

            // The byte routines hand on the message in the plain error type.
            Exception error = Assert.Throws<Exception>(delegate { CompressHelper.GunzipBytes(notPacked); });
            Assert.AreEqual(typeof(Exception), error.GetType());
            StringAssert.Contains("not gzip", error.Message);
            Assert.AreEqual(typeof(Exception), Assert.Catch(delegate { CompressHelper.GzipBytes(null); }).GetType());

            Assert.AreEqual("", CompressHelper.UnzipString(Convert.ToBase64String(notPacked)));
            byte[] archive = Convert.FromBase64String(CompressHelper.ZipString("some text to damage"));
            archive[40] ^= 0xFF; // inside the packed data
            Assert.AreEqual("", CompressHelper.UnzipString(Convert.ToBase64String(archive)));
        }

        [Test]
        public void DecompressString_RefusesALengthItDoesNotHold()
        {
            byte[] framed = Convert.FromBase64String(CompressHelper.CompressString("abcdef"));
            foreach (int stated in new[] { -1, 5, 7, int.MaxValue })
            {
                BitConverter.GetBytes(stated).CopyTo(framed, 0);
                Assert.Throws<InvalidDataException>(delegate { CompressHelper.DecompressString(Convert.ToBase64String(framed)); },
                                                    "stated " + stated);
            }
        }

        // A megabyte of zeros packs to a few kilobytes; past a limit of 64 KiB
        // every form must refuse it.
        [Test]
        public void Bombs_AreRefusedInEveryForm()
        {
            string zeros = new string('0', 1 << 20);
            string gzip = Convert.ToBase64String(CompressHelper.GzipString(zeros));
            string text = CompressHelper.CompressText(zeros);
            string framed = CompressHelper.CompressString(zeros);
            string bzip2 = CompressHelper.Bzip2String(zeros);
            string zlib = CompressHelper.DeflateString(zeros);
            string zip = CompressHelper.ZipString(zeros);
            // The same archive claiming a small size: the reading stops at the claim.
            byte[] lying = Convert.FromBase64String(zip);
            BitConverter.GetBytes(100).CopyTo(lying, 22);
            int central = BitConverter.ToInt32(lying, lying.Length - 6);
            BitConverter.GetBytes(100).CopyTo(lying, central + 24);
            Assert.Less(Convert.FromBase64String(gzip).Length, 8192);

            CompressHelper.MaxInflatedBytes = 64 * 1024;
            Assert.Throws<InvalidDataException>(delegate { CompressHelper.GunzipString(Convert.FromBase64String(gzip)); });
            StringAssert.Contains("inflates past 65536", Assert.Catch(delegate { CompressHelper.GunzipBytes(Convert.FromBase64String(gzip)); }).Message);
            Assert.Catch(delegate { CompressHelper.DecompressText(text); });
            Assert.Throws<InvalidDataException>(delegate { CompressHelper.DecompressString(framed); });
            StringAssert.Contains("inflates past", Assert.Throws<InvalidDataException>(delegate { CompressHelper.Bunzip2Bytes(Convert.FromBase64String(bzip2)); }).Message);
            Assert.Throws<InvalidDataException>(delegate { CompressHelper.InflateString(zlib); });
            Assert.AreEqual("", CompressHelper.UnzipString(zip));
            Assert.AreEqual("", CompressHelper.UnzipString(Convert.ToBase64String(lying)));

            // Below the limit the same forms read as usual.
            CompressHelper.MaxInflatedBytes = 2 << 20;
            Assert.AreEqual(zeros, CompressHelper.UnzipString(zip));
            Assert.AreEqual(zeros, CompressHelper.Bunzip2Bytes(Convert.FromBase64String(bzip2)));
        }

        [Test]
        public void Files_GzipAndGunzipThrough()
        {
            string source = Path.Combine(m_Folder, "a.txt");
            string packed = Path.Combine(m_Folder, "a.gz");
            string back = Path.Combine(m_Folder, "b.txt");
            File.WriteAllText(source, LongText());
            Assert.IsTrue(CompressHelper.GzipFile(source, packed));
            Assert.AreEqual(LongText(), CompressHelper.GunzipString(File.ReadAllBytes(packed)));
            CollectionAssert.AreEqual(File.ReadAllBytes(packed), CompressHelper.GzipFileToBytes(source, packed));
            Assert.IsTrue(CompressHelper.GunzipFile(packed, back));
            Assert.AreEqual(LongText(), File.ReadAllText(back));

            File.WriteAllText(back, "");
            Assert.IsTrue(CompressHelper.GzipFile(back, packed), "an empty file");
            Assert.IsTrue(CompressHelper.GunzipFile(packed, source));
            Assert.AreEqual(0, new FileInfo(source).Length);

            Assert.IsFalse(CompressHelper.GzipFile(Path.Combine(m_Folder, "missing"), packed));
            Assert.AreEqual(0, CompressHelper.GzipFileToBytes(Path.Combine(m_Folder, "missing"), packed).Length);
            Assert.AreEqual(new[] { "a.gz", "a.txt", "b.txt" }, Names());
        }

        [Test]
        public void GunzipFile_OfNonGzipOrABomb_WritesNothingAndLeavesNothingOpen()
        {
            string plain = Path.Combine(m_Folder, "plain.txt");
            string bomb = Path.Combine(m_Folder, "bomb.gz");
            string target = Path.Combine(m_Folder, "target.txt");
            File.WriteAllText(plain, "not gzip at all");
            File.WriteAllBytes(bomb, CompressHelper.GzipString(new string('0', 1 << 20)));
            File.WriteAllText(target, "kept");
            CompressHelper.MaxInflatedBytes = 64 * 1024;

            foreach (string source in new[] { plain, bomb })
            {
                Assert.IsFalse(CompressHelper.GunzipFile(source, target), source);
                Assert.AreEqual("kept", File.ReadAllText(target), source);
                // An open handle would keep the file from being replaced.
                File.WriteAllBytes(source, File.ReadAllBytes(source));
            }
            Assert.IsFalse(CompressHelper.GunzipFile(bomb, Path.Combine(m_Folder, "new.txt")));
            Assert.AreEqual(new[] { "bomb.gz", "plain.txt", "target.txt" }, Names());
        }

        private string[] Names()
        {
            string[] names = Directory.GetFiles(m_Folder);
            for (int i = 0; i < names.Length; i++)
                names[i] = Path.GetFileName(names[i]);
            Array.Sort(names, StringComparer.Ordinal);
            return names;
        }
    }
}
