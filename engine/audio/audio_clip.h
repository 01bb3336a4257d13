#pragma once
// A named, immutable buffer of mono float samples at AudioClip::sample_rate. Clips are shared
// (the mixer's voices keep them alive while they sound), so they are passed as ClipPtr.
//
// A clip may be made before its samples: it is then built once, by build() on whichever thread
// calls it first (another caller waits for that build), and at the latest by the first samples(),
// frames(), length() or peak(). ready() tells, without waiting, whether the samples are there; the
// mixer plays a clip that is not ready from its start once it is.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int sample_rate = 44100;
    using Maker = std::function<std::vector<float>()>;

    AudioClip(std::string name, std::vector<float> samples);
    AudioClip(std::string name, Maker make);

    const std::string& name() const { return name_; }
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    void build() const;

    const std::vector<float>& samples() const;
    long long frames() const { return static_cast<long long>(samples().size()); }
    double length() const { return static_cast<double>(frames()) / sample_rate; }
    float peak() const;

private:
    std::string name_;
    mutable std::once_flag once_;
    mutable Maker make_;
    mutable std::vector<float> samples_;
    mutable std::atomic<bool> ready_{false};
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
