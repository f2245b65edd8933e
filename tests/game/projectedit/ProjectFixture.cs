using System;
using System.IO;
using System.Text;
using NUnit.Framework;

namespace NexilEditor.ProjectEdit.Tests
{
    // A temporary folder per test, with a small hand-written Xcode project in
    // it on request, removed again afterwards.
    public abstract class ProjectFixture
    {
        public const string MainGroupId = "A10000000000000000000001";
        public const string ClassesGroupId = "A10000000000000000000002";
        public const string MainFileId = "A20000000000000000000001";
        public const string MainBuildFileId = "A30000000000000000000001";
        public const string SourcesPhaseId = "A40000000000000000000001";
        public const string FrameworksPhaseId = "A40000000000000000000002";
        public const string ResourcesPhaseId = "A40000000000000000000003";
        public const string TargetId = "A50000000000000000000001";
        public const string RootId = "A60000000000000000000001";
        public const string DebugConfigId = "A70000000000000000000001";
        public const string ReleaseConfigId = "A70000000000000000000002";
        public const string ConfigListId = "A80000000000000000000001";
        public const string DependencyId = "A90000000000000000000001";

        // One object of every kind the editor tables, plus a target dependency
        // (a kind it does not), written as a person would, with comments.
        public const string SampleProject =
            "// !$*UTF8*$!\n" +
            "{\n" +
            "\tarchiveVersion = 2;\n" +
            "\tclasses = {\n\t\tSomeClass = Value;\n\t};\n" +
            "\tobjectVersion = 44;\n" +
            "\tobjects = {\n" +
            "/* Begin PBXBuildFile section */\n" +
            "\t\tA30000000000000000000001 /* main.m in Sources */ = {isa = PBXBuildFile; fileRef = A20000000000000000000001 /* main.m */; };\n" +
            "/* End PBXBuildFile section */\n" +
            "\t\tA20000000000000000000001 /* main.m */ = {isa = PBXFileReference; lastKnownFileType = sourcecode.c.objc; path = main.m; sourceTree = \"<group>\"; };\n" +
            "\t\tA10000000000000000000001 = {\n\t\t\tisa = PBXGroup;\n\t\t\tchildren = (\n\t\t\t\tA10000000000000000000002 /* Classes */,\n\t\t\t\tA20000000000000000000001,\n\t\t\t);\n\t\t\tsourceTree = \"<group>\";\n\t\t};\n" +
            "\t\tA10000000000000000000002 /* Classes */ = {\n\t\t\tisa = PBXGroup;\n\t\t\tchildren = (\n\t\t\t);\n\t\t\tname = Classes;\n\t\t\tsourceTree = \"<group>\";\n\t\t};\n" +
            "\t\tA40000000000000000000001 /* Sources */ = {\n\t\t\tisa = PBXSourcesBuildPhase;\n\t\t\tbuildActionMask = 2147483647;\n\t\t\tfiles = (\n\t\t\t\tA30000000000000000000001 /* main.m in Sources */,\n\t\t\t);\n\t\t};\n" +
            "\t\tA40000000000000000000002 /* Frameworks */ = {\n\t\t\tisa = PBXFrameworksBuildPhase;\n\t\t\tfiles = (\n\t\t\t);\n\t\t};\n" +
            "\t\tA40000000000000000000003 /* Resources */ = {\n\t\t\tisa = PBXResourcesBuildPhase;\n\t\t\tfiles = ( );\n\t\t};\n" +
            "\t\tA50000000000000000000001 /* Game */ = {\n\t\t\tisa = PBXNativeTarget;\n\t\t\tbuildConfigurationList = A80000000000000000000001;\n\t\t\tbuildPhases = (\n\t\t\t\tA40000000000000000000001, A40000000000000000000002, A40000000000000000000003\n\t\t\t);\n\t\t\tdependencies = (A90000000000000000000001);\n\t\t\tname = Game;\n\t\t\tproductName = Game;\n\t\t};\n" +
            "\t\tA90000000000000000000001 = {isa = PBXTargetDependency; name = Other; };\n" +
            "\t\tA60000000000000000000001 /* Project object */ = {\n\t\t\tisa = PBXProject;\n\t\t\tbuildConfigurationList = A80000000000000000000001;\n\t\t\tknownRegions = (\n\t\t\t\ten,\n\t\t\t\tde,\n\t\t\t\tfr,\n\t\t\t);\n\t\t\tmainGroup = A10000000000000000000001;\n\t\t\ttargets = (A50000000000000000000001);\n\t\t};\n" +
            "\t\tA70000000000000000000001 /* Debug */ = {\n\t\t\tisa = XCBuildConfiguration;\n\t\t\tbuildSettings = {\n\t\t\t\tHEADER_SEARCH_PATHS = include;\n\t\t\t\tOTHER_LDFLAGS = \"\";\n\t\t\t\tGCC_PREPROCESSOR_DEFINITIONS = \"DEBUG=1\";\n\t\t\t};\n\t\t\tname = Debug;\n\t\t};\n" +
            "\t\tA70000000000000000000002 /* Release */ = {\n\t\t\tisa = XCBuildConfiguration;\n\t\t\tbuildSettings = {\n\t\t\t\tOTHER_CFLAGS = (\n\t\t\t\t\t\"-DNDEBUG\",\n\t\t\t\t);\n\t\t\t};\n\t\t\tname = Release;\n\t\t};\n" +
            "\t\tA80000000000000000000001 /* Build configuration list */ = {\n\t\t\tisa = XCConfigurationList;\n\t\t\tbuildConfigurations = (\n\t\t\t\tA70000000000000000000001, A70000000000000000000002,\n\t\t\t);\n\t\t\tdefaultConfigurationIsVisible = 0;\n\t\t\tdefaultConfigurationName = Release;\n\t\t};\n" +
            "\t};\n" +
            "\trootObject = A60000000000000000000001 /* Project object */;\n" +
            "}\n";

        protected string TempFolder { get; private set; }

        [SetUp]
        public void MakeTempFolder()
        {
            TempFolder = Path.Combine(Path.GetTempPath(), "nexil-projectedit-" + Guid.NewGuid().ToString("N"));
            Directory.CreateDirectory(TempFolder);
            TestLog.Clear();
        }

        [TearDown]
        public void RemoveTempFolder()
        {
            if (Directory.Exists(TempFolder))
                Directory.Delete(TempFolder, true);
        }

        // A file under the temporary folder, its folders made.
        protected string WriteFile(string relative, string text)
        {
            string path = Path.Combine(TempFolder, relative);
            Directory.CreateDirectory(Path.GetDirectoryName(path));
            File.WriteAllText(path, text, new UTF8Encoding(false));
            return path;
        }

        // An export folder holding Game.xcodeproj with the sample project;
        // returns the export folder.
        protected string WriteSampleProject(string exportName)
        {
            WriteFile(Path.Combine(exportName, "Game.xcodeproj", "project.pbxproj"), SampleProject);
            return Path.Combine(TempFolder, exportName);
        }

        protected static string ProjectFile(ProjectEditor editor)
        {
            return Path.Combine(editor.GetFilePath(), ProjectEditor.ProjectFileName);
        }
    }
}
