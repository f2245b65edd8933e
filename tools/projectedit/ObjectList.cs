using System.Collections;
using System.Text;

namespace NexilEditor.ProjectEdit
{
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
}
