// The two notifications that go with the carousels, the same names in both.
public static class CarouselNotices
{
    // Posted, without data, after a swipe or another window changed the
    // carousel's selected index; the carousel follows it.
    public const string Swiped = "CarouselSwiped";
    // Posted by the detail panel when it starts (or, put aside at once,
    // ends) its move; the data is the selected index, a boxed int.
    public const string Moved = "CarouselMoved";
}
