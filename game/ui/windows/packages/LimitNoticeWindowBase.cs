using NexilEngine;

// The popup a level-package offer announces itself with (the plain kind and
// the VIP kind): text 30174 with the package's picture number, a button that
// closes it and opens the package's own window with the package id, and a
// close button. A package the manager does not know leaves the prefab's text.
public abstract class LimitNoticeWindowBase : BaseWindow
{
    public const int NoticeText = 30174;

    public GameObject goButton;
    public GameObject closeButton;
    public UITextWidget noticeLabel;
    public int packageId;

    // The window the go button opens.
    protected abstract EnumUIType PackageWindow { get; }

    // The package's picture number; false when the manager has no such package.
    protected abstract bool TryGetImageIndex(int id, out int imageIndex);

    protected abstract void FindManager();

    public override void Show()
    {
        FindManager();
        ButtonEvent.OnClick(closeButton, OnCloseClicked);
        ButtonEvent.OnClick(goButton, OnGoClicked);
        base.Show();
    }

    // [package id]; an id that is no number reads as 0, which no package has.
    public override void SetShown(object data)
    {
        if (OpenData.Count(data) > 0)
            packageId = LimitPackageText.Id(OpenData.Get(data, 0));
        base.SetShown(data);
        Draw();
    }

    public void Draw()
    {
        int imageIndex;
        if (TryGetImageIndex(packageId, out imageIndex))
            WindowText.SetText(noticeLabel, WindowText.FormatText(NoticeText, imageIndex));
    }

    public void OnGoClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { GetUIType() });
        UIManager.Instance.OpenWindow(false, PackageWindow, new object[] { packageId });
    }

    public void OnCloseClicked(ButtonScript sender, object value, object arg1, object arg2)
    {
        UIManager.Instance.CloseWindows(new EnumUIType[] { GetUIType() });
    }
}
