using System.IO;
using NUnit.Framework;

namespace NexilEditor.ProjectEdit.Tests
{
    [TestFixture]
    public class ProjectAdditionsTests : ProjectFixture
    {
        private ProjectEditor m_Editor;
        private string m_Export;

        [SetUp]
        public void OpenSample()
        {
            m_Export = WriteSampleProject("export");
            m_Editor = new ProjectEditor(m_Export);
        }

        private FileReference Added(ObjectMap result)
        {
            Assert.IsNotNull(result);
            Assert.AreEqual(1, result.Count);
            foreach (object value in result.Values)
                return (FileReference)value;
            return null;
        }

        private static ObjectList Setting(BuildConfiguration configuration, string name)
        {
            object value;
            ObjectMap settings = (ObjectMap)configuration.GetData()[BuildConfiguration.BuildSettingsKey];
            return settings.TryGetValue(name, out value) ? value as ObjectList : null;
        }

        private BuildConfiguration Configuration(string id)
        {
            return m_Editor.GetBuildConfigurations()[id];
        }

        [Test]
        public void RootedSourceRootPathIsStoredRelativeAndUnescaped()
        {
            string file = WriteFile(Path.Combine("export", "Libs #1", "a b.m"), "");
            FileReference fileRef = Added(m_Editor.AddFile(file, null, "SOURCE_ROOT", true, false));
            Assert.AreEqual("Libs #1/a b.m", fileRef.GetPath());
            Assert.AreEqual("a b.m", fileRef.GetName());
            Assert.AreEqual("SOURCE_ROOT", fileRef.GetData()[ProjectKeys.SourceTree]);
            Assert.IsTrue(m_Editor.GetRootGroup().HasChild(fileRef.GetId()));
            Assert.AreSame(fileRef, m_Editor.GetFileReferences()[fileRef.GetId()]);
            SourcesBuildPhase sources = m_Editor.GetSourcesBuildPhases()[SourcesPhaseId];
            Assert.AreEqual(2, sources.GetFiles().Count);
            BuildFile buildFile = m_Editor.GetBuildFiles()[(string)sources.GetFiles()[1]];
            Assert.AreEqual(fileRef.GetId(), buildFile.GetFileRefId());
        }

        [Test]
        public void RelativeSdkPathIsNotCheckedOnDisk()
        {
            FileReference fileRef = Added(m_Editor.AddFile("usr/lib/libz.dylib", null, "SDKROOT", true, true));
            Assert.AreEqual("usr/lib/libz.dylib", fileRef.GetPath());
            Assert.AreEqual("SDKROOT", fileRef.GetData()[ProjectKeys.SourceTree]);
            FrameworksBuildPhase frameworks = m_Editor.GetFrameworksBuildPhases()[FrameworksPhaseId];
            BuildFile buildFile = m_Editor.GetBuildFiles()[(string)frameworks.GetFiles()[0]];
            StringAssert.Contains("Weak", buildFile.GetData()[BuildFile.SettingsKey].ToString());
            Assert.IsNull(Setting(Configuration(DebugConfigId), BuildConfiguration.LibrarySearchPaths));
        }

        [Test]
        public void MissingFilesAndTakenNamesAddNothing()
        {
            Assert.AreEqual(0, m_Editor.AddFile(Path.Combine(m_Export, "none.m"), null, "SOURCE_ROOT", true, false).Count);
            Assert.AreEqual(0, m_Editor.AddFile(null, null, "SOURCE_ROOT", true, false).Count);
            Added(m_Editor.AddFile(WriteFile(Path.Combine("export", "one", "app.m"), ""), null, "SOURCE_ROOT", true, false));
            string other = WriteFile(Path.Combine("export", "elsewhere", "app.m"), "");
            Assert.IsNull(m_Editor.AddFile(other, null, "SOURCE_ROOT", true, false), "app.m is in the project");
            Assert.AreEqual(2, m_Editor.GetFileReferences().Count);
        }

        [Test]
        public void LibrariesAndFrameworksAddTheirSearchPaths()
        {
            string library = WriteFile(Path.Combine("export", "Libs", "libgame.a"), "");
            Added(m_Editor.AddFile(library, null, "SOURCE_ROOT", true, false));
            string framework = Path.Combine(m_Export, "Frameworks", "Ads.framework");
            Directory.CreateDirectory(framework);
            Added(m_Editor.AddFile(framework, null, "SOURCE_ROOT", true, false));
            foreach (string id in new[] { DebugConfigId, ReleaseConfigId })
            {
                CollectionAssert.AreEqual(new[] { "$(SRCROOT)/Libs" },
                                          Setting(Configuration(id), BuildConfiguration.LibrarySearchPaths));
                CollectionAssert.AreEqual(new[] { "$(SRCROOT)/Frameworks" },
                                          Setting(Configuration(id), BuildConfiguration.FrameworkSearchPaths));
            }
            Assert.AreEqual(2, m_Editor.GetFrameworksBuildPhases()[FrameworksPhaseId].GetFiles().Count);
        }

        [Test]
        public void FolderExclusionsSkipOnlyMatchingFiles()
        {
            WriteFile(Path.Combine("Plugins", "a.m"), "");
            WriteFile(Path.Combine("Plugins", "b.png"), "");
            WriteFile(Path.Combine("Plugins", "b.png.meta"), "");
            WriteFile(Path.Combine("Plugins", "Sub", "c.mm"), "");
            Assert.IsTrue(m_Editor.AddFolder(Path.Combine(TempFolder, "Plugins"), null, new[] { "", "\\.meta$" }, true, true));
            Assert.IsNotNull(m_Editor.GetFile("a.m"));
            Assert.IsNotNull(m_Editor.GetFile("b.png"));
            Assert.IsNull(m_Editor.GetFile("b.png.meta"));
            Assert.IsNotNull(m_Editor.GetFile("c.mm"), "entered when recursive");
            Group plugins = m_Editor.GetGroup("Plugins", null, null);
            Group sub = m_Editor.GetGroup("Sub", null, plugins);
            Assert.IsTrue(sub.HasChild(m_Editor.GetFile("c.mm").GetId()));
            Assert.AreEqual(1, m_Editor.GetResourcesBuildPhases()[ResourcesPhaseId].GetFiles().Count);
            Assert.IsFalse(m_Editor.AddFolder(Path.Combine(TempFolder, "none"), null, null, true, true));
        }

        [Test]
        public void FolderWithoutPatternsAddsEveryFile()
        {
            WriteFile(Path.Combine("Plugins", "a.m"), "");
            WriteFile(Path.Combine("Plugins", "b.png.meta"), "");
            Assert.IsTrue(m_Editor.AddFolder(Path.Combine(TempFolder, "Plugins"), null, null, false, true));
            Assert.IsNotNull(m_Editor.GetFile("a.m"));
            Assert.IsNotNull(m_Editor.GetFile("b.png.meta"));
        }

        [Test]
        public void BundleFolderIsOneFileAndNotEntered()
        {
            WriteFile(Path.Combine("Plugins", "Ads.bundle", "inner.png"), "");
            Assert.IsTrue(m_Editor.AddFolder(Path.Combine(TempFolder, "Plugins"), null, null, false, true));
            Assert.IsNotNull(m_Editor.GetFile("Ads.bundle"));
            Assert.IsNull(m_Editor.GetFile("inner.png"));
        }

        [Test]
        public void LocalizationFoldersBecomeVariantGroups()
        {
            WriteFile(Path.Combine("Loc", "fr.lproj", "Localizable.strings"), "");
            WriteFile(Path.Combine("Loc", "de.lproj", "Localizable.strings"), "");
            Assert.IsTrue(m_Editor.AddFolder(Path.Combine(TempFolder, "Loc", "fr.lproj"), null, null, true, true));
            Group french = m_Editor.GetGroup("fr.lproj", null, null);
            Assert.AreEqual("../../Loc/fr.lproj", french.GetPath());
            CollectionAssert.AreEqual(new[] { "fr" }, m_Editor.GetProject().GetKnownRegions());
            Assert.AreEqual(1, m_Editor.GetVariantGroups().Count);
            VariantGroup variants = null;
            foreach (VariantGroup v in m_Editor.GetVariantGroups().Values)
                variants = v;
            Assert.IsTrue(french.HasChild(variants.GetId()));
            FileReference strings = m_Editor.GetFile("Localizable.strings");
            Assert.IsTrue(variants.HasChild(strings.GetId()));
            Assert.AreEqual("Localizable.strings", strings.GetPath());
            Assert.AreEqual("<group>", strings.GetData()[ProjectKeys.SourceTree]);

            Assert.IsTrue(m_Editor.AddLocalizationFolder(Path.Combine(TempFolder, "Loc", "de.lproj"), null, null, true));
            CollectionAssert.AreEqual(new[] { "fr", "de" }, m_Editor.GetProject().GetKnownRegions());
            Assert.AreEqual(2, m_Editor.GetVariantGroups().Count);
            Assert.AreEqual(2, m_Editor.GetFileReferences().Count, "the second file of the name is not added");
        }

        [Test]
        public void ConfigurationWideAdditions()
        {
            Assert.IsTrue(m_Editor.AddHeaderSearchPath("$(SRCROOT)/include"));
            Assert.IsTrue(m_Editor.AddOtherLinkerFlag("-ObjC"));
            Assert.IsTrue(m_Editor.AddOtherCFlags(new ObjectList("-DX")));
            CollectionAssert.AreEqual(new[] { "include", "$(SRCROOT)/include" },
                                      Setting(Configuration(DebugConfigId), BuildConfiguration.HeaderSearchPaths));
            CollectionAssert.AreEqual(new[] { "-ObjC" }, Setting(Configuration(DebugConfigId), BuildConfiguration.OtherLinkerFlags));
            CollectionAssert.AreEqual(new[] { "-DNDEBUG", "-DX" },
                                      Setting(Configuration(ReleaseConfigId), BuildConfiguration.OtherCFlags));
        }

        [Test]
        public void OverwriteReachesTheNamedAndTheReservedConfigurations()
        {
            Assert.IsFalse(m_Editor.OverwriteBuildSetting("ENABLE_BITCODE", "NO", "Profile"));
            Assert.IsNull(Setting(Configuration(DebugConfigId), "ENABLE_BITCODE"));
            ObjectMap data = new ObjectMap();
            data.Add(ProjectObject.TypeKey, "XCBuildConfiguration");
            data.Add(ProjectKeys.Name, ProjectEditor.ReservedConfigurationName);
            BuildConfiguration all = new BuildConfiguration(ProjectObject.GenerateId(), data);
            m_Editor.GetBuildConfigurations().Add(all);
            Assert.IsTrue(m_Editor.OverwriteBuildSetting("ENABLE_BITCODE", "NO", "Profile"));
            CollectionAssert.AreEqual(new[] { "NO" }, Setting(all, "ENABLE_BITCODE"));
            Assert.IsNull(Setting(Configuration(DebugConfigId), "ENABLE_BITCODE"));
            Assert.IsTrue(m_Editor.OverwriteBuildSetting("ENABLE_BITCODE", "NO", "Debug"));
            CollectionAssert.AreEqual(new[] { "NO" }, Setting(Configuration(DebugConfigId), "ENABLE_BITCODE"));
        }

        [Test]
        public void UnknownTreeNameFailsInTheEnumParse()
        {
            string file = WriteFile(Path.Combine("export", "x.m"), "");
            Assert.Throws<System.ArgumentException>(() => m_Editor.AddFile(file, null, "<group>", true, false));
        }
    }
}
