#include "content/sound/sound_library.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace content {
namespace {

// FNV-1a: stable across runs and platforms, so a name always sounds the same.
uint32_t HashOf(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

enum class Voice { kSquare, kTriangle, kNoise };

std::vector<float> Blip(uint32_t hash) {
    constexpr int kRate = engine::AudioClip::kDefaultSampleRate;
    // Bits of the hash pick the voice, the pitch, the length and the downward sweep.
    const Voice voice = static_cast<Voice>(hash % 3);
    const float baseHz = 180.0f + static_cast<float>((hash >> 2) % 600);
    const float seconds = 0.06f + static_cast<float>((hash >> 12) % 8) * 0.015f;
    const float sweep = 0.3f + static_cast<float>((hash >> 16) % 5) * 0.1f;  // end pitch / start pitch
    const int n = static_cast<int>(seconds * kRate);
    std::vector<float> samples(static_cast<size_t>(n));
    uint32_t noise = hash | 1u;
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        const float hz = baseHz * (1.0f + (sweep - 1.0f) * t);
        phase += hz / kRate;
        phase -= std::floor(phase);
        float s = 0;
        switch (voice) {
            case Voice::kSquare: s = phase < 0.5 ? 1.0f : -1.0f; break;
            case Voice::kTriangle: s = static_cast<float>(4.0 * std::abs(phase - 0.5) - 1.0); break;
            case Voice::kNoise:
                noise ^= noise << 13;
                noise ^= noise >> 17;
                noise ^= noise << 5;
                s = static_cast<float>(noise) / 2147483648.0f - 1.0f;
                break;
        }
        // A fast attack and an exponential fall keep it a click-free blip.
        const float attack = std::min(1.0f, static_cast<float>(i) / (0.004f * kRate));
        const float envelope = attack * std::exp(-5.0f * t);
        samples[static_cast<size_t>(i)] = 0.35f * s * envelope;
    }
    return samples;
}

}  // namespace

std::shared_ptr<const engine::AudioClip> SoundLibrary::Get(std::string_view name) {
    if (name.empty()) return nullptr;
    static std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> clips;
    if (auto it = clips.find(name); it != clips.end()) return it->second;
    auto clip = std::make_shared<const engine::AudioClip>(std::string(name), Blip(HashOf(name)));
    clips.emplace(std::string(name), clip);
    return clip;
}

}  // namespace content
