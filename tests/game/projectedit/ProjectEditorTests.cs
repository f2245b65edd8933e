using System;
using System.IO;
using NUnit.Framework;

namespace NexilEditor.ProjectEdit.Tests
{
    [TestFixture]
    public class ProjectEditorTests : ProjectFixture
    {
        [Test]
        public void FolderWithTwoBundlesOpensTheFirstListed()
        {
            string export = WriteSampleProject("export");
            WriteFile(Path.Combine("export", "Other.xcodeproj", "project.pbxproj"), SampleProject);
            ProjectEditor editor = new ProjectEditor(export);
            Assert.AreEqual(Directory.GetDirectories(export, "*.xcodeproj")[0], editor.GetFilePath());
            Assert.AreEqual(export, editor.GetProjectRootPath());
            Assert.AreEqual(RootId, editor.GetProject().GetId());
            Assert.AreEqual(MainGroupId, editor.GetRootGroup().GetId());
        }

        [Test]
        public void BundlePathOpensDirectly()
        {
            string bundle = Path.Combine(WriteSampleProject("export"), "Game.xcodeproj");
            ProjectEditor editor = new ProjectEditor(bundle);
            Assert.AreEqual(bundle, editor.GetFilePath());
            Assert.AreEqual(Path.Combine(TempFolder, "export"), editor.GetProjectRootPath());
        }

        [Test]
        public void RelativeFolderIsTakenBesideTheDataFolder()
        {
            WriteSampleProject("export");
            string saved = Directory.GetCurrentDirectory();
            try
            {
                Directory.SetCurrentDirectory(TempFolder);
                ProjectEditor editor = new ProjectEditor("export");
                Assert.AreEqual(NexilEngine.Application.dataPath.Replace(ProjectEditor.DataFolderWord, "") + "export",
                                editor.GetProjectRootPath());
                Assert.AreEqual(Path.Combine("export", "Game.xcodeproj"), editor.GetFilePath());
            }
            finally
            {
                Directory.SetCurrentDirectory(saved);
            }
        }

        [Test]
        public void MissingFolderOrBundleLeavesTheEditorEmpty()
        {
            ProjectEditor missing = new ProjectEditor(Path.Combine(TempFolder, "nothing"));
            Assert.IsNull(missing.GetProject());
            Directory.CreateDirectory(Path.Combine(TempFolder, "empty"));
            ProjectEditor empty = new ProjectEditor(Path.Combine(TempFolder, "empty"));
            Assert.IsNull(empty.GetFilePath());
            Assert.AreEqual(2, TestLog.CountContaining("", TestLog.Warning));
        }

        [Test]
        public void UnreadableOrObjectlessProjectFiles()
        {
            WriteFile(Path.Combine("bad", "Game.xcodeproj", "project.pbxproj"), "{ objects = {}; }");
            Exception error = Assert.Throws<Exception>(() => new ProjectEditor(Path.Combine(TempFolder, "bad")));
            StringAssert.Contains(Path.Combine(TempFolder, "bad"), error.Message);
            WriteFile(Path.Combine("bare", "Game.xcodeproj", "project.pbxproj"), ProjectFileCodec.Header + "{ a = b; }");
            ProjectEditor bare = new ProjectEditor(Path.Combine(TempFolder, "bare"));
            Assert.IsNull(bare.GetProject());
            Assert.AreEqual(1, TestLog.CountContaining("no objects, only 1 root entries", TestLog.Plain));
        }

        [Test]
        public void SaveKeepsTheTabledKindsAndWritesTheFixedHeader()
        {
            ProjectEditor editor = new ProjectEditor(WriteSampleProject("export"));
            editor.Save();
            string text = File.ReadAllText(ProjectFile(editor));
            ObjectMap root = new ProjectFileCodec().Decode(text);
            Assert.AreEqual(1, root["archiveVersion"]);
            Assert.AreEqual(0, ((ObjectMap)root["classes"]).Count);
            Assert.AreEqual(46, root["objectVersion"]);
            ObjectMap objects = (ObjectMap)root["objects"];
            Assert.IsFalse(objects.ContainsKey(DependencyId), "a kind without a table is dropped");
            Assert.AreEqual(12, objects.Count);
            StringAssert.Contains("\t\t" + MainBuildFileId + " /* main.m in Sources */ = {isa = PBXBuildFile; ", text);
            // The root object is written from its plain data map and still named.
            StringAssert.Contains("\t\t" + RootId + " /* Project object */ = {\n", text);
            Assert.IsFalse(File.Exists(ProjectFile(editor) + ".writing"));

            // Written once by the editor, the project reads and writes back byte for byte.
            ProjectEditor again = new ProjectEditor(editor.GetFilePath());
            again.Save();
            Assert.AreEqual(text, File.ReadAllText(ProjectFile(again)));
        }

        [Test]
        public void ProjectThatCannotBeWrittenKeepsTheOldFile()
        {
            ProjectEditor editor = new ProjectEditor(WriteSampleProject("export"));
            byte[] before = File.ReadAllBytes(ProjectFile(editor));
            editor.GetProject().Add("broken", new SortedObjectMap());
            editor.Save();
            CollectionAssert.AreEqual(before, File.ReadAllBytes(ProjectFile(editor)));
            Assert.AreEqual(1, TestLog.CountContaining("could not be written", TestLog.Error));
            Assert.IsFalse(File.Exists(ProjectFile(editor) + ".writing"));
        }

        [Test]
        public void BackupCopiesTheProjectFile()
        {
            ProjectEditor editor = new ProjectEditor(WriteSampleProject("export"));
            File.WriteAllText(Path.Combine(editor.GetFilePath(), ProjectEditor.BackupFileName), "old");
            editor.Backup();
            Assert.AreEqual(SampleProject, File.ReadAllText(Path.Combine(editor.GetFilePath(), ProjectEditor.BackupFileName)));
        }

        [Test]
        public void TablesLookupsAndGroups()
        {
            ProjectEditor editor = new ProjectEditor(WriteSampleProject("export"));
            Assert.AreEqual(1, editor.GetBuildFiles().Count);
            Assert.AreEqual(2, editor.GetGroups().Count);
            Assert.AreEqual(2, editor.GetBuildConfigurations().Count);
            Assert.AreEqual(1, editor.GetSourcesBuildPhases().Count);
            Assert.AreEqual(0, editor.GetCopyFilesBuildPhases().Count);
            Assert.IsNull(editor.GetFile("main.m"), "files are found by their name key; the sample's has only a path");
            editor.GetFileReferences()[MainFileId].Add(ProjectKeys.Name, "main.m");
            Assert.AreEqual(MainFileId, editor.GetFile("main.m").GetId());
            Assert.IsNull(editor.GetFile("other.m"));
            Assert.IsNull(editor.GetFile(""));
            Assert.IsInstanceOf<ObjectMap>(editor.GetObject(TargetId));

            Group classes = editor.GetGroup("Classes", null, null);
            Assert.AreEqual(ClassesGroupId, classes.GetId());
            Assert.IsFalse(editor.OverwriteBuildSetting("X", "Y", "None"), "finding a group changes nothing");
            Group nested = editor.GetGroup("Classes", null, classes);
            Assert.AreNotEqual(ClassesGroupId, nested.GetId());
            Assert.IsTrue(classes.HasChild(nested.GetId()));
            Assert.IsTrue(editor.OverwriteBuildSetting("X", "Y", "None"), "a made group sets modified");
            Assert.IsNull(editor.GetGroup("", null, null));

            SortedTypedObjectMap<Group> groups = editor.GetGroups();
            editor.Consolidate();
            Assert.AreSame(groups, editor.GetGroups());
            Assert.IsInstanceOf<Group>(editor.GetObject(nested.GetId()));
        }
    }
}
