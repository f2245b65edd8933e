using System;
using System.Collections;
using System.Collections.Generic;
using System.Globalization;
using NexilEngine;

// The update from the game server, driven by the update window one step at a
// time: the two version lists, then every file newer than its local copy.
// The pending list is saved after every file, so an interrupted update
// resumes at the next start with what is left. Each coroutine polls its
// request, yielding a boxed 1 each frame, so that the progress text follows.
public partial class ConfigVersionManager
{
    public const int DownloadFailedTipId = 30056;
    public const string DownloadFailedMessage = "The download failed. Try again?";

    private static readonly object s_PollValue = 1;

    public IEnumerator DownloadVersionLists(string[] names)
    {
        LogUtil.Log("Downloading the version lists from " + BaseUrl + ": " + string.Join(", ", names));
        bool allOk = true;
        DoneCount = 0;
        TotalCount = 2;
        for (int i = 0; i < names.Length; i++)
        {
            DoneCount++;
            CurrentPercent = 0;
            WWW request = new WWW(BaseUrl + names[i]);
            while (!IsFinished(request))
            {
                CurrentPercent = (int)(request.progress * 100f);
                yield return s_PollValue;
            }
            if (!SaveDownloadedFile(request, names[i]))
            {
                allOk = false;
                break;
            }
        }
        FinishDownloads(allOk);
    }

    // Every entry of the new list that is missing locally or newer than the
    // current one joins the pending list; ids left from an interrupted update
    // stay and count.
    public void CollectDownloads()
    {
        foreach (KeyValuePair<int, ConfigVersionData> pair in NewVersions)
        {
            ConfigVersionData entry = pair.Value;
            if (IsExcluded(entry))
                continue;
            if (!HasSafePath(entry))
            {
                LogUtil.LogError("The configuration entry " + entry.Id + " has an unsafe name: " + entry.Name);
                continue;
            }
            string name = GetRelativePath(entry);
            if (!FileUtil.FileExists(FileUtil.GetDataFolder() + name))
            {
                LogUtil.Log("New configuration file " + name + " version " + entry.Version.ToString(CultureInfo.InvariantCulture));
                AddPendingId(pair.Key);
                continue;
            }
            ConfigVersionData current = GetCurrentVersion(pair.Key);
            if (current != null && entry.Version > current.Version)
            {
                LogUtil.Log("Newer configuration file " + name + " version " + entry.Version.ToString(CultureInfo.InvariantCulture) +
                            " over " + current.Version.ToString(CultureInfo.InvariantCulture));
                AddPendingId(pair.Key);
            }
        }
        SavePendingIds();
        TotalCount = PendingIds.Count;
        LogUtil.Log("Configuration files to download: " + TotalCount.ToString(CultureInfo.InvariantCulture));
        TotalSize = 0;
        foreach (int id in PendingIds)
        {
            ConfigVersionData entry = GetNewVersion(id);
            if (entry != null)
                TotalSize += entry.Size;
        }
    }

    public IEnumerator DownloadFiles()
    {
        bool allOk = true;
        DoneCount = 0;
        List<int> snapshot = new List<int>(PendingIds);
        foreach (int id in snapshot)
        {
            ConfigVersionData entry = GetNewVersion(id);
            if (entry == null)
                continue;
            if (!HasSafePath(entry) || IsExcluded(entry))
            {
                LogUtil.LogError("The pending configuration entry " + id + " is not downloaded: " + entry.Name);
                continue;
            }
            DoneCount++;
            string name = GetRelativePath(entry);
            CurrentPercent = 0;
            WWW request = new WWW(BaseUrl + name);
            while (!IsFinished(request))
            {
                CurrentPercent = (int)(request.progress * 100f);
                yield return s_PollValue;
            }
            if (!SaveDownloadedFile(request, name))
            {
                allOk = false;
                break;
            }
            PendingIds.Remove(id);
            SavePendingIds();
            Reload(entry, name);
        }
        FinishDownloads(allOk);
    }

    // One file, whatever comes of it; the update window goes on either way.
    public IEnumerator DownloadFile(string name)
    {
        LogUtil.Log("Downloading from " + BaseUrl + ": " + name);
        CurrentPercent = 0;
        WWW request = new WWW(BaseUrl + name);
        while (!IsFinished(request))
        {
            CurrentPercent = (int)(request.progress * 100f);
            yield return s_PollValue;
        }
        SaveDownloadedFile(request, name);
        ClearUpdateBusy();
    }

    // Writes the answer as the local copy (encrypted in memory first, then
    // written whole, so no plain or half copy is ever on disk). A failed
    // request, or a version list that does not read, keeps the old copy.
    public bool SaveDownloadedFile(WWW request, string name)
    {
        if (request == null)
            return RefuseDownload(name, "no request was made");
        string error = request.error;
        if (!string.IsNullOrEmpty(error))
            return RefuseDownload(name, error);
        byte[] bytes = request.bytes ?? new byte[0];
        LogUtil.Log("Downloaded " + name + ": " + bytes.Length.ToString(CultureInfo.InvariantCulture) + " bytes");
        string text = System.Text.Encoding.UTF8.GetString(bytes);
        if (name == VersionListName || name == ResourceVersionListName)
        {
            try
            {
                ConfigXml.TableRoot(ConfigXml.Parse(FileUtil.WithoutByteOrderMark(text.Trim())));
            }
            catch (Exception exception)
            {
                return RefuseDownload(name, "the list does not read: " + exception.Message);
            }
        }
        if (EncryptLocalCopies)
            WriteLocalCopy(name, text);
        else
            FileUtil.WriteBytes(FileUtil.GetDataFolder() + name, bytes);
        return true;
    }

    private static bool RefuseDownload(string name, string error)
    {
        UIManager.Instance.ShowTip(TextManager.Instance.GetText(DownloadFailedTipId));
        LogUtil.Log("The download of " + name + " failed: " + error);
        return false;
    }

    // The failed step again, from its start.
    public void OnDownloadRetry(ButtonScript sender, object value, object arg1, object arg2)
    {
        DoneCount = 0;
        if (FrameworkHooks.RepeatUpdateStep != null)
            FrameworkHooks.RepeatUpdateStep();
    }

    public void OnDownloadCancel(ButtonScript sender, object value, object arg1, object arg2)
    {
        OnDownloadRetry(sender, value, arg1, arg2);
        if (FrameworkHooks.LeaveGame != null)
            FrameworkHooks.LeaveGame();
        else
            LogUtil.LogError("The update was cancelled and nothing can leave the game");
    }

    private void FinishDownloads(bool allOk)
    {
        if (allOk)
        {
            ClearUpdateBusy();
            ResetProgress();
        }
        else
        {
            UIManager.Instance.ShowConfirmBox(DownloadFailedMessage, OnDownloadRetry, OnDownloadCancel);
        }
    }

    private static void ClearUpdateBusy()
    {
        if (FrameworkHooks.UpdateDownloadsFinished != null)
            FrameworkHooks.UpdateDownloadsFinished();
    }

    private static bool IsFinished(WWW request)
    {
        return request == null || !string.IsNullOrEmpty(request.error) || request.isDone;
    }

    // A table goes back into the store at once; of the files reloaded by
    // name, the text table and the receiver table; other kinds wait.
    private void Reload(ConfigVersionData entry, string name)
    {
        if (entry.FileKind == ConfigVersionData.KindTable)
        {
            if (readers != null)
                readers.LoadTable(name);
        }
        else if (entry.FileKind == ConfigVersionData.KindReloadByName)
        {
            if (name == TextTableName)
            {
                if (readers != null)
                    readers.LoadTexts();
            }
            else if (name == ConfigPrefix + NotificationCenter.ReceiverFileName)
                NotificationCenter.Instance.LoadReceivers();
        }
    }
}
