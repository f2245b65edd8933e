using System;
using System.Collections.Generic;
using System.IO;
using System.Text;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.Framework
{
    [TestFixture]
    public class FileUtilTests
    {
        private MainBehaviourScope m_Main;
        private string m_Folder;

        [SetUp]
        public void MakeAFolder()
        {
            m_Main = new MainBehaviourScope(true);
            SampleConfigSet.Reset();
            m_Folder = FileUtil.GetDataFolder() + "files-" + Guid.NewGuid().ToString("N") + "/";
            Directory.CreateDirectory(m_Folder);
            TestLog.Clear();
        }

        [TearDown]
        public void RemoveIt()
        {
            Directory.Delete(m_Folder, true);
            m_Main.Dispose();
        }

        [Test]
        public void GetDataFolder_IsThePersistentDataPathWithASeparator()
        {
            Assert.AreEqual(Application.persistentDataPath + "/", FileUtil.GetDataFolder());
            // On the device the data folder is "<home>/<name>.app/Data", and
            // the application folder the documents beside the bundle.
            string dataPath = Application.dataPath;
            string expected = (int)Application.platform == 8
                                  ? Path.GetDirectoryName(Path.GetDirectoryName(dataPath)) + FileUtil.AppFolderSuffix
                                  : dataPath;
            Assert.AreEqual(expected, FileUtil.GetAppFolder());
        }

        [TestCase("a/b/c.xml", "c.xml")]
        [TestCase("plain", "plain")]
        [TestCase("dir/", "")]
        public void GetFileName_IsThePartAfterTheLastSeparator(string path, string expected)
        {
            Assert.AreEqual(expected, FileUtil.GetFileName(path));
        }

        [Test]
        public void TextAndBytes_RoundTripThroughFiles()
        {
            string textPath = m_Folder + "t.txt";
            Assert.IsTrue(FileUtil.WriteText(textPath, "caf\u00e9\nline"));
            Assert.IsTrue(FileUtil.WriteText(textPath, "short\u00e9"), "over an existing file");
            Assert.IsFalse(File.Exists(textPath + FileUtil.TemporarySuffix), "the temporary file took the name");
            Assert.AreEqual("short\u00e9", FileUtil.ReadText(textPath));
            // No byte-order mark.
            Assert.AreEqual(Encoding.UTF8.GetBytes("short\u00e9"), File.ReadAllBytes(textPath));

            string bytePath = m_Folder + "b.bin";
            byte[] bytes = { 0, 1, 255, 10 };
            FileUtil.WriteBytes(bytePath, bytes);
            Assert.AreEqual(bytes, FileUtil.ReadBytes(bytePath));
            Assert.IsTrue(FileUtil.FileExists(bytePath));
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));
        }

        // Both writes replace the file whole, so that a kill or a reader in the
        // middle never meets half of it.
        [Test]
        public void TextAndBytes_ReplaceTheirFileWhole()
        {
            string textPath = m_Folder + "t.txt";
            Assert.IsTrue(FileUtil.WriteText(textPath, new string('o', 5000)));
            WholeFileWrites.AssertReplacedWhole(textPath, () => Assert.IsTrue(FileUtil.WriteText(textPath, "new")),
                                                Encoding.UTF8.GetBytes("new"));
            string bytePath = m_Folder + "b.bin";
            FileUtil.WriteBytes(bytePath, new byte[4096]);
            WholeFileWrites.AssertReplacedWhole(bytePath, () => FileUtil.WriteBytes(bytePath, new byte[] { 7, 8 }),
                                                new byte[] { 7, 8 });
            Assert.AreEqual(0, TestLog.CountContaining("", TestLog.Error));
        }

        [Test]
        public void FileOperations_NeverThrow_LogAndGiveNullOrNothing()
        {
            string missingFolder = m_Folder + "missing/";

            Assert.IsFalse(FileUtil.WriteText(missingFolder + "t.txt", "x"), "a failed write says so");
            FileUtil.WriteBytes(missingFolder + "b.bin", new byte[] { 1 });
            Assert.IsNull(FileUtil.ReadText(m_Folder + "none.txt"));
            Assert.IsNull(FileUtil.ReadBytes(m_Folder + "none.bin"));

            Assert.IsFalse(Directory.Exists(missingFolder));
            Assert.AreEqual(4, TestLog.CountContaining("", TestLog.Error));
        }

        [Test]
        public void WriteText_ThatCannotTakeTheName_ReportsIt_AndLeavesNoTemporaryFile()
        {
            // A folder stands where the file should go: the text is written
            // beside it, but the rename over a folder fails.
            string blocked = m_Folder + "blocked";
            Directory.CreateDirectory(blocked);

            Assert.IsFalse(FileUtil.WriteText(blocked, "x"));

            Assert.IsTrue(Directory.Exists(blocked), "what stood there stays");
            Assert.IsFalse(File.Exists(blocked + FileUtil.TemporarySuffix));
            Assert.AreEqual(1, TestLog.CountContaining("Cannot write the text file", TestLog.Error));
        }

        [Test]
        public void ReadStreamBytes_CollectsTheWholeStreamInChunks()
        {
            byte[] bytes = new byte[1000];
            for (int i = 0; i < bytes.Length; i++)
                bytes[i] = (byte)i;

            Assert.AreEqual(bytes, FileUtil.ReadStreamBytes(new MemoryStream(bytes), 7));
            Assert.IsNull(FileUtil.ReadStreamBytes(null, 7));
        }

        // Each row: the name asked for, and the resource it finds (or null).
        [TestCase("config/Items.xml", "config/Items")]
        [TestCase("config/Items.old.xml", "config/Items.old")]
        [TestCase("config/Items", "config/Items")]
        [TestCase("config/Missing.xml", null)]
        public void ReadBuiltInText_LoadsTheResourceWithoutTheLastExtension(string name, string resource)
        {
            TestResources.AddText("config/Items", "  <a/>\n");
            TestResources.AddText("config/Items.old", "old");

            string text = FileUtil.ReadBuiltInText(name);

            if (resource == null)
            {
                Assert.IsNull(text);
                Assert.AreEqual(1, TestLog.CountContaining(name, TestLog.Error));
                return;
            }
            Assert.AreEqual(resource == "config/Items" ? "<a/>" : "old", text);
        }

        [Test]
        public void ReadBuiltInText_DropsAByteOrderMark()
        {
            TestResources.AddText("config/Bom", new byte[] { 0xEF, 0xBB, 0xBF, (byte)'<', (byte)'a', (byte)'/', (byte)'>' });
            Assert.AreEqual("<a/>", FileUtil.ReadBuiltInText("config/Bom.xml"));
        }

        [Test]
        public void Splitters_TrimPartsAndReadEmptyOnesAsZero()
        {
            CollectionAssert.AreEqual(new[] { 1, 2, 0, 3 }, FileUtil.SplitInts("1| 2||3"));
            CollectionAssert.AreEqual(new[] { 1.5f, 0f, -2f }, FileUtil.SplitFloats("1.5||-2 "));
            Assert.Throws<FormatException>(() => FileUtil.SplitInts("1|x"));
        }

        [Test]
        public void ParseXmlTable_GivesARowPerElementAndStopsAtAFault()
        {
            List<Dictionary<string, string>> rows = FileUtil.ParseXmlTable(
                "<table><row><c key=\" a \"> 1 </c><c key=\"b\">2</c></row><!-- x --><row><c key=\"a\">3</c></row></table>");

            Assert.AreEqual(2, rows.Count);
            Assert.AreEqual("1", rows[0]["a"]);
            Assert.AreEqual("2", rows[0]["b"]);
            Assert.AreEqual("3", rows[1]["a"]);
            Assert.IsEmpty(FileUtil.ParseXmlTable(null));
            Assert.IsEmpty(FileUtil.ParseXmlTable("<table><row>"));
            Assert.AreEqual(1, TestLog.CountContaining("", TestLog.Error));
        }

        [Test]
        public void GetValueOrDefault_TrimsAndLogsAMissingOrEmptyValue()
        {
            Dictionary<string, string> values = new Dictionary<string, string> { { "a", " 5 " }, { "b", "  " } };

            Assert.AreEqual("5", FileUtil.GetValueOrDefault(values, "a"));
            Assert.AreEqual(FileUtil.MissingValue, FileUtil.GetValueOrDefault(values, "b"));
            Assert.AreEqual(FileUtil.MissingValue, FileUtil.GetValueOrDefault(values, "c"));
            Assert.AreEqual(2, TestLog.CountContaining("", TestLog.Error));
        }

        // Each row: a text and its display width.
        [TestCase("abc\u4e2d\u6587", 7)]
        [TestCase("", 0)]
        [TestCase(null, 0)]
        [TestCase("\u00e9", 2)]
        public void CountDisplayWidth_CountsOneByteCharactersOnceAndOthersTwice(string text, int width)
        {
            Assert.AreEqual(width, FileUtil.CountDisplayWidth(text));
        }

        // Each row: a name and whether its width fits.
        [TestCase("abcdefghijkl", true)]
        [TestCase("abcdefghijklm", false)]
        [TestCase("\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587", true)]
        [TestCase("\u4e2d\u6587\u4e2d\u6587\u4e2d\u6587a", false)]
        [TestCase("", false)]
        public void IsValidNameLength_AllowsOneToTwelveUnitsOfWidth(string text, bool valid)
        {
            Assert.AreEqual(valid, FileUtil.IsValidNameLength(text));
        }

        [Test]
        public void Digits_AreStoredUnderTheirPlaces()
        {
            Dictionary<int, int> digits = FileUtil.GetDigits(305);
            Assert.AreEqual(3, digits.Count);
            Assert.AreEqual(5, digits[1]);
            Assert.AreEqual(0, digits[10]);
            Assert.AreEqual(3, digits[100]);
            Assert.AreEqual(0, FileUtil.GetDigits(0)[1]);

            Dictionary<int, int> binary = FileUtil.GetDigitsInBase(2, 6);
            CollectionAssert.AreEqual(new[] { 0, 1, 1 }, binary.Values);
            CollectionAssert.AreEqual(new[] { 1, 2, 3 }, binary.Keys);
            Assert.Throws<ArgumentOutOfRangeException>(() => FileUtil.GetDigitsInBase(1, 6));
        }

        [Test]
        public void BytePacking_BigEndianAndNativeRoundTripAndAdvanceThePosition()
        {
            Assert.AreEqual(new byte[] { 0x12, 0x34, 0x56, 0x78 }, FileUtil.IntToBytes(0x12345678));
            Assert.AreEqual(new byte[] { 0xFF, 0xFE }, FileUtil.ShortToBytes(-2));

            byte[] buffer = new byte[12];
            int position = 0;
            Assert.AreEqual(4, FileUtil.WriteBytesAt(buffer, ref position, FileUtil.IntToBytes(-5)));
            FileUtil.WriteBytesAt(buffer, ref position, FileUtil.ShortToBytes(300));
            FileUtil.WriteBytesAt(buffer, ref position, FileUtil.IntToBytesNative(77));
            FileUtil.WriteBytesAt(buffer, ref position, FileUtil.ShortToBytesNative(-9));
            Assert.AreEqual(12, position);

            position = 0;
            Assert.AreEqual(-5, FileUtil.ReadInt(buffer, ref position));
            Assert.AreEqual(300, FileUtil.ReadShort(buffer, ref position));
            Assert.AreEqual(77, FileUtil.ReadIntNative(buffer, ref position));
            Assert.AreEqual(-9, FileUtil.ReadShortNative(buffer, ref position));
            Assert.AreEqual(12, position);
            position = 10;
            Assert.AreEqual(new byte[] { buffer[10], buffer[11] }, FileUtil.ReadBytesAt(buffer, ref position, 2));
            Assert.Throws<IndexOutOfRangeException>(() => FileUtil.ReadInt(buffer, ref position));
        }

        [Test]
        public void ArrayMaxAndMin_NeedANonEmptyArray()
        {
            Assert.AreEqual(9, FileUtil.ArrayMax(new[] { 3, 9, -1 }));
            Assert.AreEqual(-1, FileUtil.ArrayMin(new[] { 3, 9, -1 }));
            Assert.Throws<IndexOutOfRangeException>(() => FileUtil.ArrayMax(new int[0]));
        }

        [Test]
        public void GetParentObject_IsTheParentTransformsObject()
        {
            GameObject parent = new GameObject("parent");
            GameObject child = new GameObject("child");
            try
            {
                child.transform.parent = parent.transform;
                Assert.AreEqual(parent, FileUtil.GetParentObject(child.transform));
                Assert.IsNull(FileUtil.GetParentObject(parent.transform));
            }
            finally
            {
                DestroyNow(child);
                DestroyNow(parent);
            }
        }

        // The mesh's bounds at the object's own scale, not its parent's; no
        // filter, or a filter without a mesh, gives zero.
        [Test]
        public void GetMeshSize_IsTheMeshBoundsAtTheObjectsScale()
        {
            GameObject parent = new GameObject("parent");
            GameObject target = new GameObject("target");
            Mesh mesh = new Mesh();
            try
            {
                target.transform.parent = parent.transform;
                parent.transform.localScale = new Vector3(10, 10, 10);
                Assert.AreEqual(Vector3.zero, FileUtil.GetMeshSize(target), "no filter");
                MeshFilter filter = (MeshFilter)target.AddComponent(typeof(MeshFilter));
                Assert.AreEqual(Vector3.zero, FileUtil.GetMeshSize(target), "no mesh");

                mesh.vertices = new[] { new Vector3(-1, 0, 0), new Vector3(1, 2, 0), new Vector3(0, 0, 4) };
                mesh.triangles = new[] { 0, 1, 2 };
                mesh.RecalculateBounds();
                filter.sharedMesh = mesh;
                target.transform.localScale = new Vector3(2, 0.5f, -1);
                Vector3 size = FileUtil.GetMeshSize(target);
                Assert.AreEqual(4f, size.x, 1e-5f);
                Assert.AreEqual(1f, size.y, 1e-5f);
                Assert.AreEqual(-4f, size.z, 1e-5f);
            }
            finally
            {
                DestroyNow(target);
                DestroyNow(parent);
                NexilEngine.Object.DestroyImmediate(mesh);
            }
        }

        private static void DestroyNow(GameObject gameObject)
        {
            NexilEngine.Object.DestroyImmediate(gameObject);
        }
    }
}
