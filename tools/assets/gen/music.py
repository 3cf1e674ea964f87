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
