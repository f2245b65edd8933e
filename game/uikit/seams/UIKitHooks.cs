using System;
using NexilEngine;

// What the toolkit needs of parts that come later: the game's screen
// adapter and texture fitting, and the engine's audio listener and sources.
// Each entry is null until its part installs it; the null behaviour is
// stated per entry. Main thread only.
public static class UIKitHooks
{
    // Whether the screen adapter already scales the object. Null: nothing is
    // adapted.
    public static Func<GameObject, bool> isScreenAdapted;

    // The screen adapter's rescaling of a button under an adapted object.
    // Null: buttons keep their design scale.
    public static Action<UIButtonTint> adaptButtonScale;

    // The screen adapter's set-up of a drag-scroll panel whose adaptation
    // flag is set, at its wake-up. Null: panels scroll in design units.
    public static Action<UIDragScrollPanel> adaptDragPanel;

    // The screen adapter's widening of a sprite widget whose screen-width
    // flag is set, at its start. Null: sprites keep their design width.
    public static Action<UIWidget> stretchWidth;

    // The game's screen fitting of a texture widget, at its start. Null:
    // texture widgets keep their size.
    public static Action<UITextureWidget> fitTextureToScreen;

    // The engine's audio listener and sources. Null: UI sounds play nothing
    // and volume tweens find no audio source.
    public static readonly IUISoundOutput engineSoundOutput = new EngineUISoundOutput();
    public static IUISoundOutput soundOutput = engineSoundOutput;

    public static bool IsScreenAdapted(GameObject go)
    {
        return isScreenAdapted != null && isScreenAdapted(go);
    }
}
