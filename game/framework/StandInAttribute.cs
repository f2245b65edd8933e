using System;

// Marks a class that stands in for a part of the game not built yet: it does
// the least its callers need, and the part's own class replaces it when it
// lands. Each marked class has a "stand-in <Class>" row in the seam table,
// and the replacement drops the mark and the row together.
[AttributeUsage(AttributeTargets.Class, Inherited = false)]
public sealed class StandInAttribute : Attribute
{
}
