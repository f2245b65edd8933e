using System;
using System.Collections.Generic;
using System.IO;
using System.Text;
using NexilEngine;

namespace GameUIKit.Benchmarks
{
    // The managed halves of the language table's benchmarks: a 1 MB table
    // read from its file by the toolkit's byte reader and by the class
    // library's line reader, and texts looked up through the language table
    // and in a plain dictionary. Each method runs its work `steps` times and
    // returns a value the caller checks, so that the work cannot be left out.
    public static class UILocalizationBenchmarks
    {
        // Where the program wants the table file.
        public const string TablePathVariable = "NEXIL_LOCALIZATION_BENCH_TABLE";
        public const int TableBytes = 1 << 20;
        public const int LookupKeys = 1000;

        private static string s_Path;
        private static UILocalization s_Table;
        private static Dictionary<string, string> s_Plain;
        private static string[] s_Keys;

        // A 1 MB table of the usual mix: a comment every 40 lines, a handheld
        // variant every 25, a line break escape every 10. Returns its line count.
        public static float WriteTable(int unused)
        {
            s_Path = Environment.GetEnvironmentVariable(TablePathVariable);
            StringBuilder text = new StringBuilder(TableBytes + 256);
            int lines = 0;
            for (int i = 0; text.Length < TableBytes; ++i, ++lines)
            {
                if (i % 40 == 0)
                    text.Append("// section ").Append(i).Append('\n');
                text.Append("window.text.").Append(i);
                if (i % 25 == 0)
                    text.Append(UILocalization.MobileSuffix);
                text.Append(" = The text of line ").Append(i);
                text.Append(i % 10 == 0 ? "\\nand its second line\r\n" : ", a plain sentence of the game.\r\n");
            }
            File.WriteAllText(s_Path, text.ToString(0, TableBytes), new UTF8Encoding(false));
            return lines;
        }

        // The table component over the language asset made of the file, and
        // the same table as a plain dictionary; the keys looked up are every
        // 97th, a tenth of them missing.
        public static float SetUp(TextAsset language)
        {
            GameObject go = new GameObject("localization");
            s_Table = go.AddComponent<UILocalization>();
            s_Table.Load(language);
            s_Plain = new UIByteReader(language.bytes).ReadKeyValueTable();
            s_Keys = new string[LookupKeys];
            for (int i = 0; i < LookupKeys; ++i)
                s_Keys[i] = "window.text." + (i % 10 == 9 ? "missing" : (i * 97 % 10000).ToString());
            return s_Table.Get(s_Keys[0]) != s_Keys[0] ? 1f : 0f;
        }

        public static float ReadKeyValueTable(int steps)
        {
            int total = 0;
            for (int s = 0; s < steps; ++s)
                total += new UIByteReader(File.ReadAllBytes(s_Path)).ReadKeyValueTable().Count;
            return total;
        }

        // Baseline: the class library's lines, each split at its first '='.
        public static float ReadAllLinesAndSplit(int steps)
        {
            int total = 0;
            for (int s = 0; s < steps; ++s)
            {
                Dictionary<string, string> table = new Dictionary<string, string>();
                foreach (string line in File.ReadAllLines(s_Path))
                {
                    int split = line.IndexOf('=');
                    if (split > 0)
                        table[line.Substring(0, split).Trim()] = line.Substring(split + 1).Trim();
                }
                total += table.Count;
            }
            return total;
        }

        public static float Localize(int steps)
        {
            int total = 0;
            for (int s = 0; s < steps; ++s)
            {
                for (int i = 0; i < s_Keys.Length; ++i)
                    total += UILocalization.Localize(s_Keys[i]).Length;
            }
            return total;
        }

        // Baseline: the same keys in a plain dictionary.
        public static float TryGetValue(int steps)
        {
            int total = 0;
            for (int s = 0; s < steps; ++s)
            {
                for (int i = 0; i < s_Keys.Length; ++i)
                {
                    string value;
                    total += s_Plain.TryGetValue(s_Keys[i], out value) ? value.Length : s_Keys[i].Length;
                }
            }
            return total;
        }
    }
}
