using System;
using System.Runtime.CompilerServices;

// DES (FIPS 46-3) in cipher-block chaining with PKCS7 padding, decryption
// only, with the permutations and substitution boxes folded into lookup
// tables: the runtime's own transform permutes bit by bit and was the largest
// share of a configuration table's load. This class builds the tables and
// the round keys and checks the padding; the engine runs the rounds over
// them (DecryptBlocks). A block is read big-endian, so bit 1 of the standard
// is the most significant bit. The key and IV are taken as given (the
// caller's DES object has checked them); parity bits are ignored, as DES
// ignores them.
public sealed class DesCbcDecryptor
{
    private const int kBlock = 8;

    // The round function's permutation and the key schedule's tables, in
    // the standard's numbering.
    private static readonly byte[] s_P =
    {
        16, 7, 20, 21, 29, 12, 28, 17, 1, 15, 23, 26, 5, 18, 31, 10,
        2, 8, 24, 14, 32, 27, 3, 9, 19, 13, 30, 6, 22, 11, 4, 25,
    };
    private static readonly byte[] s_PC1 =
    {
        57, 49, 41, 33, 25, 17, 9, 1, 58, 50, 42, 34, 26, 18,
        10, 2, 59, 51, 43, 35, 27, 19, 11, 3, 60, 52, 44, 36,
        63, 55, 47, 39, 31, 23, 15, 7, 62, 54, 46, 38, 30, 22,
        14, 6, 61, 53, 45, 37, 29, 21, 13, 5, 28, 20, 12, 4,
    };
    private static readonly byte[] s_PC2 =
    {
        14, 17, 11, 24, 1, 5, 3, 28, 15, 6, 21, 10, 23, 19, 12, 4, 26, 8, 16, 7, 27, 20, 13, 2,
        41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32,
    };
    private static readonly byte[] s_Shifts = { 1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1 };
    // The eight substitution boxes, four rows of sixteen each.
    private static readonly byte[] s_S =
    {
        14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7,
        0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8,
        4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0,
        15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13,

        15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10,
        3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
        0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15,
        13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9,

        10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8,
        13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1,
        13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7,
        1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12,

        7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15,
        13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9,
        10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4,
        3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14,

        2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9,
        14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6,
        4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14,
        11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3,

        12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11,
        10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8,
        9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6,
        4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13,

        4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1,
        13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6,
        1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2,
        6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12,

        13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7,
        1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2,
        7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8,
        2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11,
    };

    // Per box and six-bit input, the box's output through the round's
    // permutation.
    private static readonly uint[] s_SP = SPTables();

    // The sixteen round keys in decryption order, each as two words: its
    // even six-bit groups at bits 26, 18, 10 and 2, then its odd ones.
    private readonly uint[] m_RoundKeys = new uint[16 * 2];
    private readonly ulong m_IV;

    public DesCbcDecryptor(byte[] key, byte[] iv)
    {
        if (key == null || key.Length != kBlock)
            throw new ArgumentException("A DES key has 8 bytes", "key");
        if (iv == null || iv.Length != kBlock)
            throw new ArgumentException("A DES initialisation vector has 8 bytes", "iv");
        m_IV = ReadBlock(iv, 0);
        ulong cd = Permute(ReadBlock(key, 0), s_PC1, 64);
        uint c = (uint)(cd >> 28) & 0x0FFFFFFF, d = (uint)cd & 0x0FFFFFFF;
        for (int round = 0; round < 16; round++)
        {
            for (int n = 0; n < s_Shifts[round]; n++)
            {
                c = ((c << 1) | (c >> 27)) & 0x0FFFFFFF;
                d = ((d << 1) | (d >> 27)) & 0x0FFFFFFF;
            }
            ulong k = Permute(((ulong)c << 28) | d, s_PC2, 56);
            // Decryption takes the round keys last first.
            int at = (15 - round) * 2;
            uint even = 0, odd = 0;
            for (int box = 0; box < 8; box += 2)
            {
                even |= (uint)((k >> (42 - 6 * box)) & 0x3F) << (26 - 4 * box);
                odd |= (uint)((k >> (42 - 6 * (box + 1))) & 0x3F) << (26 - 4 * box);
            }
            m_RoundKeys[at] = even;
            m_RoundKeys[at + 1] = odd;
        }
    }

    // Decrypts whole blocks in place and returns the plain length, the
    // padding left after it; -1, with the bytes untouched, when there are no
    // whole blocks or the padding is not PKCS7's (checked on the last block
    // before anything is written).
    public int DecryptInPlace(byte[] data)
    {
        if (data == null || data.Length == 0 || data.Length % kBlock != 0)
            return -1;
        int last = data.Length - kBlock;
        byte[] lastBlock = new byte[kBlock];
        Array.Copy(data, last, lastBlock, 0, kBlock);
        DecryptBlocks(lastBlock, kBlock, m_RoundKeys, s_SP, last > 0 ? ReadBlock(data, last - kBlock) : m_IV);
        int pad = lastBlock[kBlock - 1];
        if (pad < 1 || pad > kBlock)
            return -1;
        for (int i = kBlock - pad; i < kBlock - 1; i++)
            if (lastBlock[i] != pad)
                return -1;
        DecryptBlocks(data, last, m_RoundKeys, s_SP, m_IV);
        Array.Copy(lastBlock, 0, data, last, kBlock);
        return data.Length - pad;
    }

    // Decrypts the first length bytes of data in place, chained from iv; the
    // engine runs the rounds natively over these tables.
    [MethodImpl(MethodImplOptions.InternalCall)]
    private static extern void DecryptBlocks(byte[] data, int length, uint[] roundKeys, uint[] substitutions,
                                             ulong iv);

    // Output bit i (1-based, most significant first) is input bit table[i - 1]
    // of an input of the given width.
    private static ulong Permute(ulong input, byte[] table, int width)
    {
        ulong output = 0;
        for (int i = 0; i < table.Length; i++)
            output = (output << 1) | ((input >> (width - table[i])) & 1);
        return output;
    }

    private static uint[] SPTables()
    {
        uint[] tables = new uint[8 * 64];
        for (int box = 0; box < 8; box++)
            for (int input = 0; input < 64; input++)
            {
                // The outer bits choose the row, the inner four the column.
                int row = ((input >> 4) & 2) | (input & 1);
                int column = (input >> 1) & 0xF;
                uint output = (uint)s_S[box * 64 + row * 16 + column] << (28 - 4 * box);
                tables[box * 64 + input] = (uint)Permute(output, s_P, 32);
            }
        return tables;
    }

    private static ulong ReadBlock(byte[] bytes, int at)
    {
        uint high = (uint)(bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3]);
        uint low = (uint)(bytes[at + 4] << 24 | bytes[at + 5] << 16 | bytes[at + 6] << 8 | bytes[at + 7]);
        return (ulong)high << 32 | low;
    }
}
