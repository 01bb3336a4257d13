#pragma once
// A named, immutable buffer of mono float samples at AudioClip::sample_rate. Clips are shared
// (the mixer's voices keep them alive while they sound), so they are passed as ClipPtr.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int sample_rate = 44100;

    AudioClip(std::string name, std::vector<float> samples);

    const std::string& name() const { return name_; }
    const std::vector<float>& samples() const { return samples_; }
    long long frames() const { return static_cast<long long>(samples_.size()); }
    double length() const { return static_cast<double>(samples_.size()) / sample_rate; }
    float peak() const;

private:
    std::string name_;
    std::vector<float> samples_;
};

using ClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
