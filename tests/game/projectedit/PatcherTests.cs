using System.IO;
using System.Text;
using NUnit.Framework;

namespace NexilEditor.ProjectEdit.Tests
{
    [TestFixture]
    public class PatcherTests : ProjectFixture
    {
        private string Plist(string text)
        {
            WriteFile(PlistLineEditor.PlistFileName, text);
            return TempFolder;
        }

        private string ReadPlist()
        {
            return File.ReadAllText(Path.Combine(TempFolder, PlistLineEditor.PlistFileName));
        }

        [TestCase("<plist>\n</plist>\n", "<key>A</key>\n<plist>\n</plist>\n")]
        [TestCase("<plist></plist>\n", "<plist></plist>\n")]
        [TestCase("<dict>\r\n<k/>\r\n</dict>\r\n</plist>\r\n", "<dict>\n<k/>\n<key>A</key>\n</dict>\n</plist>\n")]
        public void InsertBeforeTheLastTwoLines(string before, string after)
        {
            PlistLineEditor editor = new PlistLineEditor(Plist(before));
            editor.InsertBeforeEnd("<key>A</key>");
            editor.Save();
            Assert.AreEqual(after, ReadPlist());
        }

        [Test]
        public void ReplaceEveryOccurrenceInEveryLine()
        {
            PlistLineEditor editor = new PlistLineEditor(Plist("a-x-a\nb\na\n"));
            editor.ReplaceInLines("a", "c");
            editor.Save();
            Assert.AreEqual("c-x-c\nb\nc\n", ReadPlist());
        }

        [Test]
        public void MissingPlistIsLoggedAndSavedEmpty()
        {
            PlistLineEditor editor = new PlistLineEditor(TempFolder);
            Assert.AreEqual(1, TestLog.CountContaining("Info.plist does not exist", TestLog.Error));
            editor.InsertBeforeEnd("x");
            editor.Save();
            Assert.AreEqual("", ReadPlist());
        }

        // Anchor, then the text expected after inserting "NEW" below it.
        [TestCase("one\ntwo\nthree\n", "two", "one\ntwo\nNEW\n\nthree\n")]
        [TestCase("one\ntwo three\n", "two", "one\nNEW\n\ntwo three\n")]
        [TestCase("one two\nthree\n", "one", "NEW\none two\nthree\n")]
        [TestCase("one\ntwo", "two", "one\nNEW\n\ntwo")]
        public void WriteBelowTheAnchorsLineBreak(string content, string anchor, string expected)
        {
            string path = WriteFile("App.mm", content);
            new SourceFilePatcher(path).WriteBelow(anchor, "NEW");
            Assert.AreEqual(expected, File.ReadAllText(path));
        }

        [Test]
        public void ReplaceEveryOccurrence()
        {
            string path = WriteFile("App.mm", "a b a");
            new SourceFilePatcher(path).Replace("a", "c");
            Assert.AreEqual("c b c", File.ReadAllText(path));
        }

        [Test]
        public void MissingAnchorLeavesTheFileByteForByte()
        {
            byte[] content = Encoding.UTF8.GetBytes("\ufeffone\r\ntwo\n");
            string path = Path.Combine(TempFolder, "App.mm");
            File.WriteAllBytes(path, content);
            SourceFilePatcher patcher = new SourceFilePatcher(path);
            patcher.WriteBelow("absent", "x");
            patcher.Replace("absent", "x");
            CollectionAssert.AreEqual(content, File.ReadAllBytes(path));
            Assert.AreEqual(2, TestLog.CountContaining("the anchor is not in the file: absent", TestLog.Error));
        }

        [Test]
        public void MissingSourceFileIsLogged()
        {
            string path = Path.Combine(TempFolder, "none.mm");
            SourceFilePatcher patcher = new SourceFilePatcher(path);
            Assert.AreEqual(1, TestLog.CountContaining("none.mm does not exist", TestLog.Error));
            Assert.Throws<FileNotFoundException>(() => patcher.Replace("a", "b"));
        }
    }
}
