/*
 * Builds test pictures in memory and serves them, along with other canned answers, from an HTTP
 * server on its own thread, so that download code can be tried over real sockets. The picture
 * makers return encoded bytes in a string, which a test may decode directly or fetch through the
 * server. LocalServer registers its handlers, binds a port and starts listening in its
 * constructor; its destructor releases the waiting handlers before it joins the thread. Handlers
 * run on the server's threads, so the counters they share with the test are atomic. On the
 * engine's side, pump() steps frames until a request is done.
 */
#pragma once
// A real web server on 127.0.0.1 and a free port, for the duration of one test.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <png.h>
// jpeglib.h needs FILE and size_t declared first.
#include <cstdio>
#include <jpeglib.h>

#include "engine/core/world.h"
#include "engine/net/web_request.h"
#include "tests/support/test_world.h"

// Declared by hand, so the signature and the C linkage must match the definition that gets linked
// in; no header included here checks them.
extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride, int w, int h, int n,
                                                int* out_len);

namespace nettest {

// A 3x2 PNG whose pixel (x, y) is (10x, 20y, 7, 255).
inline std::string make_png(int w = 3, int h = 2) {
    std::vector<unsigned char> px;
    // Values are cut to a byte, so in larger pictures they wrap: x = 26 gives 260, stored as 4.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {static_cast<unsigned char>(10 * x), static_cast<unsigned char>(20 * y), 7, 255});
    int len = 0;
    // Rows are packed without padding, so the stride is w * 4 bytes.
    unsigned char* png = stbi_write_png_to_mem(px.data(), w * 4, w, h, 4, &len);
    std::string out(reinterpret_cast<char*>(png), static_cast<std::size_t>(len));
    // The encoder hands over a malloc'ed buffer; the string has its own copy by now.
    std::free(png);
    return out;
}

// A PNG written by libpng in any layout it can store: colour type, bit depth, interlacing. The sample
// at (x, y), channel c, is value(x, y, c), cut to the bit depth.
template <typename Value>
std::string write_png(int w, int h, int colour, int depth, bool interlaced, Value value) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands over the file piece by piece. The io pointer carries `out` into the callback,
    // which has to be captureless to convert to a C function pointer.
    png_set_write_fn(
        png, &out, [](png_structp p, png_bytep data, std::size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<char*>(data), n);
        },
        nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), depth, colour,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    if (colour == PNG_COLOR_TYPE_PALETTE) {
        // For palette pictures value() returns an index from 0 to 3: black, red, green, blue. The
        // palette must be set before png_write_info() writes the header chunks.
        png_color palette[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
        png_set_PLTE(png, info, palette, 4);
    }
    png_write_info(png, info);
    // Follows from the colour type: 1 for grey and palette, 2 for grey with alpha, 3 for RGB, 4
    // for RGBA.
    const int channels = png_get_channels(png, info);
    const int bytes_per_sample = depth == 16 ? 2 : 1;
    // Sized up front and never resized, because `pointers` refers to the rows' storage until the
    // picture is written.
    std::vector<std::vector<png_byte>> rows(static_cast<std::size_t>(h));
    std::vector<png_bytep> pointers;
    for (int y = 0; y < h; ++y) {
        auto& row = rows[static_cast<std::size_t>(y)];
        // The zero fill matters for depths under 8, where samples are OR-ed into bytes they share.
        row.assign(png_get_rowbytes(png, info), 0);
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < channels; ++c) {
                const unsigned v = value(x, y, c);
                if (depth == 16) {
                    const std::size_t at = (static_cast<std::size_t>(x) * channels + c) * bytes_per_sample;
                    // PNG stores 16-bit samples with the high byte first.
                    row[at] = static_cast<png_byte>(v >> 8);
                    row[at + 1] = static_cast<png_byte>(v);
                } else if (depth == 8) {
                    row[static_cast<std::size_t>(x) * channels + c] = static_cast<png_byte>(v);
                } else {  // one channel of 1, 2 or 4 bits, packed from the high bits
                    const int per_byte = 8 / depth;
                    // With depth 2 and x = 5, per_byte is 4 and the shift is 8 - 2 * (1 + 1) = 4,
                    // so the sample lands in bits 5 and 4 of byte 1.
                    const int shift = 8 - depth * (x % per_byte + 1);
                    row[static_cast<std::size_t>(x / per_byte)] |= static_cast<png_byte>((v & ((1u << depth) - 1)) << shift);
                }
            }
        pointers.push_back(row.data());
    }
    // Takes the whole picture at once, since Adam7 goes over the rows in several passes; libpng
    // picks out each pass itself.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// A baseline JPEG of w x h pixels, all of one colour.
inline std::string make_jpeg(int w, int h, unsigned char r = 200, unsigned char g = 100, unsigned char b = 50) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before jpeg_create_compress(), which may already report
    // through it.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Starting from a null buffer, libjpeg allocates and grows the output itself. Pointer and size
    // are final after jpeg_finish_compress(), and the buffer is then the caller's to free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(w);
    info.image_height = static_cast<JDIMENSION>(h);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // Picks its defaults from in_color_space, so that must be set before, and the quality after.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row;
    for (int x = 0; x < w; ++x) row.insert(row.end(), {r, g, b});
    // The library advances next_scanline; the same row is written for each line.
    while (info.next_scanline < info.image_height) {
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<char*>(buffer), size);
    std::free(buffer);
    return out;
}

// A closed port on loopback: connecting to it is refused.
inline int closed_port() {
    // sin_port stays 0, so bind() picks a free port and getsockname() tells which. The socket
    // never listens, and closing it leaves the port with nobody to answer.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t size = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Ready for requests when the constructor returns. Handlers capture `this`, so the object must
// stay in place while the server runs.
class LocalServer {
public:
    static constexpr std::size_t big_size = 100 * 1024;  // over the 64 KiB text cap

    LocalServer() {
        server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello, school", "text/plain");
        });
        server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Up to 1000 naps of 10 ms, about 10 s in all. Checking stopping_ between naps lets
            // the destructor finish without waiting that long.
            for (int i = 0; i < 1000 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(big_size, 'x'), "text/plain");
        });
        server_.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            // Sent without a Content-Length, so a client learns of the excess only while reading.
            // The offset grows by 8192 a call: 13 chunks, 106496 bytes, carry it past big_size,
            // and the next call ends the body.
            res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
                if (offset >= big_size) {
                    sink.done();
                    return true;
                }
                std::string chunk(8 * 1024, 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        server_.Get("/redirect", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        server_.Get("/redirect-ftp", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1/file");
        });
        server_.Get("/picture.png", [this](const httplib::Request&, httplib::Response& res) {
            ++picture_hits;
            res.set_content(make_png(), "image/png");
        });
        // /sized/WxH.png: a picture of that size, for the scaling and the cache's budget.
        server_.Get(R"(/sized/(\d+)x(\d+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
            ++sized_hits;
            res.set_content(make_png(std::stoi(req.matches[1]), std::stoi(req.matches[2])), "image/png");
        });
        // /slow-picture/K.png: a picture that takes slow_ms to come, as from a slow server; the most
        // asked for at once is kept.
        server_.Get(R"(/slow-picture/\d+\.png)", [this](const httplib::Request&, httplib::Response& res) {
            const int now = ++slow_running;
            // Raises the maximum without a lock. A failed exchange reloads `most`, so the loop
            // tries again or stops: with now = 4, it gives up as soon as another thread has stored
            // 4 or more.
            for (int most = slow_most.load(); now > most && !slow_most.compare_exchange_weak(most, now);) {
            }
            for (int waited = 0; waited < slow_ms && !stopping_; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // Counted down before the answer goes out, so a request the client starts on receiving
            // it does not overlap with this one in the count.
            --slow_running;
            res.set_content(make_png(), "image/png");
        });
        server_.Get("/garbage.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("this is not a picture at all", "image/png");
        });
        // Binding comes before the thread starts, so url() has the real port and no other thread
        // touches port_ while it is set.
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The constructor then waits until the server runs, so that a test can connect at once and
        // stop() finds a running server.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        // Must come first: the listening thread ends after its handlers do, and the join would
        // otherwise wait for the slow ones.
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    httplib::Server& server() { return server_; }

    std::atomic<int> picture_hits{0};
    std::atomic<int> sized_hits{0};
    // A plain int that handlers read on other threads: change it before asking for a slow picture.
    int slow_ms = 300;
    std::atomic<int> slow_running{0}, slow_most{0};

private:
    httplib::Server server_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    std::thread thread_;
};

// Steps frames, with a short real pause between them, until the operation is done or 10 real
// seconds have passed. Returns whether it finished.
inline bool pump(test::TestWorld& w, const engine::AsyncOperation& op) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!op.is_done() && std::chrono::steady_clock::now() < deadline) {
        w.frame();
        // The pause gives the transfer real time to progress; it is skipped once the operation is
        // done, so no time or frame passes between completion and return.
        if (!op.is_done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return op.is_done();
}

}  // namespace nettest
