using System;
using System.Collections.Generic;
using NexilEngine;

namespace NexilEditor.ProjectEdit
{
    // The base of every object of the project file: an identifier and the
    // object's keys and values, which hold all of its state.
    public abstract class ProjectObject
    {
        // The key of every object's kind name.
        public const string TypeKey = "isa";

        private string m_Id;
        private ObjectMap m_Data;

        protected ProjectObject()
        {
            m_Data = NewData();
            m_Id = GenerateId();
        }

        // A new identifier only when the given one is not valid: objects read
        // from a file keep theirs, and a GUID for each would be thrown away.
        protected ProjectObject(string id)
        {
            m_Data = NewData();
            m_Id = IsValidId(id) ? id : GenerateId();
        }

        private ObjectMap NewData()
        {
            ObjectMap data = new ObjectMap();
            data.Add(TypeKey, ProjectKinds.TagOf(GetType()));
            return data;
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
            if (text == null || text.Length != 24)
                return false;
            foreach (char c in text)
            {
                if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')))
                    return false;
            }
            return true;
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
}
