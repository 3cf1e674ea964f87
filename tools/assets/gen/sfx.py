"""Sound effects: short, soft and toy-like."""
import math
import os

from .audio import SR, Track, fade, hz, kick, noise_hit, normalize, reverb, voice, write_mp3, write_wav
from .music import bell, box, reed


def _p(out, name):
    return os.path.join(out, "Sounds/FX", name)


def basic_shot():
    tr = Track(0.3)
    tr.add(0, voice("tri", 520, 0.12, attack=0.001, decay=0.05, release=0.03, glide_to=180), 0.9)
    tr.add(0, noise_hit(0.05, 0.01, 3, lp=0.6), 0.25)
    normalize(tr, 0.7)
    return tr


def laser_shot():
    tr = Track(0.45)
    tr.add(0, voice("reed", 1400, 0.32, attack=0.002, decay=0.18, release=0.05, glide_to=300, vib=0.02,
                    vib_rate=40), 0.8)
    tr.add(0, voice("sine", 2100, 0.2, attack=0.002, decay=0.08, release=0.03, glide_to=700), 0.3)
    reverb(tr, wet=0.2, loop=False)
    normalize(tr, 0.7)
    return tr


def life_up():
    tr = Track(1.3)
    for k, n in enumerate(["C6", "E6", "G6", "C7"]):
        bell(tr, k * 0.09, n, 0.3, decay=0.5)
    reverb(tr, wet=0.3, loop=False)
    fade(tr, 0, 0.2)
    normalize(tr, 0.75)
    return tr


def power_up():
    tr = Track(1.1)
    tr.add(0, voice("pad", 220, 0.5, attack=0.02, release=0.1, glide_to=880, detune=0.01), 0.4)
    for k, n in enumerate(["G5", "D6", "G6"]):
        bell(tr, 0.35 + k * 0.08, n, 0.25, decay=0.4)
    reverb(tr, wet=0.3, loop=False)
    fade(tr, 0, 0.2)
    normalize(tr, 0.75)
    return tr


def tovi_hit():
    tr = Track(0.6)
    tr.add(0, kick(0.35, 260, 70), 0.8)
    tr.add(0, voice("tri", 660, 0.3, attack=0.002, decay=0.12, release=0.05, glide_to=220, vib=0.05, vib_rate=18),
           0.5)
    tr.add(0, noise_hit(0.15, 0.04, 9, lp=0.4), 0.3)
    normalize(tr, 0.75)
    return tr


def ultimate_ready():
    tr = Track(1.8)
    for k, n in enumerate(["A5", "C#6", "E6", "A6"]):
        bell(tr, k * 0.05, n, 0.22, decay=0.9)
    tr.add(0, voice("pad", hz("A3"), 0.8, attack=0.1, release=0.6, detune=0.006), 0.25)
    reverb(tr, wet=0.4, loop=False)
    fade(tr, 0, 0.3)
    normalize(tr, 0.75)
    return tr


def sentence(notes, timbre_gain=0.3):
    """A sung call for the special ability: a hollow reed 'voice' with vibrato and a cheer of bells."""
    tr = Track(1.6)
    t = 0.0
    for n, ln in notes:
        tr.add(t, voice("reed", hz(n), ln, attack=0.03, release=0.08, vib=0.012, vib_rate=6), timbre_gain)
        tr.add(t, voice("sine", hz(n) * 2, ln, attack=0.03, release=0.08), timbre_gain * 0.3)
        t += ln
    bell(tr, t, notes[-1][0][:-1] + "6", 0.2, decay=0.6)
    reverb(tr, wet=0.3, loop=False)
    fade(tr, 0, 0.2)
    normalize(tr, 0.8)
    return tr


def bubble_pop(seed):
    tr = Track(0.25)
    tr.add(0, voice("sine", 500, 0.06, attack=0.001, decay=0.03, release=0.02, glide_to=1400), 0.8)
    tr.add(0.0, noise_hit(0.04, 0.006, seed, lp=0.8, hp=0.7), 0.25)
    normalize(tr, 0.7)
    return tr


def bubble_shot():
    tr = Track(0.35)
    tr.add(0, voice("sine", 240, 0.18, attack=0.005, decay=0.1, release=0.04, glide_to=620, vib=0.06,
                    vib_rate=25), 0.9)
    reverb(tr, wet=0.2, loop=False)
    normalize(tr, 0.7)
    return tr


def ult_bubbles():
    tr = Track(2.0)
    for k in range(14):
        f0 = 220 + (k * 137) % 300
        tr.add(k * 0.11, voice("sine", f0, 0.16, attack=0.004, decay=0.08, release=0.04, glide_to=f0 * 2.6,
                               vib=0.05, vib_rate=22), 0.55)
    for k, n in enumerate(["E6", "G#6", "B6"]):
        bell(tr, 1.4 + k * 0.07, n, 0.15, decay=0.4)
    reverb(tr, wet=0.35, loop=False)
    fade(tr, 0, 0.2)
    normalize(tr, 0.75)
    return tr


def ult_laser():
    tr = Track(3.2)
    tr.add(0, voice("reed", 110, 0.8, attack=0.05, release=0.05, glide_to=440, vib=0.01, vib_rate=30), 0.35)
    tr.add(0.8, voice("reed", 440, 2.0, attack=0.01, release=0.35, vib=0.015, vib_rate=35, detune=0.01), 0.35)
    tr.add(0.8, voice("sine", 880, 2.0, attack=0.01, release=0.35, vib=0.01, vib_rate=9), 0.2)
    tr.add(0.8, noise_hit(2.2, 1.2, 21, lp=0.3), 0.12)
    reverb(tr, wet=0.25, loop=False)
    fade(tr, 0, 0.3)
    normalize(tr, 0.75)
    return tr


def build_wav(out):
    write_wav(basic_shot(), _p(out, "BasicGunShot.wav"))
    write_wav(laser_shot(), _p(out, "LaserShoot.wav"))
    write_wav(life_up(), _p(out, "LifeUp.wav"))
    write_wav(power_up(), _p(out, "PowerUp.wav"))
    write_wav(tovi_hit(), _p(out, "ToviGetHit.wav"))
    write_wav(ultimate_ready(), _p(out, "UltimateReady.wav"))
    write_wav(sentence([("C5", 0.18), ("E5", 0.18), ("G5", 0.42)]), _p(out, "CrayonUltimateSentence.wav"))
    write_wav(sentence([("E5", 0.14), ("G#5", 0.14), ("B5", 0.14), ("E6", 0.4)]),
              _p(out, "BubbleUltimateSentence.wav"))
    write_wav(sentence([("A4", 0.2), ("E5", 0.2), ("A5", 0.45)]), _p(out, "LaserUltimateSentence.wav"))


def build_mp3(out):
    write_mp3(bubble_pop(5), _p(out, "BubbleHitt.mp3"))
    write_mp3(bubble_shot(), _p(out, "BubbleShot.mp3"))
    write_mp3(ult_bubbles(), _p(out, "UltBubbles.mp3"))
    write_mp3(ult_laser(), _p(out, "UltLaser.mp3"))
