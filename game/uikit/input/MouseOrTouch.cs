using NexilEngine;

// What the UI camera keeps of one pointer: a mouse button, a finger, or the
// keyboard and controller together. Main thread only.
public class MouseOrTouch
{
    // The camera that was handling events when the pointer went down.
    public Camera pressCamera;
    // The object under the pointer now.
    public GameObject over;
    // The object that received the press.
    public GameObject pressed;
    // The object that receives the drag messages (the pressed object).
    public GameObject dragged;
    // Screen pixels.
    public Vector2 position;
    // Movement since the previous frame.
    public Vector2 delta;
    // Movement since the press.
    public Vector2 totalDelta;
    // Real time of the last click, for double clicks.
    public float lastClickTime;
    // Whether a release still counts as a click.
    public UICamera.UIClickMode clickMode = UICamera.UIClickMode.Always;
    // Just made: a finger that went down this frame.
    public bool isNew = true;
    // Between press and release.
    public bool pressActive;
    // The drag distance was passed during this press.
    public bool dragActive;
    // The part of the travel that took the pointer to the drag distance,
    // along the way it went: what a drag that skips its threshold leaves
    // out. The first frame past the distance may carry any travel beyond it
    // (as much as the frame rate lets a finger cover in one frame); only
    // this part is the threshold's, the rest is the drag's own.
    public Vector2 dragStartTravel;
}
