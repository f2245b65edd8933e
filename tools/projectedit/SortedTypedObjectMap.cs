using System.Collections.Generic;

namespace NexilEditor.ProjectEdit
{
    // The objects of one kind out of an objects map, in identifier order.
    public class SortedTypedObjectMap<T> : SortedDictionary<string, T> where T : ProjectObject
    {
        public SortedTypedObjectMap()
        {
        }

        public SortedTypedObjectMap(ObjectMap objects)
        {
            string tag = ProjectKinds.TagOf(typeof(T));
            foreach (KeyValuePair<string, object> entry in objects)
            {
                ObjectMap data = (ObjectMap)entry.Value;
                if (ProjectKinds.SameTag((string)data[ProjectObject.TypeKey], tag))
                    Add(entry.Key, ProjectKinds.Create<T>(entry.Key, data));
            }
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
