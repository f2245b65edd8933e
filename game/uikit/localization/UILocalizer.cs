using NexilEngine;

// Puts the text stored under its key in the language table into the widget
// on its object: a label shows the text (or, as a text input field's label,
// the field's placeholder does), a sprite shows the sprite of that name. It
// applies itself again whenever the language changes.
public class UILocalizer : MonoBehaviour
{
    // When empty at the first application, the label's text is the key: the
    // text placed in the prefab names its translation.
    public string key;

    private string m_AppliedLanguage;
    private bool m_Started;

    // The language of the last application.
    public string appliedLanguage
    {
        get { return m_AppliedLanguage; }
    }

    public void Apply()
    {
        UILocalization table = UILocalization.instance;
        UIWidget widget = GetComponent<UIWidget>();
        UITextWidget label = widget as UITextWidget;
        UISpriteWidget sprite = widget as UISpriteWidget;

        if (label != null && string.IsNullOrEmpty(m_AppliedLanguage) && string.IsNullOrEmpty(key))
            key = label.text;
        string value = string.IsNullOrEmpty(key) ? string.Empty : table.Get(key);

        if (label != null)
        {
            // The label of a text input field shows what is typed; the value
            // becomes the field's placeholder instead.
            UITextInput input = label.gameObject.GetComponentInParent<UITextInput>();
            if (input != null && input.label == label)
                input.placeholder = value;
            else
                label.text = value;
        }
        else if (sprite != null)
        {
            sprite.spriteName = value;
            sprite.SnapToPixels();
        }
        m_AppliedLanguage = table.activeLanguage;
    }

    protected virtual void Start()
    {
        m_Started = true;
        if (UILocalization.isActive)
            Apply();
    }

    // A localizer disabled through a language change catches up here; one
    // that has not started waits for its start.
    protected virtual void OnEnable()
    {
        if (m_Started && UILocalization.isActive)
            Apply();
    }

    // The language table's change notice (UILocalization.LanguageChangedMessage).
    public void OnLanguageChanged(UILocalization table)
    {
        if (m_AppliedLanguage != table.activeLanguage)
            Apply();
    }
}
