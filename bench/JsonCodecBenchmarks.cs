using System.Collections.Generic;
using System.IO;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Json;
using System.Text;

namespace GameHelpers.Benchmarks
{
    // The managed halves of the JSON benchmarks: the game's codec against the
    // class library's data-contract JSON serializer, both from the UTF-8
    // bytes of one answer-shaped document of about 1 MB to a value and back:
    // the codec to and from its dictionaries and lists (with the text's UTF-8
    // conversion, as the response path does it), the serializer to and from
    // typed classes of the same shape.
    public static class JsonCodecBenchmarks
    {
        private const int kHeroes = 3600;

        [DataContract]
        public class Skill
        {
            [DataMember] public long id;
            [DataMember] public long lv;
        }

        [DataContract]
        public class Hero
        {
            [DataMember] public long id;
            [DataMember] public long tid;
            [DataMember] public string name;
            [DataMember] public long level;
            [DataMember] public long exp;
            [DataMember] public long star;
            [DataMember] public double power;
            [DataMember] public bool locked;
            [DataMember] public List<long> equips;
            [DataMember] public List<Skill> skills;
        }

        [DataContract]
        public class AnswerData
        {
            [DataMember] public List<Hero> heroes;
        }

        [DataContract]
        public class Answer
        {
            [DataMember] public long code;
            [DataMember] public string msg;
            [DataMember] public long time;
            [DataMember] public AnswerData data;
        }

        private static readonly byte[] s_Document = MakeDocument();
        private static readonly object s_Tree = JsonCodec.Decode(Encoding.UTF8.GetString(s_Document));
        private static readonly DataContractJsonSerializer s_Serializer = new DataContractJsonSerializer(typeof(Answer));
        private static readonly Answer s_Answer = ReadAnswer();

        private static Dictionary<string, object> Members(params object[] namesAndValues)
        {
            Dictionary<string, object> members = new Dictionary<string, object>();
            for (int i = 0; i < namesAndValues.Length; i += 2)
                members[(string)namesAndValues[i]] = namesAndValues[i + 1];
            return members;
        }

        private static byte[] MakeDocument()
        {
            List<object> heroes = new List<object>();
            for (int i = 0; i < kHeroes; i++)
            {
                List<object> skills = new List<object>();
                for (int s = 0; s < 3; s++)
                    skills.Add(Members("id", 300000 + i * 10 + s, "lv", 1 + (i + s) % 60));
                heroes.Add(Members(
                    "id", 1000000000L + i * 7919L, "tid", 10000 + i % 450, "name", "Hero \u00e9 \"" + i + "\"",
                    "level", 1 + i % 99, "exp", i * 1237L, "star", i % 6, "power", 1000.5 + i * 0.25, "locked", i % 3 == 0,
                    "equips", new List<object> { 200001 + i, 200002 + i, 200003 + i, 200004 + i }, "skills", skills));
            }
            object answer = Members("code", 0, "msg", "ok", "time", 1702800000L, "data", Members("heroes", heroes));
            return Encoding.UTF8.GetBytes(JsonCodec.Encode(answer));
        }

        private static Answer ReadAnswer()
        {
            using (MemoryStream stream = new MemoryStream(s_Document))
                return (Answer)s_Serializer.ReadObject(stream);
        }

        // The document's size in bytes, and a check that both sides read all of it.
        public static float DocumentBytes(int unused)
        {
            Dictionary<string, object> data = (Dictionary<string, object>)((Dictionary<string, object>)s_Tree)["data"];
            if (((List<object>)data["heroes"]).Count != kHeroes || s_Answer.data.heroes.Count != kHeroes)
                return -1f;
            return s_Document.Length;
        }

        public static float CodecDecode(int count)
        {
            float members = 0f;
            for (int i = 0; i < count; i++)
                members += ((Dictionary<string, object>)JsonCodec.Decode(Encoding.UTF8.GetString(s_Document))).Count;
            return members;
        }

        public static float CodecEncode(int count)
        {
            float bytes = 0f;
            for (int i = 0; i < count; i++)
                bytes += Encoding.UTF8.GetBytes(JsonCodec.Encode(s_Tree)).Length;
            return bytes;
        }

        // Baseline: the class library's serializer reading the same bytes.
        public static float DataContractDecode(int count)
        {
            float heroes = 0f;
            for (int i = 0; i < count; i++)
            {
                using (MemoryStream stream = new MemoryStream(s_Document))
                    heroes += ((Answer)s_Serializer.ReadObject(stream)).data.heroes.Count;
            }
            return heroes;
        }

        // Baseline: the class library's serializer writing the same data.
        public static float DataContractEncode(int count)
        {
            float bytes = 0f;
            for (int i = 0; i < count; i++)
            {
                using (MemoryStream stream = new MemoryStream(s_Document.Length + 4096))
                {
                    s_Serializer.WriteObject(stream, s_Answer);
                    bytes += stream.Length;
                }
            }
            return bytes;
        }
    }
}
