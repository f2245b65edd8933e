using NexilEngine;

// Lets the player drag its object over the ground with the mouse or a
// finger, through the main camera: the object follows the pointer along the
// level plane it was pressed at, keeping its height.
public class MouseDragMover : MonoBehaviour
{
    public bool dragging;
    public Vector3 pressedPosition;
    public Vector3 screenPoint;
    public Vector3 offset;
    public float planeHeight;

    public void OnMouseDown()
    {
        Camera eye = Camera.main;
        if (eye == null)
            return;
        pressedPosition = transform.position;
        planeHeight = pressedPosition.y;
        screenPoint = eye.WorldToScreenPoint(pressedPosition);
        Vector3 mouse = Input.mousePosition;
        offset = pressedPosition - eye.ScreenToWorldPoint(new Vector3(mouse.x, mouse.y, screenPoint.z));
    }

    // The pointer's point at the pressed depth, shifted by the grip, seen
    // from the camera down onto the pressed level; a line that never meets
    // that level leaves the object where it is.
    public void OnMouseDrag()
    {
        Camera eye = Camera.main;
        if (eye == null)
            return;
        dragging = true;
        Vector3 mouse = Input.mousePosition;
        Vector3 point = eye.ScreenToWorldPoint(new Vector3(mouse.x, mouse.y, screenPoint.z)) + offset;
        Vector3 from = eye.transform.position;
        Vector3 direction = point - from;
        if (Mathf.Approximately(direction.y, 0f))
            return;
        float along = (planeHeight - from.y) / direction.y;
        if (along <= 0f)
            return;
        transform.position = from + direction * along;
    }

    public void OnMouseUp()
    {
        dragging = false;
    }

    public void OnDisable()
    {
        dragging = false;
    }
}
