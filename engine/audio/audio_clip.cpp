/*
 * Holds a clip's samples, given up front or produced once on demand, and finds their peak level.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples)
    : name_(std::move(name)), samples_(std::move(samples)), ready_(true) {}

AudioClip::AudioClip(std::string name, Maker make) : name_(std::move(name)), make_(std::move(make)) {}

void AudioClip::build() const {
    if (ready()) return;
    std::call_once(once_, [this] {
        samples_ = make_();
        make_ = nullptr;
        // Stored last with release order, so a thread that sees ready() return true also sees the
        // finished samples.
        ready_.store(true, std::memory_order_release);
    });
}

const std::vector<float>& AudioClip::samples() const {
    build();
    return samples_;
}

float AudioClip::peak() const {
    float p = 0.0f;
    for (float s : samples()) p = std::max(p, std::fabs(s));
    return p;
}

}  // namespace engine
