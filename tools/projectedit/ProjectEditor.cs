using System;
using System.Collections.Generic;
using System.IO;
using System.Text;
using NexilEngine;

namespace NexilEditor.ProjectEdit
{
    // Opens the Xcode project of an iOS build (a folder holding a project
    // bundle, or the bundle itself), keeps one table per object kind in
    // identifier order, and writes the project file back. The operations that
    // change a project are in ProjectEditor.Additions.cs, the application of
    // modification files in ProjectEditor.Modifications.cs. Build tooling
    // only; single-threaded.
    public partial class ProjectEditor : IDisposable
    {
        public const string BundleSuffix = ".xcodeproj";
        public const string BundlePattern = "*.xcodeproj";
        // The name of the editor's data folder: a relative project folder is
        // taken beside it.
        public const string DataFolderWord = "Assets";
        public const string ProjectFileName = "project.pbxproj";
        public const string BackupFileName = "project.backup.pbxproj";
        public const string ObjectsKey = IdResolver.ObjectsKey;
        public const string RootObjectKey = IdResolver.RootObjectKey;
        public const string ArchiveVersionKey = "archiveVersion";
        public const string ClassesKey = "classes";
        public const string ObjectVersionKey = "objectVersion";

        // Larger project files are refused before they are read: a 5,000-file
        // project is about 1 MB.
        public const long MaxProjectFileBytes = 256L * 1024 * 1024;

        private ObjectMap m_RootMap;
        private ObjectMap m_Objects;
        private Group m_RootGroup;
        private string m_RootObjectId;
        private FileInfo m_ProjectFile;
        private SortedTypedObjectMap<BuildFile> m_BuildFiles;
        private SortedTypedObjectMap<Group> m_Groups;
        private SortedTypedObjectMap<FileReference> m_FileReferences;
        private SortedTypedObjectMap<VariantGroup> m_VariantGroups;
        private SortedTypedObjectMap<NativeTarget> m_NativeTargets;
        private SortedTypedObjectMap<BuildConfiguration> m_BuildConfigurations;
        private SortedTypedObjectMap<ConfigurationList> m_ConfigurationLists;
        private SortedTypedObjectMap<FrameworksBuildPhase> m_FrameworksPhases;
        private SortedTypedObjectMap<ResourcesBuildPhase> m_ResourcesPhases;
        private SortedTypedObjectMap<ShellScriptBuildPhase> m_ShellScriptPhases;
        private SortedTypedObjectMap<SourcesBuildPhase> m_SourcesPhases;
        private SortedTypedObjectMap<CopyFilesBuildPhase> m_CopyFilesPhases;
        private ProjectRoot m_Project;
        private string m_ProjectRootPath;
        private string m_FilePath;
        private bool m_Modified;

        public ProjectEditor(string path)
        {
            if (!Directory.Exists(path))
            {
                Debug.LogWarning("No project folder at " + path);
                return;
            }
            if (path.EndsWith(BundleSuffix, StringComparison.Ordinal))
            {
                Debug.Log("Opening the project bundle " + path);
                m_ProjectRootPath = Path.GetDirectoryName(path);
                m_FilePath = path;
            }
            else
            {
                Debug.Log("Looking for a project bundle in " + path);
                string[] bundles = Directory.GetDirectories(path, BundlePattern);
                if (bundles.Length == 0)
                {
                    Debug.LogWarning("The folder holds no project bundle");
                    return;
                }
                m_ProjectRootPath = path;
                if (!Path.IsPathRooted(m_ProjectRootPath))
                    m_ProjectRootPath = Application.dataPath.Replace(DataFolderWord, string.Empty) + path;
                m_FilePath = bundles[0];
            }
            m_ProjectFile = new FileInfo(Path.Combine(m_FilePath, ProjectFileName));
            if (m_ProjectFile.Exists && m_ProjectFile.Length > MaxProjectFileBytes)
                throw new Exception("The project file is too large to read: " + path);
            string text = File.ReadAllText(m_ProjectFile.FullName);
            m_RootMap = new ProjectFileCodec().Decode(text);
            if (m_RootMap == null)
                throw new Exception("The project file could not be read: " + path);
            if (!m_RootMap.ContainsKey(ObjectsKey))
            {
                Debug.Log("The project file has no objects, only " + m_RootMap.Count + " root entries");
                return;
            }
            m_Objects = (ObjectMap)m_RootMap[ObjectsKey];
            m_Modified = false;
            m_RootObjectId = (string)m_RootMap[RootObjectKey];
            if (!string.IsNullOrEmpty(m_RootObjectId))
            {
                m_Project = new ProjectRoot(m_RootObjectId, (ObjectMap)m_Objects[m_RootObjectId]);
                string mainGroupId = m_Project.GetMainGroupId();
                m_RootGroup = new Group(mainGroupId, (ObjectMap)m_Objects[mainGroupId]);
            }
            else
            {
                Debug.LogWarning("The project file names no root object");
            }
        }

        public string GetProjectRootPath()
        {
            return m_ProjectRootPath;
        }

        public void SetProjectRootPath(string path)
        {
            m_ProjectRootPath = path;
        }

        public string GetFilePath()
        {
            return m_FilePath;
        }

        public void SetFilePath(string path)
        {
            m_FilePath = path;
        }

        public ProjectRoot GetProject()
        {
            return m_Project;
        }

        public Group GetRootGroup()
        {
            return m_RootGroup;
        }

        // The tables are built from the objects map on their first use and
        // kept from then on.
        private SortedTypedObjectMap<T> Table<T>(ref SortedTypedObjectMap<T> table) where T : ProjectObject
        {
            if (table == null)
                table = new SortedTypedObjectMap<T>(m_Objects);
            return table;
        }

        public SortedTypedObjectMap<BuildFile> GetBuildFiles()
        {
            return Table(ref m_BuildFiles);
        }

        public SortedTypedObjectMap<Group> GetGroups()
        {
            return Table(ref m_Groups);
        }

        public SortedTypedObjectMap<FileReference> GetFileReferences()
        {
            return Table(ref m_FileReferences);
        }

        public SortedTypedObjectMap<VariantGroup> GetVariantGroups()
        {
            return Table(ref m_VariantGroups);
        }

        public SortedTypedObjectMap<NativeTarget> GetNativeTargets()
        {
            return Table(ref m_NativeTargets);
        }

        public SortedTypedObjectMap<BuildConfiguration> GetBuildConfigurations()
        {
            return Table(ref m_BuildConfigurations);
        }

        public SortedTypedObjectMap<ConfigurationList> GetConfigurationLists()
        {
            return Table(ref m_ConfigurationLists);
        }

        public SortedTypedObjectMap<FrameworksBuildPhase> GetFrameworksBuildPhases()
        {
            return Table(ref m_FrameworksPhases);
        }

        public SortedTypedObjectMap<ResourcesBuildPhase> GetResourcesBuildPhases()
        {
            return Table(ref m_ResourcesPhases);
        }

        public SortedTypedObjectMap<ShellScriptBuildPhase> GetShellScriptBuildPhases()
        {
            return Table(ref m_ShellScriptPhases);
        }

        public SortedTypedObjectMap<SourcesBuildPhase> GetSourcesBuildPhases()
        {
            return Table(ref m_SourcesPhases);
        }

        public SortedTypedObjectMap<CopyFilesBuildPhase> GetCopyFilesBuildPhases()
        {
            return Table(ref m_CopyFilesPhases);
        }

        public object GetObject(string id)
        {
            return m_Objects[id];
        }

        // The first file reference of that name, in identifier order.
        public FileReference GetFile(string name)
        {
            if (string.IsNullOrEmpty(name))
                return null;
            foreach (KeyValuePair<string, FileReference> entry in GetFileReferences())
            {
                string fileName = entry.Value.GetName();
                if (!string.IsNullOrEmpty(fileName) && string.Compare(fileName, name) == 0)
                    return entry.Value;
            }
            return null;
        }

        // The group of that name (or, for a group without a name, of that
        // path) among the parent's children; made when there is none.
        public Group GetGroup(string name, string path, Group parent)
        {
            if (string.IsNullOrEmpty(name))
                return null;
            if (parent == null)
                parent = m_RootGroup;
            foreach (KeyValuePair<string, Group> entry in GetGroups())
            {
                string groupName = entry.Value.GetName();
                string compared = string.IsNullOrEmpty(groupName) ? entry.Value.GetPath() : groupName;
                if (string.Compare(compared, name) == 0 && parent.HasChild(entry.Key))
                    return entry.Value;
            }
            Group created = new Group(name, path, FileReference.TreeText(TreeEnum.SOURCE_ROOT));
            GetGroups().Add(created);
            parent.AddChild(created);
            m_Modified = true;
            return created;
        }

        // The objects map rebuilt from the tables: objects of kinds without a
        // table are dropped.
        public void Consolidate()
        {
            ObjectMap objects = new ObjectMap();
            objects.Append(GetBuildFiles());
            objects.Append(GetCopyFilesBuildPhases());
            objects.Append(GetFileReferences());
            objects.Append(GetFrameworksBuildPhases());
            objects.Append(GetGroups());
            objects.Append(GetNativeTargets());
            SortedTypedObjectMap<ResourcesBuildPhase> resources = GetResourcesBuildPhases();
            SortedTypedObjectMap<ShellScriptBuildPhase> shellScripts = GetShellScriptBuildPhases();
            SortedTypedObjectMap<SourcesBuildPhase> sources = GetSourcesBuildPhases();
            SortedTypedObjectMap<VariantGroup> variantGroups = GetVariantGroups();
            SortedTypedObjectMap<BuildConfiguration> configurations = GetBuildConfigurations();
            SortedTypedObjectMap<ConfigurationList> configurationLists = GetConfigurationLists();
            objects.Add(m_Project.GetId(), m_Project.GetData());
            objects.Append(resources);
            objects.Append(shellScripts);
            objects.Append(sources);
            objects.Append(variantGroups);
            objects.Append(configurations);
            objects.Append(configurationLists);
            m_Objects = objects;
        }

        public void Backup()
        {
            string backup = Path.Combine(m_FilePath, BackupFileName);
            if (File.Exists(backup))
                File.Delete(backup);
            File.Copy(Path.Combine(m_FilePath, ProjectFileName), backup);
        }

        // The text goes to a file beside the project file, which then replaces
        // it: a project that cannot be written, or a write that stops half
        // way, leaves the old file as it was.
        public void Save()
        {
            ObjectMap root = new ObjectMap();
            root.Add(ArchiveVersionKey, 1);
            root.Add(ClassesKey, new ObjectMap());
            root.Add(ObjectVersionKey, 46);
            Consolidate();
            root.Add(ObjectsKey, m_Objects);
            root.Add(RootObjectKey, m_RootObjectId);
            string target = Path.Combine(m_FilePath, ProjectFileName);
            string text = new ProjectFileCodec().Encode(root, true);
            if (text == null)
            {
                Debug.LogError("The project could not be written; " + target + " is unchanged");
                return;
            }
            string written = target + ".writing";
            File.WriteAllText(written, text, new UTF8Encoding(false));
            if (File.Exists(target))
                File.Replace(written, target, null);
            else
                File.Move(written, target);
        }

        public void Dispose()
        {
        }
    }
}
