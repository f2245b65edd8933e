using NexilEngine;

// Type 58: two buttons that each show a popup, made on the first press and
// shown again on later ones. Popup A is a child of the window and goes with
// it; popup B stands at the scene root, so hiding the window destroys it.
// The icon and tab arrays are the prefab's; the code does not drive them.
public class PopupMenuWindow : BaseWindow
{
    public const EnumUIType WindowType = EnumUIType.Window58;
    public const string PopupAPath = "UI/Popups/SimplePopup";
    public const string PopupBPath = "UI/Popups/ListPopup";
    public const float PopupADepth = -100f;

    public GameObject popupButtonA;
    public GameObject popupButtonB;
    public GameObject spareButton;
    public UISpriteWidget[] iconSprites = new UISpriteWidget[4];
    public UIButtonTint[] tabTints = new UIButtonTint[5];
    public UISpriteWidget[] tabSprites = new UISpriteWidget[5];
    public GameObject popupPrefabB;
    public PopupPanel popupB;
    public GameObject popupPrefabA;
    public PopupPanel popupA;

    public override EnumUIType GetUIType()
    {
        return WindowType;
    }

    public override void Show()
    {
        popupPrefabB = ResourceLoader.Instance.Load(PopupBPath) as GameObject;
        popupPrefabA = ResourceLoader.Instance.Load(PopupAPath) as GameObject;
        Register(popupButtonA, OnPopupA);
        Register(popupButtonB, OnPopupB);
        Register(spareButton, OnSpare);
        base.Show();
    }

    private static void Register(GameObject button, ButtonHandler handler)
    {
        if (button != null)
            UIManager.Instance.AddButtonEvent(button, ButtonEvent.Click, handler, true, null);
    }

    public override void SetHidden()
    {
        if (popupB != null)
            DestroyImmediate(popupB.gameObject);
        popupB = null;
        base.SetHidden();
    }

    public void OnPopupA(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (popupA == null && popupPrefabA != null)
        {
            GameObject parent = rootWidget != null ? rootWidget.gameObject : gameObject;
            GameObject child = UITools.AddChild(parent, popupPrefabA);
            Vector3 place = child.transform.localPosition;
            child.transform.localPosition = new Vector3(place.x, place.y, PopupADepth);
            popupA = child.GetComponent<PopupPanel>();
        }
        if (popupA != null)
            popupA.gameObject.SetActive(true);
    }

    public void OnPopupB(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (popupB == null && popupPrefabB != null)
        {
            GameObject made = (GameObject)Instantiate(popupPrefabB);
            popupB = made.GetComponent<PopupPanel>();
        }
        if (popupB != null)
            popupB.gameObject.SetActive(true);
    }

    public void OnSpare(ButtonScript sender, object value, object arg1, object arg2)
    {
    }
}
