using System.Globalization;
using System.Text;
using System.Xml;

namespace GameConfig.Benchmarks
{
    // A record of the benchmark table: the common attributes and four of its own.
    public class BenchItemPrototype : BasePrototype
    {
        public int Price { get; set; }
        public float Weight { get; set; }
        public System.Collections.Generic.List<int> Uses = new System.Collections.Generic.List<int>();
        public System.Collections.Generic.Dictionary<int, int> Costs = new System.Collections.Generic.Dictionary<int, int>();

        public override void Parse(RecordAttributes attributes)
        {
            Price = ReadInt(attributes, "Price", Price);
            Weight = ReadFloat(attributes, "Weight", Weight);
            ReadIntList(attributes, "Uses", Uses);
            ReadIntDictionary(attributes, "Costs", Costs);
        }
    }

    // The managed halves of the table-load benchmark: one table of 10,000
    // records loaded through the store from its encrypted local copy, the
    // reading of that copy alone, and the parse of the same XML by the
    // runtime's reader alone.
    public static class ConfigTableBenchmarks
    {
        public const int Records = 10000;
        private const string kName = ConfigVersionManager.ConfigPrefix + "BenchItems.xml";

        private static string s_Text;
        private static byte[] s_KeyValueBytes;

        // About 1 MB of "key = value" lines with a comment every tenth line.
        private static byte[] KeyValueBytes()
        {
            if (s_KeyValueBytes != null)
                return s_KeyValueBytes;
            StringBuilder text = new StringBuilder();
            for (int i = 0; text.Length < 1 << 20; i++)
            {
                if (i % 10 == 0)
                    text.Append("// section ").Append(i).Append('\n');
                text.AppendFormat(CultureInfo.InvariantCulture, "label.{0} = The text of label {0}, with = inside\r\n", i);
            }
            s_KeyValueBytes = Encoding.UTF8.GetBytes(text.ToString());
            return s_KeyValueBytes;
        }

        // Per step: the byte reader's table of the 1 MB text.
        public static float ReadKeyValueTable(int count)
        {
            byte[] bytes = KeyValueBytes();
            float entries = 0f;
            for (int i = 0; i < count; i++)
                entries += new UIByteReader(bytes).ReadKeyValueTable().Count;
            return entries;
        }

        // Baseline, per step: the text decoded whole, cut into lines and each
        // line cut at its first '='.
        public static float SplitKeyValueLines(int count)
        {
            byte[] bytes = KeyValueBytes();
            float entries = 0f;
            for (int i = 0; i < count; i++)
            {
                System.Collections.Generic.Dictionary<string, string> table =
                    new System.Collections.Generic.Dictionary<string, string>();
                foreach (string line in Encoding.UTF8.GetString(bytes).Split('\n', '\r'))
                {
                    int split = line.IndexOf('=');
                    if (split > 0 && !line.StartsWith("//", System.StringComparison.Ordinal))
                        table[line.Substring(0, split).Trim()] = line.Substring(split + 1).Trim();
                }
                entries += table.Count;
            }
            return entries;
        }

        // The table's text, made once.
        public static string TableText()
        {
            if (s_Text != null)
                return s_Text;
            StringBuilder text = new StringBuilder("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");
            text.Append("<Table Type=\"BenchItemPrototype\">\n");
            for (int i = 0; i < Records; i++)
            {
                text.AppendFormat(CultureInfo.InvariantCulture,
                                  "  <R Id=\"{0}\" Name=\"Item {1}\" Icon=\"Items/icon{2}\" Desc=\"A sample item, number {1}.\" " +
                                  "Grade=\"{3}\" Price=\"{4}\" Weight=\"{5}.25\" Uses=\"{6},{7},{8}\" Costs=\"{6}=2,{7}=5\"/>\n",
                                  10000000 + i, i, i % 50, 1 + i % 6, 10 * i, i % 9, i % 7, 100 + i % 13, 200 + i % 17);
            }
            text.Append("</Table>\n");
            s_Text = text.ToString();
            return s_Text;
        }

        // Writes the table's local copy, as the first start leaves it.
        public static float Prepare(int unused)
        {
            RecordClassRegistry.Register(typeof(BenchItemPrototype));
            ConfigVersionManager.Instance.WriteLocalCopy(kName, TableText());
            return 0f;
        }

        // Per step: the whole table into an empty store.
        public static float LoadThroughStore(int count)
        {
            PrototypeManager store = PrototypeManager.Instance;
            float loaded = 0f;
            for (int i = 0; i < count; i++)
            {
                store.Clear();
                if (store.LoadTable(kName))
                    loaded += store.RecordsById.Count;
            }
            return loaded;
        }

        // Per step: the local copy's text (file read and decryption).
        public static float ReadLocalCopy(int count)
        {
            float length = 0f;
            for (int i = 0; i < count; i++)
                length += ConfigVersionManager.Instance.GetConfigText(kName).Length;
            return length;
        }

        // Baseline, per step: the runtime's XML reader over the same text,
        // every attribute value of every record read once.
        public static float ParseWithXmlReader(int count)
        {
            string text = TableText();
            float values = 0f;
            for (int i = 0; i < count; i++)
            {
                XmlDocument document = new XmlDocument();
                document.LoadXml(text);
                foreach (XmlNode record in document.DocumentElement.ChildNodes)
                {
                    foreach (XmlAttribute attribute in record.Attributes)
                        values += attribute.Value.Length > 0 ? 1f : 0f;
                }
            }
            return values;
        }
    }
}
