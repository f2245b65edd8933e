// The owners of what the configuration files hold, as the configuration
// store has them read a file again once a download replaced it: a record
// table by its file name, and the text table. They stand above the store, so
// the start-up hands them to it.
public interface IConfigReaders
{
    bool LoadTable(string name);
    void LoadTexts();
}
