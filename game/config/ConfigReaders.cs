// The record tables and the text table, read again for the configuration
// store after a download.
public class ConfigReaders : IConfigReaders
{
    public bool LoadTable(string name)
    {
        return PrototypeManager.Instance.LoadTable(name);
    }

    public void LoadTexts()
    {
        TextManager.Instance.Load();
    }
}
