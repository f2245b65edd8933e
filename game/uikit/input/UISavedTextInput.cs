using NexilEngine;

// A text field that keeps its text in the player preferences under a key
// (the last account name, say), so that it shows the saved text the next
// time: loaded at start, saved on every set, on submit and when the
// application quits. An empty key disables both. A masked field never saves:
// the preferences are a plain file, and a password must not sit there in the
// clear.
public class UISavedTextInput : UITextInput
{
    public const string MaskedNotSavedWarning =
        "A masked text field does not save its text in the player preferences";

    public string prefsKey;

    private bool m_WarnedMasked;

    public override string text
    {
        get { return base.text; }
        set
        {
            base.text = value;
            Save(value ?? string.Empty);
        }
    }

    void Start()
    {
        submitHandler = Save;
        if (!string.IsNullOrEmpty(prefsKey) && PlayerPrefs.HasKey(prefsKey))
            text = PlayerPrefs.GetString(prefsKey);
    }

    void OnApplicationQuit()
    {
        SaveText();
    }

    public void SaveText()
    {
        Save(text);
    }

    private void Save(string value)
    {
        if (string.IsNullOrEmpty(prefsKey))
            return;
        if (masked)
        {
            if (!m_WarnedMasked)
                Debug.LogWarning(MaskedNotSavedWarning);
            m_WarnedMasked = true;
            return;
        }
        PlayerPrefs.SetString(prefsKey, value);
    }
}
