"""The game's music: gloomy storybook lullabies on music box, pad, reed and bass."""
import os

from .audio import SR, Track, fade, hz, kick, noise_hit, normalize, reverb, voice, write_wav


def pad_chord(tr, t0, dur, notes, gain=0.12, attack=0.8, release=1.2):
    for k, n in enumerate(notes):
        s = voice("pad", hz(n), dur, attack=attack, release=release, detune=0.004 + 0.001 * k)
        tr.add(t0, s, gain)


def box(tr, t0, note, gain=0.3, decay=0.9):
    tr.add(t0, voice("box", hz(note), 1.6, attack=0.003, decay=decay, release=0.3), gain)


def bell(tr, t0, note, gain=0.2, decay=1.4):
    tr.add(t0, voice("bell", hz(note), 2.5, attack=0.002, decay=decay, release=0.5), gain)


def bass(tr, t0, note, dur, gain=0.35):
    tr.add(t0, voice("bass", hz(note), dur, attack=0.01, decay=0.9, release=0.15), gain)


def reed(tr, t0, note, dur, gain=0.12):
    tr.add(t0, voice("reed", hz(note), dur, attack=0.12, release=0.35, vib=0.004, vib_rate=4.5), gain)


def melody(tr, t0, beat, notes, fn=box, **kw):
    """notes: (beat position, note name) pairs; positions in beats from t0."""
    for pos, n in notes:
        fn(tr, t0 + pos * beat, n, **kw)


MENU_CHORDS = [
    ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]), ("C3", ["G3", "C4", "E4"]), ("G2", ["G3", "B3", "D4"]),
    ("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]), ("D3", ["F3", "A3", "D4"]), ("E2", ["E3", "G#3", "B3"]),
]

MENU_TUNE = [
    [(0, "E5"), (1, "A5"), (2, "C6"), (2.5, "B5"), (3, "A5")],
    [(0, "A5"), (0.5, "G5"), (1, "F5"), (2, "A5"), (3, "C6")],
    [(0, "G5"), (1.5, "E5"), (2, "G5"), (2.5, "C6"), (3, "E6")],
    [(0, "D6"), (1, "B5"), (1.5, "G5"), (2, "D5")],
    [(0, "E5"), (0.5, "A5"), (1, "C6"), (1.5, "E6"), (3, "D6"), (3.5, "C6")],
    [(0, "A5"), (1, "F5"), (2, "C6"), (3, "A5")],
    [(0, "D6"), (0.5, "C6"), (1, "A5"), (2, "F5"), (3, "A5")],
    [(0, "G#5"), (1, "B5"), (2, "E5"), (3, "G#5"), (3.5, "B5")],
]


def menu_theme():
    beat = 60.0 / 80
    bar = 4 * beat
    tr = Track(8 * bar)
    for i, (root, chord) in enumerate(MENU_CHORDS):
        t0 = i * bar
        pad_chord(tr, t0, bar, chord, 0.10, attack=0.6, release=1.0)
        bass(tr, t0, root, 1.5 * beat)
        bass(tr, t0 + 2 * beat, root, 1.5 * beat, 0.25)
        melody(tr, t0, beat, MENU_TUNE[i], box, gain=0.26)
        if i >= 4:
            # the reed answers the music box in the second half
            reed(tr, t0 + 0.5 * beat, chord[1][:-1] + "4", 3 * beat, 0.10)
        # soft celesta ticks on the off-beats
        for k in range(4):
            bell(tr, t0 + (k + 0.5) * beat, chord[k % 3][:-1] + "6", 0.04, decay=0.25)
    reverb(tr, wet=0.35)
    normalize(tr, 0.8)
    return tr


def transition_theme():
    """Played once over the team splash, the engine splash and the comic; ends before the menu starts."""
    beat = 60.0 / 70
    bar = 4 * beat
    total = 2.0 + 4 * bar + 3.5
    tr = Track(total)
    # a shimmer that opens the night
    for k, n in enumerate(["E5", "A5", "B5", "E6", "A6", "B6"]):
        bell(tr, 0.05 + k * 0.16, n, 0.16 - k * 0.015, decay=1.2)
    pad_chord(tr, 0.0, 2.0, ["A2", "E3"], 0.12, attack=1.2, release=0.6)
    chords = [("A2", ["A3", "C4", "E4"]), ("F2", ["F3", "A3", "C4"]), ("D3", ["F3", "A3", "D4"]),
              ("E2", ["E3", "G#3", "B3"])]
    tune = [
        [(0, "A5"), (1, "E5"), (1.5, "A5"), (2, "C6"), (3, "B5")],
        [(0, "A5"), (1, "F5"), (2, "C6"), (2.5, "A5"), (3, "F5")],
        [(0, "D6"), (1, "C6"), (1.5, "A5"), (2, "F5"), (3, "A5")],
        [(0, "G#5"), (1, "B5"), (2, "E6"), (3, "D6"), (3.5, "B5")],
    ]
    for i, (root, chord) in enumerate(chords):
        t0 = 2.0 + i * bar
        pad_chord(tr, t0, bar, chord, 0.10, attack=0.9, release=1.2)
        bass(tr, t0, root, 2 * beat, 0.3)
        melody(tr, t0, beat, tune[i], box, gain=0.25)
        reed(tr, t0, chord[2][:-1] + "4", 3.5 * beat, 0.08)
    # resolution: one long chord and a last bell
    t_end = 2.0 + 4 * bar
    pad_chord(tr, t_end, 2.0, ["A2", "E3", "A3", "C4"], 0.12, attack=0.3, release=1.4)
    bell(tr, t_end, "A5", 0.2, decay=1.6)
    bell(tr, t_end + 0.25, "E6", 0.12, decay=1.6)
    reverb(tr, wet=0.38, loop=False)
    fade(tr, 0.02, 1.2)
    normalize(tr, 0.8)
    return tr


def build_menu(out):
    write_wav(menu_theme(), os.path.join(out, "Sounds/Music/TOVIS MENU.wav"))


def build_transition(out):
    write_wav(transition_theme(), os.path.join(out, "Sounds/Music/Transition.wav"))


def drums(tr, t0, beat, pattern, gain=0.3, seed=7):
    """pattern: string per eighth note: k kick, s snare, h hat, '.' rest."""
    for i, ch in enumerate(pattern):
        t = t0 + i * beat / 2
        if ch in "kK":
            tr.add(t, kick(), gain * (1.0 if ch == "K" else 0.8))
        if ch in "sS":
            tr.add(t, noise_hit(0.25, 0.06, seed + i, lp=0.35), gain * 0.45)
        if ch in "hsk":
            tr.add(t, noise_hit(0.06, 0.012, seed + 31 * i, lp=0.9, hp=0.9), gain * 0.12)


def song(bpm, chords, tune, lead="box", lead_gain=0.26, pad_gain=0.09, bass_pat=(0, 2), drum_pat=None,
         reed_line=None, wet=0.32, drum_gain=0.3):
    beat = 60.0 / bpm
    bar = 4 * beat
    tr = Track(len(chords) * bar)
    for i, (root, chord) in enumerate(chords):
        t0 = i * bar
        pad_chord(tr, t0, bar, chord, pad_gain, attack=0.4, release=0.8)
        for b in bass_pat:
            bass(tr, t0 + b * beat, root, beat * 1.2, 0.32)
        if lead == "box":
            melody(tr, t0, beat, tune[i % len(tune)], box, gain=lead_gain)
        else:
            for pos, n, ln in tune[i % len(tune)]:
                reed(tr, t0 + pos * beat, n, ln * beat, lead_gain)
        if reed_line:
            n = reed_line[i % len(reed_line)]
            if n:
                reed(tr, t0, n, 3.6 * beat, 0.07)
        if drum_pat:
            drums(tr, t0, beat, drum_pat[i % len(drum_pat)], drum_gain, seed=11 + i)
    reverb(tr, wet=wet)
    normalize(tr, 0.8)
    return tr


def level1_theme():
    """The whispering woods: a brisk lullaby in D minor with brushed drums."""
    ch = [("D2", ["D3", "F3", "A3"]), ("A#1", ["A#2", "D3", "F3"]), ("F2", ["F3", "A3", "C4"]),
          ("C2", ["C3", "E3", "G3"]), ("D2", ["D3", "F3", "A3"]), ("G2", ["G3", "A#3", "D4"]),
          ("A#1", ["A#2", "D3", "F3"]), ("A1", ["A2", "C#3", "E3"])]
    tune = [[(0, "A5"), (0.5, "D6"), (1, "F6"), (2, "E6"), (2.5, "D6"), (3, "A5")],
            [(0, "A#5"), (1, "D6"), (1.5, "F6"), (2, "D6"), (3, "A#5")],
            [(0, "C6"), (0.5, "A5"), (1, "F5"), (2, "A5"), (3, "C6"), (3.5, "F6")],
            [(0, "E6"), (1, "C6"), (2, "G5"), (2.5, "A5"), (3, "A#5")],
            [(0, "A5"), (0.5, "D6"), (1, "F6"), (1.5, "A6"), (2, "G6"), (3, "F6")],
            [(0, "D6"), (1, "A#5"), (2, "D6"), (2.5, "G6"), (3, "F6")],
            [(0, "F6"), (0.5, "D6"), (1, "A#5"), (2, "F5"), (3, "D6")],
            [(0, "C#6"), (1, "E6"), (2, "A5"), (3, "C#6"), (3.5, "E6")]]
    pat = ["k.h.s.h.", "k.h.s.hk"]
    return song(100, ch, tune, drum_pat=pat, reed_line=["F4", None, "A4", None, "F4", "D4", None, "E4"],
                drum_gain=0.22)


def cave_theme():
    """The cave: slow reed over a hollow drone, drips of music box."""
    ch = [("E2", ["E3", "B3"]), ("F2", ["F3", "C4"]), ("E2", ["E3", "B3"]), ("D2", ["D3", "A3"]),
          ("E2", ["E3", "B3"]), ("F2", ["F3", "C4"]), ("G2", ["G3", "D4"]), ("F2", ["F3", "C4"])]
    tune = [[(0, "E4", 1.5), (1.5, "F4", 0.5), (2, "G4", 2)], [(0, "A4", 1), (1, "G4", 1), (2, "F4", 2)],
            [(0, "E4", 3), (3, "B3", 1)], [(0, "D4", 1.5), (1.5, "E4", 0.5), (2, "F4", 2)],
            [(0, "G4", 1), (1, "A4", 1), (2, "B4", 2)], [(0, "C5", 1.5), (1.5, "B4", 0.5), (2, "A4", 2)],
            [(0, "G4", 2), (2, "F4", 2)], [(0, "E4", 4)]]
    tr = song(72, ch, tune, lead="reed", lead_gain=0.16, pad_gain=0.11, bass_pat=(0,), wet=0.5)
    # water drops in the dark
    beat = 60.0 / 72
    drops = ["B6", "E7", "G6", "B6", "F6", "E7", "C7", "B6"]
    for i, n in enumerate(drops):
        box(tr, i * 4 * beat + 2.5 * beat, n, 0.1, decay=0.3)
    normalize(tr, 0.8)
    return tr


def boss_theme():
    """The boss: driving C minor with a low reed riff and full drums."""
    ch = [("C2", ["C3", "D#3", "G3"]), ("C2", ["C3", "D#3", "G3"]), ("G#1", ["G#2", "C3", "D#3"]),
          ("A#1", ["A#2", "D3", "F3"]), ("C2", ["C3", "D#3", "G3"]), ("F2", ["F3", "G#3", "C4"]),
          ("G#1", ["G#2", "C3", "D#3"]), ("G1", ["G2", "B2", "D3"])]
    riff = [[(0, "C4", 0.5), (0.5, "C4", 0.5), (1, "D#4", 0.5), (1.5, "C4", 0.5), (2, "G4", 1), (3, "F#4", 0.5),
             (3.5, "G4", 0.5)],
            [(0, "C4", 0.5), (0.5, "C4", 0.5), (1, "D#4", 0.5), (1.5, "F4", 0.5), (2, "D#4", 1), (3, "D4", 1)]]
    tr = song(132, ch, riff, lead="reed", lead_gain=0.2, pad_gain=0.08, bass_pat=(0, 1, 2, 3),
              drum_pat=["k.hks.h.", "k.hks.hs"], wet=0.25, drum_gain=0.3)
    return tr


def build_level1(out):
    write_wav(level1_theme(), os.path.join(out, "Sounds/Music/TOVIS NIVEL 1.wav"))


def build_cave(out):
    write_wav(cave_theme(), os.path.join(out, "Sounds/Music/TOVIS CUEVA.wav"))


def build_boss(out):
    write_wav(boss_theme(), os.path.join(out, "Sounds/Music/TOVIS BOSS.wav"))
