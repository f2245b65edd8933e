using System;
using System.IO;
using System.Text;
using NexilEngine;

namespace NexilEditor.ProjectEdit
{
    // Edits one source file of an exported project as a single text: inserts
    // a text at the line break that ends (or precedes) an anchor, or replaces
    // the anchor, writing the file back each time. An anchor that is not in
    // the file is logged and the file stays as it was.
    public class SourceFilePatcher : IDisposable
    {
        public const string LineBreak = "\n";
        private const string kAnchorMissingText = ": the anchor is not in the file: ";

        private readonly string m_FilePath;

        public SourceFilePatcher(string filePath)
        {
            m_FilePath = filePath;
            if (!File.Exists(filePath))
                Debug.LogError(filePath + PlistLineEditor.MissingFileText);
        }

        public void WriteBelow(string anchor, string text)
        {
            string content = File.ReadAllText(m_FilePath);
            int found = content.IndexOf(anchor, StringComparison.Ordinal);
            if (found < 0)
            {
                Debug.LogError(m_FilePath + kAnchorMissingText + anchor);
                return;
            }
            int at = Math.Min(found + anchor.Length, content.Length - 1);
            while (at >= 0 && string.CompareOrdinal(content, at, LineBreak, 0, LineBreak.Length) != 0)
                at--;
            string patched;
            if (at < 0)
                patched = text + LineBreak + content; // the anchor is on the first line: the text goes before it
            else
                patched = content.Substring(0, at) + LineBreak + text + LineBreak + content.Substring(at);
            Write(patched);
        }

        public void Replace(string anchor, string replacement)
        {
            string content = File.ReadAllText(m_FilePath);
            if (content.IndexOf(anchor, StringComparison.Ordinal) < 0)
            {
                Debug.LogError(m_FilePath + kAnchorMissingText + anchor);
                return;
            }
            Write(content.Replace(anchor, replacement));
        }

        private void Write(string content)
        {
            File.WriteAllText(m_FilePath, content, new UTF8Encoding(false));
        }

        public void Dispose()
        {
        }
    }
}
