using System.Collections.Generic;
using NexilEngine;

// Turns a clickable widget into a drop-down list: a click builds the list
// beside the widget (a background, one label per option and a highlight, from
// one atlas and one bitmap font) and the list closes when it loses the UI
// selection. Hovering, pressing or the arrow keys move the highlight and pick
// an option, which shows on the caption label and is announced (the static
// current, the callback, the message, then current cleared).
public partial class UIDropdownList : MonoBehaviour
{
    public delegate void SelectionHandler(string option);

    // What the toolkit's option receivers answer, with the option's text.
    public const string DefaultMessage = "OnOptionPicked";
    public const string ListName = "Drop-down list";

    // Seconds of the list's fades, slides and growth.
    private const float kAnimationTime = 0.15f;
    // Seconds of the highlight's move to another label.
    private const float kHighlightTime = 0.1f;

    // The list whose selection is being announced; none otherwise.
    public static UIDropdownList current;

    public UIAtlas atlas;
    public UIBitmapFont font;
    public UITextWidget captionLabel;
    public string backgroundSpriteName;
    public string highlightSpriteName;
    // The option texts, or their localization keys when localized.
    public List<string> options = new List<string>();
    public GameObject notifyTarget;
    public string notifyMessage = DefaultMessage;
    public SelectionHandler selectionChanged;
    private string m_Selected;
    private UIWidgetPanel m_Panel;
    private GameObject m_List;
    private UISpriteWidget m_Background;
    private UISpriteWidget m_Highlight;
    private UITextWidget m_HighlightedLabel;
    private readonly List<UITextWidget> m_Labels = new List<UITextWidget>();
    public UIDropdownPlacement placement = UIDropdownPlacement.Automatic;
    public Vector2 itemPadding = new Vector2(4f, 4f);
    public float itemScale = 1f;
    public Color itemColor = Color.white;
    public Color backgroundTint = Color.white;
    public Color highlightTint = new Color(152f / 255f, 1f, 0.2f, 1f);
    public bool animated = true;
    public bool localized;
    // The background sprite's top border, taken when opening.
    private float m_BackgroundBorder;

    public bool isShown
    {
        get { return m_List != null; }
    }

    // With a caption label only a change is announced; without one, every
    // assignment of an option.
    public string selectedOption
    {
        get { return m_Selected; }
        set
        {
            bool changed = false;
            if (m_Selected != value)
            {
                m_Selected = value;
                if (value == null)
                    return;
                if (captionLabel != null)
                    captionLabel.text = localized ? UILocalization.Localize(value) : value;
                changed = true;
            }
            if (m_Selected == null || (!changed && captionLabel != null))
                return;
            current = this;
            if (selectionChanged != null)
                selectionChanged(m_Selected);
            if (notifyTarget != null && !string.IsNullOrEmpty(notifyMessage) && Application.isPlaying)
                notifyTarget.SendMessage(notifyMessage, m_Selected, SendMessageOptions.DontRequireReceiver);
            current = null;
        }
    }

    // True when the object's arrow-key navigation is off or missing: the open
    // list takes the arrow keys instead.
    public bool keyNavigation
    {
        get
        {
            Behaviour navigation = KeyNavigator();
            return navigation == null || !navigation.enabled;
        }
        set
        {
            Behaviour navigation = KeyNavigator();
            if (navigation != null)
                navigation.enabled = !value;
        }
    }

    private Behaviour KeyNavigator()
    {
        return GetComponent<UIArrowKeyNavigation>();
    }

    protected void Start()
    {
        if (string.IsNullOrEmpty(m_Selected))
        {
            if (options.Count > 0)
                selectedOption = options[0];
        }
        else
        {
            string stored = m_Selected;
            m_Selected = null;
            selectedOption = stored;
        }
    }

    protected void OnClick()
    {
        Open();
    }

    protected void OnSelect(bool selected)
    {
        Close(selected);
    }

    protected void OnKey(KeyCode key)
    {
        KeyNavigate(key);
    }

    // The localization's message when the language changed.
    protected void OnLanguageChanged(UILocalization localization)
    {
        if (localized && captionLabel != null)
            captionLabel.text = localization.Get(m_Selected);
    }

    // Moves the highlight behind the label, unless the label is still sliding in.
    public void MoveHighlight(UITextWidget label, bool instant)
    {
        if (m_Highlight == null)
            return;
        UIPositionTween sliding = label.GetComponent<UIPositionTween>();
        if (sliding != null && sliding.enabled)
            return;
        m_HighlightedLabel = label;
        UIAtlasSprite sprite = m_Highlight.ResolveSprite();
        if (sprite == null)
            return;
        float k = atlas.pixelSize;
        float ox = (sprite.inner.x - sprite.outer.x) * k;
        float oy = (sprite.inner.y - sprite.outer.y) * k;
        Vector3 p = label.cachedTransform.localPosition + new Vector3(-ox, oy, 1f);
        if (instant || !animated)
            m_Highlight.cachedTransform.localPosition = p;
        else
            UIPositionTween.Begin(m_Highlight.gameObject, kHighlightTime, p).method = UITweener.UITweenEasing.EaseOut;
    }

    // Highlights the label, selects its option and plays this object's click
    // sounds once.
    public void PickLabel(UITextWidget label, bool instant)
    {
        MoveHighlight(label, instant);
        UIEventRelay relay = label.GetComponent<UIEventRelay>();
        selectedOption = relay != null ? relay.parameter as string : null;
        UITriggeredSound[] sounds = GetComponents<UITriggeredSound>();
        for (int i = 0; i < sounds.Length; ++i)
        {
            if (sounds[i].trigger == UITriggeredSound.UISoundTrigger.OnClick)
                UITools.PlayUISound(sounds[i].clip, sounds[i].volume, 1f);
        }
    }

    public void ItemHovered(GameObject go, bool over)
    {
        if (over)
            MoveHighlight(go.GetComponent<UITextWidget>(), false);
    }

    public void ItemPressed(GameObject go, bool pressed)
    {
        if (pressed)
            PickLabel(go.GetComponent<UITextWidget>(), true);
    }

    // The arrow keys pick the neighbouring option and stop at the ends;
    // escape closes the list.
    public void KeyNavigate(KeyCode key)
    {
        if (!enabled || !gameObject.activeInHierarchy || !keyNavigation)
            return;
        int i = m_Labels.IndexOf(m_HighlightedLabel);
        if (key == KeyCode.UpArrow)
        {
            if (i > 0)
                PickLabel(m_Labels[i - 1], false);
        }
        else if (key == KeyCode.DownArrow)
        {
            if (i + 1 < m_Labels.Count)
                PickLabel(m_Labels[i + 1], false);
        }
        else if (key == KeyCode.Escape)
        {
            Close(false);
        }
    }

    // Closes the shown list unless the selection went to it; animated, the
    // list fades out for a moment with its colliders off.
    public void Close(bool selected)
    {
        if (selected || m_List == null)
            return;
        m_Labels.Clear();
        keyNavigation = false;
        if (animated)
        {
            UIWidget[] widgets = m_List.GetComponentsInChildren<UIWidget>();
            for (int i = 0; i < widgets.Length; ++i)
            {
                Color c = widgets[i].color;
                c.a = 0f;
                UIColorTween.Begin(widgets[i].gameObject, kAnimationTime, c).method = UITweener.UITweenEasing.EaseOut;
            }
            Collider[] colliders = m_List.GetComponentsInChildren<Collider>();
            for (int i = 0; i < colliders.Length; ++i)
                colliders[i].enabled = false;
            Object.Destroy(m_List, kAnimationTime);
        }
        else
        {
            UITools.DestroySafely(m_List);
        }
        m_Background = null;
        m_Highlight = null;
        m_List = null;
    }
}
