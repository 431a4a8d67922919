#pragma once
// A sound: mono samples in [-1, 1] at a sample rate (44100 unless told). Clips are synthesized by
// content code at start-up and shared read-only (shared_ptr<const AudioClip>) by every source.
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kDefaultSampleRate = 44100;

    AudioClip(std::string name, std::vector<float> samples, int sampleRate = kDefaultSampleRate);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    double length() const { return static_cast<double>(samples_.size()) / sampleRate_; }  // seconds

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

}  // namespace engine
