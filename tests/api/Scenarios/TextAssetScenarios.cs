using System;
using NexilEngine;

namespace ApiScenarios
{
    public static class TextAssetScenarios
    {
        // The text (with its length, so embedded zeros show) and the bytes in hex.
        public static string Read(TextAsset asset)
        {
            string text = asset.text;
            return Format.Join(text.Length, text.Replace("\0", "\\0"), BitConverter.ToString(asset.bytes),
                               asset.ToString() == text);
        }

        public static string ReadMissing(TextAsset asset)
        {
            return Format.Join(Format.Catch(() => { string unused = asset.text; }),
                               Format.Catch(() => { byte[] unused = asset.bytes; }));
        }
    }
}
