using NexilEngine;

// What a carousel's model does with the finger: drags move the carousel and
// the release steps it (CarouselSwipe); a tap that is no drag's end is the
// form's own.
public abstract class CarouselModelItem : MonoBehaviour
{
    public int index;

    private CarouselSwipe m_Swipe;

    protected abstract CarouselAccess State { get; }

    public CarouselSwipe Swipe
    {
        get
        {
            if (m_Swipe == null)
                m_Swipe = new CarouselSwipe(State);
            return m_Swipe;
        }
    }

    protected abstract void OnTapped();

    public void OnDrag(Vector2 delta)
    {
        Swipe.Drag(delta);
    }

    public void OnPress(bool pressed)
    {
        Swipe.Press(pressed, this);
    }

    public void OnClick()
    {
        if (Swipe.TakeClick())
            OnTapped();
    }
}
