using NexilEngine;

namespace NexilEditor.ProjectEdit
{
    // The names the writer puts in the comment after each identifier.
    public class IdResolver
    {
        public const string ObjectsKey = "objects";
        public const string RootObjectKey = "rootObject";
        public const string DefaultConfigurationNameKey = "defaultConfigurationName";

        private readonly ObjectMap m_Objects;
        private readonly string m_RootObjectId;
        private readonly IdParentIndex m_Parents = new IdParentIndex();

        // An identifier listed twice (by phases or groups) fails as a duplicate key.
        public IdResolver(ObjectMap root)
        {
            m_Objects = (ObjectMap)root[ObjectsKey];
            m_RootObjectId = (string)root[RootObjectKey];
            foreach (System.Collections.Generic.KeyValuePair<string, object> entry in m_Objects)
            {
                BuildPhase phase = entry.Value as BuildPhase;
                if (phase != null)
                {
                    foreach (object id in phase.GetFiles())
                        m_Parents.Add((string)id, entry.Key);
                    continue;
                }
                Group group = entry.Value as Group;
                if (group != null)
                {
                    foreach (object id in group.GetChildren())
                        m_Parents.Add((string)id, entry.Key);
                }
            }
        }

        // The empty text for an identifier the objects map lacks; null for an
        // object that has no name.
        public string ResolveName(string id)
        {
            object value;
            if (!m_Objects.TryGetValue(id, out value))
            {
                Debug.LogWarning("No object has the identifier " + id);
                return string.Empty;
            }
            BuildFile buildFile = value as BuildFile;
            if (buildFile != null)
                return ResolveName(buildFile.GetFileRefId());
            FileReference fileRef = value as FileReference;
            if (fileRef != null)
                return fileRef.GetName() ?? fileRef.GetPath();
            Group group = value as Group;
            if (group != null)
                return group.GetName() ?? group.GetPath();
            if (value is ProjectRoot || id == m_RootObjectId)
                return "Project object";
            if (value is FrameworksBuildPhase)
                return "Frameworks";
            if (value is ResourcesBuildPhase)
                return "Resources";
            if (value is ShellScriptBuildPhase)
                return "ShellScript";
            if (value is SourcesBuildPhase)
                return "Sources";
            if (value is CopyFilesBuildPhase)
                return "CopyFiles";
            ProjectObject item = value as ProjectObject;
            if (item is ConfigurationList)
                return NameValue(item, DefaultConfigurationNameKey);
            if (item is NativeTarget || item is BuildConfiguration)
                return NameValue(item, ProjectKeys.Name);
            if (item != null && item.ContainsKey(ProjectKeys.Name))
            {
                string name = NameValue(item, ProjectKeys.Name);
                Debug.Log("Named object " + name + " " + id + " " + item);
                return name;
            }
            Debug.LogWarning("The object " + id + " has no name");
            return null;
        }

        private static string NameValue(ProjectObject item, string key)
        {
            object value;
            return item.GetData().TryGetValue(key, out value) ? value as string : null;
        }

        public string ResolvePhaseNameForFile(string id)
        {
            object value;
            string parent;
            object parentValue;
            if (m_Objects.TryGetValue(id, out value) && value is ProjectObject &&
                m_Parents.TryGetValue(((ProjectObject)value).GetId(), out parent) &&
                m_Objects.TryGetValue(parent, out parentValue) && parentValue is BuildPhase)
                return ResolveName(parent);
            return null;
        }
    }
}
