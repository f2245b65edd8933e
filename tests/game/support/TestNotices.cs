using System.Collections.Generic;
using System.IO;

// The game's notice manager as the tests of the features that raise and
// clear notices read it: a fresh singleton without a saved file, and the
// stored notices of a kind as "id:count" texts.
internal static class TestNotices
{
    public static void Reset()
    {
        NoticeManager.Release();
        if (File.Exists(NoticeManager.FilePath))
            File.Delete(NoticeManager.FilePath);
    }

    // Null when the kind has no list (it was never raised, or cleared).
    public static List<string> Of(int kind)
    {
        List<NoticeData> notices = NoticeManager.Instance.GetNotices((EnumNoticeUI)kind);
        if (notices == null)
            return null;
        List<string> texts = new List<string>();
        foreach (NoticeData notice in notices)
            texts.Add(notice.Id + ":" + notice.Count);
        return texts;
    }
}
