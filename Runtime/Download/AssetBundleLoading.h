#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class AssetBundle;
class WWW;

// Opens a whole web archive held in memory as an asset bundle: the bytes are
// handed to a web stream at once, decompressed on its feeding thread, and
// the finished stream is opened with AssetBundle::LoadFromStream (which the
// bundle then holds). The name is what messages quote. Null, after the
// stream's error (logged with the name), when the bytes are not a usable
// archive or bundle. Main thread; blocks until the archive is unpacked.
AssetBundle* LoadAssetBundleFromMemory(const uint8_t* data, size_t size, const std::string& name,
                                       bool checkCompatibility);
// The same for a web archive in a file; the path is the name.
AssetBundle* LoadAssetBundleFromFile(const std::string& path, bool checkCompatibility);

// The asset bundle of a web request, for scripts: null until the whole
// response is in; then the archive the response unpacked into is opened as a
// bundle, checked against the running player (asking again gives the same
// bundle while it lives); the bundle's messages quote the request's URL.
// Null, without a message, for a response that is not a web archive or
// whose stream failed. Main thread; waits for the stream to finish
// unpacking.
AssetBundle* ExtractAssetBundle(WWW& request);
