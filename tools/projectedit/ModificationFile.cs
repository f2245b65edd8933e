using System.Collections;
using System.IO;
using NexilEngine;

namespace NexilEditor.ProjectEdit
{
    // A JSON document saying what a plug-in or build step adds to the Xcode
    // project: libraries, frameworks, files, folders, header paths and flags,
    // in a named group. Read whole when it is made; an absent entry reads as
    // an empty list.
    public class ModificationFile
    {
        public const string GroupKey = "group";
        public const string PatchesKey = "patches";
        public const string LibrariesKey = "libs";
        public const string FrameworksKey = "frameworks";
        public const string HeaderPathsKey = "headerpaths";
        public const string FilesKey = "files";
        public const string FoldersKey = "folders";
        public const string ExcludesKey = "excludes";
        public const string CompilerFlagsKey = "compiler_flags";
        public const string LinkerFlagsKey = "linker_flags";

        // Larger documents are refused unread; a plug-in's runs to a few lines.
        public const long MaxDocumentBytes = 16L * 1024 * 1024;

        private Hashtable m_Data;
        private ArrayList m_Libraries;
        private string m_Name;
        private string m_Folder;

        public ModificationFile(string path)
        {
            m_Data = new Hashtable();
            if (!File.Exists(path))
                Debug.LogWarning("There is no modification file at " + path);
            m_Name = Path.GetFileNameWithoutExtension(path);
            m_Folder = Path.GetDirectoryName(path);
            FileInfo info = new FileInfo(path);
            if (info.Exists && info.Length > MaxDocumentBytes)
                throw new NexilException("The modification file " + Path.GetFileName(path) + " is too large");
            string text = File.ReadAllText(path);
            Debug.Log(text);
            m_Data = (Hashtable)JsonCodec.Decode(text);
            if (m_Data == null || m_Data.Count == 0)
            {
                Debug.Log(text);
                throw new NexilException("The modification file " + Path.GetFileName(path) +
                                         " holds no JSON object with entries");
            }
        }

        public string GetName()
        {
            return m_Name;
        }

        public void SetName(string name)
        {
            m_Name = name;
        }

        public string GetFolder()
        {
            return m_Folder;
        }

        public void SetFolder(string folder)
        {
            m_Folder = folder;
        }

        public string GetGroupName()
        {
            return m_Data.ContainsKey(GroupKey) ? (string)m_Data[GroupKey] : string.Empty;
        }

        private ArrayList GetList(string key)
        {
            return m_Data.ContainsKey(key) ? (ArrayList)m_Data[key] : new ArrayList();
        }

        public ArrayList GetPatches()
        {
            return GetList(PatchesKey);
        }

        public ArrayList GetFrameworks()
        {
            return GetList(FrameworksKey);
        }

        public ArrayList GetHeaderPaths()
        {
            return GetList(HeaderPathsKey);
        }

        public ArrayList GetFiles()
        {
            return GetList(FilesKey);
        }

        public ArrayList GetFolders()
        {
            return GetList(FoldersKey);
        }

        public ArrayList GetExcludes()
        {
            return GetList(ExcludesKey);
        }

        public ArrayList GetCompilerFlags()
        {
            return GetList(CompilerFlagsKey);
        }

        public ArrayList GetLinkerFlags()
        {
            return GetList(LinkerFlagsKey);
        }

        // The libraries in document order; built on the first call and kept.
        public ArrayList GetLibraries()
        {
            if (m_Libraries != null)
                return m_Libraries;
            ArrayList entries = GetList(LibrariesKey);
            m_Libraries = new ArrayList(entries.Count);
            foreach (object entry in entries)
            {
                string text = (string)entry;
                Debug.Log("Library " + text);
                m_Libraries.Add(new LibraryEntry(text));
            }
            return m_Libraries;
        }
    }
}
