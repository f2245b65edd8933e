using System.Collections.Generic;
using NUnit.Framework;

namespace NexilEditor.ProjectEdit.Tests
{
    [TestFixture]
    public class FileReferenceTests
    {
        [SetUp]
        public void ClearLog()
        {
            TestLog.Clear();
        }

        private static object Value(ProjectObject item, string key)
        {
            object value;
            return item.GetData().TryGetValue(key, out value) ? value : null;
        }

        [Test]
        public void PathNameAndSourceTree()
        {
            FileReference relative = new FileReference("Classes/main.m", TreeEnum.SOURCE_ROOT);
            Assert.AreEqual("Classes/main.m", relative.GetPath());
            Assert.AreEqual("main.m", relative.GetName());
            Assert.AreEqual("SOURCE_ROOT", Value(relative, ProjectKeys.SourceTree));
            FileReference absolute = new FileReference("/usr/lib/libz.dylib", TreeEnum.SDKROOT);
            Assert.AreEqual("<absolute>", Value(absolute, ProjectKeys.SourceTree));
        }

        // Extension, file type, build phase (null for none).
        [TestCase("a.a", "archive.ar", "PBXFrameworksBuildPhase")]
        [TestCase("Game.framework", "wrapper.framework", "PBXFrameworksBuildPhase")]
        [TestCase("libz.dylib", "compiled.mach-o.dylib", "PBXFrameworksBuildPhase")]
        [TestCase("x.mm", "sourcecode.cpp.objcpp", "PBXSourcesBuildPhase")]
        [TestCase("x.cpp", "sourcecode.cpp.cpp", "PBXSourcesBuildPhase")]
        [TestCase("x.s", "sourcecode.asm", "PBXSourcesBuildPhase")]
        [TestCase("Info.plist", "text.plist.xml", "PBXResourcesBuildPhase")]
        [TestCase("x.strings", "text.plist.strings", "PBXResourcesBuildPhase")]
        [TestCase("Data.bundle", "wrapper.plug-in", "PBXResourcesBuildPhase")]
        [TestCase("x.h", "sourcecode.c.h", null)]
        [TestCase("x.pch", "sourcecode.c.h", null)]
        [TestCase("Other.xcodeproj", "wrapper.pb-project", null)]
        [TestCase("dir.v2/Game.app", "wrapper.application", null)]
        public void KnownExtensionsGetTypeAndPhase(string path, string fileType, string phase)
        {
            FileReference fileRef = new FileReference(path, TreeEnum.GROUP);
            Assert.AreEqual(fileType, Value(fileRef, ProjectKeys.LastKnownFileType));
            Assert.AreEqual(phase, fileRef.BuildPhase);
            Assert.AreEqual(0, TestLog.Count());
        }

        [Test]
        public void TablesHoldTwentyTwoExtensionsOfTwentyOneTypes()
        {
            Assert.AreEqual(22, FileReference.FileTypes.Count);
            Assert.AreEqual(21, new HashSet<string>(FileReference.FileTypes.Values).Count);
            CollectionAssert.AreEqual(FileReference.FileTypes.Keys, FileReference.BuildPhases.Keys);
        }

        [TestCase("notes.MD")]
        [TestCase("main.M")]
        [TestCase("Makefile")]
        public void UnknownExtensionsGetNoTypeAndAWarning(string path)
        {
            FileReference fileRef = new FileReference(path, TreeEnum.GROUP);
            Assert.IsFalse(fileRef.ContainsKey(ProjectKeys.LastKnownFileType));
            Assert.IsFalse(fileRef.ContainsKey(ProjectKeys.ExplicitFileType));
            Assert.IsNull(fileRef.BuildPhase);
            Assert.AreEqual(1, TestLog.CountContaining("Unknown file extension", TestLog.Warning));
        }

        [Test]
        public void SetFileTypeLeavesOnlyTheExplicitKey()
        {
            FileReference fileRef = new FileReference("main.m", TreeEnum.GROUP);
            fileRef.SetFileType("sourcecode.c.objc");
            Assert.IsFalse(fileRef.ContainsKey(ProjectKeys.LastKnownFileType));
            Assert.AreEqual("sourcecode.c.objc", Value(fileRef, ProjectKeys.ExplicitFileType));
        }

        [Test]
        public void GroupSourceTreeFollowsItsPath()
        {
            Group withPath = new Group("Plugins", "Plugins/iOS", "SOURCE_ROOT");
            Assert.AreEqual("SOURCE_ROOT", withPath.GetSourceTree());
            Assert.AreEqual("Plugins/iOS", withPath.GetPath());
            Group withoutPath = new Group("Plugins", null, "SOURCE_ROOT");
            Assert.AreEqual("<group>", withoutPath.GetSourceTree());
            Assert.IsNull(withoutPath.GetPath());
            Assert.AreEqual("Plugins", withoutPath.GetNameStrict());
        }

        [Test]
        public void ChildrenAreFileReferencesAndGroupsOnly()
        {
            Group group = new Group("G", null, null);
            FileReference fileRef = new FileReference("main.m", TreeEnum.GROUP);
            BuildFile buildFile = new BuildFile(fileRef, false);
            Assert.IsNull(group.AddChild(buildFile));
            Assert.AreEqual(0, group.GetChildren().Count);
            Assert.AreEqual(fileRef.GetId(), group.AddChild(fileRef));
            group.AddChild(fileRef);
            Group sub = new VariantGroup("x.strings", null, "GROUP");
            group.AddChild(sub);
            CollectionAssert.AreEqual(new[] { fileRef.GetId(), fileRef.GetId(), sub.GetId() }, group.GetChildren());
            Assert.IsTrue(group.HasChild(sub.GetId()));
            group.RemoveChild(fileRef.GetId());
            CollectionAssert.AreEqual(new[] { fileRef.GetId(), sub.GetId() }, group.GetChildren());
            group.GetChildren().Add("child");
            Assert.IsFalse(group.HasChild("child"), "not an identifier");
            group.RemoveChild("child");
            Assert.AreEqual(3, group.GetChildren().Count);
        }

        [Test]
        public void HasChildAddsMissingChildrenList()
        {
            ObjectMap data = new ObjectMap();
            data.Add(ProjectObject.TypeKey, "PBXGroup");
            Group group = new Group(ProjectObject.GenerateId(), data);
            Assert.IsFalse(group.HasChild(ProjectObject.GenerateId()));
            Assert.IsInstanceOf<ObjectList>(group.GetData()[ProjectKeys.Children]);
            Assert.IsNull(group.GetName());
            Assert.Throws<KeyNotFoundException>(() => group.GetSourceTree());
        }
    }
}
