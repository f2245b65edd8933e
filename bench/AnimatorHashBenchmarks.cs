using NexilEngine;

namespace NexilEngine.Benchmarks
{
    // The managed halves of the name-hash benchmark: state names hashed through
    // Animator.StringToHash (an internal call) against the same CRC-32 computed
    // the plain way in managed code, a byte at a time over a lookup table.
    public static class AnimatorHashBenchmarks
    {
        // Names as a state machine's checks use them: short and layered paths.
        private static readonly string[] s_Names = MakeNames();
        private static readonly uint[] s_Table = MakeTable();

        private static string[] MakeNames()
        {
            string[] names = new string[64];
            for (int i = 0; i < names.Length; i++)
                names[i] = (i % 2 == 0 ? "Base Layer.Attack " : "Run") + i;
            return names;
        }

        private static uint[] MakeTable()
        {
            uint[] table = new uint[256];
            for (uint n = 0; n < 256; n++)
            {
                uint c = n;
                for (int k = 0; k < 8; k++)
                    c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                table[n] = c;
            }
            return table;
        }

        // Keeps the hashes alive.
        private static int s_Sink;

        // Per step: one name hashed by the engine.
        public static float EngineHashes(int count)
        {
            s_Sink ^= EngineSum(count);
            return count;
        }

        // Per step: the same name's CRC-32 in managed code.
        public static float ManagedHashes(int count)
        {
            s_Sink ^= ManagedSum(count);
            return count;
        }

        private static int EngineSum(int count)
        {
            int sum = 0;
            for (int i = 0; i < count; i++)
                sum ^= Animator.StringToHash(s_Names[i & 63]);
            return sum;
        }

        // ASCII names: the characters are the UTF-8 bytes.
        private static int ManagedSum(int count)
        {
            int sum = 0;
            for (int i = 0; i < count; i++)
            {
                string name = s_Names[i & 63];
                uint crc = 0xFFFFFFFFu;
                for (int j = 0; j < name.Length; j++)
                    crc = s_Table[(crc ^ name[j]) & 0xFF] ^ (crc >> 8);
                sum ^= (int)~crc;
            }
            return sum;
        }

        // 1 when both roads agree on every name.
        public static float Agree(int unused)
        {
            for (int i = 1; i <= 64; i++)
            {
                if (EngineSum(i) != ManagedSum(i))
                    return 0f;
            }
            return 1f;
        }
    }
}
