"""The sample's sound effects and music, synthesised with sox and encoded with oggenc.

Each sound is a list of parts: sox synthesises every part into its own WAV file, the parts
are mixed (each starts at its own time), shaped by the sound's closing effects and encoded
as Ogg Vorbis. Music is built the same way from notes."""

import os
import random
import shutil
import subprocess
import tempfile

SOX = shutil.which("sox") or "sox"
OGGENC = shutil.which("oggenc") or "oggenc"
RATE = "44100"


def sox(*args):
    subprocess.run([SOX, "-V1", *args], check=True)


def part(folder, index, seconds, synth, effects=(), start=0.0):
    """One synthesised part, delayed by start seconds; the path of its WAV file."""
    path = os.path.join(folder, f"part{index:03d}.wav")
    sox("-n", "-r", RATE, "-c", "2", "-b", "16", path, "synth", f"{seconds}", *synth, *effects,
        "pad", f"{start:.3f}", "0")
    return path


def finish(parts, effects, target):
    """Mixes the parts, applies the closing effects and writes the Ogg file."""
    folder = os.path.dirname(parts[0])
    mixed = os.path.join(folder, "mixed.wav")
    if len(parts) == 1:
        sox(parts[0], mixed, *effects)
    else:
        sox("-m", *parts, mixed, *effects)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    subprocess.run([OGGENC, "-Q", "-q", "4", "-o", target, mixed], check=True)


def make(target, build):
    """Runs build(folder) -> (parts, effects) in a scratch folder and writes target."""
    with tempfile.TemporaryDirectory() as folder:
        parts, effects = build(folder)
        finish(parts, effects, target)


# ---- effects

def chime(folder):
    notes = [(0.0, "E5"), (0.18, "B5"), (0.36, "E6"), (0.54, "G#6")]
    parts = [part(folder, i, 2.6, ["sine", note], ["fade", "q", "0.005", "2.6", "2.5", "vol", "0.3"], start)
             for i, (start, note) in enumerate(notes)]
    parts.append(part(folder, 9, 3.2, ["sine", "E4"], ["fade", "q", "0.3", "3.2", "2.6", "vol", "0.2"]))
    return parts, ["reverb", "60", "50", "90", "gain", "-n", "-3"]


def button(folder):
    parts = [part(folder, 0, 0.25, ["pluck", "E5"], ["fade", "0", "0.25", "0.2"]),
             part(folder, 1, 0.25, ["pluck", "B5"], ["fade", "0", "0.25", "0.2", "vol", "0.6"], 0.05)]
    return parts, ["reverb", "30", "gain", "-n", "-4"]


def fire(folder):
    rng = random.Random(3)
    parts = [part(folder, 0, 6, ["brownnoise"], ["lowpass", "600", "vol", "0.5"])]
    for i in range(1, 40):
        parts.append(part(folder, i, 0.02, ["whitenoise"], ["vol", f"{rng.uniform(0.1, 0.35):.2f}", "highpass", "1500"],
                          rng.uniform(0.1, 5.8)))
    return parts, ["fade", "q", "0.05", "6", "0.05", "gain", "-n", "-6"]


def creak(folder):
    parts = [part(folder, 0, 1.1, ["sawtooth", "95-150"], ["tremolo", "22", "90", "lowpass", "1100",
                                                           "fade", "0.08", "1.1", "0.4"])]
    return parts, ["reverb", "25", "gain", "-n", "-5"]


def key(folder):
    notes = [(0.0, "C7"), (0.07, "G6"), (0.15, "E7"), (0.24, "C7")]
    parts = [part(folder, i, 0.35, ["pluck", note], ["fade", "0", "0.35", "0.3", "vol", "0.6"], start)
             for i, (start, note) in enumerate(notes)]
    return parts, ["reverb", "20", "gain", "-n", "-5"]


def chest_open(folder):
    parts = [part(folder, 0, 0.9, ["sawtooth", "70-120"], ["tremolo", "16", "90", "lowpass", "800",
                                                          "fade", "0.05", "0.9", "0.3", "vol", "0.7"]),
             part(folder, 1, 0.35, ["sine", "80-45"], ["fade", "0", "0.35", "0.3"], 0.85)]
    for i, note in enumerate(["C6", "E6", "G6", "C7", "E7"]):
        parts.append(part(folder, 2 + i, 0.9, ["pluck", note], ["fade", "0", "0.9", "0.8", "vol", "0.5"],
                          1.05 + 0.09 * i))
    return parts, ["reverb", "45", "gain", "-n", "-3"]


def miss(folder):
    return [part(folder, 0, 0.3, ["sine", "140-60"], ["fade", "0", "0.3", "0.25"])], ["gain", "-n", "-6"]


def lamp(folder):
    parts = [part(folder, 0, 0.25, ["whitenoise"], ["vol", "0.4", "highpass", "2500", "fade", "0", "0.25", "0.2"]),
             part(folder, 1, 0.8, ["brownnoise"], ["lowpass", "300", "fade", "0.1", "0.8", "0.6"], 0.15)]
    return parts, ["gain", "-n", "-6"]


def fountain(folder):
    parts = [part(folder, 0, 6, ["pinknoise"], ["bandpass", "1800", "1.2k", "tremolo", "0.7", "30"]),
             part(folder, 1, 6, ["brownnoise"], ["lowpass", "400", "vol", "0.4"])]
    return parts, ["fade", "q", "0.05", "6", "0.05", "gain", "-n", "-9"]


def owl(folder):
    hoots = [(0.0, 0.32, "410-380"), (0.45, 0.25, "400-370"), (0.8, 0.7, "420-360")]
    parts = [part(folder, i, length, ["sine", tone], ["tremolo", "6", "20", "fade", "0.06", f"{length}", f"{length / 2:.2f}"], start)
             for i, (start, length, tone) in enumerate(hoots)]
    return parts, ["lowpass", "1500", "reverb", "50", "gain", "-n", "-4"]


def misclick(folder):
    return [part(folder, 0, 0.06, ["sine", "620"], ["fade", "0", "0.06", "0.05"])], ["gain", "-n", "-10"]


# ---- music

def notes_part(folder, index, notes, beat, voice, volume):
    """A line of notes, each a beat long unless it says otherwise, mixed from one part per note."""
    paths = []
    time = 0.0
    for n, entry in enumerate(notes):
        note, beats = entry if isinstance(entry, tuple) else (entry, 1)
        if note:
            length = beat * beats + 0.6
            paths.append(part(folder, index * 1000 + n, length, [voice, note],
                              ["fade", "0.01", f"{length:.2f}", f"{length - 0.05:.2f}", "vol", f"{volume}"], time))
        time += beat * beats
    return paths


def title_theme(folder):
    beat = 0.3
    chords = [["A2", "E3", "A3", "C4"], ["F2", "C3", "F3", "A3"], ["C3", "G3", "C4", "E4"], ["G2", "D3", "G3", "B3"]]
    arpeggio = []
    for chord in chords * 2:
        arpeggio += [chord[0], chord[1], chord[2], chord[3], chord[2], chord[1], chord[2], chord[3]]
    melody = [("E5", 4), ("D5", 2), ("C5", 2), ("A4", 4), ("C5", 4), ("E5", 4), ("G5", 2), ("E5", 2), ("D5", 8),
              ("E5", 4), ("D5", 2), ("C5", 2), ("A4", 4), ("C5", 2), ("D5", 2), ("E5", 4), ("D5", 4), ("B4", 4),
              ("A4", 4)]
    parts = notes_part(folder, 1, arpeggio, beat, "pluck", 0.35)
    parts += notes_part(folder, 3, melody, beat, "triangle", 0.12)
    pads = [(chord[0], 8) for chord in chords * 2]
    parts += notes_part(folder, 4, pads, beat, "sine", 0.2)
    return parts, ["reverb", "70", "50", "100", "fade", "q", "0.5", f"{beat * 64:.2f}", "1.5", "gain", "-n", "-4"]


def manor_theme(folder):
    beat = 0.5
    roots = ["D3", "A2", "A#2", "F2", "G2", "D3", "A2", "A2"]
    pads = [(root, 4) for root in roots]
    fifths = {"D3": "A3", "A2": "E3", "A#2": "F3", "F2": "C3", "G2": "D3"}
    upper = [(fifths[root], 4) for root in roots]
    bells = [("F5", 3), (None, 1), ("E5", 2), ("D5", 2), ("A4", 4), (None, 4), ("D5", 3), (None, 1), ("F5", 2),
             ("G5", 2), ("A5", 4), (None, 4)]
    parts = notes_part(folder, 1, pads, beat, "sine", 0.28)
    parts += notes_part(folder, 2, upper, beat, "triangle", 0.1)
    parts += notes_part(folder, 3, bells, beat, "pluck", 0.3)
    return parts, ["reverb", "85", "60", "100", "fade", "q", "1", f"{beat * 32:.2f}", "2", "gain", "-n", "-5"]


EFFECTS = {"chime": chime, "button": button, "fire": fire, "creak": creak, "key": key, "chest_open": chest_open,
           "miss": miss, "lamp": lamp, "fountain": fountain, "owl": owl, "misclick": misclick,
           "find_clue": chime, "ho_punish": miss}
MUSIC = {"title": title_theme, "manor": manor_theme}
