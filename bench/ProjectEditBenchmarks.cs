using System;
using System.Collections;
using System.Collections.Generic;
using System.IO;
using System.Text;
using NexilEditor.ProjectEdit;
using EditJson = NexilEditor.ProjectEdit.JsonCodec;

namespace ProjectEditTools.Benchmarks
{
    // The managed halves of the project-editing benchmarks. The JSON codec
    // reads and writes a 200 KB modification-like document, against the
    // game's own JSON codec on the same text and tree (the class library has
    // no general JSON reader here). The project file codec reads and writes a
    // generated project of 5,000 file references, against a plain character
    // scan and a StringBuilder copy of the same text; the editor opens,
    // consolidates and saves that project, against reading and writing the
    // file alone.
    public static class ProjectEditBenchmarks
    {
        private const int kFiles = 5000;
        private const int kFilesPerGroup = 100;

        private static readonly string s_JsonText = MakeModificationDocument();
        private static readonly object s_JsonTree = EditJson.Decode(s_JsonText);
        private static readonly object s_GameJsonTree = global::JsonCodec.Decode(s_JsonText);
        private static readonly string s_ProjectText = MakeProject();
        private static readonly ObjectMap s_ProjectTree = WrapObjects(new ProjectFileCodec().Decode(s_ProjectText));
        private static readonly string s_Folder = MakeProjectFolder();

        private static string Id(int kind, int index)
        {
            return kind.ToString("X2") + index.ToString("X22");
        }

        private static string MakeModificationDocument()
        {
            Hashtable document = new Hashtable();
            document["group"] = "Plugins";
            string[] keys = { "libs", "frameworks", "files", "folders", "headerpaths", "excludes",
                              "compiler_flags", "linker_flags" };
            for (int k = 0; k < keys.Length; k++)
            {
                ArrayList list = new ArrayList();
                for (int i = 0; i < 560; i++)
                    list.Add("Plugins/iOS/Vendor " + k + "/file_" + i + ".m:weak");
                document[keys[k]] = list;
            }
            ArrayList patches = new ArrayList();
            for (int i = 0; i < 400; i++)
                patches.Add(new Hashtable { { "file", "Classes/App" + i + ".mm" }, { "line", (double)i },
                                            { "after", "#import \"App.h\"\n" }, { "on", i % 2 == 0 } });
            document["patches"] = patches;
            return EditJson.Encode(document);
        }

        // One target with a sources phase listing every file, in groups of 100.
        private static string MakeProject()
        {
            StringBuilder text = new StringBuilder(ProjectFileCodec.Header);
            text.Append("{\n\tarchiveVersion = 1;\n\tclasses = {\n\t};\n\tobjectVersion = 46;\n\tobjects = {\n");
            for (int i = 0; i < kFiles; i++)
                text.Append("\t\t").Append(Id(1, i)).Append(" = {isa = PBXBuildFile; fileRef = ").Append(Id(2, i))
                    .Append("; settings = {COMPILER_FLAGS = \"-fno-objc-arc\"; }; };\n");
            for (int i = 0; i < kFiles; i++)
                text.Append("\t\t").Append(Id(2, i)).Append(" = {isa = PBXFileReference; lastKnownFileType = ")
                    .Append("sourcecode.c.objc; path = \"Classes/Module ").Append(i / kFilesPerGroup).Append("/File")
                    .Append(i).Append(".m\"; name = File").Append(i).Append(".m; sourceTree = SOURCE_ROOT; };\n");
            text.Append("\t\t").Append(Id(3, 0)).Append(" = {\n\t\t\tisa = PBXGroup;\n\t\t\tchildren = (\n");
            for (int g = 0; g < kFiles / kFilesPerGroup; g++)
                text.Append("\t\t\t\t").Append(Id(3, g + 1)).Append(",\n");
            text.Append("\t\t\t);\n\t\t\tname = Main;\n\t\t\tsourceTree = \"<group>\";\n\t\t};\n");
            for (int g = 0; g < kFiles / kFilesPerGroup; g++)
            {
                text.Append("\t\t").Append(Id(3, g + 1)).Append(" = {\n\t\t\tisa = PBXGroup;\n\t\t\tchildren = (\n");
                for (int i = g * kFilesPerGroup; i < (g + 1) * kFilesPerGroup; i++)
                    text.Append("\t\t\t\t").Append(Id(2, i)).Append(",\n");
                text.Append("\t\t\t);\n\t\t\tname = \"Module ").Append(g).Append("\";\n\t\t\tsourceTree = \"<group>\";\n\t\t};\n");
            }
            text.Append("\t\t").Append(Id(4, 0)).Append(" = {\n\t\t\tisa = PBXSourcesBuildPhase;\n\t\t\tfiles = (\n");
            for (int i = 0; i < kFiles; i++)
                text.Append("\t\t\t\t").Append(Id(1, i)).Append(",\n");
            text.Append("\t\t\t);\n\t\t};\n");
            text.Append("\t\t").Append(Id(5, 0)).Append(" = {isa = PBXNativeTarget; name = Game; buildPhases = (")
                .Append(Id(4, 0)).Append("); buildConfigurationList = ").Append(Id(8, 0)).Append("; };\n");
            text.Append("\t\t").Append(Id(6, 0)).Append(" = {isa = PBXProject; mainGroup = ").Append(Id(3, 0))
                .Append("; knownRegions = (en, ); targets = (").Append(Id(5, 0)).Append("); };\n");
            for (int c = 0; c < 2; c++)
                text.Append("\t\t").Append(Id(7, c)).Append(" = {isa = XCBuildConfiguration; name = ")
                    .Append(c == 0 ? "Debug" : "Release").Append("; buildSettings = {OTHER_LDFLAGS = (\"-ObjC\", ); ")
                    .Append("HEADER_SEARCH_PATHS = \"$(SRCROOT)/Classes\"; }; };\n");
            text.Append("\t\t").Append(Id(8, 0)).Append(" = {isa = XCConfigurationList; buildConfigurations = (")
                .Append(Id(7, 0)).Append(", ").Append(Id(7, 1)).Append(", ); defaultConfigurationName = Release; };\n");
            text.Append("\t};\n\trootObject = ").Append(Id(6, 0)).Append(";\n}\n");
            return text.ToString();
        }

        // The decoded maps as the objects the editor's tables make of them, so
        // that the writer names every identifier.
        private static ObjectMap WrapObjects(ObjectMap root)
        {
            ObjectMap objects = (ObjectMap)root["objects"];
            ObjectMap wrapped = new ObjectMap();
            foreach (KeyValuePair<string, object> entry in objects)
                wrapped.Add(entry.Key, ProjectKinds.FromData(entry.Key, (ObjectMap)entry.Value));
            root["objects"] = wrapped;
            return root;
        }

        // The run's own folder (the program names it and removes it afterwards).
        private static string MakeProjectFolder()
        {
            string folder = Environment.GetEnvironmentVariable("NEXIL_PROJECTEDIT_BENCH_FOLDER");
            if (string.IsNullOrEmpty(folder))
                folder = Path.Combine(Path.GetTempPath(), "nexil-projectedit-bench");
            string bundle = Path.Combine(folder, "Game.xcodeproj");
            Directory.CreateDirectory(bundle);
            File.WriteAllText(Path.Combine(bundle, ProjectEditor.ProjectFileName), s_ProjectText);
            return folder;
        }

        public static float JsonBytes(int steps)
        {
            return s_JsonText.Length;
        }

        public static float ProjectBytes(int steps)
        {
            return s_ProjectText.Length;
        }

        public static float JsonDecode(int steps)
        {
            float found = 0f;
            for (int i = 0; i < steps; i++)
                found += ((Hashtable)EditJson.Decode(s_JsonText)).Count;
            return found;
        }

        public static float GameJsonDecode(int steps)
        {
            float found = 0f;
            for (int i = 0; i < steps; i++)
                found += ((Dictionary<string, object>)global::JsonCodec.Decode(s_JsonText)).Count;
            return found;
        }

        public static float JsonEncode(int steps)
        {
            float length = 0f;
            for (int i = 0; i < steps; i++)
                length += EditJson.Encode(s_JsonTree).Length;
            return length;
        }

        public static float GameJsonEncode(int steps)
        {
            float length = 0f;
            for (int i = 0; i < steps; i++)
                length += global::JsonCodec.Encode(s_GameJsonTree).Length;
            return length;
        }

        public static float ProjectDecode(int steps)
        {
            float found = 0f;
            for (int i = 0; i < steps; i++)
                found += ((ObjectMap)new ProjectFileCodec().Decode(s_ProjectText)["objects"]).Count;
            return found;
        }

        // Baseline of the read: one pass over the characters, counting the
        // entries (each ends in a semicolon).
        public static float ProjectCharacterScan(int steps)
        {
            float found = 0f;
            for (int i = 0; i < steps; i++)
            {
                string text = s_ProjectText;
                int entries = 0;
                for (int c = 0; c < text.Length; c++)
                {
                    if (text[c] == ';')
                        entries++;
                }
                found += entries;
            }
            return found;
        }

        public static float ProjectEncode(int steps)
        {
            float length = 0f;
            for (int i = 0; i < steps; i++)
                length += new ProjectFileCodec().Encode(s_ProjectTree, true).Length;
            return length;
        }

        // Baseline of the write: the text built again character by character.
        public static float ProjectBuilderCopy(int steps)
        {
            float length = 0f;
            for (int i = 0; i < steps; i++)
            {
                string text = s_ProjectText;
                StringBuilder copy = new StringBuilder(20000);
                for (int c = 0; c < text.Length; c++)
                    copy.Append(text[c]);
                length += copy.ToString().Length;
            }
            return length;
        }

        public static float EditorOpenConsolidateSave(int steps)
        {
            float tables = 0f;
            for (int i = 0; i < steps; i++)
            {
                ProjectEditor editor = new ProjectEditor(s_Folder);
                editor.Consolidate();
                editor.Save();
                tables += editor.GetFileReferences().Count;
            }
            return tables;
        }

        // Baseline of the editor: the project file read and written alone.
        public static float ProjectFileReadWrite(int steps)
        {
            float length = 0f;
            string path = Path.Combine(Path.Combine(s_Folder, "Game.xcodeproj"), ProjectEditor.ProjectFileName);
            for (int i = 0; i < steps; i++)
            {
                string text = File.ReadAllText(path);
                File.WriteAllText(path + ".copy", text);
                length += text.Length;
            }
            return length;
        }
    }
}
