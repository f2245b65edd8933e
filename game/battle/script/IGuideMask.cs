// The guide's mask window as the guide steps drive it: a hole over what the
// player is to tap, or a text over the screen; the window is found by this
// interface among the open windows.
public interface IGuideMask
{
    void ShowOperationGuide(GuideMaskSetup setup);

    void ShowTapGuide(GuideTextSetup setup);
}
