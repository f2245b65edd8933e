// The record class that names a grade: its first own text. The general
// caption records implement it when they arrive.
public interface IGradeTextRecord
{
    string GradeText { get; }
}
