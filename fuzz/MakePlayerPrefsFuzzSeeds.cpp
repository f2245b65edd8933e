// Writes well-formed preference files through the store's own writer: every
// kind of number, texts with separators and line feeds, an empty file.
#include "Runtime/PlatformIOS/UserDefaults.h"

#include <cstdio>
#include <limits>
#include <map>
#include <string>

namespace
{
// Fills maps of keys and typed values, turns each map into bytes with UserDefaults::Encode and
// saves the result as one file. The saves are chained, so the first failure skips the rest and
// makes the exit code 1.
bool Save(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered bytes and can itself fail, so it runs first, even after a short
    // write, and both results count.
    return std::fclose(file) == 0 && written;
}

// Leaves kind at its default, unlike Text. Callers pass 0 for whichever of integer and real the
// type code does not use.
UserDefaults::Value Number(char code, int64_t integer, double real)
{
    UserDefaults::Value value;
    value.typeCode = code;
    value.integer = integer;
    value.real = real;
    return value;
}

UserDefaults::Value Text(const std::string& text)
{
    UserDefaults::Value value;
    value.kind = UserDefaults::Value::kText;
    value.typeCode = '@';
    value.text = text;
    return value;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 1;
    }
    const std::string folder = argv[1];
    std::map<std::string, UserDefaults::Value> values;
    values["level"] = Number('i', 12, 0);
    values["big"] = Number('q', std::numeric_limits<int64_t>::min(), 0);
    values["volume"] = Number('f', 0, 0.25);
    // One third has no exact binary form, unlike 0.25 above, so its text form needs many digits to
    // read back unchanged.
    values["precise"] = Number('d', 0, 1.0 / 3.0);
    values["name"] = Text("Hero: the \"first\"\nline two");
    values[""] = Text("");
    std::map<std::string, UserDefaults::Value> one;
    // The key holds '@', the same character that Text uses as its type code.
    one["unlocked@chapter"] = Number('c', 1, 0);
    return Save(folder + "/every-kind", UserDefaults::Encode(values)) &&
                   Save(folder + "/one", UserDefaults::Encode(one)) &&
                   Save(folder + "/empty", UserDefaults::Encode({}))
               ? 0
               : 1;
}
