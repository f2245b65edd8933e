using System;
using System.Collections.Generic;
using System.IO;
using NexilEngine;

namespace NexilEditor.ProjectEdit
{
    // Edits an exported project's information property list as lines, without
    // reading its format: lines go in before the document's last two (its
    // closing lines), text is replaced within lines.
    public class PlistLineEditor : IDisposable
    {
        public const string PlistFileName = "Info.plist";
        public const string MissingFileText = " does not exist";

        private readonly string m_FilePath;
        private readonly List<string> m_Lines = new List<string>();

        public PlistLineEditor(string folder)
        {
            m_FilePath = Path.Combine(folder, PlistFileName);
            if (!File.Exists(m_FilePath))
            {
                Debug.LogError(m_FilePath + MissingFileText);
                return;
            }
            using (StreamReader reader = new StreamReader(m_FilePath))
            {
                while (reader.Peek() >= 0)
                    m_Lines.Add(reader.ReadLine());
            }
        }

        public List<string> GetLines()
        {
            return m_Lines;
        }

        public void InsertBeforeEnd(string line)
        {
            if (m_Lines.Count >= 2)
                m_Lines.Insert(m_Lines.Count - 2, line);
        }

        public void ReplaceInLines(string oldText, string newText)
        {
            for (int i = 0; i < m_Lines.Count; i++)
            {
                if (m_Lines[i].IndexOf(oldText, StringComparison.Ordinal) >= 0)
                    m_Lines[i] = m_Lines[i].Replace(oldText, newText);
            }
        }

        public void Save()
        {
            using (StreamWriter writer = new StreamWriter(m_FilePath, false))
            {
                foreach (string line in m_Lines)
                    writer.WriteLine(line);
            }
        }

        public void Dispose()
        {
        }
    }
}
