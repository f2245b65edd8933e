using System.Collections.Generic;
using System.IO;

namespace GameConfig.Benchmarks
{
    // A save file's object of a realistic size: a few scalars, a text and a
    // list of 1,000 ids.
    public class BenchSave
    {
        public int Level;
        public string Name;
        public List<int> Heroes = new List<int>();
        public float Volume { get; set; }
        public long Serial { get; set; }
    }

    // The managed halves of the XML object file benchmark: a save written and
    // read back enciphered and in the clear, against the same object carried
    // through its XML text in memory (the serialiser's own cost).
    public static class XmlObjectStoreBenchmarks
    {
        private static BenchSave s_Save;

        private static BenchSave Save()
        {
            if (s_Save != null)
                return s_Save;
            s_Save = new BenchSave();
            s_Save.Level = 42;
            s_Save.Name = "A saved player";
            s_Save.Volume = 0.5f;
            s_Save.Serial = 9000000000L;
            for (int i = 0; i < 1000; i++)
                s_Save.Heroes.Add(10010000 + i);
            return s_Save;
        }

        private static string PathOf(string name)
        {
            return Path.Combine(FileUtil.GetDataFolder(), name);
        }

        // Per step: SaveEncrypted then LoadEncrypted.
        public static float RoundTripEncrypted(int count)
        {
            string path = PathOf("bench-save.dat");
            float heroes = 0f;
            for (int i = 0; i < count; i++)
            {
                XmlObjectStore.SaveEncrypted(path, Save());
                heroes += XmlObjectStore.LoadEncrypted<BenchSave>(path).Heroes.Count;
            }
            return heroes;
        }

        // Per step: SaveToFile then LoadFromFile.
        public static float RoundTripInClear(int count)
        {
            string path = PathOf("bench-save.xml");
            float heroes = 0f;
            for (int i = 0; i < count; i++)
            {
                XmlObjectStore.SaveToFile(path, Save());
                heroes += XmlObjectStore.LoadFromFile<BenchSave>(path).Heroes.Count;
            }
            return heroes;
        }

        // Baseline, per step: Serialize then Deserialize, no file and no cipher.
        public static float RoundTripInMemory(int count)
        {
            float heroes = 0f;
            for (int i = 0; i < count; i++)
                heroes += XmlObjectStore.Deserialize<BenchSave>(XmlObjectStore.Serialize(Save())).Heroes.Count;
            return heroes;
        }
    }
}
