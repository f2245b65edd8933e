using System;
using System.Collections.Generic;
using System.Text;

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
}
