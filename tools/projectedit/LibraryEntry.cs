namespace NexilEditor.ProjectEdit
{
    // One library of a modification file: "path" or "path:weak".
    public class LibraryEntry
    {
        public const string WeakMarker = "weak";

        private string m_FilePath;
        private bool m_Weak;

        public LibraryEntry(string text)
        {
            m_Weak = false;
            if (text.Contains(":"))
            {
                string[] pieces = text.Split(':');
                m_FilePath = pieces[0];
                m_Weak = string.Compare(pieces[1], WeakMarker) == 0;
            }
            else
            {
                m_FilePath = text;
            }
        }

        public string GetFilePath()
        {
            return m_FilePath;
        }

        public void SetFilePath(string filePath)
        {
            m_FilePath = filePath;
        }

        public bool IsWeak()
        {
            return m_Weak;
        }

        public void SetWeak(bool weak)
        {
            m_Weak = weak;
        }
    }
}
