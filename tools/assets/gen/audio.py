"""Small deterministic synthesizer: wavetable voices, envelopes, a plate-like reverb, WAV and MP3 output."""
import math
import os
import struct
import subprocess
import tempfile
import wave
from array import array

SR = 32000
TABLE = 4096


def _table(partials):
    t = array("d", [0.0]) * TABLE
    for i in range(TABLE):
        ph = 2 * math.pi * i / TABLE
        t[i] = sum(a * math.sin(ph * n) for n, a in partials)
    peak = max(abs(v) for v in t) or 1.0
    for i in range(TABLE):
        t[i] /= peak
    return t


TABLES = {
    "sine": _table([(1, 1.0)]),
    "box": _table([(1, 1.0), (2, 0.35), (3, 0.12), (4, 0.16), (6, 0.05)]),      # music box
    "bell": _table([(1, 1.0), (2, 0.6), (3, 0.25), (5, 0.2), (8, 0.08)]),
    "pad": _table([(n, 1.0 / n ** 1.6) for n in range(1, 10)]),
    "reed": _table([(1, 1.0), (3, 0.45), (5, 0.25), (7, 0.12), (9, 0.06)]),       # hollow, clarinet-like
    "bass": _table([(1, 1.0), (2, 0.3), (3, 0.08)]),
    "tri": _table([(n, (1.0 / (n * n)) * (1 if (n // 2) % 2 == 0 else -1)) for n in range(1, 12, 2)]),
}

NOTE = {"C": 0, "C#": 1, "Db": 1, "D": 2, "D#": 3, "Eb": 3, "E": 4, "F": 5, "F#": 6, "Gb": 6, "G": 7, "G#": 8,
        "Ab": 8, "A": 9, "A#": 10, "Bb": 10, "B": 11}


def hz(name):
    """'A4' -> 440.0; 'C#3' etc."""
    n, octv = name[:-1], int(name[-1])
    midi = 12 * (octv + 1) + NOTE[n]
    return 440.0 * 2 ** ((midi - 69) / 12.0)


class Track:
    def __init__(self, seconds):
        self.n = int(seconds * SR)
        self.buf = array("d", [0.0]) * self.n

    def add(self, start, samples, gain=1.0, pan_wrap=True):
        """Mix samples in at start seconds; with pan_wrap what runs past the end wraps to the start (loops)."""
        i0 = int(start * SR)
        buf, n = self.buf, self.n
        for k, v in enumerate(samples):
            j = i0 + k
            if j >= n:
                if not pan_wrap:
                    break
                j %= n
            buf[j] += v * gain

    def mix(self, other, gain=1.0):
        b, o = self.buf, other.buf
        for i in range(min(self.n, other.n)):
            b[i] += o[i] * gain


def voice(table, freq, dur, attack=0.005, decay=None, release=0.05, sustain=1.0, vib=0.0, vib_rate=5.0,
          detune=0.0, glide_to=None):
    """One note from a wavetable: attack, then an exponential decay (decay = seconds to 1/e) or a held level."""
    tab = TABLES[table]
    n = int((dur + release) * SR)
    out = array("d", [0.0]) * n
    ph = 0.0
    ph2 = 0.0
    inc = freq * TABLE / SR
    inc2 = freq * (1 + detune) * TABLE / SR
    a_n = max(1, int(attack * SR))
    d_n = int(dur * SR)
    r_n = max(1, int(release * SR))
    kd = math.exp(-1.0 / (decay * SR)) if decay else 1.0
    env_d = 1.0
    vib_k = 2 * math.pi * vib_rate / SR
    g_k = 0.0
    if glide_to:
        g_k = (glide_to / freq) ** (1.0 / max(1, d_n))
    mask = TABLE - 1
    for i in range(n):
        if i < a_n:
            e = i / a_n
        else:
            env_d *= kd
            e = env_d * (sustain if not decay else 1.0)
        if i >= d_n:
            e *= 1.0 - (i - d_n) / r_n
        if vib:
            m = 1.0 + vib * math.sin(vib_k * i)
        else:
            m = 1.0
        v = tab[int(ph) & mask]
        if detune:
            v = 0.5 * (v + tab[int(ph2) & mask])
            ph2 += inc2 * m
        out[i] = v * e
        ph += inc * m
        if g_k:
            inc *= g_k
            inc2 *= g_k
    return out


class Noise:
    """Linear congruential noise: the same numbers on every machine."""

    def __init__(self, seed=12345):
        self.s = seed & 0x7FFFFFFF

    def next(self):
        self.s = (1103515245 * self.s + 12345) & 0x7FFFFFFF
        return (self.s / 1073741823.5) - 1.0


def noise_hit(dur, decay, seed=1, lp=0.5, hp=0.0, attack=0.001):
    """Filtered noise burst (shakers, snares, whooshes)."""
    nz = Noise(seed)
    n = int(dur * SR)
    out = array("d", [0.0]) * n
    kd = math.exp(-1.0 / (decay * SR))
    e = 1.0
    y = 0.0
    prev = 0.0
    a_n = max(1, int(attack * SR))
    for i in range(n):
        x = nz.next()
        y += lp * (x - y)
        v = y - hp * prev
        prev = y
        if i < a_n:
            g = i / a_n
        else:
            e *= kd
            g = e
        out[i] = v * g
    return out


def kick(dur=0.35, f0=120.0, f1=42.0):
    n = int(dur * SR)
    out = array("d", [0.0]) * n
    ph = 0.0
    for i in range(n):
        t = i / SR
        f = f1 + (f0 - f1) * math.exp(-t * 30)
        ph += 2 * math.pi * f / SR
        out[i] = math.sin(ph) * math.exp(-t * 9)
    return out


def lowpass(samples, a):
    y = 0.0
    out = array("d", samples)
    for i in range(len(out)):
        y += a * (out[i] - y)
        out[i] = y
    return out


def reverb(track, wet=0.3, room=0.84, damp=0.3, loop=True):
    """Schroeder reverb (four combs, two all-passes). With loop the tail wraps round so a loop stays seamless."""
    src = track.buf
    n = track.n
    combs = [int(SR * d) for d in (0.0297, 0.0371, 0.0411, 0.0437)]
    aps = [int(SR * d) for d in (0.005, 0.0017)]
    passes = 2 if loop else 1
    acc = array("d", [0.0]) * n
    for d in combs:
        line = array("d", [0.0]) * d
        idx = 0
        lp = 0.0
        for p in range(passes):
            for i in range(n):
                y = line[idx]
                lp = y * (1 - damp) + lp * damp
                line[idx] = src[i] + lp * room
                idx += 1
                if idx == d:
                    idx = 0
                if p == passes - 1:
                    acc[i] += y
    for d in aps:
        line = array("d", [0.0]) * d
        idx = 0
        for p in range(passes):
            for i in range(n):
                b = line[idx]
                x = acc[i] if p == passes - 1 else acc[i]
                y = -x + b
                line[idx] = x + b * 0.5
                idx += 1
                if idx == d:
                    idx = 0
                if p == passes - 1:
                    acc[i] = y
    for i in range(n):
        src[i] = src[i] * (1 - wet) + acc[i] * wet * 0.25


def normalize(track, peak=0.85):
    m = max(abs(v) for v in track.buf) or 1.0
    g = peak / m
    b = track.buf
    for i in range(track.n):
        b[i] *= g


def fade(track, fin=0.0, fout=0.0):
    b = track.buf
    fi = int(fin * SR)
    fo = int(fout * SR)
    for i in range(fi):
        b[i] *= i / fi
    for i in range(fo):
        b[track.n - 1 - i] *= i / fo


def write_wav(track, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = array("h", [0]) * track.n
    b = track.buf
    for i in range(track.n):
        v = b[i]
        v = -1.0 if v < -1.0 else (1.0 if v > 1.0 else v)
        data[i] = int(round(v * 32767))
    if struct.pack("=h", 1) != struct.pack("<h", 1):
        data.byteswap()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(SR)
        w.writeframes(data.tobytes())


def write_mp3(track, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmpdir:
        tmp = os.path.join(tmpdir, "in.wav")
        write_wav(track, tmp)
        subprocess.run(["lame", "--quiet", "--noreplaygain", "-b", "96", "-m", "m", tmp, path], check=True)
