using NexilEngine;

// One place of the pet row, on a pet's model or a free or locked node: a
// drag moves the whole row, the release steps the pet window's index, and a
// tap that was no drag opens the pet's detail or, on a free place, the pets
// that can be put there.
public class PetModelNode : MonoBehaviour
{
    public const float DragThreshold = 1f;

    public Transform rowRoot;
    public PetItemData pet;
    public PetNodeMarker marker;
    public bool movedRight;
    public bool movedLeft;
    public bool dragged;
    public int petNumber;
    public bool locked;

    protected virtual void Awake()
    {
        if (rowRoot == null)
            rowRoot = transform.parent;
    }

    public void Set(bool isLocked, int number, PetItemData record)
    {
        locked = isLocked;
        petNumber = number;
        pet = record;
        marker = GetComponent<PetNodeMarker>();
        if (marker != null)
            marker.SetState(locked);
    }

    public void OnDrag(Vector2 delta)
    {
        float x = delta.x * CarouselAccess.DragScale();
        if (x > DragThreshold)
            movedRight = true;
        else if (x < -DragThreshold)
            movedLeft = true;
        else
            return;
        dragged = true;
        if (rowRoot == null)
            return;
        Vector3 at = rowRoot.localPosition;
        rowRoot.localPosition = new Vector3(at.x + x, at.y, at.z);
    }

    public void OnPress(bool pressed)
    {
        if (movedLeft && PetWindow.currentIndex < PetWindow.petCount - 1)
            PetWindow.currentIndex++;
        if (movedRight && PetWindow.currentIndex > 0)
            PetWindow.currentIndex--;
        if (!pressed)
            NotificationCenter.Instance.PostNotification(PetWindow.RowMoved, this, null);
        movedLeft = false;
        movedRight = false;
    }

    public void OnClick()
    {
        if (dragged)
        {
            dragged = false;
            return;
        }
        if (locked)
            return;
        if (pet != null && pet.flagA)
            UIManager.Instance.OpenWindow(true, PetWindows.DetailWindow, new object[] { pet });
        else
            UIManager.Instance.OpenWindow(true, PetWindows.SkillWindow, new object[] { petNumber, (int)PetWindows.PetWindow });
    }
}

// The mark on a node of the pet row: the first child always, the second
// (the lock) only on a locked place.
public class PetNodeMarker : MonoBehaviour
{
    public GameObject firstChild;
    public GameObject secondChild;

    public void SetState(bool flag)
    {
        GameUtil.SetActive(firstChild, true);
        GameUtil.SetActive(secondChild, flag);
    }
}

// The overlay that lowers the pet row out of sight; its close button puts
// the row back.
public class PetRowOverlay : MonoBehaviour
{
    public GameObject closeButton;
    public Transform rowRoot;

    protected virtual void Start()
    {
        if (closeButton != null)
            UIManager.Instance.AddButtonEvent(closeButton, ButtonEvent.Click, OnCloseClick, true, null);
    }

    public void OnCloseClick(ButtonScript sender, object value, object arg1, object arg2)
    {
        if (rowRoot != null)
            rowRoot.localPosition = Vector3.zero;
        GameUtil.SetActive(gameObject, false);
    }
}
