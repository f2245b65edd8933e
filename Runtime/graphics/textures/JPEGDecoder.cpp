/*
 * Decodes a JPEG held in memory with libjpeg, in two guarded stages. The first reads the header
 * and starts decompression; the caller's target then supplies a view of the announced size, and
 * the second stage writes the rows into it. Both share one plain state struct owned by DecodeJPEG,
 * which destroys the decompressor whichever stage failed. A custom source manager feeds the
 * library from the caller's buffer.
 */
#include "Runtime/graphics/image/ImageRef.h"
#include "Runtime/graphics/textures/ImageFileCodecs.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

// Library errors long-jump back into the function that set the recovery
// point. Only plain C state lives in those functions between setjmp and the
// library calls, so a jump skips no destructor.
namespace
{
constexpr int kMaxDecodedSide = 10000;

// The standard manager must stay the first member: the library knows just its address, and
// JPEGErrorExit casts that back to the whole struct.
struct JPEGErrorManager
{
    jpeg_error_mgr standard;
    std::jmp_buf recovery;
};

[[noreturn]] void JPEGErrorExit(j_common_ptr info)
{
    (*info->err->output_message)(info);
    // The library requires that its error exit never returns. The value 1 makes the matching
    // setjmp report failure.
    std::longjmp(reinterpret_cast<JPEGErrorManager*>(info->err)->recovery, 1);
}

// The manager comes first for the same kind of cast. The two marker bytes live here because the
// library goes on reading them after FillInputBuffer has returned.
struct JPEGMemorySource
{
    jpeg_source_mgr manager;
    JOCTET endOfImage[2];
};

void InitSource(j_decompress_ptr) {}
void TermSource(j_decompress_ptr) {}

boolean FillInputBuffer(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<JPEGMemorySource*>(info->src);
    WARNMS(info, JWRN_JPEG_EOF);
    source->endOfImage[0] = 0xFF;
    source->endOfImage[1] = JPEG_EOI;
    source->manager.next_input_byte = source->endOfImage;
    source->manager.bytes_in_buffer = 2;
    // TRUE tells the library that data is available; FALSE would ask it to suspend.
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = info->src;
    std::size_t remaining = std::size_t(count);
    // A skip may run past the data. With 40 bytes left and 100 to skip, 60 remain after the first
    // round, and each refill then takes off 2 until the rest fits.
    while (remaining > source->bytes_in_buffer)
    {
        remaining -= source->bytes_in_buffer;
        FillInputBuffer(info);
    }
    source->next_input_byte += remaining;
    source->bytes_in_buffer -= remaining;
}

// Plain C state of one decode.
struct JPEGDecode
{
    jpeg_decompress_struct info;
    JPEGErrorManager error;
    // Tells DecodeJPEG whether there is a decompressor to destroy. It stays false when creation
    // itself fails.
    bool created;
    JSAMPARRAY scanline;
    JDIMENSION width;
    JDIMENSION height;
    int components;
};

// Reads the header and starts decompression; false on a library error or an
// image this loader does not take.
bool StartJPEG(JPEGDecode& decode, const std::uint8_t* data, std::size_t size)
{
    // The error manager must be in place before the decompressor is created, since creation can
    // already report an error.
    decode.info.err = jpeg_std_error(&decode.error.standard);
    decode.error.standard.error_exit = &JPEGErrorExit;
    if (setjmp(decode.error.recovery) != 0)
        return false;
    jpeg_create_decompress(&decode.info);
    decode.created = true;
    SetJPEGMemorySource(&decode.info, data, size);
    if (jpeg_read_header(&decode.info, TRUE) != JPEG_HEADER_OK)
        return false;
    // Bounded before decompression allocates anything for the image.
    if (decode.info.image_width == 0 || decode.info.image_height == 0 ||
        decode.info.image_width > JDIMENSION(kMaxDecodedSide) ||
        decode.info.image_height > JDIMENSION(kMaxDecodedSide))
        return false;
    jpeg_start_decompress(&decode.info);
    const std::uint64_t rowBytes = std::uint64_t(decode.info.output_width) * std::uint64_t(decode.info.output_components);
    // The row size is passed on as a JDIMENSION, so it has to fit 32 bits.
    if (rowBytes == 0 || rowBytes > 0xFFFFFFFFu)
        return false;
    // Allocated from the library's image pool, so it is released along with the decompressor and
    // must not be freed by hand.
    decode.scanline =
        (*decode.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&decode.info), JPOOL_IMAGE, JDIMENSION(rowBytes), 1);
    decode.width = decode.info.output_width;
    decode.height = decode.info.output_height;
    decode.components = decode.info.output_components;
    // One component is grey, three are copied as RGB; a four-component image such as CMYK is
    // refused.
    return decode.components == 1 || decode.components == 3;
}

// Scanlines top to bottom into the rows of the view from its top row down.
bool ReadJPEGRows(JPEGDecode& decode, std::uint8_t* pixels, std::int64_t rowBytes, int rows)
{
    // The recovery point set in StartJPEG died when that function returned, so this stage needs
    // its own before it calls the library.
    if (setjmp(decode.error.recovery) != 0)
        return false;
    while (decode.info.output_scanline < decode.info.output_height)
    {
        const int sourceRow = int(decode.info.output_scanline);
        if (jpeg_read_scanlines(&decode.info, decode.scanline, 1) != 1)
            return false;
        // The view's row 0 is the bottom. With 4 rows, source row 0 goes to row 3 and source row 3
        // to row 0.
        std::uint8_t* row = pixels + std::int64_t(rows - 1 - sourceRow) * rowBytes;
        const JSAMPLE* source = decode.scanline[0];
        // Copies the pixels' bytes and not rowBytes, which is the view's stride and may be larger.
        if (decode.components == 3)
            std::memcpy(row, source, std::size_t(decode.width) * 3);
        else
        {
            for (JDIMENSION x = 0; x < decode.width; ++x)
                row[x * 3 + 0] = row[x * 3 + 1] = row[x * 3 + 2] = source[x];
        }
    }
    jpeg_finish_decompress(&decode.info);
    return true;
}
} // namespace

void SetJPEGMemorySource(jpeg_decompress_struct* decompressor, const std::uint8_t* data, std::size_t size)
{
    // The source struct is allocated once per decompressor and reused by later calls. The bytes
    // themselves are not copied, so they must outlive the decoding.
    if (decompressor->src == nullptr)
        decompressor->src = static_cast<jpeg_source_mgr*>((*decompressor->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(decompressor), JPOOL_PERMANENT, sizeof(JPEGMemorySource)));
    auto* source = reinterpret_cast<JPEGMemorySource*>(decompressor->src);
    source->manager.init_source = &InitSource;
    source->manager.fill_input_buffer = &FillInputBuffer;
    source->manager.skip_input_data = &SkipInputData;
    source->manager.resync_to_restart = &jpeg_resync_to_restart;
    source->manager.term_source = &TermSource;
    source->manager.next_input_byte = data;
    source->manager.bytes_in_buffer = size;
}

bool DecodeJPEG(const std::uint8_t* data, std::size_t size, DecodedImageTarget& target)
{
    JPEGDecode decode;
    // Zeroing makes created false and src null, the state the later tests depend on.
    std::memset(&decode, 0, sizeof(decode));
    bool ok = StartJPEG(decode, data, size);
    if (ok)
    {
        ImageRef view;
        // ReadJPEGRows writes by the image's dimensions without further bounds checks, so a view
        // of another size or format is turned down here.
        ok = target.Prepare(int(decode.width), int(decode.height), RGB24, view) &&
             view.GetWidth() == int(decode.width) && view.GetHeight() == int(decode.height) &&
             view.GetFormat() == RGB24 && view.GetImageData() != nullptr;
        ok = ok && ReadJPEGRows(decode, view.GetImageData(), view.GetRowBytes(), view.GetHeight());
    }
    if (decode.created)
        jpeg_destroy_decompress(&decode.info);
    return ok;
}
