#include "engine/platform/sdl/sdl_mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/bus_limiter.h"
#include "engine/audio/converted_clip_cache.h"
#include "engine/audio/null_mixer.h"
#include "engine/core/log.h"

namespace engine {
namespace {

constexpr int kDeviceRate = AudioClip::kDefaultSampleRate;
constexpr int kDeviceChunkSamples = 1024;  // about 23 ms of latency at 44.1 kHz
// Pitches closer than this share one resampled chunk.
constexpr float kPitchStep = 0.01f;
// Chunks no channel is playing are kept up to this many bytes: a few dozen short sounds at their
// usual pitches (about 200 KB each as floats), so the common ones are converted once, while a
// session of hours does not keep every sound at every pitch step it ever played.
constexpr size_t kIdleChunkBytes = 8u << 20;
// A voice id carries its channel in the low byte, so finding a voice is one index and one
// comparison, and the serial above it makes ids of ended voices never match again.
constexpr int kChannelBits = 8;
static_assert(kMaxVoices <= (1 << kChannelBits));

int PitchBucket(float pitch) { return static_cast<int>(std::lround(pitch / kPitchStep)); }

}  // namespace

struct SdlMixer::Impl {
    struct FreeChunk {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    struct Chunk {
        std::vector<Uint8> data;  // owned here; Mix_QuickLoad_RAW only points at it
        // Declared after the samples so it is freed before them (freeing halts its channels).
        std::unique_ptr<Mix_Chunk, FreeChunk> chunk;
    };
    struct Channel {
        VoiceId voice = kNoVoice;
        float volume = 1;
        float pitch = 1;
        bool ignorePause = false;
        bool paused = false;
    };

    bool open = false;
    bool audioStarted = false;
    int rate = kDeviceRate;
    Uint16 format = AUDIO_S16SYS;
    int outChannels = 2;
    NullMixer fallback;
    // Only the audio thread touches it once the device runs (the post-mix callback).
    std::optional<BusLimiter> limiter;
    ConvertedClipCache<Chunk> cache{kIdleChunkBytes};
    std::vector<Channel> channels = std::vector<Channel>(kMaxVoices);
    uint64_t serial = 0;
    float master = 1;
    bool globalPaused = false;

    int ChannelOf(VoiceId voice) const {
        if (voice == kNoVoice) return -1;
        const int ch = static_cast<int>(voice & ((1u << kChannelBits) - 1));
        if (ch >= kMaxVoices || channels[ch].voice != voice || !Mix_Playing(ch)) return -1;
        return ch;
    }

    void ApplyVolume(int ch) {
        Mix_Volume(ch, static_cast<int>(std::lround(channels[ch].volume * master * MIX_MAX_VOLUME)));
    }

    static void PostMix(void* self, Uint8* stream, int bytes) {
        Impl& m = *static_cast<Impl*>(self);
        const size_t frameBytes = sizeof(float) * static_cast<size_t>(std::max(1, m.outChannels));
        if (m.limiter && bytes > 0) m.limiter->Process(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / frameBytes);
    }

    bool HeldByPause(const Channel& c) const { return c.paused || (globalPaused && !c.ignorePause); }

    static bool Playing(const Chunk& c) {
        for (int ch = 0; ch < kMaxVoices; ++ch)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == c.chunk.get()) return true;
        return false;
    }

    // The clip in the device's format, resampled so that it plays at `pitch`: claiming the
    // samples were recorded at rate * pitch and converting to the device rate does both at once.
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, float pitch) {
        const int bucket = PitchBucket(pitch);
        if (Chunk* known = cache.Find(clip.get(), bucket)) return known->chunk.get();
        const auto& samples = clip->samples();
        if (samples.empty()) return nullptr;
        const int sourceRate = std::max(1, static_cast<int>(std::lround(clip->sampleRate() * bucket * kPitchStep)));
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, 1, sourceRate, format,
                                                     static_cast<Uint8>(outChannels), rate);
        if (!stream) {
            Log::Write(std::string("sound: cannot convert \"") + clip->name() + "\": " + SDL_GetError());
            return nullptr;
        }
        Chunk made;
        const bool ok = SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float))) == 0 &&
                        SDL_AudioStreamFlush(stream) == 0;
        const int available = ok ? SDL_AudioStreamAvailable(stream) : 0;
        if (available > 0) {
            made.data.resize(static_cast<size_t>(available));
            const int got = SDL_AudioStreamGet(stream, made.data.data(), available);
            made.data.resize(got > 0 ? static_cast<size_t>(got) : 0);
        }
        SDL_FreeAudioStream(stream);
        if (made.data.empty()) return nullptr;
        made.chunk.reset(Mix_QuickLoad_RAW(made.data.data(), static_cast<Uint32>(made.data.size())));
        if (!made.chunk) {
            Log::Write(std::string("sound: cannot load \"") + clip->name() + "\": " + Mix_GetError());
            return nullptr;
        }
        const size_t bytes = made.data.size();
        // The vector's buffer moves with it, unchanged, so the chunk still points at it.
        return cache.Add(clip, bucket, std::move(made), bytes, Playing).chunk.get();
    }
};

SdlMixer::SdlMixer() : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("sound: no audio (") + SDL_GetError() + "); the game runs silent");
        return;
    }
    m.audioStarted = true;
    // Float mixing adds voices without clamping, so the limiter at the end of the mix sees the
    // true peaks and can turn them down instead of the device clipping them. 16-bit is the
    // fallback for a device SDL cannot feed floats; it mixes, clamped, without the limiter.
    if (Mix_OpenAudio(kDeviceRate, AUDIO_F32SYS, 2, kDeviceChunkSamples) != 0 &&
        Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, kDeviceChunkSamples) != 0) {
        Log::Write(std::string("sound: no audio device (") + Mix_GetError() + "); the game runs silent");
        return;
    }
    int channels = 2;
    if (Mix_QuerySpec(&m.rate, &m.format, &channels) == 0) {
        Log::Write(std::string("sound: audio device gave no format (") + Mix_GetError() + "); the game runs silent");
        Mix_CloseAudio();
        return;
    }
    m.outChannels = channels;
    if (m.format == AUDIO_F32SYS) {
        m.limiter.emplace(m.rate, channels);
        Mix_SetPostMix(&Impl::PostMix, &m);
    }
    Mix_AllocateChannels(kMaxVoices);
    // The voice bookkeeping assumes no channel is grouped or reserved by anyone else.
    Mix_ReserveChannels(0);
    m.open = true;
}

SdlMixer::~SdlMixer() {
    Impl& m = *impl_;
    // After an SDL_Quit the device is already closed; only our own memory is left to free.
    const bool audioLive = m.audioStarted && SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (m.open && audioLive) {
        Mix_HaltChannel(-1);
        Mix_SetPostMix(nullptr, nullptr);
    }
    m.cache.Clear();
    if (m.open && audioLive) Mix_CloseAudio();
    if (audioLive) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlMixer::deviceOpen() const { return impl_->open; }

VoiceId SdlMixer::StartVoice(std::shared_ptr<const AudioClip> clip, float volume, float pitch, bool loop,
                             bool ignorePause) {
    Impl& m = *impl_;
    if (!m.open) return m.fallback.Play(std::move(clip), volume, pitch, loop, ignorePause);
    int ch = -1;
    for (int i = 0; i < kMaxVoices && ch < 0; ++i)
        if (!Mix_Playing(i)) ch = i;
    if (ch < 0) return kNoVoice;
    Mix_Chunk* chunk = m.ChunkFor(clip, pitch);
    if (!chunk) return kNoVoice;

    Impl::Channel& c = m.channels[ch];
    c = Impl::Channel{};
    c.voice = (++m.serial << kChannelBits) | static_cast<VoiceId>(ch);
    c.volume = volume;
    c.pitch = pitch;
    c.ignorePause = ignorePause;
    // A voice started under a pause must not sound for the moment between play and pause.
    const bool held = m.HeldByPause(c);
    if (held) Mix_Volume(ch, 0);
    else m.ApplyVolume(ch);
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        Log::Write(std::string("sound: cannot play \"") + clip->name() + "\": " + Mix_GetError());
        c = Impl::Channel{};
        return kNoVoice;
    }
    if (held) {
        Mix_Pause(ch);
        m.ApplyVolume(ch);
    }
    return c.voice;
}

void SdlMixer::Stop(VoiceId voice) {
    Impl& m = *impl_;
    if (!m.open) return m.fallback.Stop(voice);
    const int ch = m.ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    m.channels[ch] = Impl::Channel{};
}

void SdlMixer::StopAll() {
    Impl& m = *impl_;
    if (!m.open) return m.fallback.StopAll();
    Mix_HaltChannel(-1);
    for (auto& c : m.channels) c = Impl::Channel{};
}

void SdlMixer::Pause(VoiceId voice) {
    Impl& m = *impl_;
    if (!m.open) return m.fallback.Pause(voice);
    const int ch = m.ChannelOf(voice);
    if (ch < 0) return;
    m.channels[ch].paused = true;
    Mix_Pause(ch);
}

void SdlMixer::Resume(VoiceId voice) {
    Impl& m = *impl_;
    if (!m.open) return m.fallback.Resume(voice);
    const int ch = m.ChannelOf(voice);
    if (ch < 0) return;
    m.channels[ch].paused = false;
    if (!m.HeldByPause(m.channels[ch])) Mix_Resume(ch);
}

void SdlMixer::SetVolume(VoiceId voice, float volume) {
    Impl& m = *impl_;
    if (!m.open) return m.fallback.SetVolume(voice, volume);
    const int ch = m.ChannelOf(voice);
    if (ch < 0) return;
    m.channels[ch].volume = SanitizeVolume(volume);
    m.ApplyVolume(ch);
}

void SdlMixer::SetPitch(VoiceId voice, float pitch) {
    Impl& m = *impl_;
    if (!m.open) return m.fallback.SetPitch(voice, pitch);
    const int ch = m.ChannelOf(voice);
    if (ch >= 0) m.channels[ch].pitch = SanitizePitch(pitch);
}

bool SdlMixer::IsPlaying(VoiceId voice) const {
    const Impl& m = *impl_;
    if (!m.open) return m.fallback.IsPlaying(voice);
    const int ch = m.ChannelOf(voice);
    return ch >= 0 && !m.channels[ch].paused;
}

bool SdlMixer::IsPaused(VoiceId voice) const {
    const Impl& m = *impl_;
    if (!m.open) return m.fallback.IsPaused(voice);
    const int ch = m.ChannelOf(voice);
    return ch >= 0 && m.channels[ch].paused;
}

int SdlMixer::activeVoices() const {
    const Impl& m = *impl_;
    if (!m.open) return m.fallback.activeVoices();
    int n = 0;
    for (int ch = 0; ch < kMaxVoices; ++ch)
        if (m.channels[ch].voice != kNoVoice && Mix_Playing(ch)) ++n;
    return n;
}

void SdlMixer::Advance(double realSeconds) {
    if (!impl_->open) impl_->fallback.Advance(realSeconds);
}

void SdlMixer::SetMasterVolume(float volume) {
    Impl& m = *impl_;
    if (!m.open) return m.fallback.SetMasterVolume(volume);
    m.master = SanitizeVolume(volume);
    for (int ch = 0; ch < kMaxVoices; ++ch)
        if (m.channels[ch].voice != kNoVoice) m.ApplyVolume(ch);
}

float SdlMixer::masterVolume() const { return impl_->open ? impl_->master : impl_->fallback.masterVolume(); }

void SdlMixer::SetPaused(bool paused) {
    Impl& m = *impl_;
    if (!m.open) return m.fallback.SetPaused(paused);
    m.globalPaused = paused;
    for (int ch = 0; ch < kMaxVoices; ++ch) {
        const Impl::Channel& c = m.channels[ch];
        if (c.voice == kNoVoice || c.ignorePause || c.paused) continue;
        if (paused)
            Mix_Pause(ch);
        else
            Mix_Resume(ch);
    }
}

bool SdlMixer::paused() const { return impl_->open ? impl_->globalPaused : impl_->fallback.paused(); }

}  // namespace engine
