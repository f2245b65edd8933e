using NexilEngine;

// One page of the recruit event's heroes, on the hero's model. A sideways
// drag moves every page together (they share the parent); the release
// steps to the next or the previous page, never past the ends, and eases
// there; a tap that ends no drag opens the hero.
public class HeroPageSwiper : MonoBehaviour
{
    public const string PageChanged = "HeroPageChanged";
    public const float DragThreshold = 1f;
    public const float SnapTime = 0.5f;
    public const int ReturnWindow = 106;

    public HeroPrototype heroPrototype;
    public Transform pager;
    public int page;
    public int pageCount;
    public bool draggedRight;
    public bool draggedLeft;
    public bool dragged;

    public void Awake()
    {
        pager = transform.parent;
    }

    public void Init(int heroId, int page, int pageCount)
    {
        heroPrototype = PrototypeManager.Instance.GetPrototype<HeroPrototype>(heroId);
        this.page = page;
        this.pageCount = pageCount;
    }

    public void OnDrag(Vector2 delta)
    {
        if (pager == null)
            return;
        IGameHost main = GameHost.Current;
        float s = delta.x * ((object)main != null ? main.UiScale : 1f);
        if (s > DragThreshold)
        {
            draggedRight = true;
            draggedLeft = false;
        }
        else if (s < -DragThreshold)
        {
            draggedRight = false;
            draggedLeft = true;
        }
        else
            return;
        dragged = true;
        Vector3 at = pager.localPosition;
        pager.localPosition = new Vector3(at.x + s, at.y, at.z);
    }

    public void OnPress(bool pressed)
    {
        if (pressed || pager == null)
            return;
        if (page < pageCount && draggedLeft)
            page += 1;
        if (page > 1 && draggedRight)
            page -= 1;
        draggedLeft = false;
        draggedRight = false;
        Vector3 at = pager.localPosition;
        Tweener.MoveTo(pager.gameObject,
                       Tweener.MakeArgs(Tweener.Key.Position, new Vector3(-RecruitEventWindow.PageWidth * (page - 1), at.y, at.z),
                                        Tweener.Key.Local, true, Tweener.Key.Delay, 0f, Tweener.Key.Duration, SnapTime));
        NotificationCenter.Instance.PostNotification(PageChanged, this, page);
    }

    public void OnClick()
    {
        if (dragged)
        {
            dragged = false;
            return;
        }
        if (heroPrototype == null)
            return;
        UIManager.Instance.OpenWindow(true, Window860.WindowType,
                                      new object[] { EnumOfficialEventsType.Event109515 });
        Window860 window = UIManager.Instance.GetWindow<Window860>(Window860.WindowType);
        if (window != null)
            window.Open(HeroItemData.CreateFromPrototype(heroPrototype.Id), ReturnWindow, 1, 0);
    }
}
