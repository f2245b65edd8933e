using System.Collections.Generic;

// The windows and tips the progress list and the event managers show, as
// the window manager shows them; tests record instead.
public interface IGameWindows
{
    // The window of that type with the one argument list.
    void OpenWindow(int windowType, bool closeOthers, object[] arguments);

    bool IsWindowOpen(int windowType);

    void ShowTip(string text);

    void CloseWaitingWindow();
}

// The window manager behind IGameWindows, unless a test installs another.
public static class GameWindows
{
    public const int RewardWindow = 116;

    public static IGameWindows Installed;

    public static IGameWindows Current
    {
        get { return Installed ?? UIManagerWindows.Shared; }
    }

    // The reward window with the answer's goods list, when it has one;
    // the other windows stay open.
    public static void OpenRewards(Dictionary<string, object> data)
    {
        List<GoodsBean> rewards = GameUtil.GetListParam(data);
        if (rewards != null)
            Current.OpenWindow(RewardWindow, false, new object[] { rewards });
    }

    private sealed class UIManagerWindows : IGameWindows
    {
        public static readonly UIManagerWindows Shared = new UIManagerWindows();

        public void OpenWindow(int windowType, bool closeOthers, object[] arguments)
        {
            UIManager.Instance.OpenWindow(closeOthers, (EnumUIType)windowType, arguments);
        }

        public bool IsWindowOpen(int windowType)
        {
            return UIManager.Instance.GetWindowObject((EnumUIType)windowType) != null;
        }

        public void ShowTip(string text)
        {
            UIManager.Instance.ShowTip(text);
        }

        public void CloseWaitingWindow()
        {
            UIManager.Instance.CloseWaitingWindow();
        }
    }
}
