using System;
using System.IO;
using System.Text;
using NexilEngine;
using NUnit.Framework;

namespace NexilEditor.ProjectEdit.Tests
{
    // The library's readers of files it did not write, through the seeded
    // mutation loop (DamagedInputs): a damaged modification file is applied
    // to a project or refused in the library's own ways (its exception for a
    // document of no entries, a failed cast for entries of another kind);
    // a damaged property list is read, edited and saved.
    [TestFixture]
    public class ModificationFuzzTests : ProjectFixture
    {
        private const string kDocument =
            "{\"group\": \"Ads\", \"libs\": [\"libz.dylib:weak\", \"libsqlite3.dylib\"], " +
            "\"frameworks\": [\"Security.framework:optional\", \"UIKit.framework\"], " +
            "\"files\": [\"src/Plugin.m\"], \"folders\": [], \"excludes\": [\"^.*\\\\.meta$\"], " +
            "\"headerpaths\": [\"$(inherited)/sdk\", \"include\"], \"patches\": [{\"file\": \"main.m\"}], " +
            "\"compiler_flags\": [\"-DPLUGIN\"], \"linker_flags\": [\"-ObjC\"]}";

        [Test]
        public void DamagedModificationFiles_AreAppliedOrRefusedWithTheLibrarysError()
        {
            ProjectEditor editor = new ProjectEditor(WriteSampleProject("export"));
            WriteFile(Path.Combine("Plugins", "src", "Plugin.m"), "");
            string path = Path.Combine(TempFolder, "Plugins", "Ads.projmods");
            DamagedInputs.Run("modification file", new[] { Encoding.UTF8.GetBytes(kDocument) }, bytes =>
            {
                File.WriteAllBytes(path, bytes);
                editor.ApplyModification(path);
            }, new[] { typeof(NexilException), typeof(InvalidCastException) }, true, 1500);
        }

        // The loop's finding: a name holding a zero character reached the
        // platform's path checks, which threw. Such a name names no file: it
        // is skipped and logged, and the document's other entries apply.
        [Test]
        public void ANameNoPathCanHold_IsSkipped_AndTheRestApplies()
        {
            ProjectEditor editor = new ProjectEditor(WriteSampleProject("export"));
            WriteFile(Path.Combine("Plugins", "a.m"), "");
            string document = "{\"frameworks\": [\"UIKit.\0framework\", \"Security.framework\"], " +
                              "\"files\": [\"b\0.m\", \"a.m\"], \"folders\": [\"x\0y\"], " +
                              "\"headerpaths\": [\"inc\0lude\"], \"libs\": [\"lib\0z.dylib\"]}";
            editor.ApplyModification(WriteFile(Path.Combine("Plugins", "Odd.projmods"), document));
            Assert.IsNotNull(editor.GetFile("Security.framework"));
            Assert.IsNotNull(editor.GetFile("a.m"));
            Assert.AreEqual(5, TestLog.CountContaining("which no path can hold: skipped", TestLog.Error));
        }

        [Test]
        public void DamagedPropertyLists_AreReadEditedAndSaved()
        {
            const string plist =
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" +
                "\t<key>CFBundleName</key>\n\t<string>Nexil</string>\n</dict>\n</plist>\n";
            string folder = Path.Combine(TempFolder, "plist");
            Directory.CreateDirectory(folder);
            string path = Path.Combine(folder, PlistLineEditor.PlistFileName);
            DamagedInputs.Run("property list", new[] { Encoding.UTF8.GetBytes(plist) }, bytes =>
            {
                File.WriteAllBytes(path, bytes);
                using (PlistLineEditor editor = new PlistLineEditor(folder))
                {
                    editor.ReplaceInLines("Nexil", "Nexil Game");
                    editor.InsertBeforeEnd("\t<key>UIPrerenderedIcon</key><true/>");
                    editor.Save();
                    Assert.AreEqual(editor.GetLines().Count, File.ReadAllLines(path).Length);
                }
            }, new Type[0], false, 1500);
        }
    }
}
