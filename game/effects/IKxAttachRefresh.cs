// An effect component that must set itself up again when its object is
// attached under a new parent with its authored pose (a camera-facing
// billboard picks a new angle and faces the camera at once).
public interface IKxAttachRefresh
{
    void Refresh();
}
