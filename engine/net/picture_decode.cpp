/*
 * Decodes PNG or JPEG bytes into an 8-bit RGBA sprite, shrinking it on the way if asked. The
 * leading bytes choose the reader, the size is checked against the limits before pixel memory is
 * set aside, and rows then flow one by one into a RowSink that keeps or averages them. Both
 * libraries report errors by longjmp, which skips destructors, so buffers and texts live in a Job
 * owned by decode_picture and the readers' own frames hold only plain data. A picture counts as
 * read only when the sink has received every row.
 */
#include "engine/net/picture_decode.h"

// jpeglib.h needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace engine {

namespace {

// What any picture element may cost while it is read, whatever the file says.
constexpr png_alloc_size_t png_chunk_bytes = 1 << 20;  // one ancillary chunk, decompressed
constexpr png_uint_32 png_chunk_count = 64;            // ancillary chunks kept
constexpr long jpeg_work_bytes = 64L << 20;            // the JPEG library's working memory
constexpr int jpeg_scans = 64;                         // progressive scans (each one costs a pass)

DecodedPicture failure(std::string why) { return {nullptr, std::move(why)}; }

std::string size_text(std::uint64_t w, std::uint64_t h) { return std::to_string(w) + "x" + std::to_string(h); }

std::string too_large(std::uint64_t w, std::uint64_t h, int max_side) {
    return "picture too large: " + size_text(w, h) + " (max " + size_text(max_side, max_side) + ")";
}

// The casts come before the shifts: a byte of 0x80 or more shifted by 24 as a signed int would not
// fit.
std::uint32_t big_endian(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

bool is_png(std::span<const std::uint8_t> b) {
    static constexpr std::uint8_t magic[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::memcmp(b.data(), magic, 8) == 0;
}

bool is_jpeg(std::span<const std::uint8_t> b) { return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff; }

// Takes decoded RGBA rows top to bottom and keeps them, or averages them into a smaller picture.
class RowSink {
public:
    // Shrinks only, never enlarges, and keeps the proportions with rounding: 4000x3000 with
    // fit_side 256 becomes 256x192. A very thin picture keeps at least one pixel, where 1x4000
    // would round to a width of 0. If no scaling is needed sums_ stays empty, which is how row()
    // knows to copy.
    RowSink(int width, int height, int fit_side) : w_(width), h_(height), ow_(width), oh_(height) {
        const int longest = width > height ? width : height;
        if (fit_side > 0 && longest > fit_side) {
            auto scaled = [&](int side) {
                const int s = static_cast<int>((std::int64_t(side) * fit_side + longest / 2) / longest);
                return s < 1 ? 1 : s;
            };
            ow_ = scaled(width);
            oh_ = scaled(height);
            sums_.assign(static_cast<std::size_t>(ow_) * 4, 0);
            columns_.assign(static_cast<std::size_t>(ow_), 0);
            // The counts may differ by one: five columns shrunk to two go 3 and 2, so flush()
            // needs the number for each.
            for (int x = 0; x < w_; ++x) ++columns_[column_of(x)];
        }
        out_.reserve(static_cast<std::size_t>(ow_) * static_cast<std::size_t>(oh_) * 4);
    }

    // Expects width * 4 bytes, and at most height calls in all.
    void row(const std::uint8_t* rgba) {
        if (sums_.empty()) {
            out_.insert(out_.end(), rgba, rgba + static_cast<std::size_t>(w_) * 4);
            ++y_;
            return;
        }
        for (int x = 0; x < w_; ++x)
            for (int c = 0; c < 4; ++c) sums_[column_of(x) * 4 + c] += rgba[x * 4 + c];
        ++rows_;
        ++y_;
        // Flushes once the next input row belongs to another output row: five rows shrunk to two
        // flush after the third and the fifth.
        if (y_ == h_ || out_row(y_) != out_row(y_ - 1)) flush();
    }

    bool complete() const { return y_ == h_; }

    // Moves the pixels out, so it can be called once only.
    SpriteRef finish() {
        auto sprite = std::make_shared<Sprite>();
        sprite->width = ow_;
        sprite->height = oh_;
        sprite->rgba = std::make_shared<const std::vector<std::uint8_t>>(std::move(out_));
        return sprite;
    }

private:
    // 64-bit, because the product of two sides may not fit an int.
    std::size_t column_of(int x) const { return static_cast<std::size_t>(std::int64_t(x) * ow_ / w_); }
    int out_row(int y) const { return static_cast<int>(std::int64_t(y) * oh_ / h_); }

    void flush() {
        for (std::size_t ox = 0; ox < columns_.size(); ++ox) {
            // Number of input pixels summed for this output pixel. Adding n / 2 rounds to nearest:
            // 10 and 11 add up to 21, and (21 + 1) / 2 is 11.
            const std::uint64_t n = std::uint64_t(columns_[ox]) * rows_;
            for (int c = 0; c < 4; ++c) {
                std::uint64_t& s = sums_[ox * 4 + c];
                out_.push_back(static_cast<std::uint8_t>(n ? (s + n / 2) / n : 0));
                s = 0;
            }
        }
        rows_ = 0;
    }

    int w_, h_, ow_, oh_;
    int y_ = 0;
    std::uint64_t rows_ = 0;
    std::vector<std::uint64_t> sums_;     // per output column and channel, for the output row being filled
    std::vector<std::uint32_t> columns_;  // input columns that fall into each output column
    std::vector<std::uint8_t> out_;
};

// Everything a decode keeps lives here, outside the frames the libraries jump out of.
struct Job {
    // Only a view: the caller's bytes must outlive the decode.
    std::span<const std::uint8_t> bytes;
    PictureLimits limits;
    std::size_t at = 0;  // PNG read position
    std::string error;
    std::unique_ptr<RowSink> sink;
    std::vector<std::uint8_t> pixels;  // one row, or the whole picture for interlaced PNGs
    std::vector<png_bytep> rows;
};

// --- PNG ---------------------------------------------------------------------------------------

void png_on_error(png_structp png, png_const_charp message) {
    // The temporary string is gone at the end of this statement; one still alive at the jump would
    // never be destroyed.
    static_cast<Job*>(png_get_error_ptr(png))->error = std::string("corrupt picture: ") + message;
    png_longjmp(png, 1);
}

void png_on_warning(png_structp, png_const_charp) {}

void png_read_bytes(png_structp png, png_bytep out, std::size_t n) {
    Job& job = *static_cast<Job*>(png_get_io_ptr(png));
    // at never passes the size, so the subtraction cannot wrap. png_error does not return, so the
    // copy runs only when enough bytes are left.
    if (n > job.bytes.size() - job.at) png_error(png, "data ends early");
    std::memcpy(out, job.bytes.data() + job.at, n);
    job.at += n;
}

// The size in the header, checked before the library is asked anything.
bool check_png_header(Job& job) {
    const auto& b = job.bytes;
    // After the 8-byte signature come the chunk length, always 13 for IHDR, then its name, then
    // width at 16 and height at 20; hence at least 24 bytes.
    if (b.size() < 24 || big_endian(&b[8]) != 13 || std::memcmp(&b[12], "IHDR", 4) != 0) {
        job.error = "not a picture: PNG without a header";
        return false;
    }
    const std::uint32_t w = big_endian(&b[16]), h = big_endian(&b[20]);
    if (w == 0 || h == 0) {
        job.error = "not a picture: zero size";
        return false;
    }
    const auto max_side = static_cast<std::uint32_t>(job.limits.max_side);
    if (w > max_side || h > max_side) {
        job.error = too_large(w, h, job.limits.max_side);
        return false;
    }
    return true;
}

bool read_png(Job& job) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, png_on_error, png_on_warning);
    if (!png) {
        job.error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        job.error = "out of memory";
        return false;
    }
    // Errors from the calls below land here with job.error already set. png and info are not
    // changed after this point, so they are still valid for the cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &job, png_read_bytes);
    // The same limit again inside libpng, which parses the header for itself.
    png_set_user_limits(png, static_cast<png_uint_32>(job.limits.max_side), static_cast<png_uint_32>(job.limits.max_side));
    png_set_chunk_malloc_max(png, png_chunk_bytes);
    png_set_chunk_cache_max(png, png_chunk_count);
    png_read_info(png, info);

    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    const int colour = png_get_color_type(png, info);
    // The transforms from here on bring every colour type to four 8-bit channels. Plain 8-bit
    // grey, for instance, is widened to RGB and then given an opaque fourth byte.
    if (colour == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8) png_set_expand_gray_1_2_4_to_8(png);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency) png_set_tRNS_to_alpha(png);
    png_set_strip_16(png);
    if (!(colour & PNG_COLOR_MASK_COLOR)) png_set_gray_to_rgb(png);
    // Only when neither an alpha channel nor a tRNS chunk supplies the fourth byte; otherwise rows
    // would have a byte too many per pixel.
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !transparency) png_set_filler(png, 0xff, PNG_FILLER_AFTER);
    // Has to be requested before png_read_update_info, which fixes the row layout. It returns 1
    // for a picture that is not interlaced.
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // The buffers below hold w * 4 bytes per row, so any other layout would write past them or
    // leave gaps.
    if (png_get_rowbytes(png, info) != std::size_t(w) * 4) png_error(png, "unexpected row layout");

    job.sink = std::make_unique<RowSink>(static_cast<int>(w), static_cast<int>(h), job.limits.fit_side);
    if (passes == 1) {
        job.pixels.resize(std::size_t(w) * 4);
        for (png_uint_32 y = 0; y < h; ++y) {
            png_read_row(png, job.pixels.data(), nullptr);
            job.sink->row(job.pixels.data());
        }
    } else {  // every pass adds to every row, so the whole picture is held until the last one
        job.pixels.resize(std::size_t(w) * h * 4);
        job.rows.resize(h);
        for (png_uint_32 y = 0; y < h; ++y) job.rows[y] = job.pixels.data() + std::size_t(y) * w * 4;
        png_read_image(png, job.rows.data());
        for (png_uint_32 y = 0; y < h; ++y) job.sink->row(job.rows[y]);
    }
    // Reading stops after the last row; chunks behind the pixel data are not looked at.
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// --- JPEG --------------------------------------------------------------------------------------

struct JpegErrors {
    jpeg_error_mgr manager;  // first, so the library's pointer to it is a pointer to this
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

struct JpegProgress {
    jpeg_progress_mgr manager;  // first, as above
    JpegErrors* errors;
};

[[noreturn]] void jpeg_fail(j_common_ptr info) {
    // This cast works because manager is the first member. The text goes into a struct in
    // read_jpeg's frame, which is still there after the jump.
    auto* e = reinterpret_cast<JpegErrors*>(info->err);
    (*info->err->format_message)(info, e->message);
    std::longjmp(e->jump, 1);
}

// Warnings (data that ends early, bad codes) are refusals too: the library would fill in grey.
void jpeg_message(j_common_ptr info, int level) {
    // Levels of 0 and above are trace messages and are dropped.
    if (level < 0) jpeg_fail(info);
}

void jpeg_progress(j_common_ptr info) {
    auto* p = reinterpret_cast<JpegProgress*>(info->progress);
    const auto* d = reinterpret_cast<j_decompress_ptr>(info);
    // A progressive file can hold very many scans in few bytes, each one a pass over the whole
    // picture. The 65th ends the decode.
    if (d->input_scan_number > jpeg_scans) {
        std::snprintf(p->errors->message, sizeof p->errors->message, "more than %d scans", jpeg_scans);
        std::longjmp(p->errors->jump, 1);
    }
}

bool read_jpeg(Job& job) {
    // Zeroed so that the cleanup after setjmp also works when the error comes from
    // jpeg_create_decompress itself.
    jpeg_decompress_struct info{};
    JpegErrors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpeg_fail;
    errors.manager.emit_message = jpeg_message;
    JpegProgress progress{};
    progress.manager.progress_monitor = jpeg_progress;
    progress.errors = &errors;
    if (setjmp(errors.jump)) {
        jpeg_destroy_decompress(&info);
        // Keeps a more exact text if one was set; otherwise uses what the error handlers left in
        // message.
        if (job.error.empty()) job.error = std::string("corrupt picture: ") + errors.message;
        return false;
    }
    jpeg_create_decompress(&info);
    // After jpeg_create_decompress, which clears the struct apart from the error handler. The
    // memory manager used on the next line exists only from then on, too.
    info.progress = &progress.manager;
    info.mem->max_memory_to_use = jpeg_work_bytes;
    jpeg_mem_src(&info, job.bytes.data(), static_cast<unsigned long>(job.bytes.size()));
    jpeg_read_header(&info, TRUE);

    const JDIMENSION w = info.image_width, h = info.image_height;
    const auto max_side = static_cast<JDIMENSION>(job.limits.max_side);
    // Checked before jpeg_start_decompress, which allocates the working buffers.
    if (w == 0 || h == 0 || w > max_side || h > max_side) {
        job.error = w == 0 || h == 0 ? "not a picture: zero size" : too_large(w, h, job.limits.max_side);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The library scales by 1/2, 1/4 or 1/8 almost for free; the rest is the box filter's.
    const JDIMENSION longest = w > h ? w : h;
    // Takes the largest divisor that leaves the longest side at fit_side or more, so RowSink only
    // ever has to shrink. With fit_side 256, a side of 4000 is divided by 8 to 500; for 1000, 8
    // and 4 give 125 and 250, so 2 is used.
    info.scale_num = 1;
    info.scale_denom = 1;
    if (job.limits.fit_side > 0)
        for (unsigned d = 8; d > 1; d /= 2)
            if (longest / d >= static_cast<JDIMENSION>(job.limits.fit_side)) {
                info.scale_denom = d;
                break;
            }
    // An extension of libjpeg-turbo: rows come out with an opaque alpha byte, in the layout
    // RowSink takes.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_components != 4) {
        job.error = "corrupt picture: unexpected colour layout";
        jpeg_destroy_decompress(&info);
        return false;
    }
    // output_width and output_height are the sizes after the library's scaling, and are settled by
    // jpeg_start_decompress.
    job.sink = std::make_unique<RowSink>(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
                                         job.limits.fit_side);
    job.pixels.resize(std::size_t(info.output_width) * 4);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = job.pixels.data();
        // Stopping early still returns true; decode_picture then finds the sink incomplete and
        // refuses the picture.
        if (jpeg_read_scanlines(&info, &row, 1) != 1) break;
        job.sink->row(job.pixels.data());
    }
    jpeg_destroy_decompress(&info);
    return true;
}

}  // namespace

// On success the error text is empty; on failure the sprite is null and the text gives the reason.
DecodedPicture decode_picture(std::span<const std::uint8_t> bytes, const PictureLimits& limits) {
    if (bytes.empty()) return failure("not a picture: no data");
    Job job;
    job.bytes = bytes;
    job.limits = limits;
    bool read = false;
    // For a PNG the header check runs first and, through &&, keeps libpng from being started on a
    // file it refuses.
    if (is_png(bytes))
        read = check_png_header(job) && read_png(job);
    else if (is_jpeg(bytes))
        read = read_jpeg(job);
    else
        return failure("not a picture: neither PNG nor JPEG");
    if (!read) return failure(job.error.empty() ? "corrupt picture" : job.error);
    if (!job.sink || !job.sink->complete()) return failure("corrupt picture: data ends early");
    return {job.sink->finish(), {}};
}

DecodedPicture decode_picture(std::span<const std::uint8_t> bytes, int max_side) {
    // Limits other than max_side keep the defaults of PictureLimits.
    PictureLimits limits;
    limits.max_side = max_side;
    return decode_picture(bytes, limits);
}

DecodedPicture decode_picture(std::string_view bytes, int max_side) {
    return decode_picture(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), max_side);
}

}  // namespace engine
