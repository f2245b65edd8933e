using System.IO;
using System.IO.Compression;

// A small opaque PNG the loopback game server can serve as a picture: one
// colour, 8-bit RGBA, its pixels in one stored-deflate stream.
public static class LoopbackPng
{
    public static byte[] Solid(int width, int height, byte r, byte g, byte b)
    {
        MemoryStream raw = new MemoryStream();
        for (int y = 0; y < height; ++y)
        {
            raw.WriteByte(0);
            for (int x = 0; x < width; ++x)
                raw.Write(new byte[] { r, g, b, 255 }, 0, 4);
        }
        byte[] pixels = raw.ToArray();
        MemoryStream deflated = new MemoryStream();
        using (DeflateStream z = new DeflateStream(deflated, CompressionMode.Compress, true))
            z.Write(pixels, 0, pixels.Length);
        MemoryStream zlib = new MemoryStream();
        zlib.WriteByte(0x78);
        zlib.WriteByte(0x01);
        byte[] body = deflated.ToArray();
        zlib.Write(body, 0, body.Length);
        WriteBigEndian(zlib, Adler32(pixels));

        MemoryStream png = new MemoryStream();
        png.Write(new byte[] { 0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A }, 0, 8);
        MemoryStream header = new MemoryStream();
        WriteBigEndian(header, (uint)width);
        WriteBigEndian(header, (uint)height);
        header.Write(new byte[] { 8, 6, 0, 0, 0 }, 0, 5);
        Chunk(png, "IHDR", header.ToArray());
        Chunk(png, "IDAT", zlib.ToArray());
        Chunk(png, "IEND", new byte[0]);
        return png.ToArray();
    }

    private static void Chunk(Stream png, string type, byte[] data)
    {
        WriteBigEndian(png, (uint)data.Length);
        byte[] typeAndData = new byte[4 + data.Length];
        for (int i = 0; i < 4; ++i)
            typeAndData[i] = (byte)type[i];
        data.CopyTo(typeAndData, 4);
        png.Write(typeAndData, 0, typeAndData.Length);
        WriteBigEndian(png, Crc32(typeAndData));
    }

    private static void WriteBigEndian(Stream s, uint v)
    {
        s.Write(new[] { (byte)(v >> 24), (byte)(v >> 16), (byte)(v >> 8), (byte)v }, 0, 4);
    }

    private static uint Crc32(byte[] bytes)
    {
        uint crc = 0xFFFFFFFFu;
        foreach (byte b in bytes)
        {
            crc ^= b;
            for (int k = 0; k < 8; ++k)
                crc = (crc & 1) != 0 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
        return ~crc;
    }

    private static uint Adler32(byte[] bytes)
    {
        uint a = 1, b = 0;
        foreach (byte x in bytes)
        {
            a = (a + x) % 65521;
            b = (b + a) % 65521;
        }
        return (b << 16) | a;
    }
}
