namespace ApiScenarios
{
    // A marker of a derived script class: searches for Marker find it too.
    public class OtherMarker : Marker
    {
    }
}
