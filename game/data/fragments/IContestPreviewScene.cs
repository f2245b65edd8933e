// The battle-side scene that previews a treasure contest: it is set up with
// the contest's value while it stands as the main behaviour's current scene
// object.
public interface IContestPreviewScene
{
    void SetUpPreview(int value);
}
