using System;
using System.Collections.Generic;
using System.IO;
using System.Text;
using NUnit.Framework;

namespace GameTests.Framework
{
    // The compression helper's readers of outside bytes through the seeded
    // mutation loop (DamagedInputs).
    [TestFixture]
    public class CompressReadersFuzzTests
    {
        private delegate void Read(byte[] bytes);

        private sealed class Reader
        {
            public string Name;
            public byte[][] Seeds;
            public Read Read;
            // The exception types the reader documents for bad input.
            public Type[] Errors;
        }

        private static string SampleText(int length)
        {
            StringBuilder text = new StringBuilder();
            for (int i = 0; text.Length < length; i++)
                text.Append("{\"id\":").Append(i).Append(",\"name\":\"h\u00e9ro\"},");
            return text.ToString(0, length);
        }

        private static byte[][] SeedsOf(Func<string, byte[]> pack)
        {
            return new[] { pack(""), pack("a"), pack(SampleText(300)), pack(SampleText(5000)) };
        }

        private static IEnumerable<Reader> Readers()
        {
            yield return new Reader
            {
                Name = "gzip",
                Seeds = SeedsOf(CompressHelper.GzipString),
                Read = bytes => CompressHelper.GunzipString(bytes),
                Errors = new[] { typeof(InvalidDataException) },
            };
            // The byte routine hands every failure on as a plain Exception.
            yield return new Reader
            {
                Name = "gzip bytes",
                Seeds = SeedsOf(CompressHelper.GzipString),
                Read = bytes => CompressHelper.GunzipBytes(bytes),
                Errors = new[] { typeof(Exception) },
            };
            yield return new Reader
            {
                Name = "length-prefixed gzip",
                Seeds = SeedsOf(t => Convert.FromBase64String(CompressHelper.CompressString(t + "x"))),
                Read = bytes => CompressHelper.DecompressString(Convert.ToBase64String(bytes)),
                Errors = new[] { typeof(InvalidDataException) },
            };
            yield return new Reader
            {
                Name = "zlib",
                Seeds = SeedsOf(t => Convert.FromBase64String(CompressHelper.DeflateString(t))),
                Read = bytes => CompressHelper.InflateString(Convert.ToBase64String(bytes)),
                Errors = new[] { typeof(InvalidDataException) },
            };
            yield return new Reader
            {
                Name = "bzip2",
                Seeds = SeedsOf(t => Convert.FromBase64String(CompressHelper.Bzip2String(t))),
                Read = bytes => CompressHelper.Bunzip2Bytes(bytes),
                Errors = new[] { typeof(InvalidDataException) },
            };
            yield return new Reader
            {
                Name = "zip",
                Seeds = SeedsOf(t => ZipArchiveCodec.Write(CompressHelper.ZipEntryName, Encoding.UTF8.GetBytes(t))),
                Read = bytes => ZipArchiveCodec.ReadFirst(bytes, CompressHelper.MaxInflatedBytes),
                Errors = new[] { typeof(InvalidDataException) },
            };
        }

        [Test]
        public void DamagedInputs_ReadOrFailWithTheReadersOwnError()
        {
            long limit = CompressHelper.MaxInflatedBytes;
            // Small enough that an input which inflates far is refused quickly.
            CompressHelper.MaxInflatedBytes = 1024 * 1024;
            try
            {
                foreach (Reader reader in Readers())
                    DamagedInputs.Run(reader.Name, reader.Seeds, bytes => reader.Read(bytes), reader.Errors);
            }
            finally
            {
                CompressHelper.MaxInflatedBytes = limit;
            }
        }
    }
}
