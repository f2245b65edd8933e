using System;
using System.IO;
using System.IO.Compression;
using System.Text;

// The smallest zip archive that any zip tool opens: one deflated entry, its
// local header, the central directory and the end record (no zip64, no
// encryption). Reading takes the first entry the central directory names and
// checks every offset, both sizes and the CRC-32 against the archive itself.
internal static class ZipArchiveCodec
{
    private const uint LocalSignature = 0x04034B50;
    private const uint CentralSignature = 0x02014B50;
    private const uint EndSignature = 0x06054B50;
    private const int LocalHeaderBytes = 30;
    private const int CentralHeaderBytes = 46;
    private const int EndRecordBytes = 22;
    private const ushort MethodStored = 0;
    private const ushort MethodDeflated = 8;
    private const ushort VersionNeeded = 20;
    private const int MaxCommentBytes = 0xFFFF;

    private static readonly uint[] s_CrcTable = MakeCrcTable();

    public static byte[] Write(string entryName, byte[] content)
    {
        byte[] name = Encoding.UTF8.GetBytes(entryName);
        byte[] packed;
        using (MemoryStream deflated = new MemoryStream())
        {
            using (DeflateStream deflate = new DeflateStream(deflated, CompressionMode.Compress, true))
                deflate.Write(content, 0, content.Length);
            if (content.Length == 0)
                deflated.Write(new byte[] { 0x03, 0x00 }, 0, 2);
            packed = deflated.ToArray();
        }
        uint crc = Crc32(content, 0, content.Length);
        using (MemoryStream archive = new MemoryStream())
        using (BinaryWriter writer = new BinaryWriter(archive))
        {
            writer.Write(LocalSignature);
            WriteEntryFields(writer, crc, packed.Length, content.Length, name.Length);
            writer.Write((ushort)0);
            writer.Write(name);
            writer.Write(packed);
            long central = archive.Position;
            writer.Write(CentralSignature);
            writer.Write(VersionNeeded);
            WriteEntryFields(writer, crc, packed.Length, content.Length, name.Length);
            writer.Write((ushort)0); // extra
            writer.Write((ushort)0); // comment
            writer.Write((ushort)0); // disk
            writer.Write((ushort)0); // internal attributes
            writer.Write(0u); // external attributes
            writer.Write(0u); // local header offset
            writer.Write(name);
            long centralSize = archive.Position - central;
            writer.Write(EndSignature);
            writer.Write((ushort)0);
            writer.Write((ushort)0);
            writer.Write((ushort)1);
            writer.Write((ushort)1);
            writer.Write((uint)centralSize);
            writer.Write((uint)central);
            writer.Write((ushort)0);
            writer.Flush();
            return archive.ToArray();
        }
    }

    // Version needed, flags, method, time, date, CRC, sizes, name length: the
    // run shared by the local and the central header.
    private static void WriteEntryFields(BinaryWriter writer, uint crc, int packedLength, int length, int nameLength)
    {
        writer.Write(VersionNeeded);
        writer.Write((ushort)(1 << 11)); // UTF-8 names
        writer.Write(MethodDeflated);
        writer.Write((ushort)0);
        writer.Write((ushort)((1 << 5) | 1)); // 1980-01-01
        writer.Write(crc);
        writer.Write((uint)packedLength);
        writer.Write((uint)length);
        writer.Write((ushort)nameLength);
    }

    public static byte[] ReadFirst(byte[] archive, long limit)
    {
        int end = FindEndRecord(archive);
        if (ReadUInt16(archive, end + 10) == 0)
            throw new InvalidDataException("The archive has no entry");
        long central = ReadUInt32(archive, end + 16);
        if (central + CentralHeaderBytes > end || ReadUInt32(archive, (int)central) != CentralSignature)
            throw new InvalidDataException("The archive's directory is damaged");
        int at = (int)central;
        ushort flags = ReadUInt16(archive, at + 8);
        ushort method = ReadUInt16(archive, at + 10);
        uint crc = ReadUInt32(archive, at + 16);
        long packedLength = ReadUInt32(archive, at + 20);
        long length = ReadUInt32(archive, at + 24);
        long local = ReadUInt32(archive, at + 42);
        if ((flags & 1) != 0)
            throw new InvalidDataException("The archive is encrypted");
        if (method != MethodStored && method != MethodDeflated)
            throw new InvalidDataException("The archive's method " + method + " is not supported");
        if (length > limit)
            throw new InvalidDataException("The archive's entry inflates past " + limit + " bytes");
        if (local + LocalHeaderBytes > archive.Length || ReadUInt32(archive, (int)local) != LocalSignature)
            throw new InvalidDataException("The archive's entry header is damaged");
        long data = local + LocalHeaderBytes + ReadUInt16(archive, (int)local + 26) + ReadUInt16(archive, (int)local + 28);
        if (data + packedLength > central)
            throw new InvalidDataException("The archive's entry runs past its end");

        byte[] content;
        if (method == MethodStored)
        {
            if (packedLength != length)
                throw new InvalidDataException("The archive's stored entry has two sizes");
            content = new byte[length];
            Buffer.BlockCopy(archive, (int)data, content, 0, (int)length);
        }
        else
        {
            using (MemoryStream input = new MemoryStream(archive, (int)data, (int)packedLength, false))
            using (DeflateStream inflate = new DeflateStream(input, CompressionMode.Decompress))
            using (MemoryStream output = new MemoryStream())
            {
                // The stated size is the archive's own claim: the reading
                // stops one byte past it whatever the claim was.
                byte[] step = new byte[4096];
                int read;
                while ((read = InflateStep(inflate, step)) > 0)
                {
                    if (output.Length + read > length)
                        throw new InvalidDataException("The archive's entry is larger than it states");
                    output.Write(step, 0, read);
                }
                content = output.ToArray();
            }
            if (content.Length != length)
                throw new InvalidDataException("The archive's entry is shorter than it states");
        }
        if (Crc32(content, 0, content.Length) != crc)
            throw new InvalidDataException("The archive's entry fails its CRC");
        return content;
    }

    // The platform's inflater reports damaged data as a plain IOException;
    // the archive's readers document InvalidDataException for every damage.
    private static int InflateStep(Stream inflate, byte[] step)
    {
        try
        {
            return inflate.Read(step, 0, step.Length);
        }
        catch (IOException exception)
        {
            throw new InvalidDataException("The archive's entry is damaged: " + exception.Message);
        }
    }

    // The end record is the last 22 bytes unless a comment follows it.
    private static int FindEndRecord(byte[] archive)
    {
        if (archive == null || archive.Length < EndRecordBytes)
            throw new InvalidDataException("The data is not a zip archive");
        int lowest = Math.Max(0, archive.Length - EndRecordBytes - MaxCommentBytes);
        for (int at = archive.Length - EndRecordBytes; at >= lowest; at--)
        {
            if (ReadUInt32(archive, at) == EndSignature)
                return at;
        }
        throw new InvalidDataException("The data is not a zip archive");
    }

    private static ushort ReadUInt16(byte[] bytes, int at)
    {
        return (ushort)(bytes[at] | (bytes[at + 1] << 8));
    }

    private static uint ReadUInt32(byte[] bytes, int at)
    {
        return (uint)(bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24));
    }

    public static uint Crc32(byte[] bytes, int offset, int count)
    {
        uint crc = 0xFFFFFFFF;
        for (int i = offset; i < offset + count; i++)
            crc = s_CrcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
        return crc ^ 0xFFFFFFFF;
    }

    private static uint[] MakeCrcTable()
    {
        uint[] table = new uint[256];
        for (uint n = 0; n < 256; n++)
        {
            uint c = n;
            for (int k = 0; k < 8; k++)
                c = (c & 1) != 0 ? 0xEDB88320 ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return table;
    }
}
