// The device's secure credential store: a text put and got under a key.
// Nothing kept here ever reaches the player preferences or a log.
public interface ICredentialStore
{
    // The stored text, or the empty text when there is none.
    string Get(string key);

    void Put(string key, string value);
}
