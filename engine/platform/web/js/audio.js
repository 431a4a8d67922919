// The game's sound on WebAudio: the wasm module's clips become AudioBuffers (uploaded once each),
// its voices buffer sources with a gain each, all summed into one bus that ends in the same
// limiter the desktop mix ends in. Phones refuse to start audio before the player touches the
// page, so the context is resumed by the first tap; until then only looping voices (the music)
// are started, to be heard from that tap on, and short sounds are dropped rather than all
// bursting out at once when audio starts. A page that cannot make an AudioContext plays silent
// and says so once on the console, as the desktop does without a sound card.
'use strict';

// The desktop mix (engine/audio/bus_limiter): every voice turned down by a fixed headroom, then
// the whole mix scaled down just enough that no sample passes the ceiling, recovering over the
// release time.
const HEADROOM = 0.7;
const CEILING = 0.89;
const RELEASE_SECONDS = 0.15;
const MAX_SLOTS = 64;
const MIX_RATE = 44100;

// The limiter on the audio thread, word for word the desktop's. It is loaded from a Blob so the
// page needs no extra file; browsers without AudioWorklet (plain http on a phone) get the
// built-in compressor set as close to it as it goes.
const LIMITER_SOURCE = `
class LaneboundLimiter extends AudioWorkletProcessor {
  constructor() {
    super();
    this.gain = 1;
    this.recovery = 1 - Math.exp(-1 / Math.max(1, ${RELEASE_SECONDS} * sampleRate));
  }
  process(inputs, outputs) {
    const input = inputs[0], output = outputs[0];
    if (!input || input.length === 0) return true;
    const frames = output[0].length, channels = output.length;
    for (let f = 0; f < frames; f++) {
      let peak = 0;
      for (let c = 0; c < channels; c++) {
        let s = (input[c] || input[0])[f] * ${HEADROOM};
        if (!Number.isFinite(s)) s = 0;
        output[c][f] = s;
        peak = Math.max(peak, Math.abs(s));
      }
      const needed = peak > ${CEILING} ? ${CEILING} / peak : 1;
      this.gain = needed < this.gain ? needed : this.gain + (Math.min(1, needed) - this.gain) * this.recovery;
      for (let c = 0; c < channels; c++)
        output[c][f] = Math.min(${CEILING}, Math.max(-${CEILING}, output[c][f] * this.gain));
    }
    return true;
  }
}
registerProcessor('lanebound-limiter', LaneboundLimiter);
`;

// Builds the bus every voice feeds and the limiter after it, in `context` (a live or an offline
// one). Returns the bus and a promise that settles once the limiter is in place.
export function makeBus(context) {
  const bus = context.createGain();
  const fallback = () => {
    const headroom = context.createGain();
    headroom.gain.value = HEADROOM;
    const compressor = context.createDynamicsCompressor();
    compressor.threshold.value = 20 * Math.log10(CEILING);
    compressor.knee.value = 0;
    compressor.ratio.value = 20;
    compressor.attack.value = 0;
    compressor.release.value = RELEASE_SECONDS;
    bus.disconnect();
    bus.connect(headroom).connect(compressor).connect(context.destination);
    return 'compressor';
  };
  fallback();
  let ready = Promise.resolve('compressor');
  if (context.audioWorklet && typeof AudioWorkletNode === 'function') {
    const url = URL.createObjectURL(new Blob([LIMITER_SOURCE], { type: 'text/javascript' }));
    ready = context.audioWorklet.addModule(url).then(() => {
      const limiter = new AudioWorkletNode(context, 'lanebound-limiter', { outputChannelCount: [2] });
      bus.disconnect();
      bus.connect(limiter).connect(context.destination);
      return 'limiter';
    }).catch(() => 'compressor').finally(() => URL.revokeObjectURL(url));
  }
  return { bus, ready };
}

// Commands as engine/platform/web/web_mixer_output.h lays them out: eight 32-bit words each.
const kCommandWords = 8;
const OP_START = 0, OP_STOP = 1, OP_HOLD = 2, OP_GAIN = 3, OP_RATE = 4, OP_RELEASE = 5;
const FLAG_LOOP = 1, FLAG_HELD = 2;

class GameAudio {
  constructor(log, memory) {
    this.log = log;
    this.memory = memory;  // the wasm memory, for the commands and the table of ended voices
    this.context = null;
    this.bus = null;
    this.limiter = 'none';
    this.unlocked = false;  // the player has touched the page (or the browser needs no touch)
    this.buffers = new Map();  // clip id -> AudioBuffer
    // One voice slot each, kept for the page's life with its gain node, which stays on the bus:
    // a new voice costs only its buffer source.
    this.voices = [];
    this.endedAt = 0;  // the mixer's table of ended voices, a word per slot (byte offset)
    this.words = null;  // views of the whole wasm memory, made again when it grows
    this.floats = null;
    this.uploadFailed = false;
    this.tap = null;  // an analyser hung on the bus once a check asks for the level
  }

  open(endedAt, slots) {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) {
      this.log('sound: no audio (this browser has no WebAudio); the game runs silent');
      return false;
    }
    // The desktop mixes at 44100 Hz, the rate the clips are made at; mixing at it here too keeps
    // a voice at its own pitch sample for sample the desktop's, and the browser converts the
    // finished mix to the phone's rate. A browser that refuses the rate mixes at its own.
    try {
      this.context = new Context({ latencyHint: 'interactive', sampleRate: MIX_RATE });
    } catch (e) {
      try {
        this.context = new Context({ latencyHint: 'interactive' });
      } catch (e2) {
        this.log(`sound: no audio (${e2 && e2.message ? e2.message : e2}); the game runs silent`);
        return false;
      }
    }
    const { bus, ready } = makeBus(this.context);
    this.bus = bus;
    ready.then((kind) => { this.limiter = kind; });
    this.endedAt = endedAt;
    for (let slot = 0; slot < Math.min(slots, MAX_SLOTS); slot++) this.voices.push(this.makeVoice(slot));
    this.unlocked = this.context.state === 'running';
    this.resumeOnTaps();
    // A phone's home button or another tab hides the page; its sound stops with it (the game
    // pauses a battle then too) and comes back where it was.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') this.context.suspend().catch(() => {});
      else if (this.unlocked) this.context.resume().catch(() => {});
    });
    return true;
  }

  makeVoice(slot) {
    const v = {
      slot, buffer: null, loop: false, rate: 1, offset: 0, startedAt: 0, node: null, ended: true, held: false, serial: 0,
      gain: null,
    };
    // The handler is made once per slot; a node stopped or replaced since is no longer the slot's.
    v.onended = (e) => {
      if (v.node !== e.target) return;
      v.node = null;
      this.end(v);
    };
    return v;
  }

  // The voice played out (or could not start): the mixer reads it in its table.
  end(v) {
    v.ended = true;
    this.view()[(this.endedAt >>> 2) + v.slot] = v.serial;
  }

  // Memory views are lost when the memory grows.
  view() {
    const buffer = this.memory().buffer;
    if (!this.words || this.words.buffer !== buffer) {
      this.words = new Uint32Array(buffer);
      this.floats = new Float32Array(buffer);
    }
    return this.words;
  }

  // Resumes the context from inside a gesture handler, the only place a phone allows it. The
  // listeners stay for the page's life: some browsers accept only the end of a touch, not its
  // start, and a phone call or another app taking the sound suspends the context again, to be
  // resumed by the next tap.
  resumeOnTaps() {
    const onGesture = () => {
      this.unlocked = true;
      if (this.context.state !== 'running' && document.visibilityState !== 'hidden') this.context.resume().catch(() => {});
    };
    for (const g of ['pointerdown', 'pointerup', 'touchend', 'keydown'])
      globalThis.addEventListener(g, onGesture, { capture: true, passive: true });
  }

  upload(clip, samples, rate) {
    try {
      const buffer = this.context.createBuffer(1, samples.length, rate);
      buffer.copyToChannel(samples, 0);
      this.buffers.set(clip, buffer);
      return true;
    } catch (e) {
      // One line for the first failure: a page short of memory would say it for every clip.
      if (!this.uploadFailed) this.log(`sound: cannot keep a clip of ${samples.length} samples at ${rate} Hz (${e && e.message ? e.message : e}); it plays silent`);
      this.uploadFailed = true;
      return false;
    }
  }

  release(clip) { this.buffers.delete(clip); }

  // The mixer's commands since its last flush, in order.
  send(at, count) {
    const words = this.view(), floats = this.floats;
    for (let i = 0, w = at >>> 2; i < count; i++, w += kCommandWords) {
      const op = words[w], slot = words[w + 1];
      if (op === OP_RELEASE) {
        this.release(words[w + 2]);
        continue;
      }
      const v = this.voices[slot];
      if (!v) continue;
      if (op === OP_START) {
        const flags = words[w + 7];
        this.start(v, words[w + 2], words[w + 3], floats[w + 4], floats[w + 5], floats[w + 6],
          (flags & FLAG_LOOP) !== 0, (flags & FLAG_HELD) !== 0);
      } else if (op === OP_STOP) {
        this.stop(v);
      } else if (op === OP_HOLD) {
        this.hold(v, (words[w + 7] & FLAG_HELD) !== 0);
      } else if (op === OP_GAIN) {
        if (v.gain) v.gain.gain.value = floats[w + 4];
      } else if (op === OP_RATE) {
        this.setRate(v, floats[w + 5]);
      }
    }
  }

  position(v) {
    if (!v.node) return v.offset;
    const p = v.offset + (this.context.currentTime - v.startedAt) * v.rate;
    const length = v.buffer.duration;
    return v.loop && length > 0 ? p % length : Math.min(p, length);
  }

  play(v) {
    const node = this.context.createBufferSource();
    node.buffer = v.buffer;
    node.loop = v.loop;
    node.playbackRate.value = v.rate;
    node.connect(v.gain);
    node.onended = v.onended;
    node.start(0, v.offset);
    v.startedAt = this.context.currentTime;
    v.node = node;
  }

  silence(v) {
    if (!v.node) return;
    v.node.onended = null;
    try { v.node.stop(); } catch (e) { /* never started or already stopped */ }
    v.node.disconnect();
    v.node = null;
  }

  start(v, clip, serial, gain, rate, offset, loop, held) {
    this.stop(v);
    v.serial = serial;
    const buffer = this.buffers.get(clip);
    // Until the first tap only the music is started, to be heard from that tap on: short sounds
    // would all burst out at once.
    if (!buffer || (!loop && !this.unlocked) || (!loop && offset >= buffer.duration)) {
      this.end(v);
      return;
    }
    if (!v.gain) {
      v.gain = this.context.createGain();
      v.gain.connect(this.bus);
    }
    v.gain.gain.value = gain;
    v.buffer = buffer;
    v.loop = loop;
    v.rate = rate;
    v.offset = loop && buffer.duration > 0 ? offset % buffer.duration : offset;
    v.startedAt = 0;
    v.ended = false;
    v.held = held;
    if (!held) this.play(v);
  }

  stop(v) {
    this.silence(v);
    v.ended = true;
    v.buffer = null;
  }

  hold(v, held) {
    if (v.ended || v.held === held) return;
    v.held = held;
    if (held) {
      v.offset = this.position(v);
      this.silence(v);
    } else if (!v.loop && v.offset >= v.buffer.duration) {
      this.end(v);
    } else {
      this.play(v);
    }
  }

  setRate(v, rate) {
    if (v.ended) return;
    if (v.node) {
      v.offset = this.position(v);
      v.startedAt = this.context.currentTime;
      v.node.playbackRate.value = rate;
    }
    v.rate = rate;
  }

  // For checks in a browser: what the sound is doing, and the loudest sample on the bus now.
  status() {
    if (!this.context) return { state: 'none', voices: 0, clips: 0, limiter: this.limiter };
    return {
      state: this.context.state,
      voices: this.voices.filter((v) => !v.ended && !v.held).length,
      clips: this.buffers.size,
      limiter: this.limiter,
      sampleRate: this.context.sampleRate,
    };
  }

  peak() {
    if (!this.context) return 0;
    if (!this.tap) {
      this.tap = this.context.createAnalyser();
      this.tap.fftSize = 2048;
      this.bus.connect(this.tap);
    }
    const samples = new Float32Array(this.tap.fftSize);
    this.tap.getFloatTimeDomainData(samples);
    return samples.reduce((m, s) => Math.max(m, Math.abs(s)), 0);
  }
}

export function createImports(ctx) {
  const audio = new GameAudio((line) => ctx.log(line), () => ctx.memory());
  globalThis.laneboundAudio = { status: () => audio.status(), peak: () => audio.peak() };
  return {
    audio_open: (ended, slots) => (audio.open(ended, slots) ? 1 : 0),
    audio_upload: (clip, ptr, frames, rate) =>
      (audio.upload(clip, new Float32Array(ctx.memory().buffer, ptr, frames), rate) ? 1 : 0),
    audio_send: (commands, count) => audio.send(commands, count),
  };
}
