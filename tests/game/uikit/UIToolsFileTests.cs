using System.IO;
using NexilEngine;
using NUnit.Framework;

namespace GameTests.UIKit
{
    [TestFixture]
    public class UIToolsFileTests
    {
        private static readonly byte[] kBytes = { 1, 2, 3, 250 };

        [SetUp]
        public void ForgetTheOverlay()
        {
            UIDebugOverlay.Reset();
        }

        [TearDown]
        public void DropTheOverlay()
        {
            UIDebugOverlay.Reset();
        }

        private static string InFolder(string name)
        {
            return Path.Combine(Application.persistentDataPath, name);
        }

        [Test]
        public void SaveAndLoad_KeepTheBytesInThePersistentFolder()
        {
            Directory.CreateDirectory(Application.persistentDataPath);
            Assert.IsTrue(UITools.canAccessFiles);
            Assert.IsTrue(UITools.SaveFile("toolkit-test.bin", kBytes));
            Assert.IsTrue(File.Exists(InFolder("toolkit-test.bin")));
            CollectionAssert.AreEqual(kBytes, UITools.LoadFile("toolkit-test.bin"));

            // No bytes delete the file; deleting a missing file is no failure.
            Assert.IsTrue(UITools.SaveFile("toolkit-test.bin", null));
            Assert.IsFalse(File.Exists(InFolder("toolkit-test.bin")));
            Assert.IsNull(UITools.LoadFile("toolkit-test.bin"));
            Assert.IsTrue(UITools.SaveFile("toolkit-test.bin", null));
        }

        [Test]
        public void SaveFile_ThatCannotCreateTheFileLogsWhyToTheOverlay()
        {
            // A folder stands where the file would go.
            Directory.CreateDirectory(InFolder("toolkit-folder"));
            try
            {
                Assert.IsFalse(UITools.SaveFile("toolkit-folder", kBytes));
                Assert.AreEqual(1, UIDebugOverlay.lines.Count);
            }
            finally
            {
                Directory.Delete(InFolder("toolkit-folder"));
            }
        }

        // Names that would reach outside the persistent folder, or name no file in it.
        [TestCase("../toolkit-escape.bin")]
        [TestCase("sub/toolkit.bin")]
        [TestCase("..\\toolkit-escape.bin")]
        [TestCase("/tmp/toolkit-escape.bin")]
        [TestCase("..")]
        [TestCase(".")]
        [TestCase("")]
        [TestCase(null)]
        [TestCase("toolkit\0.bin")]
        public void UnsafeFileNames_AreRefused(string name)
        {
            Directory.CreateDirectory(Application.persistentDataPath);
            string outside = Path.Combine(Path.GetDirectoryName(Application.persistentDataPath), "toolkit-escape.bin");
            File.WriteAllBytes(outside, kBytes);
            try
            {
                Assert.IsFalse(UITools.IsPlainFileName(name));
                Assert.IsFalse(UITools.SaveFile(name, new byte[] { 9 }));
                Assert.IsFalse(UITools.SaveFile(name, null));
                Assert.IsNull(UITools.LoadFile(name));
                // Neither changed nor deleted.
                CollectionAssert.AreEqual(kBytes, File.ReadAllBytes(outside));
                Assert.IsFalse(File.Exists("/tmp/toolkit-escape.bin"));
                Assert.AreEqual(3, UIDebugOverlay.lines.Count);
            }
            finally
            {
                File.Delete(outside);
            }
        }

        [Test]
        public void Clipboard_IsTheGuisCopyBuffer()
        {
            UITools.clipboard = "copied by the toolkit";
            Assert.AreEqual("copied by the toolkit", UITools.clipboard);
            UITools.clipboard = "";
        }
    }
}
