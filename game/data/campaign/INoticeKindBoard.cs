// A notice board that can also clear every entry of one kind, as the
// campaign's elite and dungeon badges need. The notice manager implements
// it with INoticeBoard when it arrives.
public interface INoticeKindBoard
{
    void RemoveNoticesOfKind(int kind);
}
