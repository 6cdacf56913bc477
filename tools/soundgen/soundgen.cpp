// Synthesises the game's sound effects and music loops into Ogg Vorbis files
// and prints a numeric check of each: peak, RMS loudness, DC offset, clipped
// samples, spectral centroid and, for loops, the step at the seam.
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

// --- building blocks ---------------------------------------------------------

struct Rng {
  std::mt19937 gen;
  explicit Rng(uint32_t seed) : gen(seed) {}
  float Uniform(float a = -1, float b = 1) { return std::uniform_real_distribution<float>(a, b)(gen); }
};

int Samples(double seconds) { return static_cast<int>(seconds * kRate + 0.5); }
double Hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Attack, decay to sustain, release; t in seconds, length the note's length.
float Adsr(double t, double length, double a, double d, double s, double r) {
  if (t < 0) return 0;
  if (t < a) return static_cast<float>(t / a);
  if (t < a + d) return static_cast<float>(1 - (1 - s) * (t - a) / d);
  if (t < length) return static_cast<float>(s);
  if (t < length + r) return static_cast<float>(s * (1 - (t - length) / r));
  return 0;
}

float Osc(const std::string& wave, double phase) {
  double p = phase - std::floor(phase);
  if (wave == "sine") return static_cast<float>(std::sin(2 * kPi * p));
  if (wave == "triangle") return static_cast<float>(p < 0.5 ? 4 * p - 1 : 3 - 4 * p);
  if (wave == "square") return p < 0.5 ? 0.6f : -0.6f;
  if (wave == "pulse") return p < 0.25 ? 0.6f : -0.6f;
  if (wave == "saw") return static_cast<float>(2 * p - 1) * 0.6f;
  return 0;
}

// One-pole low-pass in place; cutoff in Hz.
void LowPass(Buffer& b, double cutoff) {
  double x = std::exp(-2 * kPi * cutoff / kRate);
  float y = 0;
  for (float& s : b) y = s = static_cast<float>((1 - x) * s + x * y);
}

// Removes DC and rumble: one-pole high-pass.
void HighPass(Buffer& b, double cutoff) {
  double rc = 1.0 / (2 * kPi * cutoff), dt = 1.0 / kRate, a = rc / (rc + dt);
  float prevIn = 0, prevOut = 0;
  for (float& s : b) {
    float out = static_cast<float>(a * (prevOut + s - prevIn));
    prevIn = s;
    s = prevOut = out;
  }
}

// Adds `src` into `dst` at `at` samples, wrapping around when `wrap` (loops).
void Mix(Buffer& dst, const Buffer& src, int at, float gain, bool wrap = false) {
  for (size_t i = 0; i < src.size(); ++i) {
    long j = at + static_cast<long>(i);
    if (wrap) j %= static_cast<long>(dst.size());
    if (j < 0 || j >= static_cast<long>(dst.size())) continue;
    dst[static_cast<size_t>(j)] += src[i] * gain;
  }
}

// A pitched tone gliding from f0 to f1 with an envelope.
Buffer Tone(const std::string& wave, double f0, double f1, double length, double a, double d, double s, double r,
            double vibrato = 0) {
  Buffer b(static_cast<size_t>(Samples(length + r)));
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double k = std::min(1.0, t / std::max(1e-6, length));
    double f = f0 * std::pow(f1 / f0, k) * (1 + vibrato * std::sin(2 * kPi * 5.5 * t));
    phase += f / kRate;
    b[i] = Osc(wave, phase) * Adsr(t, length, a, d, s, r);
  }
  return b;
}

Buffer Noise(double length, double a, double r, uint32_t seed, double cutoff) {
  Rng rng(seed);
  Buffer b(static_cast<size_t>(Samples(length + r)));
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    b[i] = rng.Uniform() * Adsr(t, length, a, 0.001, 1, r);
  }
  LowPass(b, cutoff);
  return b;
}

// A bell-like note: a few inharmonic partials decaying at their own rates.
Buffer Bell(double f, double length) {
  Buffer b(static_cast<size_t>(Samples(length)));
  const double partials[][3] = {{1, 1, 2.5}, {2.0, 0.5, 4}, {3.01, 0.25, 6}, {4.2, 0.12, 9}};
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double v = 0;
    for (auto& p : partials) v += p[1] * std::sin(2 * kPi * f * p[0] * t) * std::exp(-p[2] * t);
    b[i] = static_cast<float>(v * std::min(1.0, t / 0.003) * 0.6);
  }
  return b;
}

// Fades the very ends of one-shots, removes DC and scales to the wanted peak.
void Master(Buffer& b, float peak, bool loop) {
  if (!loop) {
    int fade = std::min<int>(Samples(0.004), static_cast<int>(b.size()) / 4);
    for (int i = 0; i < fade; ++i) {
      float g = static_cast<float>(i) / fade;
      b[static_cast<size_t>(i)] *= g;
      b[b.size() - 1 - static_cast<size_t>(i)] *= g;
    }
  }
  HighPass(b, 25);
  double mean = 0;
  for (float s : b) mean += s;
  mean /= std::max<size_t>(1, b.size());
  for (float& s : b) s -= static_cast<float>(mean);
  float m = 0;
  for (float s : b) m = std::max(m, std::fabs(s));
  if (m > 0)
    for (float& s : b) s *= peak / m;
}

// --- the check -------------------------------------------------------------

struct Report {
  float peak = 0, rmsDb = 0, dc = 0, centroid = 0, seam = 0;
  int clipped = 0;
};

Report Check(const Buffer& b, bool loop) {
  Report r;
  double sum = 0, sq = 0;
  for (float s : b) {
    r.peak = std::max(r.peak, std::fabs(s));
    sum += s;
    sq += double(s) * s;
    if (std::fabs(s) >= 0.999f) ++r.clipped;
  }
  r.dc = static_cast<float>(sum / b.size());
  r.rmsDb = static_cast<float>(10 * std::log10(sq / b.size() + 1e-12));
  // spectral centroid over frames of 1024 samples (plain DFT on a few frames)
  const int n = 1024;
  double num = 0, den = 0;
  for (size_t start = 0; start + n <= b.size(); start += b.size() / 8 + 1) {
    for (int k = 1; k < n / 2; k += 2) {
      std::complex<double> acc = 0;
      for (int i = 0; i < n; ++i) {
        double w = 0.5 - 0.5 * std::cos(2 * kPi * i / (n - 1));
        acc += double(b[start + static_cast<size_t>(i)]) * w * std::polar(1.0, -2 * kPi * k * i / n);
      }
      double mag = std::abs(acc);
      num += mag * k * kRate / n;
      den += mag;
    }
  }
  r.centroid = den > 0 ? static_cast<float>(num / den) : 0;
  if (loop) r.seam = std::fabs(b.back() - b.front());
  return r;
}

// --- Ogg Vorbis ---------------------------------------------------------------

bool WriteOgg(const std::string& file, const Buffer& b, float quality) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (!out) return false;
  vorbis_info vi;
  vorbis_info_init(&vi);
  if (vorbis_encode_init_vbr(&vi, 1, kRate, quality) != 0) return false;
  vorbis_comment vc;
  vorbis_comment_init(&vc);
  vorbis_comment_add_tag(&vc, "ENCODER", "pinfold soundgen");
  vorbis_dsp_state vd;
  vorbis_block vb;
  vorbis_analysis_init(&vd, &vi);
  vorbis_block_init(&vd, &vb);
  ogg_stream_state os;
  ogg_stream_init(&os, 20251223);
  ogg_packet header, comm, code;
  vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
  ogg_stream_packetin(&os, &header);
  ogg_stream_packetin(&os, &comm);
  ogg_stream_packetin(&os, &code);
  ogg_page og;
  while (ogg_stream_flush(&os, &og)) {
    std::fwrite(og.header, 1, og.header_len, out);
    std::fwrite(og.body, 1, og.body_len, out);
  }
  size_t pos = 0;
  bool eos = false;
  while (!eos) {
    size_t chunk = std::min<size_t>(1024, b.size() - pos);
    if (chunk == 0) {
      vorbis_analysis_wrote(&vd, 0);
    } else {
      float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(chunk));
      std::copy(b.begin() + static_cast<long>(pos), b.begin() + static_cast<long>(pos + chunk), buf[0]);
      vorbis_analysis_wrote(&vd, static_cast<int>(chunk));
      pos += chunk;
    }
    while (vorbis_analysis_blockout(&vd, &vb) == 1) {
      vorbis_analysis(&vb, nullptr);
      vorbis_bitrate_addblock(&vb);
      ogg_packet op;
      while (vorbis_bitrate_flushpacket(&vd, &op)) {
        ogg_stream_packetin(&os, &op);
        while (!eos && ogg_stream_pageout(&os, &og)) {
          std::fwrite(og.header, 1, og.header_len, out);
          std::fwrite(og.body, 1, og.body_len, out);
          if (ogg_page_eos(&og)) eos = true;
        }
      }
    }
  }
  ogg_stream_clear(&os);
  vorbis_block_clear(&vb);
  vorbis_dsp_clear(&vd);
  vorbis_comment_clear(&vc);
  vorbis_info_clear(&vi);
  std::fclose(out);
  return true;
}

// --- sound effects -------------------------------------------------------------

Buffer PinPull() {
  // a metal bar sliding out: rising scrape, then a bright ring as it clears
  Buffer b(static_cast<size_t>(Samples(0.5)));
  Buffer scrape = Noise(0.22, 0.01, 0.05, 11, 3500);
  Buffer sweep = Tone("saw", 500, 1400, 0.22, 0.01, 0.05, 0.6, 0.05);
  LowPass(sweep, 2500);
  Mix(b, scrape, 0, 0.5f);
  Mix(b, sweep, 0, 0.5f);
  Mix(b, Bell(1568, 0.3), Samples(0.2), 0.6f);
  return b;
}

Buffer SlideBack() {
  // the pin pushed back: a falling scrape ending in a dull clunk
  Buffer b(static_cast<size_t>(Samples(0.4)));
  Buffer sweep = Tone("saw", 1100, 380, 0.2, 0.01, 0.05, 0.6, 0.04);
  LowPass(sweep, 1800);
  Mix(b, sweep, 0, 0.5f);
  Mix(b, Noise(0.18, 0.01, 0.04, 12, 2500), 0, 0.3f);
  Mix(b, Tone("sine", 180, 90, 0.05, 0.002, 0.04, 0.3, 0.08), Samples(0.2), 0.9f);
  return b;
}

Buffer StoneHit() {
  // a heavy stone landing: deep thump with a gravelly crunch
  Buffer b(static_cast<size_t>(Samples(0.45)));
  Mix(b, Tone("sine", 120, 45, 0.12, 0.002, 0.1, 0.4, 0.25), 0, 1.0f);
  Mix(b, Noise(0.06, 0.001, 0.15, 13, 1200), 0, 0.7f);
  return b;
}

Buffer Splash() {
  // water poured and splashing: a noise swell with bubbles popping on top
  Buffer b(static_cast<size_t>(Samples(0.8)));
  Buffer wash = Noise(0.25, 0.02, 0.5, 14, 2200);
  Mix(b, wash, 0, 0.7f);
  Rng rng(15);
  for (int i = 0; i < 9; ++i) {
    double at = 0.05 + 0.06 * i + rng.Uniform(0, 0.03f);
    double f = 600 + rng.Uniform(0, 900);
    Mix(b, Tone("sine", f, f * 1.8, 0.03, 0.002, 0.02, 0.3, 0.03), Samples(at), 0.35f);
  }
  return b;
}

Buffer Sizzle() {
  // lava meeting water: a hiss that fades, crackles scattered through it
  Buffer b(static_cast<size_t>(Samples(1.1)));
  Buffer hiss = Noise(0.5, 0.03, 0.55, 16, 7000);
  HighPass(hiss, 2500);
  Mix(b, hiss, 0, 0.8f);
  Rng rng(17);
  for (int i = 0; i < 24; ++i) {
    Buffer crack = Noise(0.004, 0.0005, 0.01, 100 + static_cast<uint32_t>(i), 6000);
    Mix(b, crack, Samples(rng.Uniform(0, 0.95f)), rng.Uniform(0.4f, 0.9f));
  }
  return b;
}

Buffer Zap() {
  // an electric shock: a buzzing square with random jumps of pitch
  Buffer b(static_cast<size_t>(Samples(0.55)));
  Rng rng(18);
  double phase = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = 95 * (1 + 0.4 * std::sin(2 * kPi * 31 * t)) + (i % 300 == 0 ? rng.Uniform(-20, 20) : 0);
    phase += f / kRate;
    b[i] = Osc("square", phase) * Adsr(t, 0.4, 0.005, 0.05, 0.7, 0.12) * (0.7f + 0.3f * rng.Uniform(0, 1));
  }
  Mix(b, Noise(0.35, 0.005, 0.15, 19, 5000), 0, 0.25f);
  LowPass(b, 4500);
  return b;
}

Buffer Footstep(uint32_t seed, double pitch) {
  // a soft step: a short low tap with a brush of noise
  Buffer b(static_cast<size_t>(Samples(0.14)));
  Mix(b, Tone("sine", 160 * pitch, 90 * pitch, 0.03, 0.002, 0.02, 0.3, 0.05), 0, 0.9f);
  Mix(b, Noise(0.02, 0.001, 0.05, seed, 1800), 0, 0.5f);
  return b;
}

Buffer HorseGallop() {
  // hoofbeats for as long as the horse runs (loops): three quick hollow clops
  // and a rest, the rhythm of a gallop
  Buffer b(static_cast<size_t>(Samples(0.6)));
  const double at[] = {0.0, 0.09, 0.18};
  const double pitch[] = {1.0, 0.9, 1.1};
  for (int i = 0; i < 3; ++i) {
    Mix(b, Tone("sine", 520 * pitch[i], 240 * pitch[i], 0.025, 0.001, 0.02, 0.2, 0.04), Samples(at[i]), 0.8f, true);
    Mix(b, Noise(0.012, 0.0005, 0.03, 700 + static_cast<uint32_t>(i), 3000), Samples(at[i]), 0.35f, true);
  }
  LowPass(b, 3500);
  return b;
}

Buffer HeroDeath() {
  // the classic sad slide: three falling "wah" notes and a long last one
  Buffer b(static_cast<size_t>(Samples(1.6)));
  const double notes[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i)
    Mix(b, Tone("square", Hz(notes[i]), Hz(notes[i]) * 0.98, 0.22, 0.01, 0.05, 0.7, 0.06, 0.01), Samples(0.27 * i), 0.5f);
  Mix(b, Tone("square", Hz(64), Hz(58), 0.6, 0.01, 0.1, 0.7, 0.2, 0.025), Samples(0.81), 0.5f);
  LowPass(b, 2600);
  return b;
}

Buffer EnemyDeath() {
  // a comic knock-out: a bonk, then a falling whistle and a puff
  Buffer b(static_cast<size_t>(Samples(0.8)));
  Mix(b, Tone("sine", 420, 300, 0.05, 0.001, 0.04, 0.3, 0.06), 0, 0.8f);
  Mix(b, Tone("triangle", 1200, 300, 0.45, 0.01, 0.1, 0.8, 0.08), Samples(0.06), 0.55f);
  Mix(b, Noise(0.08, 0.01, 0.2, 20, 1500), Samples(0.5), 0.5f);
  return b;
}

Buffer Jingle(const std::vector<std::pair<double, double>>& melody, const std::vector<double>& chord, double beat,
              double length, bool happy) {
  Buffer b(static_cast<size_t>(Samples(length)));
  double t = 0;
  for (auto [note, beats] : melody) {
    double dur = beats * beat;
    Mix(b, Tone(happy ? "pulse" : "triangle", Hz(note), Hz(note), dur * 0.9, 0.01, 0.08, 0.6, 0.12), Samples(t), 0.45f);
    Mix(b, Bell(Hz(note + 12), 0.5), Samples(t), happy ? 0.15f : 0.05f);
    t += dur;
  }
  for (double n : chord) Mix(b, Tone("triangle", Hz(n), Hz(n), length - t - 0.5, 0.02, 0.2, 0.5, 0.4), Samples(t), 0.25f);
  LowPass(b, 5000);
  return b;
}

Buffer Win() {
  return Jingle({{72, 0.5}, {76, 0.5}, {79, 0.5}, {84, 1}, {79, 0.5}, {84, 2}}, {60, 64, 67, 72}, 0.16, 2.2, true);
}

Buffer Lose() {
  return Jingle({{67, 1}, {63, 1}, {60, 1}, {55, 2}}, {48, 51, 55}, 0.22, 2.0, false);
}

Buffer Coin() {
  // two quick bright notes, a fifth apart upward
  Buffer b(static_cast<size_t>(Samples(0.4)));
  Mix(b, Tone("square", Hz(83), Hz(83), 0.06, 0.002, 0.02, 0.6, 0.02), 0, 0.35f);
  Mix(b, Tone("square", Hz(88), Hz(88), 0.2, 0.002, 0.05, 0.5, 0.12), Samples(0.07), 0.35f);
  Mix(b, Bell(Hz(100), 0.3), Samples(0.07), 0.2f);
  LowPass(b, 6000);
  return b;
}

Buffer Coins() {
  // a shower of coins: many pings at scattered pitches and times
  Buffer b(static_cast<size_t>(Samples(1.2)));
  Rng rng(21);
  for (int i = 0; i < 14; ++i) {
    double at = i * 0.06 + rng.Uniform(0, 0.03f);
    double n = 84 + std::floor(rng.Uniform(0, 7.99f)) * 2;
    Mix(b, Bell(Hz(n), 0.35), Samples(at), 0.35f);
  }
  return b;
}

Buffer Click() {
  // a crisp UI tick
  Buffer b(static_cast<size_t>(Samples(0.07)));
  Mix(b, Tone("sine", 1800, 1200, 0.012, 0.0005, 0.01, 0.3, 0.03), 0, 0.8f);
  Mix(b, Noise(0.004, 0.0005, 0.01, 22, 8000), 0, 0.3f);
  return b;
}

Buffer ButtonPop() {
  // a round bubble pop for buttons and panels appearing
  Buffer b(static_cast<size_t>(Samples(0.18)));
  Mix(b, Tone("sine", 300, 900, 0.05, 0.002, 0.03, 0.5, 0.07), 0, 0.9f);
  Mix(b, Tone("sine", 600, 1500, 0.03, 0.002, 0.02, 0.3, 0.04), Samples(0.01), 0.3f);
  return b;
}


// --- creatures, weapons and hazards --------------------------------------------

// A voiced sound: a saw gliding f0 -> f1 with a rough, noisy amplitude (throat), low-passed.
Buffer Voice(double f0, double f1, double length, double a, double r, double rough, uint32_t seed, double cutoff,
             double vibrato = 0) {
  Buffer b = Tone("saw", f0, f1, length, a, 0.05, 0.85, r, vibrato);
  Rng rng(seed);
  float n = 0;
  for (size_t i = 0; i < b.size(); ++i) {
    if (i % 40 == 0) n = rng.Uniform(1 - static_cast<float>(rough), 1);
    b[i] *= n;
  }
  LowPass(b, cutoff);
  LowPass(b, cutoff * 1.5);
  return b;
}

Buffer DogBark() {
  // two short barks, the second a little higher
  Buffer b(static_cast<size_t>(Samples(0.55)));
  for (int i = 0; i < 2; ++i) {
    Mix(b, Voice(420 + 60 * i, 260, 0.09, 0.004, 0.05, 0.6, 50 + static_cast<uint32_t>(i), 2200), Samples(0.24 * i), 0.9f);
    Mix(b, Noise(0.04, 0.002, 0.04, 52 + static_cast<uint32_t>(i), 3000), Samples(0.24 * i), 0.35f);
  }
  return b;
}

Buffer TigerRoar() {
  // a low rising-then-falling growl with a breathy top
  Buffer b(static_cast<size_t>(Samples(1.3)));
  Mix(b, Voice(90, 150, 0.45, 0.06, 0.2, 0.8, 53, 900, 0.04), 0, 0.8f);
  Mix(b, Voice(150, 70, 0.5, 0.02, 0.25, 0.8, 54, 800, 0.05), Samples(0.45), 0.8f);
  Mix(b, Noise(0.9, 0.1, 0.3, 55, 1800), 0, 0.25f);
  return b;
}

Buffer ApeRoar() {
  // a chesty hoot-roar: three hoots climbing, then a growl
  Buffer b(static_cast<size_t>(Samples(1.3)));
  for (int i = 0; i < 3; ++i)
    Mix(b, Voice(160 + 40 * i, 200 + 40 * i, 0.12, 0.01, 0.06, 0.3, 56 + static_cast<uint32_t>(i), 1200), Samples(0.17 * i), 0.6f);
  Mix(b, Voice(140, 80, 0.55, 0.03, 0.2, 0.9, 59, 900, 0.05), Samples(0.55), 0.8f);
  for (int i = 0; i < 4; ++i) Mix(b, Tone("sine", 90, 60, 0.05, 0.002, 0.03, 0.3, 0.06), Samples(0.55 + 0.09 * i), 0.5f);
  return b;
}

Buffer WolfHowl() {
  // a long howl gliding up, holding and sinking away
  Buffer b(static_cast<size_t>(Samples(1.8)));
  Mix(b, Tone("triangle", 330, 620, 0.45, 0.12, 0.05, 0.9, 0.05, 0.01), 0, 0.6f);
  Mix(b, Tone("triangle", 620, 420, 0.9, 0.01, 0.05, 0.9, 0.35, 0.015), Samples(0.45), 0.6f);
  LowPass(b, 2000);
  Mix(b, Noise(1.4, 0.2, 0.3, 60, 1500), 0, 0.08f);
  return b;
}

Buffer EatCrunch() {
  // three quick bites: gritty crunches
  Buffer b(static_cast<size_t>(Samples(0.6)));
  for (int i = 0; i < 3; ++i) {
    Buffer c = Noise(0.05, 0.001, 0.06, 61 + static_cast<uint32_t>(i), 4500);
    HighPass(c, 600);
    Mix(b, c, Samples(0.17 * i), 0.9f);
    Mix(b, Tone("sine", 200, 120, 0.03, 0.001, 0.02, 0.3, 0.03), Samples(0.17 * i), 0.4f);
  }
  return b;
}

Buffer Gunshot() {
  // a sharp crack with a short low boom and a tail
  Buffer b(static_cast<size_t>(Samples(0.7)));
  Mix(b, Noise(0.02, 0.0005, 0.25, 64, 7000), 0, 1.0f);
  Mix(b, Tone("sine", 160, 50, 0.08, 0.001, 0.06, 0.3, 0.15), 0, 0.8f);
  return b;
}

Buffer CrossbowShot() {
  // the string's twang and the bolt's whoosh
  Buffer b(static_cast<size_t>(Samples(0.5)));
  Mix(b, Tone("triangle", 220, 180, 0.04, 0.001, 0.03, 0.5, 0.2, 0.02), 0, 0.8f);
  Buffer w = Noise(0.2, 0.03, 0.1, 65, 3000);
  HighPass(w, 800);
  Mix(b, w, Samples(0.02), 0.5f);
  return b;
}

Buffer ArrowHit() {
  // a thunk into wood with a short quiver
  Buffer b(static_cast<size_t>(Samples(0.4)));
  Mix(b, Tone("sine", 260, 140, 0.03, 0.001, 0.02, 0.3, 0.04), 0, 0.9f);
  Mix(b, Noise(0.02, 0.001, 0.03, 66, 2500), 0, 0.5f);
  Mix(b, Tone("triangle", 140, 140, 0.25, 0.005, 0.05, 0.5, 0.05, 0.08), Samples(0.03), 0.25f);
  return b;
}

Buffer Explosion() {
  // a deep boom with a long rumbling noise tail
  Buffer b(static_cast<size_t>(Samples(1.6)));
  Mix(b, Tone("sine", 90, 30, 0.3, 0.002, 0.2, 0.5, 0.6), 0, 1.0f);
  Mix(b, Noise(0.15, 0.002, 1.1, 67, 1400), 0, 0.9f);
  Mix(b, Noise(0.03, 0.001, 0.1, 68, 6000), 0, 0.5f);
  return b;
}

Buffer TrapSnap() {
  // a steel spring snapping shut
  Buffer b(static_cast<size_t>(Samples(0.45)));
  Mix(b, Noise(0.01, 0.0005, 0.04, 69, 8000), 0, 1.0f);
  Mix(b, Bell(900, 0.35), 0, 0.35f);
  Mix(b, Tone("square", 200, 120, 0.03, 0.001, 0.02, 0.3, 0.03), 0, 0.4f);
  return b;
}

Buffer LaserZap() {
  // a fast falling sci-fi zap
  Buffer b(static_cast<size_t>(Samples(0.35)));
  Mix(b, Tone("square", 2400, 300, 0.22, 0.002, 0.05, 0.7, 0.08), 0, 0.6f);
  Mix(b, Tone("sine", 1800, 220, 0.22, 0.002, 0.05, 0.7, 0.08), 0, 0.4f);
  LowPass(b, 6000);
  return b;
}

Buffer BubblePop() {
  // a soap bubble bursting: a tiny upward blip and a fizz
  Buffer b(static_cast<size_t>(Samples(0.2)));
  Mix(b, Tone("sine", 700, 1800, 0.03, 0.001, 0.02, 0.4, 0.03), 0, 0.9f);
  Buffer f = Noise(0.04, 0.001, 0.05, 70, 9000);
  HighPass(f, 3000);
  Mix(b, f, Samples(0.01), 0.3f);
  return b;
}

Buffer FireWhoosh() {
  // flames catching: a swelling roar of noise with crackles
  Buffer b(static_cast<size_t>(Samples(1.0)));
  Mix(b, Noise(0.5, 0.25, 0.3, 71, 1600), 0, 0.8f);
  Rng rng(72);
  for (int i = 0; i < 16; ++i)
    Mix(b, Noise(0.004, 0.0005, 0.01, 200 + static_cast<uint32_t>(i), 5000), Samples(rng.Uniform(0.1f, 0.9f)), 0.7f);
  return b;
}

Buffer Spray() {
  // an extinguisher spraying: a steady bright hiss
  Buffer b(static_cast<size_t>(Samples(1.2)));
  Buffer h = Noise(1.0, 0.03, 0.15, 73, 9000);
  HighPass(h, 1500);
  Mix(b, h, 0, 0.9f);
  return b;
}

Buffer LavaHiss() {
  // molten rock bubbling: low blurps over a dark hiss
  Buffer b(static_cast<size_t>(Samples(1.2)));
  Mix(b, Noise(1.0, 0.1, 0.15, 74, 900), 0, 0.5f);
  Rng rng(75);
  for (int i = 0; i < 7; ++i) {
    double f = 90 + rng.Uniform(0, 80);
    Mix(b, Tone("sine", f, f * 1.6, 0.06, 0.005, 0.03, 0.4, 0.05), Samples(0.15 * i + rng.Uniform(0, 0.05f)), 0.6f);
  }
  return b;
}

Buffer ElectricBuzz() {
  // mains hum with a crackling edge
  Buffer b(static_cast<size_t>(Samples(0.8)));
  Mix(b, Tone("saw", 100, 100, 0.6, 0.01, 0.05, 0.8, 0.1), 0, 0.6f);
  Mix(b, Tone("square", 200, 200, 0.6, 0.01, 0.05, 0.6, 0.1), 0, 0.2f);
  LowPass(b, 3000);
  Rng rng(76);
  for (int i = 0; i < 12; ++i)
    Mix(b, Noise(0.005, 0.0005, 0.01, 300 + static_cast<uint32_t>(i), 7000), Samples(rng.Uniform(0, 0.7f)), 0.6f);
  return b;
}

Buffer GirlScream() {
  // a high frightened "eek!" with vibrato
  Buffer b(static_cast<size_t>(Samples(0.8)));
  Mix(b, Tone("triangle", 900, 1300, 0.18, 0.01, 0.04, 0.9, 0.02, 0.02), 0, 0.6f);
  Mix(b, Tone("triangle", 1300, 800, 0.35, 0.005, 0.05, 0.9, 0.2, 0.04), Samples(0.18), 0.6f);
  Mix(b, Tone("sine", 2600, 1600, 0.5, 0.01, 0.05, 0.5, 0.2), 0, 0.15f);
  return b;
}

Buffer GirlHappy() {
  // a bright "yay!": two rising sung notes
  Buffer b(static_cast<size_t>(Samples(0.8)));
  Mix(b, Tone("triangle", Hz(76), Hz(79), 0.15, 0.01, 0.04, 0.8, 0.04, 0.01), 0, 0.6f);
  Mix(b, Tone("triangle", Hz(84), Hz(86), 0.3, 0.01, 0.05, 0.8, 0.2, 0.03), Samples(0.17), 0.6f);
  Mix(b, Bell(Hz(96), 0.4), Samples(0.17), 0.12f);
  return b;
}

Buffer HorseNeigh() {
  // a whinny: a wobbling voice falling from high to low, then a snort
  Buffer b(static_cast<size_t>(Samples(1.3)));
  Mix(b, Voice(900, 350, 0.8, 0.03, 0.15, 0.4, 77, 2600, 0.09), 0, 0.7f);
  Mix(b, Noise(0.12, 0.01, 0.08, 78, 1500), Samples(1.0), 0.6f);
  return b;
}

Buffer SwordSwing() {
  // a blade cutting air
  Buffer b(static_cast<size_t>(Samples(0.35)));
  Buffer w = Noise(0.18, 0.06, 0.08, 79, 5000);
  HighPass(w, 1200);
  Mix(b, w, 0, 0.9f);
  Mix(b, Bell(2200, 0.25), Samples(0.12), 0.15f);
  return b;
}

Buffer BatHit() {
  // a wooden bat landing a blow: a hollow knock
  Buffer b(static_cast<size_t>(Samples(0.4)));
  Mix(b, Tone("sine", 520, 380, 0.04, 0.001, 0.03, 0.3, 0.1), 0, 0.9f);
  Mix(b, Tone("sine", 1040, 800, 0.03, 0.001, 0.02, 0.3, 0.06), 0, 0.3f);
  Mix(b, Noise(0.015, 0.001, 0.03, 80, 3000), 0, 0.5f);
  return b;
}

Buffer GhostWail() {
  // an eerie "ooo-ooh" gliding slowly, with a wide vibrato
  Buffer b(static_cast<size_t>(Samples(1.6)));
  Mix(b, Tone("sine", 420, 620, 0.6, 0.2, 0.05, 0.9, 0.05, 0.04), 0, 0.6f);
  Mix(b, Tone("sine", 620, 300, 0.6, 0.01, 0.05, 0.9, 0.3, 0.05), Samples(0.6), 0.6f);
  Mix(b, Tone("triangle", 840, 600, 1.2, 0.3, 0.05, 0.5, 0.3, 0.05), 0, 0.12f);
  return b;
}

Buffer RoarBig() {
  // a dragon-sized roar: a very low growl under a rushing noise
  Buffer b(static_cast<size_t>(Samples(1.8)));
  Mix(b, Voice(70, 110, 0.5, 0.08, 0.1, 0.9, 81, 700, 0.05), 0, 0.8f);
  Mix(b, Voice(110, 50, 0.8, 0.02, 0.4, 0.9, 82, 600, 0.06), Samples(0.5), 0.8f);
  Mix(b, Noise(1.2, 0.2, 0.4, 83, 1200), 0, 0.35f);
  return b;
}


// --- story scenes -----------------------------------------------------------------

Buffer Whistle() {
  // a cheerful whistled tune: five notes with vibrato and a little breath
  Buffer b(static_cast<size_t>(Samples(1.6)));
  const std::pair<double, double> notes[] = {{79, 0.18}, {84, 0.18}, {88, 0.3}, {86, 0.15}, {84, 0.45}};
  double t = 0.05;
  for (auto [n, len] : notes) {
    Mix(b, Tone("sine", Hz(n) * 0.99, Hz(n), len, 0.03, 0.05, 0.8, 0.06, 0.012), Samples(t), 0.6f);
    Buffer breath = Noise(len, 0.02, 0.05, 200 + static_cast<uint32_t>(n), 6000);
    HighPass(breath, 3000);
    Mix(b, breath, Samples(t), 0.05f);
    t += len + 0.04;
  }
  return b;
}

Buffer Bonk() {
  // a chest landing on a head: a hollow knock, then a wobbling boing
  Buffer b(static_cast<size_t>(Samples(0.9)));
  Mix(b, Tone("sine", 320, 140, 0.07, 0.001, 0.05, 0.3, 0.08), 0, 1.0f);
  Mix(b, Noise(0.02, 0.001, 0.04, 201, 2500), 0, 0.5f);
  Mix(b, Tone("sine", 560, 280, 0.5, 0.01, 0.1, 0.7, 0.2, 0.09), Samples(0.06), 0.55f);
  return b;
}

Buffer Surprise() {
  // "huh?!": a voice sliding up, bright at the top
  Buffer b(static_cast<size_t>(Samples(0.6)));
  Mix(b, Voice(220, 460, 0.32, 0.02, 0.12, 0.3, 202, 2600, 0.01), 0, 0.9f);
  Mix(b, Bell(Hz(93), 0.3), Samples(0.25), 0.15f);
  return b;
}

Buffer BoxOpen() {
  // a lid creaks up and the gold inside sparkles
  Buffer b(static_cast<size_t>(Samples(1.3)));
  Buffer creak = Voice(170, 250, 0.3, 0.02, 0.05, 0.8, 203, 1300);
  Mix(b, creak, 0, 0.5f);
  const int arp[] = {84, 88, 91, 96, 100};
  for (int i = 0; i < 5; ++i) Mix(b, Bell(Hz(arp[i]), 0.7), Samples(0.3 + 0.08 * i), 0.35f);
  return b;
}

Buffer Doorbell() {
  // ding-dong
  Buffer b(static_cast<size_t>(Samples(1.9)));
  Mix(b, Bell(Hz(76), 1.1), 0, 0.8f);
  Mix(b, Bell(Hz(72), 1.4), Samples(0.45), 0.8f);
  return b;
}

Buffer KickBottle() {
  // a kicked glass bottle: a thump, a clink, and a short rattle as it rolls
  Buffer b(static_cast<size_t>(Samples(0.8)));
  Mix(b, Tone("sine", 150, 70, 0.06, 0.001, 0.05, 0.3, 0.06), 0, 0.9f);
  Mix(b, Bell(2600, 0.3), Samples(0.03), 0.35f);
  Rng rng(204);
  for (int i = 0; i < 6; ++i) Mix(b, Bell(2200 + rng.Uniform(0, 900), 0.08), Samples(0.15 + 0.08 * i), 0.15f);
  return b;
}

Buffer GlassBreak() {
  // the bottle shatters on the step
  Buffer b(static_cast<size_t>(Samples(0.9)));
  Buffer crash = Noise(0.12, 0.001, 0.2, 205, 9000);
  HighPass(crash, 1800);
  Mix(b, crash, 0, 0.8f);
  Rng rng(206);
  for (int i = 0; i < 14; ++i) Mix(b, Bell(2500 + rng.Uniform(0, 2500), 0.15), Samples(rng.Uniform(0, 0.5f)), 0.2f);
  return b;
}

Buffer Happy() { return Jingle({{72, 0.5}, {76, 0.5}, {79, 0.5}, {84, 1.5}}, {60, 64, 67}, 0.12, 1.3, true); }

Buffer Beep() {
  // the talking box's click: a short double blip
  Buffer b(static_cast<size_t>(Samples(0.15)));
  Mix(b, Tone("square", 1200, 1200, 0.035, 0.002, 0.01, 0.7, 0.01), 0, 0.5f);
  Mix(b, Tone("square", 1800, 1800, 0.03, 0.002, 0.01, 0.7, 0.02), Samples(0.05), 0.4f);
  LowPass(b, 5000);
  return b;
}

Buffer Oh() {
  // the hero's puzzled "oh?"
  Buffer b(static_cast<size_t>(Samples(0.5)));
  Mix(b, Voice(190, 280, 0.28, 0.03, 0.12, 0.25, 207, 1700), 0, 0.9f);
  return b;
}

Buffer OhNo() {
  // the hero's "oh no!": two falling syllables
  Buffer b(static_cast<size_t>(Samples(0.8)));
  Mix(b, Voice(340, 320, 0.16, 0.02, 0.05, 0.25, 208, 1900), 0, 0.9f);
  Mix(b, Voice(330, 190, 0.36, 0.02, 0.15, 0.25, 209, 1700, 0.02), Samples(0.22), 0.9f);
  return b;
}

Buffer Cheer() {
  // the hero's "yay!"
  Buffer b(static_cast<size_t>(Samples(0.8)));
  Mix(b, Voice(260, 400, 0.2, 0.02, 0.05, 0.2, 210, 2200), 0, 0.8f);
  Mix(b, Voice(400, 470, 0.34, 0.02, 0.2, 0.2, 211, 2400, 0.02), Samples(0.2), 0.9f);
  return b;
}

Buffer GirlHelp() {
  // the girl's distant "he-elp!"
  Buffer b(static_cast<size_t>(Samples(0.9)));
  Mix(b, Voice(620, 760, 0.2, 0.02, 0.04, 0.2, 212, 3000, 0.01), 0, 0.8f);
  Mix(b, Voice(760, 520, 0.38, 0.02, 0.18, 0.2, 213, 3000, 0.03), Samples(0.22), 0.8f);
  return b;
}

Buffer HeroCry() {
  // the hero's long frightened cry
  Buffer b(static_cast<size_t>(Samples(1.4)));
  Mix(b, Voice(300, 560, 0.35, 0.02, 0.05, 0.3, 214, 2600, 0.03), 0, 0.8f);
  Mix(b, Voice(560, 240, 0.75, 0.01, 0.25, 0.3, 215, 2400, 0.05), Samples(0.35), 0.8f);
  return b;
}

Buffer Laugh() {
  // the villain's deep "ha ha ha!"
  Buffer b(static_cast<size_t>(Samples(1.3)));
  for (int i = 0; i < 4; ++i)
    Mix(b, Voice(150 - 8 * i, 120 - 8 * i, 0.14, 0.01, 0.08, 0.4, 216 + static_cast<uint32_t>(i), 1500), Samples(0.24 * i), 0.9f);
  return b;
}

Buffer GirlTalk() {
  // the girl speaking: quick syllables rising at the end
  Buffer b(static_cast<size_t>(Samples(1.1)));
  const double f[] = {520, 600, 480, 560, 700};
  for (int i = 0; i < 5; ++i)
    Mix(b, Voice(f[i], f[i] * 1.05, 0.12, 0.01, 0.05, 0.2, 220 + static_cast<uint32_t>(i), 2800), Samples(0.18 * i), 0.8f);
  return b;
}

Buffer HeroTalk() {
  // the hero speaking: a few mid syllables
  Buffer b(static_cast<size_t>(Samples(1.0)));
  const double f[] = {240, 280, 220, 300};
  for (int i = 0; i < 4; ++i)
    Mix(b, Voice(f[i], f[i] * 0.95, 0.13, 0.01, 0.05, 0.25, 225 + static_cast<uint32_t>(i), 1900), Samples(0.2 * i), 0.85f);
  return b;
}

Buffer ElderTalk() {
  // an old man speaking: slow, low and wavering
  Buffer b(static_cast<size_t>(Samples(1.3)));
  const double f[] = {170, 150, 180, 140};
  for (int i = 0; i < 4; ++i)
    Mix(b, Voice(f[i], f[i] * 0.9, 0.2, 0.02, 0.06, 0.45, 230 + static_cast<uint32_t>(i), 1400, 0.04), Samples(0.28 * i), 0.85f);
  return b;
}

Buffer DoorOpen() {
  // a heavy door swings open: a long creak and a soft knock at the end
  Buffer b(static_cast<size_t>(Samples(1.1)));
  Mix(b, Voice(140, 230, 0.7, 0.05, 0.1, 0.85, 235, 1200), 0, 0.55f);
  Mix(b, Tone("sine", 130, 70, 0.06, 0.001, 0.05, 0.3, 0.1), Samples(0.8), 0.8f);
  return b;
}

Buffer GateOpen() {
  // a stone gate grinds open: a low rumble with grit
  Buffer b(static_cast<size_t>(Samples(1.4)));
  Mix(b, Noise(1.1, 0.1, 0.2, 236, 500), 0, 0.8f);
  Mix(b, Noise(1.0, 0.1, 0.2, 237, 2500), 0, 0.12f);
  Mix(b, Tone("sine", 60, 50, 1.0, 0.1, 0.1, 0.8, 0.2), 0, 0.4f);
  Mix(b, Tone("sine", 120, 60, 0.08, 0.001, 0.06, 0.3, 0.1), Samples(1.2), 0.7f);
  return b;
}

Buffer Magic() {
  // a shimmer: a fast rising run of bells over a soft swell
  Buffer b(static_cast<size_t>(Samples(1.4)));
  Mix(b, Tone("sine", Hz(72), Hz(84), 0.8, 0.3, 0.1, 0.8, 0.3, 0.01), 0, 0.25f);
  for (int i = 0; i < 10; ++i) Mix(b, Bell(Hz(84 + 2 * i), 0.5), Samples(0.05 * i), 0.22f);
  return b;
}

Buffer MagicLoop() {
  // a humming glow for as long as a spell lasts (loops)
  Buffer b(static_cast<size_t>(Samples(2.0)));
  for (size_t i = 0; i < b.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double w = 0.5 + 0.5 * std::sin(2 * kPi * 0.5 * t);
    b[i] = static_cast<float>(0.3 * std::sin(2 * kPi * 220 * t) + 0.2 * std::sin(2 * kPi * 330 * t) * w +
                              0.12 * std::sin(2 * kPi * 440 * t) * (1 - w));
  }
  const int arp[] = {84, 88, 91, 96};
  for (int i = 0; i < 8; ++i) Mix(b, Bell(Hz(arp[i % 4]), 0.4), Samples(0.25 * i), 0.08f, true);
  return b;
}

Buffer Thunder() {
  // a crack of lightning and a long rolling rumble
  Buffer b(static_cast<size_t>(Samples(2.6)));
  Mix(b, Noise(0.05, 0.001, 0.1, 238, 8000), 0, 0.9f);
  Buffer rumble = Noise(1.8, 0.05, 0.7, 239, 260);
  for (size_t i = 0; i < rumble.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    rumble[i] *= static_cast<float>(0.7 + 0.3 * std::sin(2 * kPi * 3 * t) * std::sin(2 * kPi * 0.7 * t));
  }
  Mix(b, rumble, Samples(0.05), 1.0f);
  return b;
}

Buffer Snore() {
  // asleep: a slow rough breath in, a whistling breath out
  Buffer b(static_cast<size_t>(Samples(2.0)));
  Mix(b, Voice(90, 110, 0.7, 0.2, 0.2, 0.9, 240, 700), 0, 0.8f);
  Mix(b, Tone("sine", 900, 600, 0.5, 0.1, 0.1, 0.6, 0.2), Samples(1.1), 0.12f);
  Mix(b, Noise(0.5, 0.1, 0.2, 241, 2000), Samples(1.1), 0.2f);
  return b;
}

Buffer Ting() {
  // a message arrives: two clear bell notes
  Buffer b(static_cast<size_t>(Samples(1.0)));
  Mix(b, Bell(Hz(88), 0.6), 0, 0.7f);
  Mix(b, Bell(Hz(95), 0.8), Samples(0.12), 0.7f);
  return b;
}

Buffer Dig() {
  // a spade in sand: three scrapes
  Buffer b(static_cast<size_t>(Samples(1.4)));
  for (int i = 0; i < 3; ++i) {
    Buffer scrape = Noise(0.16, 0.02, 0.12, 242 + static_cast<uint32_t>(i), 2200);
    Mix(b, scrape, Samples(0.42 * i), 0.8f);
    Mix(b, Tone("sine", 110, 80, 0.04, 0.002, 0.03, 0.3, 0.05), Samples(0.42 * i), 0.5f);
  }
  return b;
}

Buffer FireCrackle() {
  // a campfire catching: a soft roar with crackles
  Buffer b(static_cast<size_t>(Samples(1.6)));
  Mix(b, Noise(1.2, 0.3, 0.3, 245, 1200), 0, 0.5f);
  Rng rng(246);
  for (int i = 0; i < 20; ++i)
    Mix(b, Noise(0.006, 0.0005, 0.015, 400 + static_cast<uint32_t>(i), 5000), Samples(rng.Uniform(0, 1.4f)), rng.Uniform(0.4f, 0.9f));
  return b;
}

Buffer Flap() {
  // a bird's wings: quick soft beats
  Buffer b(static_cast<size_t>(Samples(0.9)));
  for (int i = 0; i < 6; ++i) Mix(b, Noise(0.05, 0.01, 0.05, 250 + static_cast<uint32_t>(i), 1400), Samples(0.13 * i), 0.8f);
  return b;
}

// --- music -------------------------------------------------------------------

struct Song {
  double bpm;
  int key;                               // midi note of the tonic near middle C
  std::vector<std::vector<int>> chords;  // per bar, scale-free semitone offsets from the key
  std::string lead;                      // lead wave
  uint32_t seed;
  int swing = 0;                         // 1: eighths swung
  bool minor = false;
};

// A loop of the song: drums, bass, pads and a melody made from chord tones.
Buffer Music(const Song& s) {
  const double beat = 60.0 / s.bpm;
  const int bars = static_cast<int>(s.chords.size());
  const int total = Samples(bars * 4 * beat);
  Buffer out(static_cast<size_t>(total), 0.f);
  Rng rng(s.seed);
  auto at = [&](double beats) { return Samples(beats * beat); };
  const int scaleMajor[] = {0, 2, 4, 5, 7, 9, 11};
  const int scaleMinor[] = {0, 2, 3, 5, 7, 8, 10};
  const int* scale = s.minor ? scaleMinor : scaleMajor;

  // a melody phrase per four bars, repeated with a varied ending, so the tune is memorable
  std::vector<std::pair<double, int>> phrase;  // (beat offset within 4 bars, scale degree)
  for (double bt = 0; bt < 16; bt += 0.5) {
    bool strong = std::fmod(bt, 1.0) == 0;
    if (!strong && rng.Uniform(0, 1) < 0.55f) continue;
    if (strong && rng.Uniform(0, 1) < 0.15f) continue;
    phrase.push_back({bt, static_cast<int>(std::floor(rng.Uniform(0, 6.99f)))});
  }

  for (int bar = 0; bar < bars; ++bar) {
    const auto& ch = s.chords[static_cast<size_t>(bar)];
    double b0 = bar * 4.0;
    // drums: kick on 1 and 3, snare on 2 and 4, hats on eighths
    for (int q = 0; q < 4; ++q) {
      if (q % 2 == 0) Mix(out, Tone("sine", 110, 45, 0.08, 0.001, 0.07, 0.2, 0.1), at(b0 + q), 0.55f, true);
      else Mix(out, Noise(0.05, 0.001, 0.1, 30 + static_cast<uint32_t>(bar * 4 + q), 3000), at(b0 + q), 0.22f, true);
      for (int e = 0; e < 2; ++e) {
        double off = e == 0 ? 0 : (s.swing ? 0.62 : 0.5);
        Buffer hat = Noise(0.01, 0.0005, 0.03, 60 + static_cast<uint32_t>(bar * 8 + q * 2 + e), 9000);
        HighPass(hat, 5000);
        Mix(out, hat, at(b0 + q + off), e == 0 ? 0.12f : 0.08f, true);
      }
    }
    // bass: root on the beat, fifth on the and of 2 and 4
    int root = s.key - 24 + ch[0];
    for (int q = 0; q < 4; ++q) {
      int n = (q == 3) ? root + 7 : root;
      Mix(out, Tone("triangle", Hz(n), Hz(n), beat * 0.8, 0.005, 0.05, 0.8, 0.05), at(b0 + q), 0.45f, true);
    }
    // pad: the chord held softly through the bar
    for (int off : ch) {
      int n = s.key - 12 + off;
      Buffer pad = Tone("saw", Hz(n), Hz(n), 4 * beat * 0.95, 0.15, 0.3, 0.7, 0.2, 0.003);
      LowPass(pad, 900);
      Mix(out, pad, at(b0), 0.1f, true);
    }
  }
  // melody: the phrase's degrees snapped to the nearest chord tone on strong beats
  for (int rep = 0; rep < bars / 4; ++rep) {
    for (size_t i = 0; i < phrase.size(); ++i) {
      auto [bt, degree] = phrase[i];
      double absBeat = rep * 16.0 + bt;
      int bar = static_cast<int>(absBeat / 4);
      const auto& ch = s.chords[static_cast<size_t>(bar)];
      int n = s.key + 12 + scale[degree];
      if (std::fmod(bt, 1.0) == 0) {
        int best = n, bestDist = 99;
        for (int o = -12; o <= 12; o += 12)
          for (int c : ch) {
            int cand = s.key + 12 + c + o;
            if (std::abs(cand - n) < bestDist) bestDist = std::abs(cand - n), best = cand;
          }
        n = best;
      }
      // the last phrase ends on the tonic, so the loop closes
      if (rep == bars / 4 - 1 && i + 1 == phrase.size()) n = s.key + 12;
      double next = i + 1 < phrase.size() ? phrase[i + 1].first : 16.0;
      double len = std::min(1.5, next - bt) * beat * 0.85;
      double swingOff = (s.swing && std::fmod(bt, 1.0) != 0) ? 0.12 : 0;
      Mix(out, Tone(s.lead, Hz(n), Hz(n), len, 0.01, 0.06, 0.7, 0.08, 0.004), at(absBeat + swingOff), 0.3f, true);
      if (std::fmod(bt, 2.0) == 0) Mix(out, Bell(Hz(n + 12), 0.6), at(absBeat), 0.06f, true);
    }
  }
  LowPass(out, 7000);
  return out;
}

// Chords as semitone offsets from the key.
const std::vector<int> I = {0, 4, 7}, ii = {2, 5, 9}, IV = {5, 9, 12}, V = {7, 11, 14}, vi = {9, 12, 16},
                       i_ = {0, 3, 7}, III = {3, 7, 10}, VI = {8, 12, 15}, VII = {10, 14, 17}, iv = {5, 8, 12};

struct Out {
  std::string name;
  std::function<Buffer()> make;
  bool loop = false;
  float peak = 0.85f;
  float quality = 0.3f;
};

}  // namespace

int main(int argc, char** argv) {
  std::string dir = argc > 1 ? argv[1] : "assets/audio";
  std::vector<Out> outs = {
      {"pin_pull", PinPull},
      {"slide_back", SlideBack},
      {"stone_hit", StoneHit},
      {"splash", Splash, false, 0.7f},
      {"sizzle", Sizzle, false, 0.7f},
      {"zap", Zap, false, 0.7f},
      {"footstep_1", [] { return Footstep(40, 1.0); }, false, 0.6f},
      {"footstep_2", [] { return Footstep(41, 1.12); }, false, 0.6f},
      {"hero_death", HeroDeath, false, 0.4f},
      {"enemy_death", EnemyDeath},
      {"win", Win},
      {"lose", Lose},
      {"coin", Coin, false, 0.7f},
      {"coins", Coins, false, 0.75f},
      {"click", Click, false, 0.7f},
      {"button_pop", ButtonPop, false, 0.75f},
      {"dog_bark", DogBark, false, 0.75f},
      {"tiger_roar", TigerRoar, false, 0.8f},
      {"ape_roar", ApeRoar, false, 0.8f},
      {"wolf_howl", WolfHowl, false, 0.7f},
      {"eat_crunch", EatCrunch, false, 0.7f},
      {"gunshot", Gunshot, false, 0.8f},
      {"crossbow_shot", CrossbowShot, false, 0.75f},
      {"arrow_hit", ArrowHit, false, 0.75f},
      {"explosion", Explosion, false, 0.85f},
      {"trap_snap", TrapSnap, false, 0.8f},
      {"laser_zap", LaserZap, false, 0.6f},
      {"bubble_pop", BubblePop, false, 0.7f},
      {"fire_whoosh", FireWhoosh, false, 0.7f},
      {"spray", Spray, false, 0.6f},
      {"lava_hiss", LavaHiss, false, 0.7f},
      {"electric_buzz", ElectricBuzz, false, 0.6f},
      {"girl_scream", GirlScream, false, 0.6f},
      {"girl_happy", GirlHappy, false, 0.65f},
      {"horse_neigh", HorseNeigh, false, 0.7f},
      {"horse_gallop", HorseGallop, true, 0.6f},
      {"sword_swing", SwordSwing, false, 0.7f},
      {"bat_hit", BatHit, false, 0.8f},
      {"ghost_wail", GhostWail, false, 0.6f},
      {"roar_big", RoarBig, false, 0.85f},
      {"whistle", Whistle, false, 0.6f},
      {"bonk", Bonk, false, 0.8f},
      {"surprise", Surprise, false, 0.7f},
      {"box_open", BoxOpen, false, 0.7f},
      {"doorbell", Doorbell, false, 0.7f},
      {"kick_bottle", KickBottle, false, 0.75f},
      {"glass_break", GlassBreak, false, 0.7f},
      {"happy", Happy, false, 0.75f},
      {"beep", Beep, false, 0.6f},
      {"oh", Oh, false, 0.7f},
      {"oh_no", OhNo, false, 0.7f},
      {"cheer", Cheer, false, 0.7f},
      {"girl_help", GirlHelp, false, 0.65f},
      {"hero_cry", HeroCry, false, 0.7f},
      {"laugh", Laugh, false, 0.75f},
      {"girl_talk", GirlTalk, false, 0.6f},
      {"hero_talk", HeroTalk, false, 0.65f},
      {"elder_talk", ElderTalk, false, 0.65f},
      {"door_open", DoorOpen, false, 0.7f},
      {"gate_open", GateOpen, false, 0.8f},
      {"magic", Magic, false, 0.65f},
      {"magic_loop", MagicLoop, true, 0.5f},
      {"thunder", Thunder, false, 0.9f},
      {"snore", Snore, false, 0.6f},
      {"ting", Ting, false, 0.7f},
      {"dig", Dig, false, 0.7f},
      {"fire_crackle", FireCrackle, false, 0.7f},
      {"flap", Flap, false, 0.6f},
      {"music_home", [] { return Music({96, 60, {I, V, vi, IV, I, V, IV, I}, "triangle", 7, 1}); }, true, 0.8f, 0.2f},
      {"music_game_1", [] { return Music({120, 65, {I, vi, ii, V, I, vi, IV, I}, "pulse", 8}); }, true, 0.8f, 0.2f},
      {"music_game_2", [] { return Music({108, 57, {i_, VI, III, VII, i_, iv, VII, i_}, "triangle", 9, 0, true}); }, true, 0.8f, 0.2f},
      {"music_game_3", [] { return Music({128, 62, {I, IV, V, I, vi, IV, V, I}, "square", 10, 1}); }, true, 0.8f, 0.2f},
      {"music_intro_1", [] { return Music({92, 64, {I, IV, I, V, I, IV, V, I}, "triangle", 11, 1}); }, true, 0.8f, 0.2f},
      {"music_intro_2", [] { return Music({136, 62, {I, V, vi, IV, I, V, IV, V}, "square", 12}); }, true, 0.8f, 0.2f},
  };
  int bad = 0;
  std::printf("%-14s %6s %6s %8s %9s %7s %8s %6s\n", "clip", "secs", "peak", "rms dB", "dc", "clip#", "centroid", "seam");
  for (auto& o : outs) {
    Buffer b = o.make();
    Master(b, o.peak, o.loop);
    Report r = Check(b, o.loop);
    bool ok = r.clipped == 0 && std::fabs(r.dc) < 1e-3f && r.rmsDb > -32 && r.rmsDb < -8 && (!o.loop || r.seam < 0.2f);
    std::printf("%-14s %6.2f %6.3f %8.1f %9.5f %7d %8.0f %6.3f %s\n", o.name.c_str(), double(b.size()) / kRate, r.peak,
                r.rmsDb, r.dc, r.clipped, r.centroid, r.seam, ok ? "" : "  <-- check");
    if (!ok) ++bad;
    if (!WriteOgg(dir + "/" + o.name + ".ogg", b, o.quality)) {
      std::fprintf(stderr, "cannot write %s/%s.ogg\n", dir.c_str(), o.name.c_str());
      return 1;
    }
  }
  return bad ? 2 : 0;
}
