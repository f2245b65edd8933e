using System;
using System.Collections;
using System.IO;
using System.Text.RegularExpressions;
using NexilEngine;
using NUnit.Framework;

namespace NexilEditor.ProjectEdit.Tests
{
    [TestFixture]
    public class ModificationFileTests : ProjectFixture
    {
        [TestCase("libz.dylib:weak", "libz.dylib", true)]
        [TestCase("libz.dylib:strong", "libz.dylib", false)]
        [TestCase("libz.dylib:weak:extra", "libz.dylib", true)]
        [TestCase("libz.dylib", "libz.dylib", false)]
        public void LibraryEntries(string text, string path, bool weak)
        {
            LibraryEntry entry = new LibraryEntry(text);
            Assert.AreEqual(path, entry.GetFilePath());
            Assert.AreEqual(weak, entry.IsWeak());
        }

        [Test]
        public void DocumentsThatAreNoObjectWithEntriesAreRefused()
        {
            Assert.Throws<NexilException>(() => new ModificationFile(WriteFile("empty.projmods", "{}")));
            Assert.Throws<NexilException>(() => new ModificationFile(WriteFile("broken.projmods", "{\"libs\": [")));
            Assert.Throws<InvalidCastException>(() => new ModificationFile(WriteFile("list.projmods", "[1]")));
            Assert.Throws<FileNotFoundException>(() => new ModificationFile(Path.Combine(TempFolder, "none.projmods")));
            Assert.AreEqual(1, TestLog.CountContaining("no modification file", TestLog.Warning));
        }

        [Test]
        public void LibrariesAreParsedOnceAndLoggedOnce()
        {
            ModificationFile document = new ModificationFile(
                WriteFile(Path.Combine("Plugins", "Ads.projmods"), "{\"libs\": [\"libz.dylib:weak\", \"libc++.dylib\"]}"));
            Assert.AreEqual("Ads", document.GetName());
            Assert.AreEqual(Path.Combine(TempFolder, "Plugins"), document.GetFolder());
            Assert.AreEqual(string.Empty, document.GetGroupName());
            Assert.AreEqual(0, document.GetFiles().Count, "absent entries read as empty lists");
            ArrayList first = document.GetLibraries();
            Assert.AreSame(first, document.GetLibraries());
            Assert.AreEqual(2, first.Count);
            Assert.AreEqual(1, TestLog.CountContaining("Library libz.dylib:weak", TestLog.Plain));
        }

        private const string kDocument =
            "{\"libs\": [\"libz.dylib:weak\", \"libsqlite3.dylib\"], " +
            "\"frameworks\": [\"Security.framework:optional\", \"UIKit.framework\"], " +
            "\"files\": [\"src/Plugin.m\"], \"headerpaths\": [\"$(inherited)/sdk\", \"include\"], " +
            "\"compiler_flags\": [\"-DPLUGIN\"], \"linker_flags\": [\"-ObjC\"]}";

        private static bool IsWeak(ProjectEditor editor, string fileName)
        {
            string fileRefId = editor.GetFile(fileName).GetId();
            foreach (BuildFile buildFile in editor.GetBuildFiles().Values)
            {
                if (buildFile.GetFileRefId() == fileRefId)
                    return buildFile.ContainsKey(BuildFile.SettingsKey) &&
                           buildFile.GetData()[BuildFile.SettingsKey].ToString().Contains("Weak");
            }
            Assert.Fail("no build file for " + fileName);
            return false;
        }

        private static ObjectList Setting(ProjectEditor editor, string name)
        {
            BuildConfiguration configuration = editor.GetBuildConfigurations()[DebugConfigId];
            return (ObjectList)((ObjectMap)configuration.GetData()[BuildConfiguration.BuildSettingsKey])[name];
        }

        [Test]
        public void ApplyingADocumentWithoutGroup()
        {
            ProjectEditor editor = new ProjectEditor(WriteSampleProject("export"));
            WriteFile(Path.Combine("Plugins", "src", "Plugin.m"), "");
            string path = WriteFile(Path.Combine("Plugins", "Ads.projmods"), kDocument);
            editor.ApplyModification(path);

            Assert.IsTrue(IsWeak(editor, "libz.dylib"));
            Assert.IsFalse(IsWeak(editor, "libsqlite3.dylib"));
            Assert.IsTrue(IsWeak(editor, "Security.framework"), "any text after the colon");
            Assert.IsFalse(IsWeak(editor, "UIKit.framework"));
            Assert.AreEqual("usr/lib/libz.dylib", editor.GetFile("libz.dylib").GetPath());
            Assert.AreEqual("System/Library/Frameworks/UIKit.framework", editor.GetFile("UIKit.framework").GetPath());

            Group root = editor.GetRootGroup();
            Assert.IsTrue(root.HasChild(editor.GetFile("libz.dylib").GetId()), "no group: the main group");
            Assert.IsTrue(root.HasChild(editor.GetFile("Plugin.m").GetId()));
            Assert.AreEqual("../Plugins/src/Plugin.m", editor.GetFile("Plugin.m").GetPath());
            Group frameworks = editor.GetGroup("Frameworks", null, null);
            Assert.IsTrue(frameworks.HasChild(editor.GetFile("UIKit.framework").GetId()));

            CollectionAssert.AreEqual(new[] { "include", "$(inherited)/sdk", Path.Combine(TempFolder, "Plugins", "include") },
                                      Setting(editor, BuildConfiguration.HeaderSearchPaths));
            CollectionAssert.AreEqual(new[] { "-DPLUGIN" }, Setting(editor, BuildConfiguration.OtherCFlags));
            CollectionAssert.AreEqual(new[] { "-ObjC" }, Setting(editor, BuildConfiguration.OtherLinkerFlags));
            Assert.IsInstanceOf<FileReference>(editor.GetObject(editor.GetFile("Plugin.m").GetId()), "consolidated");
        }

        [Test]
        public void GroupEntryReceivesTheFiles()
        {
            ProjectEditor editor = new ProjectEditor(WriteSampleProject("export"));
            WriteFile(Path.Combine("Plugins", "a.m"), "");
            editor.ApplyModification(WriteFile(Path.Combine("Plugins", "a.projmods"),
                                               "{\"group\": \"Ads\", \"files\": [\"a.m\"]}"));
            Group ads = editor.GetGroup("Ads", null, null);
            Assert.IsTrue(ads.HasChild(editor.GetFile("a.m").GetId()));
            Assert.IsFalse(editor.GetRootGroup().HasChild(editor.GetFile("a.m").GetId()));
        }

        // The saved project's lines with every identifier replaced, in order,
        // for comparing two projects whose new objects got other identifiers
        // (and so other places in the identifier-ordered tables).
        private static string Masked(ProjectEditor editor)
        {
            editor.Save();
            string[] lines = Regex.Replace(File.ReadAllText(ProjectFile(editor)), "[0-9A-F]{24}", "ID").Split('\n');
            Array.Sort(lines, StringComparer.Ordinal);
            return string.Join("\n", lines);
        }

        [Test]
        public void PatchesHaveNoEffect()
        {
            ProjectEditor plain = new ProjectEditor(WriteSampleProject("one"));
            plain.ApplyModification(WriteFile("plain.projmods", "{\"group\": \"G\"}"));
            ProjectEditor patched = new ProjectEditor(WriteSampleProject("two"));
            patched.ApplyModification(WriteFile("patched.projmods",
                                                "{\"group\": \"G\", \"patches\": [{\"file\": \"main.m\", \"text\": \"x\"}]}"));
            Assert.AreEqual(1, new ModificationFile(Path.Combine(TempFolder, "patched.projmods")).GetPatches().Count);
            Assert.AreEqual(Masked(plain), Masked(patched));
        }

        [Test]
        public void EntriesLeavingTheirPlacesAreRefused()
        {
            ProjectEditor editor = new ProjectEditor(WriteSampleProject("export"));
            WriteFile("outside.m", "");
            WriteFile(Path.Combine("Plugins", "inside.m"), "");
            string document = WriteFile(Path.Combine("Plugins", "evil.projmods"),
                "{\"files\": [\"../outside.m\", \"" + Path.Combine(TempFolder, "outside.m") + "\", \"inside.m\"], " +
                "\"libs\": [\"../../../etc/libx.dylib\", \"/usr/lib/liby.dylib\"], " +
                "\"frameworks\": [\"../Private.framework\"], \"folders\": [\"../..\", \"/etc\"]}");
            editor.ApplyModification(document);
            Assert.IsNull(editor.GetFile("outside.m"));
            Assert.IsNull(editor.GetFile("libx.dylib"));
            Assert.IsNull(editor.GetFile("liby.dylib"));
            Assert.IsNull(editor.GetFile("Private.framework"));
            Assert.IsNotNull(editor.GetFile("inside.m"));
            Assert.AreEqual(7, TestLog.CountContaining("skipped", TestLog.Error));
        }

        [Test]
        public void FoldersAreTakenFromTheDataFolder()
        {
            string dataFolder = Application.dataPath;
            string name = "projectedit-" + Guid.NewGuid().ToString("N");
            string folder = Path.Combine(dataFolder, name);
            try
            {
                Directory.CreateDirectory(Path.Combine(folder, "iOS"));
                File.WriteAllText(Path.Combine(folder, "iOS", "Bridge.mm"), "");
                File.WriteAllText(Path.Combine(folder, "iOS", "Bridge.mm.meta"), "");
                ProjectEditor editor = new ProjectEditor(WriteSampleProject("export"));
                editor.ApplyModification(WriteFile("folders.projmods",
                    "{\"group\": \"Plugins\", \"folders\": [\"" + name + "/iOS\"], \"excludes\": [\"\\\\.meta$\"]}"));
                Assert.IsNotNull(editor.GetFile("Bridge.mm"));
                Assert.IsNull(editor.GetFile("Bridge.mm.meta"));
                Group plugins = editor.GetGroup("Plugins", null, null);
                Assert.IsTrue(editor.GetGroup("iOS", null, plugins).HasChild(editor.GetFile("Bridge.mm").GetId()));
            }
            finally
            {
                if (Directory.Exists(folder))
                    Directory.Delete(folder, true);
            }
        }
    }
}
