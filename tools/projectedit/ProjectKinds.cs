using System;
using System.Collections.Generic;

namespace NexilEditor.ProjectEdit
{
    // The kind name of every object class, and how to build one from the map
    // it was read from.
    public static class ProjectKinds
    {
        private delegate ProjectObject Factory(string id, ObjectMap data);

        private struct Kind
        {
            public string Tag;
            public Factory Create;

            public Kind(string tag, Factory create)
            {
                Tag = tag;
                Create = create;
            }
        }

        private static readonly Dictionary<Type, Kind> s_Kinds = new Dictionary<Type, Kind>
        {
            { typeof(NativeTarget), new Kind("PBXNativeTarget", (i, d) => new NativeTarget(i, d)) },
            { typeof(PlainObjectA), new Kind("PBXContainerItemProxy", (i, d) => new PlainObjectA(i, d)) },
            { typeof(PlainObjectB), new Kind("PBXTargetDependency", (i, d) => new PlainObjectB(i, d)) },
            { typeof(ProjectRoot), new Kind("PBXProject", (i, d) => new ProjectRoot(i, d)) },
            { typeof(FileReference), new Kind("PBXFileReference", (i, d) => new FileReference(i, d)) },
            { typeof(Group), new Kind("PBXGroup", (i, d) => new Group(i, d)) },
            { typeof(VariantGroup), new Kind("PBXVariantGroup", (i, d) => new VariantGroup(i, d)) },
            { typeof(BuildFile), new Kind("PBXBuildFile", (i, d) => new BuildFile(i, d)) },
            { typeof(FrameworksBuildPhase),
              new Kind("PBXFrameworksBuildPhase", (i, d) => new FrameworksBuildPhase(i, d)) },
            { typeof(ResourcesBuildPhase),
              new Kind("PBXResourcesBuildPhase", (i, d) => new ResourcesBuildPhase(i, d)) },
            { typeof(ShellScriptBuildPhase),
              new Kind("PBXShellScriptBuildPhase", (i, d) => new ShellScriptBuildPhase(i, d)) },
            { typeof(SourcesBuildPhase), new Kind("PBXSourcesBuildPhase", (i, d) => new SourcesBuildPhase(i, d)) },
            { typeof(CopyFilesBuildPhase),
              new Kind("PBXCopyFilesBuildPhase", (i, d) => new CopyFilesBuildPhase(i, d)) },
            { typeof(BuildConfiguration),
              new Kind("XCBuildConfiguration", (i, d) => new BuildConfiguration(i, d)) },
            { typeof(ConfigurationList),
              new Kind("XCConfigurationList", (i, d) => new ConfigurationList(i, d)) },
        };

        // The kind name of a project object class; null for a class that is
        // none of the file's kinds.
        public static string TagOf(Type type)
        {
            Kind kind;
            return s_Kinds.TryGetValue(type, out kind) ? kind.Tag : null;
        }

        // The object of the map's kind, built as the typed tables build it;
        // the map itself for a kind no class stands for.
        public static object FromData(string id, ObjectMap data)
        {
            object tag;
            if (data.TryGetValue(ProjectObject.TypeKey, out tag))
            {
                foreach (KeyValuePair<Type, Kind> kind in s_Kinds)
                {
                    if (kind.Value.Tag == (string)tag)
                        return kind.Value.Create(id, data);
                }
            }
            return data;
        }

        // Kind names compared as the culture compares them. For names of
        // ASCII letters and digits that is ordinal equality, which is what the
        // tables test thousands of times per project; anything else goes to
        // the culture's comparison.
        public static bool SameTag(string found, string tag)
        {
            if (string.Equals(found, tag, StringComparison.Ordinal))
                return true;
            if (found != null && IsPlainAscii(found) && IsPlainAscii(tag))
                return false;
            return string.Compare(found, tag) == 0;
        }

        private static bool IsPlainAscii(string text)
        {
            foreach (char c in text)
            {
                if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
                    return false;
            }
            return true;
        }

        public static T Create<T>(string id, ObjectMap data) where T : ProjectObject
        {
            return (T)s_Kinds[typeof(T)].Create(id, data);
        }
    }
}
