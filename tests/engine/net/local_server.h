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

#include "engine/core/world.h"
#include "engine/net/web_request.h"
#include "tests/support/test_world.h"

extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride, int w, int h, int n,
                                                int* out_len);

namespace nettest {

// A 3x2 PNG whose pixel (x, y) is (10x, 20y, 7, 255).
inline std::string make_png(int w = 3, int h = 2) {
    std::vector<unsigned char> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {static_cast<unsigned char>(10 * x), static_cast<unsigned char>(20 * y), 7, 255});
    int len = 0;
    unsigned char* png = stbi_write_png_to_mem(px.data(), w * 4, w, h, 4, &len);
    std::string out(reinterpret_cast<char*>(png), static_cast<std::size_t>(len));
    std::free(png);
    return out;
}

// A closed port on loopback: connecting to it is refused.
inline int closed_port() {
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
            for (int i = 0; i < 1000 && !stopping_; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(big_size, 'x'), "text/plain");
        });
        server_.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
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
        server_.Get("/garbage.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("this is not a picture at all", "image/png");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    httplib::Server& server() { return server_; }

    std::atomic<int> picture_hits{0};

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
        if (!op.is_done()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return op.is_done();
}

}  // namespace nettest
