#pragma once

#include "Runtime/Fonts/FontTypes.h"

#include <map>

struct FT_FaceRec_;

// The FreeType faces one font has opened, by family and style. An entry may
// hold no face: a system file that could not be opened is not tried again.
// Every face has exactly one owning cache, which closes it.
class FontFaceCache
{
public:
    using Map = std::map<FontFaceKey, FT_FaceRec_*>;

    FontFaceCache() = default;
    ~FontFaceCache() { Clear(); }
    FontFaceCache(const FontFaceCache&) = delete;
    FontFaceCache& operator=(const FontFaceCache&) = delete;

    // Closes every face and forgets every entry.
    void Clear();
    // The entry of the key, or null when there is none.
    const Map::value_type* Find(const FontFaceKey& key) const;
    // Sets the entry's face, closing a different face that was there.
    void Set(const FontFaceKey& key, FT_FaceRec_* face);
    // The entry of the key, made with no face when absent.
    FT_FaceRec_*& Entry(const FontFaceKey& key) { return m_Faces[key]; }
    const Map& GetFaces() const { return m_Faces; }

private:
    Map m_Faces;
};
