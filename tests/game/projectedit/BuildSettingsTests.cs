using System;
using System.Collections.Generic;
using NUnit.Framework;

namespace NexilEditor.ProjectEdit.Tests
{
    [TestFixture]
    public class BuildSettingsTests
    {
        [SetUp]
        public void ClearLog()
        {
            TestLog.Clear();
        }

        private static ObjectMap Data(string kind)
        {
            ObjectMap data = new ObjectMap();
            data.Add(ProjectObject.TypeKey, kind);
            return data;
        }

        private static ObjectMap Settings(BuildFile buildFile)
        {
            object settings;
            return buildFile.GetData().TryGetValue(BuildFile.SettingsKey, out settings) ? (ObjectMap)settings : null;
        }

        private static ObjectList Attributes(BuildFile buildFile)
        {
            return (ObjectList)Settings(buildFile)[BuildFile.AttributesKey];
        }

        [Test]
        public void BuildFileTakesTheReferencesCommaSeparatedFlags()
        {
            FileReference fileRef = new FileReference("main.m", TreeEnum.GROUP);
            fileRef.CompilerFlags = "-fobjc-arc,-Wno-unused";
            BuildFile buildFile = new BuildFile(fileRef, false);
            Assert.AreEqual(fileRef.GetId(), buildFile.GetFileRefId());
            Assert.AreEqual("-fobjc-arc -Wno-unused", Settings(buildFile)[BuildFile.CompilerFlagsKey]);
            Assert.IsFalse(buildFile.AddCompilerFlag("-Wno-unused"));
            Assert.AreEqual("-fobjc-arc -Wno-unused", Settings(buildFile)[BuildFile.CompilerFlagsKey]);
            Assert.IsTrue(buildFile.AddCompilerFlag("-O2"));
            Assert.AreEqual("-fobjc-arc -Wno-unused -O2", Settings(buildFile)[BuildFile.CompilerFlagsKey]);
        }

        [Test]
        public void WeakLinkRules()
        {
            FileReference fileRef = new FileReference("libz.dylib", TreeEnum.SDKROOT);
            BuildFile plain = new BuildFile(fileRef, false);
            Assert.IsNull(Settings(plain), "weak false adds nothing");
            Assert.IsTrue(plain.SetWeakLink(false));
            Assert.IsNull(Settings(plain));

            BuildFile weak = new BuildFile(fileRef, true);
            CollectionAssert.AreEqual(new[] { BuildFile.WeakAttribute }, Attributes(weak));
            Assert.IsTrue(weak.SetWeakLink(true));
            CollectionAssert.AreEqual(new[] { BuildFile.WeakAttribute, BuildFile.WeakAttribute }, Attributes(weak));
            Assert.IsTrue(weak.SetWeakLink(false));
            CollectionAssert.AreEqual(new[] { BuildFile.WeakAttribute }, Attributes(weak));

            BuildFile flagged = new BuildFile(fileRef, false);
            flagged.AddCompilerFlag("-O2");
            Assert.IsFalse(flagged.SetWeakLink(false), "settings without attributes");
            Assert.IsTrue(flagged.SetWeakLink(true));
            CollectionAssert.AreEqual(new[] { BuildFile.WeakAttribute }, Attributes(flagged));
        }

        [Test]
        public void PhaseListsItsBuildFiles()
        {
            SourcesBuildPhase phase = new SourcesBuildPhase(ProjectObject.GenerateId(), Data("PBXSourcesBuildPhase"));
            Assert.IsFalse(phase.HasBuildFile(ProjectObject.GenerateId()));
            Assert.IsInstanceOf<ObjectList>(phase.GetData()[BuildPhase.FilesKey], "an empty list was added");
            BuildFile buildFile = new BuildFile(new FileReference("main.m", TreeEnum.GROUP), false);
            Assert.IsTrue(phase.AddBuildFile(buildFile));
            Assert.IsTrue(phase.AddBuildFile(buildFile));
            CollectionAssert.AreEqual(new[] { buildFile.GetId(), buildFile.GetId() }, phase.GetFiles());
            Assert.IsTrue(phase.HasBuildFile(buildFile.GetId()));
            phase.RemoveBuildFile(buildFile.GetId());
            CollectionAssert.AreEqual(new[] { buildFile.GetId() }, phase.GetFiles());
            phase.GetFiles().Add("main");
            Assert.IsFalse(phase.HasBuildFile("main"), "not an identifier, though listed");

            ObjectMap bare = Data("PBXFrameworksBuildPhase");
            FrameworksBuildPhase other = new FrameworksBuildPhase(ProjectObject.GenerateId(), bare);
            other.RemoveBuildFile(buildFile.GetId());
            Assert.AreEqual(0, other.GetFiles().Count);
        }

        private static BuildConfiguration Configuration(ObjectMap settings)
        {
            ObjectMap data = Data("XCBuildConfiguration");
            data.Add(ProjectKeys.Name, "Debug");
            if (settings != null)
                data.Add(BuildConfiguration.BuildSettingsKey, settings);
            return new BuildConfiguration(ProjectObject.GenerateId(), data);
        }

        private static object Setting(BuildConfiguration configuration, string name)
        {
            return ((ObjectMap)configuration.GetData()[BuildConfiguration.BuildSettingsKey])[name];
        }

        [Test]
        public void FirstAddMakesTheSettingsAndAList()
        {
            BuildConfiguration configuration = Configuration(null);
            Assert.IsNull(configuration.GetBuildSettings());
            Assert.IsTrue(configuration.AddOtherCFlag("-DX"));
            CollectionAssert.AreEqual(new[] { "-DX" }, (ObjectList)Setting(configuration, BuildConfiguration.OtherCFlags));
            Assert.IsFalse(configuration.AddOtherCFlag("-DX"), "already present");
            Assert.AreEqual(1, ((ObjectList)Setting(configuration, BuildConfiguration.OtherCFlags)).Count);
        }

        // How each operation carries over a setting that held one string.
        [TestCase("header", "include", new[] { "include", "extra" })]
        [TestCase("header", "", new[] { "", "extra" })]
        [TestCase("cflags", "-DA", new[] { "-DA", "extra" })]
        [TestCase("ldflags", "-ObjC", new[] { "-ObjC", "extra" })]
        [TestCase("ldflags", "", new[] { "extra" })]
        [TestCase("overwrite", "old", new[] { "extra" })]
        public void SingleStringSettingBecomesAList(string operation, string old, string[] expected)
        {
            string setting = operation == "header" ? BuildConfiguration.HeaderSearchPaths
                             : operation == "cflags" ? BuildConfiguration.OtherCFlags
                             : operation == "ldflags" ? BuildConfiguration.OtherLinkerFlags
                             : "CODE_SIGN_IDENTITY";
            ObjectMap settings = new ObjectMap();
            settings.Add(setting, old);
            BuildConfiguration configuration = Configuration(settings);
            bool added = operation == "header" ? configuration.AddHeaderSearchPaths(new ObjectList("extra"))
                         : operation == "cflags" ? configuration.AddOtherCFlag("extra")
                         : operation == "ldflags" ? configuration.AddOtherLinkerFlag("extra")
                         : configuration.OverwriteBuildSetting(setting, "extra");
            Assert.IsTrue(added);
            CollectionAssert.AreEqual(expected, (ObjectList)Setting(configuration, setting));
        }

        [Test]
        public void PathsWithSpacesAreQuoted()
        {
            BuildConfiguration configuration = Configuration(null);
            ObjectList paths = new ObjectList();
            paths.Add("$(SRCROOT)/My Libs");
            paths.Add("$(SRCROOT)/Deep Tree/**");
            paths.Add("$(SRCROOT)/plain");
            Assert.IsTrue(configuration.AddLibrarySearchPaths(paths));
            CollectionAssert.AreEqual(new[] { "\\\"$(SRCROOT)/My Libs\\\"", "\\\"$(SRCROOT)/Deep Tree\\\"/**",
                                              "\\\"$(SRCROOT)/plain\\\"" },
                                      (ObjectList)Setting(configuration, BuildConfiguration.LibrarySearchPaths),
                                      "a space quotes the rest of the call too");
            Assert.IsTrue(configuration.AddFrameworkSearchPaths(new ObjectList("$(SRCROOT)/plain")));
            CollectionAssert.AreEqual(new[] { "$(SRCROOT)/plain" },
                                      (ObjectList)Setting(configuration, BuildConfiguration.FrameworkSearchPaths));
            Assert.IsFalse(configuration.AddLibrarySearchPaths(new ObjectList("$(SRCROOT)/My Libs")), "quoted, present");
        }

        [Test]
        public void BuildSettingsAreAFreshSortedCopy()
        {
            ObjectMap settings = new ObjectMap();
            settings.Add("ZED", "1");
            settings.Add("ALPHA", "2");
            BuildConfiguration configuration = Configuration(settings);
            SortedObjectMap first = configuration.GetBuildSettings();
            CollectionAssert.AreEqual(new[] { "ALPHA", "ZED" }, first.Keys);
            first["NEW"] = "3";
            SortedObjectMap second = configuration.GetBuildSettings();
            Assert.AreNotSame(first, second);
            Assert.IsFalse(second.ContainsKey("NEW"));
            Assert.IsFalse(settings.ContainsKey("NEW"));
        }

        [Test]
        public void WrongValueTypesFailAsCasts()
        {
            ObjectMap settings = new ObjectMap();
            settings.Add(BuildConfiguration.OtherCFlags, 3);
            BuildConfiguration configuration = Configuration(settings);
            Assert.Throws<InvalidCastException>(() => configuration.AddOtherCFlag("-DX"));
            Assert.Throws<InvalidCastException>(() => configuration.AddOtherLinkerFlags(new ObjectList(4)));
        }

        [Test]
        public void OverwriteKeepsAPresentValue()
        {
            BuildConfiguration configuration = Configuration(null);
            Assert.IsTrue(configuration.OverwriteBuildSetting("ENABLE_BITCODE", "NO"));
            Assert.IsFalse(configuration.OverwriteBuildSetting("ENABLE_BITCODE", "NO"));
            CollectionAssert.AreEqual(new[] { "NO" }, (ObjectList)Setting(configuration, "ENABLE_BITCODE"));
        }

        [Test]
        public void ProjectRootRegions()
        {
            ObjectMap data = Data("PBXProject");
            ObjectList regions = new ObjectList();
            regions.AddRange(new[] { "en", "de", "fr" });
            data.Add("knownRegions", regions);
            ProjectRoot root = new ProjectRoot(ProjectObject.GenerateId(), data);
            root.AddRegion("ja");
            CollectionAssert.AreEqual(new[] { "ja" }, root.GetKnownRegions());
            root.AddRegion("ja");
            CollectionAssert.AreEqual(new[] { "ja", "ja" }, root.GetKnownRegions());
            Assert.Throws<KeyNotFoundException>(() => root.GetMainGroupId());
        }
    }
}
