using System;
using System.Collections.Generic;

namespace NexilEditor.ProjectEdit
{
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
}
