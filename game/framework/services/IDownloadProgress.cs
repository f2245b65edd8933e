// What the update window shows of a running download.
public interface IDownloadProgress
{
    string GetProgressText();
}
