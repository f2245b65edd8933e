using System.Diagnostics;
using System.IO;
using NUnit.Framework;

namespace GameTests.Data.Login
{
    [TestFixture]
    public class FileCredentialStoreTests
    {
        private LoginWorld m_World;
        private string m_Folder;

        [SetUp]
        public void MakeTheWorld()
        {
            m_World = new LoginWorld();
            m_Folder = Path.Combine(m_World.folder, "store");
        }

        [TearDown]
        public void EndTheWorld()
        {
            m_World.Dispose();
        }

        private static string Mode(string path)
        {
            ProcessStartInfo start = new ProcessStartInfo("stat", "-c %a \"" + path + "\"");
            start.UseShellExecute = false;
            start.RedirectStandardOutput = true;
            using (Process process = Process.Start(start))
            {
                string mode = process.StandardOutput.ReadToEnd().Trim();
                process.WaitForExit();
                return mode;
            }
        }

        [Test]
        public void AValue_IsReadableByTheUserAlone_AndReadsBackAfterAnOverwrite()
        {
            FileCredentialStore store = new FileCredentialStore(m_Folder);
            Assert.AreEqual(string.Empty, store.Get("sub"));
            store.Put("sub", "first");
            store.Put("sub", "sëcond");

            Assert.AreEqual("sëcond", new FileCredentialStore(m_Folder).Get("sub"));
            string[] files = Directory.GetFiles(m_Folder);
            Assert.AreEqual(1, files.Length, "no temporary file is left behind");
            Assert.AreEqual("600", Mode(files[0]));
            Assert.AreEqual("700", Mode(m_Folder));
        }

        // A new value replaces the old one whole: never a moment with no value
        // or half of one, and the new file restricted like the old.
        [Test]
        public void AnOverwrite_ReplacesTheValueWhole()
        {
            FileCredentialStore store = new FileCredentialStore(m_Folder);
            store.Put("sub", new string('o', 3000));
            string path = Directory.GetFiles(m_Folder)[0];
            WholeFileWrites.AssertReplacedWhole(path, () => store.Put("sub", "new"), System.Text.Encoding.UTF8.GetBytes("new"));
            Assert.AreEqual("600", Mode(path));
            Assert.AreEqual("new", store.Get("sub"));
        }

        [Test]
        public void AKeyCannotNameAPathOutsideTheFolder()
        {
            FileCredentialStore store = new FileCredentialStore(m_Folder);
            store.Put("../escape", "x");
            store.Put("/tmp/abs", "y");

            Assert.AreEqual("x", store.Get("../escape"));
            Assert.AreEqual("y", store.Get("/tmp/abs"));
            Assert.IsFalse(File.Exists(Path.Combine(m_World.folder, "escape")));
            Assert.AreEqual(2, Directory.GetFiles(m_Folder).Length);
        }
    }
}
