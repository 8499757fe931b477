#!/usr/bin/env python3
"""Writes the game's sound set into assets/sounds/ as 22050 Hz mono 16-bit WAV files.

Every sound is synthesised from sines, noise and simple filters with fixed seeds, so a
run always writes the same bytes. Usage: tools/gen_sounds.py [output folder]
"""

import math
import os
import random
import struct
import sys
import wave

RATE = 22050
TAU = 2.0 * math.pi


# ---------------------------------------------------------------- building blocks


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def frames(seconds):
    return int(seconds * RATE)


def midi(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def sine(freq, seconds, phase=0.0):
    step = TAU * freq / RATE
    return [math.sin(phase + step * i) for i in range(frames(seconds))]


def sweep(f0, f1, seconds, shape=math.sin):
    """An oscillator whose pitch glides exponentially from f0 to f1."""
    n = frames(seconds)
    out, phase = [], 0.0
    for i in range(n):
        f = f0 * (f1 / f0) ** (i / max(n - 1, 1))
        phase += TAU * f / RATE
        out.append(shape(phase))
    return out


def saw(phase):
    return 2.0 * ((phase / TAU) % 1.0) - 1.0


def square(phase):
    return 1.0 if (phase / TAU) % 1.0 < 0.5 else -1.0


def triangle(phase):
    return 1.0 - 4.0 * abs(((phase / TAU) + 0.25) % 1.0 - 0.5)


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(frames(seconds))]


def decay(signal, seconds):
    """Exponential decay that falls by 60 dB over `seconds`."""
    k = math.log(1000.0) / (seconds * RATE)
    return [s * math.exp(-k * i) for i, s in enumerate(signal)]


def envelope(signal, attack, release):
    """Linear fade in over `attack` and out over `release` seconds."""
    n = len(signal)
    a, r = max(frames(attack), 1), max(frames(release), 1)
    out = []
    for i, s in enumerate(signal):
        g = min(1.0, i / a, (n - 1 - i) / r)
        out.append(s * max(g, 0.0))
    return out


def gain(signal, g):
    return [s * g for s in signal]


def lowpass(signal, cutoff):
    """One-pole low-pass; `cutoff` may be a number or a function of the sample index."""
    out, y = [], 0.0
    for i, s in enumerate(signal):
        fc = cutoff(i) if callable(cutoff) else cutoff
        a = 1.0 - math.exp(-TAU * fc / RATE)
        y += a * (s - y)
        out.append(y)
    return out


def highpass(signal, cutoff):
    low = lowpass(signal, cutoff)
    return [s - l for s, l in zip(signal, low)]


def bandpass(signal, centre, q):
    """Two-pole resonator at `centre` Hz (peak gain 1)."""
    w = TAU * centre / RATE
    alpha = math.sin(w) / (2.0 * q)
    b0, b2 = alpha, -alpha
    a0, a1, a2 = 1.0 + alpha, -2.0 * math.cos(w), 1.0 - alpha
    out, x1, x2, y1, y2 = [], 0.0, 0.0, 0.0, 0.0
    for x in signal:
        y = (b0 * x + b2 * x2 - a1 * y1 - a2 * y2) / a0
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def mix(target, signal, at=0.0, level=1.0):
    """Adds `signal` into `target` starting at `at` seconds, growing `target` if needed."""
    start = frames(at)
    end = start + len(signal)
    if end > len(target):
        target.extend([0.0] * (end - len(target)))
    for i, s in enumerate(signal):
        target[start + i] += s * level
    return target


def normalize(signal, peak=0.89):
    top = max((abs(s) for s in signal), default=0.0)
    return signal if top == 0.0 else [s * peak / top for s in signal]


def fold_loop(signal, seconds):
    """Wraps whatever rings past the loop's end back onto its start, so the loop is seamless."""
    n = frames(seconds)
    body = signal[:n] + [0.0] * max(0, n - len(signal))
    for i, s in enumerate(signal[n:]):
        body[i % n] += s
    return body


# ---------------------------------------------------------------- voices


def glottal(n, pitch, rng, breath, jitter=0.0):
    """A buzzing glottal source of n frames: a saw at pitch(i, t) (t runs 0 to 1) with breath
    noise; jitter roughens the pitch at random, sample by sample."""
    source, phase = [], 0.0
    for i in range(n):
        f = pitch(i, i / n)
        if jitter:
            f *= 1.0 + jitter * rng.uniform(-1.0, 1.0)
        phase += TAU * f / RATE
        source.append(saw(phase) + breath * rng.uniform(-1.0, 1.0))
    return source


def grunt(pitch, fall, seconds, vowel, rng, breath=0.25):
    """A short voiced grunt: a buzzing glottal source through two vowel formants."""
    n = frames(seconds)
    source = glottal(
        n, lambda i, t: pitch * (1.0 - fall * t) * (1.0 + 0.03 * math.sin(TAU * 7.0 * i / RATE)),
        rng, breath)
    f1, f2 = vowel
    voiced = [a + 0.6 * b for a, b in zip(bandpass(source, f1, 5.0), bandpass(source, f2, 7.0))]
    shaped = [s * math.sin(math.pi * min(1.0, i / n * 1.15)) ** 0.6 for i, s in enumerate(voiced)]
    return envelope(shaped, 0.015, 0.06)


def bell(freq, seconds, partials=((1.0, 1.0), (2.76, 0.45), (5.4, 0.2), (8.93, 0.08))):
    out = silence(seconds)
    for ratio, level in partials:
        mix(out, decay(sine(freq * ratio, seconds), seconds / (1.0 + ratio * 0.35)), 0.0, level)
    return envelope(out, 0.002, 0.02)


def pluck(freq, seconds, bright=0.5):
    tone = [saw(TAU * freq * i / RATE) * (1 - bright) + math.sin(TAU * freq * i / RATE) * bright
            for i in range(frames(seconds))]
    return envelope(decay(lowpass(tone, freq * 4.0), seconds), 0.004, 0.03)


def pad(freq, seconds, detune=0.004):
    out = silence(seconds)
    for d in (-detune, 0.0, detune):
        mix(out, [triangle(TAU * freq * (1 + d) * i / RATE) for i in range(frames(seconds))],
            0.0, 0.33)
    return envelope(out, seconds * 0.25, seconds * 0.35)


def thump(rng, seconds, cutoff, pitch):
    """A footfall: a low knock plus a scuff of filtered noise."""
    body = decay(sweep(pitch * 1.6, pitch, seconds), seconds * 0.45)
    scuff = decay(lowpass(noise(seconds, rng), cutoff), seconds * 0.6)
    out = [0.7 * b + 0.9 * s for b, s in zip(body, scuff)]
    return envelope(out, 0.003, 0.03)


# ---------------------------------------------------------------- the sound set


def make_click():
    rng = random.Random(11)
    tick = decay(highpass(noise(0.03, rng), 1500.0), 0.02)
    tone = decay(sine(2200.0, 0.03), 0.025)
    return [0.6 * a + 0.5 * b for a, b in zip(tick, tone)]


def make_ding():
    return bell(1318.5, 0.7)


def make_footstep(index):
    rng = random.Random(100 + index)
    seconds = (0.2, 0.22, 0.18, 0.24)[index]
    cutoff = (900.0, 1200.0, 750.0, 1050.0)[index]
    pitch = (70.0, 82.0, 64.0, 76.0)[index]
    return thump(rng, seconds, cutoff, pitch)


def make_hurt(index):
    rng = random.Random(200 + index)
    pitch, fall, seconds, vowel = (
        (140.0, 0.35, 0.32, (620.0, 1080.0)),  # "uh"
        (165.0, 0.45, 0.28, (700.0, 1220.0)),  # "ah"
        (120.0, 0.3, 0.42, (480.0, 900.0)),    # "oh"
    )[index]
    return grunt(pitch, fall, seconds, vowel, rng)


def make_fall():
    rng = random.Random(300)
    out = silence(0.7)
    mix(out, decay(sweep(110.0, 38.0, 0.5), 0.45), 0.0, 1.0)
    mix(out, decay(lowpass(noise(0.35, rng), 1400.0), 0.25), 0.0, 0.9)
    mix(out, gain(grunt(130.0, 0.4, 0.3, (560.0, 1000.0), rng), 0.7), 0.06)
    return envelope(out, 0.002, 0.05)


def make_chase():
    """A swelling, dissonant stinger as the monster starts running."""
    seconds = 1.4
    out = silence(seconds)
    for note, level in ((45, 0.5), (51, 0.4), (57, 0.3), (58, 0.25)):
        voice = sweep(midi(note), midi(note + 1), seconds, saw)
        mix(out, lowpass(voice, lambda i: 300.0 + 2500.0 * i / frames(seconds)), 0.0, level)
    tremolo = [s * (0.75 + 0.25 * math.sin(TAU * 9.0 * i / RATE)) for i, s in enumerate(out)]
    swell = [s * (i / len(tremolo)) ** 0.7 for i, s in enumerate(tremolo)]
    return envelope(swell, 0.05, 0.12)


def make_scream():
    rng = random.Random(400)
    seconds = 0.9
    n = frames(seconds)
    src = glottal(n, lambda i, t: (520.0 + 380.0 * math.sin(math.pi * t))
                  * (1.0 + 0.06 * math.sin(TAU * 13.0 * i / RATE)), rng, 0.6, jitter=0.02)
    voiced = [a + b + 0.5 * c for a, b, c in zip(bandpass(src, 900.0, 3.0),
                                                bandpass(src, 1700.0, 4.0),
                                                bandpass(src, 3100.0, 5.0))]
    rough = [math.tanh(2.5 * s) for s in voiced]
    return envelope(rough, 0.04, 0.25)


def make_monster_step(index):
    """A heavy, dragging footfall: lower and longer than the player's, with a claw scrape."""
    rng = random.Random(500 + index)
    seconds = (0.34, 0.38, 0.31)[index]
    pitch = (46.0, 52.0, 42.0)[index]
    out = thump(rng, seconds, 520.0, pitch)
    scrape = decay(bandpass(noise(0.12, rng), 2600.0 + 300.0 * index, 2.5), 0.08)
    mix(out, scrape, 0.05, 0.35)
    return out


def make_roar():
    """The catch: a low, growling roar under the swing's scream."""
    rng = random.Random(600)
    seconds = 1.3
    n = frames(seconds)
    src = glottal(n, lambda i, t: (95.0 + 60.0 * math.sin(math.pi * t))
                  * (1.0 + 0.08 * math.sin(TAU * 23.0 * i / RATE)), rng, 0.8)
    voiced = [a + 0.7 * b for a, b in zip(bandpass(src, 420.0, 2.0), bandpass(src, 1100.0, 3.0))]
    growl = [math.tanh(3.0 * s) for s in voiced]
    mix(growl, gain(make_scream(), 0.35), 0.15)
    return envelope(growl, 0.06, 0.3)


def make_countdown_beep():
    """Beeps that quicken over the grenade's two-second fuse."""
    out = silence(1.9)
    for at in (0.0, 0.55, 0.95, 1.25, 1.47, 1.63, 1.75):
        beep = envelope(gain(sweep(1760.0, 1760.0, 0.08, square), 0.5), 0.003, 0.02)
        mix(out, lowpass(beep, 5000.0), at)
    return out


def make_explosion():
    rng = random.Random(500)
    seconds = 1.3
    n = frames(seconds)
    rumble = lowpass(noise(seconds, rng), lambda i: 3500.0 * (1.0 - i / n) ** 2 + 120.0)
    out = decay(rumble, seconds)
    mix(out, decay(sweep(70.0, 30.0, seconds), seconds * 0.8), 0.0, 1.4)
    crack = decay(highpass(noise(0.08, rng), 2000.0), 0.06)
    mix(out, crack, 0.0, 0.8)
    return envelope([math.tanh(1.6 * s) for s in out], 0.001, 0.1)


def make_heal():
    out = silence(0.9)
    for k, note in enumerate((72, 76, 79, 84)):
        mix(out, bell(midi(note), 0.5, ((1.0, 1.0), (2.0, 0.3), (3.0, 0.1))), 0.09 * k, 0.6)
    shimmer = [math.sin(TAU * 2093.0 * i / RATE) * 0.08 * math.sin(math.pi * i / len(out))
               for i in range(len(out))]
    return [a + b for a, b in zip(out, shimmer)]


def door(rng, closing):
    seconds = 0.75
    n = frames(seconds)
    glide = lowpass(noise(seconds, rng), lambda i: 500.0 + 900.0 * math.sin(math.pi * i / n))
    hum = sweep(90.0, 130.0, seconds, triangle) if not closing else sweep(130.0, 90.0, seconds,
                                                                          triangle)
    out = [0.8 * g + 0.3 * h for g, h in zip(glide, hum)]
    out = [s * math.sin(math.pi * i / n) ** 0.5 for i, s in enumerate(out)]
    if closing:
        mix(out, thump(rng, 0.25, 700.0, 60.0), seconds - 0.1, 1.3)
    else:
        mix(out, gain(decay(sine(1400.0, 0.05), 0.04), 0.3), 0.0)
    return envelope(out, 0.005, 0.05)


def make_door_open():
    return door(random.Random(600), closing=False)


def make_door_close():
    return door(random.Random(601), closing=True)


def make_pipe():
    """A metal pipe knocked somewhere in the building."""
    rng = random.Random(700)
    out = bell(310.0, 1.0, ((1.0, 1.0), (2.61, 0.6), (4.95, 0.35), (7.82, 0.2), (11.2, 0.1)))
    mix(out, decay(highpass(noise(0.03, rng), 3000.0), 0.02), 0.0, 0.5)
    return lowpass(out, 6000.0)


def make_extract():
    rng = random.Random(800)
    out = silence(1.1)
    whoosh = lowpass(noise(0.6, rng), lambda i: 300.0 + 3000.0 * i / frames(0.6))
    mix(out, envelope(whoosh, 0.4, 0.15), 0.0, 0.35)
    for note in (67, 71, 74, 79):
        mix(out, bell(midi(note), 0.6, ((1.0, 1.0), (2.0, 0.25))), 0.45, 0.35)
    return out


def sequence(notes, seconds_per_beat, loop_seconds):
    """Renders (beat, midi note, beats, voice, level) rows into one seamless loop."""
    out = silence(loop_seconds)
    for beat, note, beats, voice, level in notes:
        mix(out, voice(midi(note), beats * seconds_per_beat), beat * seconds_per_beat, level)
    return fold_loop(out, loop_seconds)


def make_music_loop():
    """A tense minor loop for the levels: 16 beats at 120 per minute (8 s)."""
    spb = 0.5
    rows = []
    bass = (33, 33, 36, 31)  # A, A, C, G
    for bar, root in enumerate(bass):
        for step in range(4):
            rows.append((bar * 4 + step, root, 0.9, lambda f, s: pluck(f, s, 0.2), 0.55))
    arp = (57, 60, 64, 60, 57, 60, 64, 67, 60, 64, 67, 64, 55, 59, 62, 59)
    for i, note in enumerate(arp):
        rows.append((i, note, 0.45, lambda f, s: pluck(f, s, 0.7), 0.22))
        rows.append((i + 0.5, note + 12, 0.4, lambda f, s: pluck(f, s, 0.9), 0.1))
    for bar, chord in enumerate(((57, 60, 64), (57, 60, 64), (60, 64, 67), (55, 59, 62))):
        for note in chord:
            rows.append((bar * 4, note - 12, 4.0, pad, 0.12))
    return sequence(rows, spb, 8.0)


def make_menu_music():
    """A calmer loop for the menus: 12 beats at 90 per minute (8 s)."""
    spb = 60.0 / 90.0
    rows = []
    for bar, chord in enumerate(((60, 64, 67), (57, 60, 64), (53, 57, 60))):
        for note in chord:
            rows.append((bar * 4, note, 4.0, pad, 0.2))
        rows.append((bar * 4, chord[0] - 24, 3.5, lambda f, s: pluck(f, s, 0.4), 0.5))
    melody = ((0, 76), (1, 79), (2, 77), (3, 76), (4, 72), (5, 74), (6, 76), (8, 72), (9, 69),
              (10, 72), (11, 74))
    for beat, note in melody:
        rows.append((beat, note, 0.9, lambda f, s: bell(f, s, ((1.0, 1.0), (2.0, 0.2))), 0.3))
    return sequence(rows, spb, 8.0)


# ---------------------------------------------------------------- ambience, heard now and then


def make_creak():
    """A floorboard or door hinge giving under weight: a rasping, wavering squeak."""
    rng = random.Random(900)
    seconds = 1.1
    n = frames(seconds)
    src, phase = [], 0.0
    for i in range(n):
        t = i / n
        f = 210.0 + 160.0 * math.sin(math.pi * t) ** 2 + 25.0 * math.sin(TAU * 7.0 * t)
        phase += TAU * f / RATE
        # Stick-slip: the pulse train stutters, as wood does.
        src.append(saw(phase) * (0.6 + 0.4 * rng.random()))
    voiced = [a + 0.6 * b for a, b in zip(bandpass(src, 900.0, 5.0), bandpass(src, 2300.0, 7.0))]
    return envelope([s * math.sin(math.pi * i / n) ** 0.6 for i, s in enumerate(voiced)], 0.05, 0.2)


def make_drip():
    """Water dropping into a puddle somewhere: a falling blip with a short ring."""
    out = silence(0.9)
    for at, pitch, level in ((0.0, 1800.0, 1.0), (0.42, 1500.0, 0.6)):
        blip = decay(sweep(pitch, pitch * 0.45, 0.09), 0.08)
        mix(out, blip, at, level)
        mix(out, gain(decay(sine(pitch * 0.5, 0.3), 0.25), 0.15), at + 0.02, level)
    return lowpass(out, 5000.0)


def make_wind():
    """A gust through a gap in the wall: swelling noise with a whistle riding on it."""
    rng = random.Random(901)
    seconds = 3.0
    n = frames(seconds)
    swell = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    gust = lowpass(noise(seconds, rng), lambda i: 250.0 + 700.0 * swell[i])
    whistle = bandpass(noise(seconds, rng), 740.0, 18.0)
    out = [(0.9 * g + 0.5 * w) * e for g, w, e in zip(gust, whistle, swell)]
    return envelope(out, 0.2, 0.4)


def make_knock():
    """Three dull knocks behind a wall, as if something were in there."""
    rng = random.Random(902)
    out = silence(1.2)
    for at in (0.0, 0.28, 0.5):
        mix(out, thump(rng, 0.22, 500.0, 55.0), at, 1.0)
    return lowpass(out, 1800.0)


SOUNDS = {
    "click": make_click,
    "ding": make_ding,
    "footstep_1": lambda: make_footstep(0),
    "footstep_2": lambda: make_footstep(1),
    "footstep_3": lambda: make_footstep(2),
    "footstep_4": lambda: make_footstep(3),
    "hurt_1": lambda: make_hurt(0),
    "hurt_2": lambda: make_hurt(1),
    "hurt_3": lambda: make_hurt(2),
    "fall": make_fall,
    "chase": make_chase,
    "scream": make_scream,
    "monster_step_1": lambda: make_monster_step(0),
    "monster_step_2": lambda: make_monster_step(1),
    "monster_step_3": lambda: make_monster_step(2),
    "roar": make_roar,
    "countdown_beep": make_countdown_beep,
    "explosion": make_explosion,
    "heal": make_heal,
    "door_open": make_door_open,
    "door_close": make_door_close,
    "pipe": make_pipe,
    "extract": make_extract,
    "ambient_creak": make_creak,
    "ambient_drip": make_drip,
    "ambient_wind": make_wind,
    "ambient_knock": make_knock,
    "music_loop": make_music_loop,
    "menu_music": make_menu_music,
}

LOOPS = {"music_loop", "menu_music"}


def write_wav(path, signal):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 32767.0)))))
                    for s in signal)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    total = 0
    for name, make in SOUNDS.items():
        signal = make()
        if name not in LOOPS:
            signal = envelope(signal, 0.001, 0.005)  # no click at either end
        signal = normalize(signal, 0.8 if name in LOOPS else 0.89)
        path = os.path.join(out_dir, name + ".wav")
        write_wav(path, signal)
        size = os.path.getsize(path)
        total += size
        print(f"{name + '.wav':<20} {len(signal) / RATE:5.2f} s {size / 1024:7.1f} KiB")
    print(f"{'total':<20} {total / 1024:15.1f} KiB")


if __name__ == "__main__":
    main()
