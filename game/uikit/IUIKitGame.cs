// What the toolkit reads of the game that runs it. The toolkit sits below the
// game (in the firstpass assembly, which cannot see the game's), so the game
// hands this in at start-up.
public interface IUIKitGame
{
    // While set, the UI camera sends no drag messages and a drag does not
    // cost the click.
    bool DragLocked { get; }
}
