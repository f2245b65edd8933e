using NexilEngine;

// The tap effect: it stays under the finger until the touch lifts.
public class TouchUIEffectAI : UIEffectAI
{
    // The plane in front of the UI camera the finger's point is put on.
    public const float PointerDepth = 1f;

    public override void Update()
    {
        Camera uiCamera = UICamera.firstActiveEventCamera;
        if (uiCamera != null)
        {
            Vector3 pointer = Input.mousePosition;
            transform.localPosition = uiCamera.ScreenToWorldPoint(new Vector3(pointer.x, pointer.y, PointerDepth));
        }
        if (Input.GetMouseButtonUp(0))
            base.Finish();
    }
}
