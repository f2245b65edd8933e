using System;
using System.IO;
using NexilEngine;

namespace NexilEditor.ProjectEdit
{
    // Carrying out a modification file. Its entries come from a third party's
    // document, so none may name a file outside the places it is meant for:
    // files lie under the document's folder, folders under the data folder,
    // and libraries and frameworks are plain names under the SDK's folders.
    // An entry that leaves its place is logged and skipped.
    public partial class ProjectEditor
    {
        public const string SystemLibraryFolder = "usr/lib";
        public const string SystemFrameworksFolder = "System/Library/Frameworks";
        public const string FrameworksGroupName = "Frameworks";
        public const string InheritedMarker = "$(inherited)";

        public void ApplyModification(string documentPath)
        {
            ModificationFile document = new ModificationFile(documentPath);
            foreach (LibraryEntry entry in document.GetLibraries())
                Debug.Log("Library entry " + entry);
            ApplyModification(document);
        }

        public void ApplyModification(ModificationFile document)
        {
            Group group = GetGroup(document.GetGroupName(), null, null);
            Debug.Log("Adding the libraries");
            foreach (LibraryEntry library in document.GetLibraries())
            {
                if (!IsPlainRelativeName(library.GetFilePath()))
                    continue;
                string path = Path.Combine(SystemLibraryFolder, library.GetFilePath());
                Debug.Log("Adding the library " + path);
                AddFile(path, group, s_SdkRoot, true, library.IsWeak());
            }
            Debug.Log("Adding the frameworks");
            Group frameworks = GetGroup(FrameworksGroupName, null, null);
            foreach (object entry in document.GetFrameworks())
            {
                string[] pieces = ((string)entry).Split(':');
                if (!IsPlainRelativeName(pieces[0]))
                    continue;
                AddFile(Path.Combine(SystemFrameworksFolder, pieces[0]), frameworks, s_SdkRoot, true, pieces.Length > 1);
            }
            Debug.Log("Adding the files");
            foreach (object entry in document.GetFiles())
            {
                if (!IsPathText((string)entry))
                    continue;
                string path = Path.Combine(document.GetFolder(), (string)entry);
                if (IsInside(document.GetFolder(), path))
                    AddFile(path, group, s_SourceRoot, true, false);
            }
            Debug.Log("Adding the folders");
            string[] excludes = (string[])document.GetExcludes().ToArray(typeof(string));
            foreach (object entry in document.GetFolders())
            {
                if (!IsPathText((string)entry))
                    continue;
                string path = Path.Combine(Application.dataPath, (string)entry);
                if (!IsInside(Application.dataPath, path))
                    continue;
                Debug.Log("Adding the folder " + path);
                AddFolder(path, group, excludes, true, true);
            }
            Debug.Log("Adding the header search paths");
            foreach (object entry in document.GetHeaderPaths())
            {
                string path = (string)entry;
                if (!IsPathText(path))
                    continue;
                if (path.Contains(InheritedMarker))
                {
                    Debug.Log("Adding the header search path as it stands: " + path);
                    AddHeaderSearchPath(path);
                }
                else
                {
                    AddHeaderSearchPath(Path.Combine(document.GetFolder(), path));
                }
            }
            Debug.Log("Adding the compiler flags");
            foreach (object flag in document.GetCompilerFlags())
                AddOtherCFlag((string)flag);
            Debug.Log("Adding the linker flags");
            foreach (object flag in document.GetLinkerFlags())
                AddOtherLinkerFlag((string)flag);
            Consolidate();
        }

        // A name with a character no path may hold (a zero) names no file at
        // all: skipped, as a name outside its folder is.
        private static bool IsPathText(string name)
        {
            if (name == null || name.IndexOfAny(Path.GetInvalidPathChars()) < 0)
                return true;
            Debug.LogError("The modification file names " + name.Replace('\0', '?') + ", which no path can hold: skipped");
            return false;
        }

        private static bool IsPlainRelativeName(string name)
        {
            if (!IsPathText(name))
                return false;
            if (!string.IsNullOrEmpty(name) && !Path.IsPathRooted(name) &&
                Array.IndexOf(name.Split('/', '\\'), "..") < 0)
                return true;
            Debug.LogError("The modification file names " + name + ", which is no name under the SDK: skipped");
            return false;
        }

        // Whether the path, once resolved, lies in the folder (or is it).
        private static bool IsInside(string folder, string path)
        {
            string root = Path.GetFullPath(folder).TrimEnd('/');
            string full = Path.GetFullPath(path).TrimEnd('/');
            if (full == root || full.StartsWith(root + "/", StringComparison.Ordinal))
                return true;
            Debug.LogError("The modification file names " + path + ", outside " + folder + ": skipped");
            return false;
        }
    }
}
