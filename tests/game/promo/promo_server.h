#pragma once
// A promotion server on 127.0.0.1 for one test: pages set by path, a silent page that never answers,
// and a log of the paths asked for. Plus the stepping helper the network tests need.
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>

#include "tests/support/test_world.h"

extern "C" unsigned char* stbi_write_png_to_mem(const unsigned char* pixels, int stride, int w, int h, int n,
                                                int* out_len);

namespace promotest {

// A w x 1 PNG of one colour; the width tells pictures apart.
inline std::string make_png(int w, unsigned char red = 200) {
    std::vector<unsigned char> px;
    for (int x = 0; x < w; ++x) px.insert(px.end(), {red, 40, 90, 255});
    int len = 0;
    unsigned char* png = stbi_write_png_to_mem(px.data(), w * 4, w, 1, 4, &len);
    std::string out(reinterpret_cast<char*>(png), static_cast<std::size_t>(len));
    std::free(png);
    return out;
}

class PromoServer {
public:
    PromoServer() {
        server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Page page;
            {
                std::lock_guard lock(mutex_);
                requested_.push_back(req.path);
                auto it = pages_.find(req.path);
                if (it == pages_.end()) {
                    res.status = 404;
                    return;
                }
                page = it->second;
            }
            if (page.silent) {
                while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return;
            }
            res.status = page.status;
            res.set_content(page.body, page.type);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PromoServer() {
        stopping_ = true;
        server_.stop();
        thread_.join();
    }
    PromoServer(const PromoServer&) = delete;
    PromoServer& operator=(const PromoServer&) = delete;

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }

    void set(const std::string& path, std::string body, std::string type = "text/plain", int status = 200) {
        std::lock_guard lock(mutex_);
        pages_[path] = Page{std::move(body), std::move(type), status, false};
    }
    void set_silent(const std::string& path) {
        std::lock_guard lock(mutex_);
        pages_[path] = Page{{}, "text/plain", 200, true};
    }
    // The settings, the list and a distinct picture (width 10 + k) for each entry k.
    void serve_games(const std::string& period, const std::vector<std::string>& entries) {
        set("/settings.txt", period);
        std::string list;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            list += (k ? "\n" : "") + entries[k];
            set("/games/" + entries[k], make_png(10 + static_cast<int>(k)), "image/png");
        }
        set("/list.txt", list);
    }

    std::vector<std::string> requested() const {
        std::lock_guard lock(mutex_);
        return requested_;
    }
    int hits(const std::string& path) const {
        int n = 0;
        for (const auto& p : requested())
            if (p == path) ++n;
        return n;
    }

private:
    struct Page {
        std::string body;
        std::string type;
        int status = 200;
        bool silent = false;
    };
    httplib::Server server_;
    mutable std::mutex mutex_;
    std::map<std::string, Page> pages_;
    std::vector<std::string> requested_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
    std::thread thread_;
};

// Steps frames, pausing a moment of real time between them, until the condition holds or 10 real
// seconds have passed.
inline bool pump_until(test::TestWorld& w, const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        w.frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace promotest
