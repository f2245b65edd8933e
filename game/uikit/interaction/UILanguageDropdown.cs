using NexilEngine;

// Lets the player choose the language in the drop-down list on this object:
// the list offers the language table's languages, shows the current one, and
// a pick switches the table to it.
public class UILanguageDropdown : MonoBehaviour
{
    public UIDropdownList list;

    private void Start()
    {
        list = GetComponent<UIDropdownList>();
        Refresh();
        if (list != null)
        {
            list.notifyTarget = gameObject;
            list.notifyMessage = UIDropdownList.DefaultMessage;
        }
    }

    // Fills the list with the names of the table's languages; nothing
    // without a list or without languages.
    public void Refresh()
    {
        UILocalization table = UILocalization.instance;
        if (list == null || table == null || table.languages == null || table.languages.Length == 0)
            return;
        list.options.Clear();
        TextAsset[] languages = table.languages;
        for (int i = 0; i < languages.Length; ++i)
        {
            if (languages[i] != null)
                list.options.Add(languages[i].name);
        }
        list.selectedOption = table.activeLanguage;
    }

    private void OnOptionPicked(string language)
    {
        UILocalization table = UILocalization.instance;
        if (table != null)
            table.activeLanguage = language;
    }
}
