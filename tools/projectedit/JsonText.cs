using System.Collections;

namespace NexilEditor.ProjectEdit
{
    // Typed entry points over JsonCodec.
    public static class JsonText
    {
        public static string ListToJson(ArrayList list)
        {
            return JsonCodec.Encode(list);
        }

        public static string TableToJson(Hashtable table)
        {
            return JsonCodec.Encode(table);
        }

        public static ArrayList JsonToList(string json)
        {
            return JsonCodec.Decode(json) as ArrayList;
        }

        public static Hashtable JsonToTable(string json)
        {
            return JsonCodec.Decode(json) as Hashtable;
        }
    }
}
