using System;
using System.Collections.Generic;
using NexilEngine;

// Shows the engine's log on the device: every message logged on the main
// thread from Awake on is kept, the latest MaxLines per log type, and drawn
// in a GUI window with one tab per type. Holding three touches (or mouse
// buttons 0 and 1) shows and hides the window, at most once every
// kToggleInterval seconds.
//
// Main thread only; the lists are not locked.
public class LogConsole : MonoBehaviour
{
    public const int MaxLines = 250;
    public const int WindowId = 5173;
    public const float MarginX = 16f;
    public const float MarginY = 8f;

    private const float kToggleInterval = 2f;
    private const int kGestureTouches = 3;
    // A scroll position past any content: the view shows its last lines.
    private const float kScrollToEnd = 100000f;
    private const int kPlainLogType = (int)LogType.Log;

    // The console that registered the log callback.
    public static LogConsole Instance { get; set; }

    // Tab labels: the log types' names in value order.
    internal string[] typeNames;
    internal List<string>[] lines;
    internal Vector2[] scrollPositions;
    internal bool visible;
    internal float lastToggleTime;
    internal int selectedType = kPlainLogType;
    internal Rect windowRect;

    public LogConsole()
    {
        typeNames = Enum.GetNames(typeof(LogType));
        lines = new List<string>[typeNames.Length];
        scrollPositions = new Vector2[typeNames.Length];
        for (int i = 0; i < lines.Length; i++)
        {
            lines[i] = new List<string>(MaxLines);
            scrollPositions[i] = new Vector2(0f, 1f);
        }
    }

    private void Awake()
    {
        Instance = this;
        // Replaces any handler registered before.
        Application.RegisterLogCallback(HandleLog);
    }

    // The application's log callback. Errors, warnings and exceptions keep
    // their stack trace as a line of its own.
    public void HandleLog(string condition, string stackTrace, LogType type)
    {
        int index = (int)type;
        if (index < 0 || index >= lines.Length)
            return; // the engine reports no other type
        bool keepTrace = type == LogType.Error || type == LogType.Warning || type == LogType.Exception;
        AddLine(lines[index], condition, keepTrace ? stackTrace : null);
        scrollPositions[index] = new Vector2(0f, kScrollToEnd);
    }

    // The oldest lines go first; the trace may make the list one over the
    // limit until the next line.
    private static void AddLine(List<string> list, string message, string trace)
    {
        while (list.Count >= MaxLines)
            list.RemoveAt(0);
        list.Add(message);
        if (!string.IsNullOrEmpty(trace))
            list.Add(trace);
    }

    private void Update()
    {
        bool held = Input.touchCount >= kGestureTouches || (Input.GetMouseButton(0) && Input.GetMouseButton(1));
        ToggleOnGesture(held, Time.time);
    }

    // Holding the gesture toggles the window once every kToggleInterval seconds.
    internal void ToggleOnGesture(bool gestureHeld, float now)
    {
        if (!gestureHeld)
            return;
        if (now - lastToggleTime > kToggleInterval)
        {
            visible = !visible;
            lastToggleTime = now;
        }
    }

    // The window in the Layout and Repaint events only: the console takes no input.
    private void OnGUI()
    {
        EventKind kind = Event.current.type;
        if (!visible || (kind != EventKind.LayoutPass && kind != EventKind.Paint))
            return;
        windowRect = new Rect(MarginX, MarginY, Screen.width - 2f * MarginX, Screen.height - 2f * MarginY);
        GUI.Window(WindowId, windowRect, DrawWindow, string.Empty);
    }

    private void DrawWindow(int windowId)
    {
        try
        {
            GUILayout.BeginVertical();
            selectedType = GUILayout.Toolbar(selectedType, typeNames);
            if (selectedType >= 0 && selectedType < lines.Length && lines[selectedType].Count > 0)
            {
                scrollPositions[selectedType] = GUILayout.BeginScrollView(scrollPositions[selectedType]);
                List<string> shown = lines[selectedType];
                for (int i = 0; i < shown.Count; i++)
                    GUILayout.Label(shown[i]);
                GUILayout.EndScrollView();
            }
            GUILayout.EndVertical();
        }
        catch (Exception exception)
        {
            Debug.LogException(exception);
        }
    }
}
