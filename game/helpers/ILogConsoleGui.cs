using System;
using NexilEngine;

// What the in-game log console draws with: the immediate-mode GUI's window,
// layout and controls, the current GUI event and the screen's size. The
// managed GUI is not part of the engine's API yet; until it is, nothing
// installs this and the console captures lines without drawing them.
public interface ILogConsoleGui
{
    // The type of the GUI event being handled (7 repaint, 8 layout).
    int EventType { get; }

    float ScreenWidth { get; }

    float ScreenHeight { get; }

    // A window with the id, placed at the rectangle, whose contents draw calls.
    void Window(int id, Rect rect, Action<int> draw, string title);

    void BeginVertical();

    void EndVertical();

    // The index of the selected button.
    int Toolbar(int selected, string[] texts);

    // The scroll position after this event.
    Vector2 BeginScrollView(Vector2 scrollPosition);

    void EndScrollView();

    void Label(string text);
}
