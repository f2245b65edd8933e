using NexilEngine;

// What the UI camera tracks of one pointer (a mouse button, a finger, or the
// keyboard and controller) from its press to its release.
public class MouseOrTouch
{
    // The camera that was handling events when the pointer went down.
    public Camera pressCamera;
    // The object under the pointer now.
    public GameObject over;
    // The object that received the press.
    public GameObject pressed;
    // The object that receives the drag messages.
    public GameObject dragged;
    // Screen pixels.
    public Vector2 position;
    // Movement since the previous frame.
    public Vector2 delta;
    // Movement since the press (zeroed at the press).
    public Vector2 totalDelta;
    // Real time of the last click, for double clicks.
    public float lastClickTime;
    public UICamera.UIClickMode clickMode = UICamera.UIClickMode.Always;
    // A touch that began this frame.
    public bool isNew = true;
    // Between press and release.
    public bool pressActive;
    // The drag distance was exceeded during this press.
    public bool dragActive;
}
