// The player's random names, from the name lists of the login data: the next
// name of a list into a name field.
public static class RandomNames
{
    public const int NoNameText = 30085;

    // An empty name tips only when the player asked for one (the field keeps
    // its text); otherwise it clears the field.
    public static void Fill(UITextInput input, int listKey, bool showTip)
    {
        string name = LoginData.Instance.NextNotice(listKey);
        if (string.IsNullOrEmpty(name) && showTip)
        {
            UIManager.Instance.ShowTip(WindowText.Text(NoNameText));
            return;
        }
        if (input != null)
            input.text = name ?? string.Empty;
    }
}
