using System.Collections.Generic;
using System.IO;
using NexilEngine;

namespace NexilEditor.ProjectEdit
{
    // The project's record of one file: its path, name, source tree and file
    // type, and which kind of build phase takes it.
    public class FileReference : ProjectObject
    {
        // The file type and the build phase of each extension (case matters).
        private static readonly string[,] s_Extensions =
        {
            { ".a", "archive.ar", "PBXFrameworksBuildPhase" },
            { ".app", "wrapper.application", null },
            { ".s", "sourcecode.asm", "PBXSourcesBuildPhase" },
            { ".c", "sourcecode.c.c", "PBXSourcesBuildPhase" },
            { ".cpp", "sourcecode.cpp.cpp", "PBXSourcesBuildPhase" },
            { ".framework", "wrapper.framework", "PBXFrameworksBuildPhase" },
            { ".h", "sourcecode.c.h", null },
            { ".pch", "sourcecode.c.h", null },
            { ".icns", "image.icns", "PBXResourcesBuildPhase" },
            { ".m", "sourcecode.c.objc", "PBXSourcesBuildPhase" },
            { ".mm", "sourcecode.cpp.objcpp", "PBXSourcesBuildPhase" },
            { ".nib", "wrapper.nib", "PBXResourcesBuildPhase" },
            { ".plist", "text.plist.xml", "PBXResourcesBuildPhase" },
            { ".png", "image.png", "PBXResourcesBuildPhase" },
            { ".rtf", "text.rtf", "PBXResourcesBuildPhase" },
            { ".tiff", "image.tiff", "PBXResourcesBuildPhase" },
            { ".txt", "text", "PBXResourcesBuildPhase" },
            { ".xcodeproj", "wrapper.pb-project", null },
            { ".xib", "file.xib", "PBXResourcesBuildPhase" },
            { ".strings", "text.plist.strings", "PBXResourcesBuildPhase" },
            { ".bundle", "wrapper.plug-in", "PBXResourcesBuildPhase" },
            { ".dylib", "compiled.mach-o.dylib", "PBXFrameworksBuildPhase" },
        };

        public static readonly Dictionary<string, string> FileTypes = new Dictionary<string, string>();
        public static readonly Dictionary<string, string> BuildPhases = new Dictionary<string, string>();

        static FileReference()
        {
            for (int i = 0; i < s_Extensions.GetLength(0); i++)
            {
                FileTypes.Add(s_Extensions[i, 0], s_Extensions[i, 1]);
                BuildPhases.Add(s_Extensions[i, 0], s_Extensions[i, 2]);
            }
        }

        // The source-tree text of each kind.
        public static string TreeText(TreeEnum tree)
        {
            switch (tree)
            {
            case TreeEnum.ABSOLUTE: return "<absolute>";
            case TreeEnum.GROUP: return "<group>";
            case TreeEnum.BUILT_PRODUCTS_DIR: return "BUILT_PRODUCTS_DIR";
            case TreeEnum.DEVELOPER_DIR: return "DEVELOPER_DIR";
            case TreeEnum.SDKROOT: return "SDKROOT";
            default: return "SOURCE_ROOT";
            }
        }

        private readonly Dictionary<TreeEnum, string> m_Trees = new Dictionary<TreeEnum, string>();

        // Comma-separated extra compiler flags, taken by the build files made
        // for this reference.
        public string CompilerFlags { get; set; }

        // The kind name of the build phase that takes the file, or null.
        public string BuildPhase { get; set; }

        public FileReference(string filePath, TreeEnum tree)
        {
            FillTrees();
            Add(ProjectKeys.Path, filePath);
            Add(ProjectKeys.Name, Path.GetFileName(filePath));
            Add(ProjectKeys.SourceTree, m_Trees[Path.IsPathRooted(filePath) ? TreeEnum.ABSOLUTE : tree]);
            GuessFileType();
        }

        public FileReference(string id, ObjectMap data) : base(id, data)
        {
            FillTrees();
        }

        private void FillTrees()
        {
            for (TreeEnum tree = TreeEnum.ABSOLUTE; tree <= TreeEnum.SOURCE_ROOT; tree++)
                m_Trees[tree] = TreeText(tree);
        }

        public string GetName()
        {
            return GetString(ProjectKeys.Name);
        }

        public string GetPath()
        {
            return GetString(ProjectKeys.Path);
        }

        public void GuessFileType()
        {
            Remove(ProjectKeys.ExplicitFileType);
            Remove(ProjectKeys.LastKnownFileType);
            string fileName = Path.GetFileName((string)GetData()[ProjectKeys.Path]);
            int dot = fileName.LastIndexOf('.');
            string extension = dot >= 0 ? fileName.Substring(dot) : string.Empty;
            string fileType;
            if (!FileTypes.TryGetValue(extension, out fileType))
            {
                Debug.LogWarning("Unknown file extension \"" + extension + "\": the file gets no file type");
                return;
            }
            Add(ProjectKeys.LastKnownFileType, fileType);
            BuildPhase = BuildPhases[extension];
        }

        public void SetFileType(string fileType)
        {
            Remove(ProjectKeys.ExplicitFileType);
            Remove(ProjectKeys.LastKnownFileType);
            Add(ProjectKeys.ExplicitFileType, fileType);
        }
    }
}
