using System;
using System.Collections;
using System.Collections.Generic;
using System.Text;
using System.Text.RegularExpressions;
using NexilEngine;

namespace NexilEditor.ProjectEdit
{
    // A map of a project file: keys to strings, boxed integers, lists, nested
    // maps or project objects, enumerated in insertion order.
    public class ObjectMap : Dictionary<string, object>
    {
        public ObjectMap() : base(StringComparer.Ordinal)
        {
        }

        public void Append(ObjectMap other)
        {
            foreach (KeyValuePair<string, object> entry in other)
                Add(entry.Key, entry.Value);
        }

        public void Append<T>(TypedObjectMap<T> other) where T : ProjectObject
        {
            foreach (KeyValuePair<string, T> entry in other)
                Add(entry.Key, entry.Value);
        }

        public void Append(SortedObjectMap other)
        {
            foreach (KeyValuePair<string, object> entry in other)
                Add(entry.Key, entry.Value);
        }

        public void Append<T>(SortedTypedObjectMap<T> other) where T : ProjectObject
        {
            foreach (KeyValuePair<string, T> entry in other)
                Add(entry.Key, entry.Value);
        }

        public override string ToString()
        {
            StringBuilder builder = new StringBuilder("{");
            foreach (KeyValuePair<string, object> entry in this)
                builder.Append(' ').Append(entry.Key).Append(": ").Append(entry.Value).Append(" ; ");
            return builder.Append('}').ToString();
        }

        // True only for a present, empty map.
        public static explicit operator bool(ObjectMap map)
        {
            return map != null && map.Count == 0;
        }
    }

    // A list of a project file: identifiers, strings and nested values.
    public class ObjectList : ArrayList
    {
        public ObjectList()
        {
        }

        public ObjectList(object value)
        {
            Add(value);
        }

        public override string ToString()
        {
            StringBuilder builder = new StringBuilder("{");
            foreach (object item in this)
                builder.Append('"').Append(item).Append("\", ");
            return builder.Append(" }").ToString();
        }

        public static explicit operator bool(ObjectList list)
        {
            return list != null && list.Count == 0;
        }
    }

    // The objects of one kind out of an objects map, by identifier.
    public class TypedObjectMap<T> : Dictionary<string, T> where T : ProjectObject
    {
        public TypedObjectMap() : base(StringComparer.Ordinal)
        {
        }

        public TypedObjectMap(ObjectMap objects) : this()
        {
            foreach (KeyValuePair<string, object> entry in objects)
                AddIfOfKind(entry.Key, entry.Value);
        }

        public TypedObjectMap(SortedObjectMap objects) : this()
        {
            foreach (KeyValuePair<string, object> entry in objects)
                AddIfOfKind(entry.Key, entry.Value);
        }

        private void AddIfOfKind(string key, object value)
        {
            ObjectMap data = (ObjectMap)value;
            string tag = (string)data[ProjectObject.TypeKey];
            if (tag == ProjectKinds.TagOf(typeof(T)))
                Add(key, ProjectKinds.Create<T>(key, data));
        }

        public void Add(T item)
        {
            Add(item.GetId(), item);
        }

        public void Append(TypedObjectMap<T> other)
        {
            foreach (KeyValuePair<string, T> entry in other)
                Add(entry.Key, entry.Value);
        }
    }

    // The base of every object of the project file: an identifier and the
    // object's keys and values, which hold all of its state.
    public abstract class ProjectObject
    {
        // The key of every object's kind name.
        public const string TypeKey = "isa";

        private static readonly Regex s_IdPattern = new Regex("^[0-9A-Fa-f]{24}$");

        private string m_Id;
        private ObjectMap m_Data;

        protected ProjectObject()
        {
            m_Data = new ObjectMap();
            m_Data.Add(TypeKey, ProjectKinds.TagOf(GetType()));
            m_Id = GenerateId();
        }

        protected ProjectObject(string id) : this()
        {
            if (IsValidId(id))
                m_Id = id;
        }

        // The map's entries replace the object's own, its kind name included;
        // a map of another kind is logged and taken all the same.
        protected ProjectObject(string id, ObjectMap data) : this(id)
        {
            object tag;
            if (!data.TryGetValue(TypeKey, out tag) || (string)tag != ProjectKinds.TagOf(GetType()))
                Debug.LogError("Project object " + id + " of kind " + (tag ?? "(none)") + " read as " +
                               ProjectKinds.TagOf(GetType()));
            foreach (KeyValuePair<string, object> entry in data)
                m_Data[entry.Key] = entry.Value;
        }

        public string GetId()
        {
            if (string.IsNullOrEmpty(m_Id))
                m_Id = GenerateId();
            return m_Id;
        }

        // For callers that drop an identifier on purpose: the next GetId makes
        // a new one.
        public void ClearId()
        {
            m_Id = null;
        }

        public ObjectMap GetData()
        {
            if (m_Data == null)
                m_Data = new ObjectMap();
            return m_Data;
        }

        public void Add(string key, object value)
        {
            GetData().Add(key, value);
        }

        public void Remove(string key)
        {
            GetData().Remove(key);
        }

        public bool ContainsKey(string key)
        {
            return GetData().ContainsKey(key);
        }

        // The text under a key, or null when the key is missing.
        protected string GetString(string key)
        {
            object value;
            return GetData().TryGetValue(key, out value) ? (string)value : null;
        }

        // The list under a key, added empty when the key is missing.
        protected ObjectList EnsureList(string key)
        {
            object value;
            if (GetData().TryGetValue(key, out value))
                return (ObjectList)value;
            ObjectList list = new ObjectList();
            GetData().Add(key, list);
            return list;
        }

        // 24 upper-case hexadecimal digits: the last 24 of a new GUID.
        public static string GenerateId()
        {
            return Guid.NewGuid().ToString("N").Substring(8).ToUpperInvariant();
        }

        public static bool IsValidId(string text)
        {
            return text != null && s_IdPattern.IsMatch(text);
        }

        public override string ToString()
        {
            return "<" + GetData() + ">";
        }

        public static explicit operator bool(ProjectObject item)
        {
            return item != null && item.GetData().Count == 0;
        }
    }

    // A target that builds a product; read and written as it stands.
    public class NativeTarget : ProjectObject
    {
        public NativeTarget()
        {
        }

        public NativeTarget(string id, ObjectMap data) : base(id, data)
        {
        }
    }

    // A proxy for an object of another project; read and written as it stands.
    public class PlainObjectA : ProjectObject
    {
        public PlainObjectA()
        {
        }

        public PlainObjectA(string id, ObjectMap data) : base(id, data)
        {
        }
    }

    // A dependency of one target on another; read and written as it stands.
    public class PlainObjectB : ProjectObject
    {
        public PlainObjectB()
        {
        }

        public PlainObjectB(string id, ObjectMap data) : base(id, data)
        {
        }
    }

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

        public static T Create<T>(string id, ObjectMap data) where T : ProjectObject
        {
            return (T)s_Kinds[typeof(T)].Create(id, data);
        }
    }
}
