using System;
using System.Collections.Generic;
using System.IO;
using System.Text.RegularExpressions;
using NexilEngine;

namespace NexilEditor.ProjectEdit
{
    // Adding files, folders, localization folders and build settings.
    public partial class ProjectEditor
    {
        public const string SourceRootVariable = "$(SRCROOT)";
        public const string DirectoryMarker = "/.";
        public const string LocalizationSuffix = ".lproj";
        public const string BundleFolderSuffix = ".bundle";
        // Configurations of this name take every overwritten setting.
        public const string ReservedConfigurationName = "All";
        private const string kPatternSeparator = "|";

        // An exclusion pattern that has not matched a path by then counts as a
        // match: the file is left out.
        private static readonly TimeSpan s_MatchTimeout = TimeSpan.FromSeconds(1);

        private static readonly string s_SdkRoot = TreeEnum.SDKROOT.ToString();
        private static readonly string s_SourceRoot = TreeEnum.SOURCE_ROOT.ToString();
        private static readonly string s_GroupMember = TreeEnum.GROUP.ToString();

        // The map of the file reference made, under its identifier: empty when
        // there is no such file, null when a file of that name is already in
        // the project or its build phase kind is unknown.
        public ObjectMap AddFile(string filePath, Group parent, string tree, bool createBuildFiles, bool weak)
        {
            ObjectMap result = new ObjectMap();
            if (filePath == null)
            {
                Debug.LogError("AddFile was given no path");
                return result;
            }
            string absolute = string.Empty;
            if (Path.IsPathRooted(filePath))
            {
                Debug.Log("Adding the file at its full path");
                absolute = filePath;
            }
            else if (tree != s_SdkRoot)
            {
                absolute = Path.Combine(Application.dataPath, filePath);
            }
            if (tree != s_SdkRoot && !File.Exists(absolute) && !Directory.Exists(absolute))
            {
                Debug.Log("No file or folder at " + filePath);
                return result;
            }
            if (tree == s_SourceRoot)
            {
                Debug.Log("Storing the file relative to the project root");
                filePath = RelativeToProjectRoot(absolute);
            }
            else if (tree == s_GroupMember)
            {
                Debug.Log("Storing the file by its name in its group");
                filePath = Path.GetFileName(filePath);
            }
            if (parent == null)
                parent = m_RootGroup;
            if (GetFile(Path.GetFileName(filePath)) != null)
            {
                Debug.Log("A file of that name is already in the project: " + filePath);
                return null;
            }
            FileReference fileRef = new FileReference(filePath, (TreeEnum)Enum.Parse(typeof(TreeEnum), tree));
            parent.AddChild(fileRef);
            GetFileReferences().Add(fileRef);
            result.Add(fileRef.GetId(), fileRef);
            if (string.IsNullOrEmpty(fileRef.BuildPhase) || !createBuildFiles)
                return result;
            switch (fileRef.BuildPhase)
            {
            case "PBXFrameworksBuildPhase":
                foreach (KeyValuePair<string, FrameworksBuildPhase> phase in GetFrameworksBuildPhases())
                    AddBuildFileToPhase(fileRef, phase.Key, phase.Value, weak);
                if (!string.IsNullOrEmpty(absolute) && tree == s_SourceRoot)
                {
                    string folder = Path.Combine(SourceRootVariable, Path.GetDirectoryName(filePath));
                    if (File.Exists(absolute))
                        AddLibrarySearchPaths(new ObjectList(folder));
                    else
                        AddFrameworkSearchPaths(new ObjectList(folder));
                }
                break;
            case "PBXResourcesBuildPhase":
                foreach (KeyValuePair<string, ResourcesBuildPhase> phase in GetResourcesBuildPhases())
                {
                    Debug.Log("Adding the file to the resources phase");
                    AddBuildFileToPhase(fileRef, phase.Key, phase.Value, weak);
                }
                break;
            case "PBXShellScriptBuildPhase":
                foreach (KeyValuePair<string, ShellScriptBuildPhase> phase in GetShellScriptBuildPhases())
                {
                    Debug.Log("Adding the file to the shell script phase");
                    AddBuildFileToPhase(fileRef, phase.Key, phase.Value, weak);
                }
                break;
            case "PBXSourcesBuildPhase":
                foreach (KeyValuePair<string, SourcesBuildPhase> phase in GetSourcesBuildPhases())
                {
                    Debug.Log("Adding the file to the sources phase");
                    AddBuildFileToPhase(fileRef, phase.Key, phase.Value, weak);
                }
                break;
            case "PBXCopyFilesBuildPhase":
                foreach (KeyValuePair<string, CopyFilesBuildPhase> phase in GetCopyFilesBuildPhases())
                {
                    Debug.Log("Adding the file to the copy files phase");
                    AddBuildFileToPhase(fileRef, phase.Key, phase.Value, weak);
                }
                break;
            default:
                Debug.LogWarning("No build phase of the kind " + fileRef.BuildPhase);
                return null;
            }
            return result;
        }

        // The relative URI's text names the file only once its escapes are
        // undone: "%20" for a space would name no file.
        private string RelativeToProjectRoot(string absolute)
        {
            Uri root = new Uri(m_ProjectRootPath + DirectoryMarker);
            return Uri.UnescapeDataString(root.MakeRelativeUri(new Uri(absolute)).ToString());
        }

        private void AddBuildFile(FileReference fileRef, BuildPhase phase, bool weak)
        {
            BuildFile buildFile = new BuildFile(fileRef, weak);
            GetBuildFiles().Add(buildFile);
            phase.AddBuildFile(buildFile);
        }

        public void AddBuildFileToPhase(FileReference fileRef, string phaseId, FrameworksBuildPhase phase, bool weak)
        {
            AddBuildFile(fileRef, phase, weak);
        }

        public void AddBuildFileToPhase(FileReference fileRef, string phaseId, ResourcesBuildPhase phase, bool weak)
        {
            AddBuildFile(fileRef, phase, weak);
        }

        public void AddBuildFileToPhase(FileReference fileRef, string phaseId, ShellScriptBuildPhase phase, bool weak)
        {
            AddBuildFile(fileRef, phase, weak);
        }

        public void AddBuildFileToPhase(FileReference fileRef, string phaseId, SourcesBuildPhase phase, bool weak)
        {
            AddBuildFile(fileRef, phase, weak);
        }

        public void AddBuildFileToPhase(FileReference fileRef, string phaseId, CopyFilesBuildPhase phase, bool weak)
        {
            AddBuildFile(fileRef, phase, weak);
        }

        // The patterns as one expression; empty patterns (which would leave
        // every file out) are skipped. Null when nothing is excluded.
        private static Regex ExclusionExpression(string[] exclude)
        {
            List<string> patterns = new List<string>();
            foreach (string pattern in exclude)
            {
                if (!string.IsNullOrEmpty(pattern))
                    patterns.Add(pattern);
            }
            if (patterns.Count == 0)
                return null;
            return new Regex(string.Join(kPatternSeparator, patterns.ToArray()), RegexOptions.None, s_MatchTimeout);
        }

        private static bool IsExcluded(Regex expression, string file)
        {
            if (expression == null)
                return false;
            try
            {
                return expression.IsMatch(file);
            }
            catch (RegexMatchTimeoutException)
            {
                Debug.LogError("The exclusion patterns took too long on " + file + ": the file is left out");
                return true;
            }
        }

        public bool AddFolder(string folderPath, Group parent, string[] exclude, bool recursive, bool createBuildFiles)
        {
            Debug.Log("Adding the folder " + folderPath);
            if (!Directory.Exists(folderPath))
            {
                Debug.Log("There is no such folder");
                return false;
            }
            if (folderPath.EndsWith(LocalizationSuffix, StringComparison.Ordinal))
            {
                Debug.Log("Adding it as a localization folder");
                return AddLocalizationFolder(folderPath, parent, exclude, createBuildFiles);
            }
            if (exclude == null)
            {
                Debug.Log("No exclusion patterns");
                exclude = new string[0];
            }
            if (parent == null)
            {
                Debug.Log("Adding it to the main group");
                parent = m_RootGroup;
            }
            Group group = GetGroup(Path.GetFileName(folderPath), null, parent);
            Debug.Log("Adding its contents");
            foreach (string sub in Directory.GetDirectories(folderPath))
            {
                Debug.Log("Sub-folder " + sub);
                if (sub.EndsWith(BundleFolderSuffix, StringComparison.Ordinal))
                {
                    Debug.LogWarning("Adding the bundle " + sub + " as one file");
                    AddFile(sub, group, s_SourceRoot, createBuildFiles, false);
                }
                else if (recursive)
                {
                    Debug.Log("Entering it");
                    AddFolder(sub, group, exclude, recursive, createBuildFiles);
                }
            }
            Regex expression = ExclusionExpression(exclude);
            foreach (string file in Directory.GetFiles(folderPath))
            {
                if (IsExcluded(expression, file))
                    continue;
                Debug.Log("Adding a file of the folder");
                AddFile(file, group, s_SourceRoot, createBuildFiles, false);
            }
            m_Modified = true;
            return true;
        }

        public bool AddLocalizationFolder(string folderPath, Group parent, string[] exclude, bool createBuildFiles)
        {
            if (exclude == null)
                exclude = new string[0];
            if (parent == null)
                parent = m_RootGroup;
            string bundle = Path.GetFullPath(m_FilePath);
            Uri from = new Uri(bundle.EndsWith("/", StringComparison.Ordinal) ? bundle : bundle + "/");
            string relative = Uri.UnescapeDataString(from.MakeRelativeUri(new Uri(Path.GetFullPath(folderPath))).ToString());
            string folderName = Path.GetFileName(folderPath);
            Group group = GetGroup(folderName, relative, parent);
            m_Project.AddRegion(folderName.Substring(0, folderName.Length - LocalizationSuffix.Length));
            Regex expression = ExclusionExpression(exclude);
            foreach (string file in Directory.GetFiles(folderPath))
            {
                if (IsExcluded(expression, file))
                    continue;
                VariantGroup variants = new VariantGroup(Path.GetFileName(file), null, s_GroupMember);
                GetVariantGroups().Add(variants);
                group.AddChild(variants);
                AddFile(file, variants, s_GroupMember, createBuildFiles, false);
            }
            m_Modified = true;
            return true;
        }

        private bool ForEachConfiguration(Func<BuildConfiguration, bool> change)
        {
            foreach (KeyValuePair<string, BuildConfiguration> entry in GetBuildConfigurations())
                change(entry.Value);
            m_Modified = true;
            return true;
        }

        public bool AddHeaderSearchPath(string path)
        {
            return AddHeaderSearchPaths(new ObjectList(path));
        }

        public bool AddHeaderSearchPaths(ObjectList paths)
        {
            Debug.Log("Adding header search paths " + paths);
            return ForEachConfiguration(c => c.AddHeaderSearchPaths(paths));
        }

        public bool AddLibrarySearchPath(string path)
        {
            return AddLibrarySearchPaths(new ObjectList(path));
        }

        public bool AddLibrarySearchPaths(ObjectList paths)
        {
            Debug.Log("Adding library search paths " + paths);
            return ForEachConfiguration(c => c.AddLibrarySearchPaths(paths));
        }

        public bool AddFrameworkSearchPath(string path)
        {
            return AddFrameworkSearchPaths(new ObjectList(path));
        }

        public bool AddFrameworkSearchPaths(ObjectList paths)
        {
            return ForEachConfiguration(c => c.AddFrameworkSearchPaths(paths));
        }

        public bool AddOtherCFlag(string flag)
        {
            return AddOtherCFlags(new ObjectList(flag));
        }

        public bool AddOtherCFlags(ObjectList flags)
        {
            return ForEachConfiguration(c => c.AddOtherCFlags(flags));
        }

        public bool AddOtherLinkerFlag(string flag)
        {
            return AddOtherLinkerFlags(new ObjectList(flag));
        }

        public bool AddOtherLinkerFlags(ObjectList flags)
        {
            return ForEachConfiguration(c => c.AddOtherLinkerFlags(flags));
        }

        // The configurations of that name, and those of the reserved name,
        // take the value. The editor's modified flag.
        public bool OverwriteBuildSetting(string setting, string value, string configurationName)
        {
            Debug.Log("Overwriting build setting " + setting + " " + value + " " + configurationName);
            foreach (KeyValuePair<string, BuildConfiguration> entry in GetBuildConfigurations())
            {
                string name = (string)entry.Value.GetData()[ProjectKeys.Name];
                if (string.Equals(name, configurationName, StringComparison.Ordinal) ||
                    string.Equals(name, ReservedConfigurationName, StringComparison.Ordinal))
                {
                    entry.Value.OverwriteBuildSetting(setting, value);
                    m_Modified = true;
                }
            }
            return m_Modified;
        }
    }
}
