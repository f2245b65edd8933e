using NexilEngine;

// Pages the great-soldier detail by dragging its model sideways: the drag
// moves the model, the release steps the shown index (a drag both ways
// cancels out) and says which way it went.
public class ModelSwipeHandler : MonoBehaviour
{
    public const string SwipedNotification = "ModelSwiped";
    public const float DragThreshold = 1f;

    public Transform cachedTransform;
    public bool movedRight;
    public bool movedLeft;

    protected virtual void Start()
    {
        cachedTransform = transform;
    }

    public void OnDrag(Vector2 delta)
    {
        float dx = delta.x * CarouselAccess.DragScale();
        Transform moved = cachedTransform != null ? cachedTransform : transform;
        if (dx > DragThreshold)
            movedRight = true;
        else if (dx < -DragThreshold)
            movedLeft = true;
        else
            return;
        Vector3 at = moved.localPosition;
        moved.localPosition = new Vector3(at.x + dx, at.y, at.z);
    }

    public void OnPress(bool pressed)
    {
        int count = GreatSoldierDetailWindow.pageCount;
        if (GreatSoldierDetailWindow.currentIndex < count && movedLeft)
        {
            GreatSoldierDetailWindow.currentIndex += 1;
            if (GreatSoldierDetailWindow.currentIndex >= count)
                GreatSoldierDetailWindow.currentIndex = 0;
        }
        if (movedRight)
        {
            GreatSoldierDetailWindow.currentIndex -= 1;
            if (GreatSoldierDetailWindow.currentIndex < 0)
                GreatSoldierDetailWindow.currentIndex = count - 1;
        }
        if (!pressed)
            NotificationCenter.Instance.PostNotification(SwipedNotification, this, movedLeft, false);
        movedLeft = false;
        movedRight = false;
    }
}
