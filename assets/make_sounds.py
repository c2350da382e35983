#!/usr/bin/env python3
"""Makes the game's sound clips (our own synthesised tones) as small WAV files.
Run from this folder: python3 make_sounds.py"""
import math, struct, wave

RATE = 22050

def write(name, samples):
    with wave.open(f"sounds/{name}.wav", "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(1)
        w.setframerate(RATE)
        w.writeframes(bytes(max(0, min(255, int(128 + 100 * s))) for s in samples))

def tone(freq, seconds, volume=1.0, decay=0.0):
    n = int(RATE * seconds)
    return [volume * math.sin(2 * math.pi * freq * i / RATE) * math.exp(-decay * i / RATE) for i in range(n)]

def sweep(f0, f1, seconds, volume=1.0):
    n = int(RATE * seconds)
    out, phase = [], 0.0
    for i in range(n):
        f = f0 + (f1 - f0) * i / n
        phase += 2 * math.pi * f / RATE
        env = min(1.0, i / (0.05 * RATE)) * min(1.0, (n - i) / (0.1 * RATE))
        out.append(volume * env * (0.7 * math.sin(phase) + 0.3 * math.sin(2 * phase)))
    return out

def melody(notes, beat):
    out = []
    for f in notes:
        out += tone(f, beat, 0.4, 3.0) if f else [0.0] * int(RATE * beat)
    return out

write("music", melody([262, 330, 392, 330, 294, 349, 440, 349, 262, 330, 392, 523, 392, 330, 294, 0], 0.25))
write("music_fight", melody([220, 0, 220, 262, 247, 0, 196, 220, 220, 0, 262, 294, 330, 294, 262, 0], 0.2))
write("click", tone(1200, 0.05, 0.8, 60.0))
write("horn", [0.6 * (1 if math.sin(2 * math.pi * 370 * i / RATE) > 0 else -1) for i in range(int(RATE * 0.5))])
write("crow_loop", sweep(500, 900, 0.4) + sweep(900, 700, 0.3) + sweep(700, 1100, 0.6) + [0.0] * int(RATE * 0.4))
write("crow", sweep(520, 950, 0.35) + sweep(950, 720, 0.25) + sweep(720, 1150, 0.5))

# Fight hits: a seeded generator keeps the noise, and so the files, the same
# on every run.
import random
rng = random.Random(14)

def noise(seconds, volume, decay, smooth):
    # One-pole low-pass noise: smooth near 1 is dull, near 0 is hiss.
    out, y = [], 0.0
    for i in range(int(RATE * seconds)):
        y = smooth * y + (1 - smooth) * rng.uniform(-1, 1)
        out.append(volume * y * math.exp(-decay * i / RATE))
    return out

def thump(f0, f1, seconds, volume, decay):
    out, phase, n = [], 0.0, int(RATE * seconds)
    for i in range(n):
        phase += 2 * math.pi * (f0 + (f1 - f0) * i / n) / RATE
        out.append(volume * math.sin(phase) * math.exp(-decay * i / RATE))
    return out

def mix(*parts):
    out = [0.0] * max(len(p) for p in parts)
    for p in parts:
        for i, s in enumerate(p):
            out[i] += s
    return [max(-1.0, min(1.0, s)) for s in out]

def flutter(seconds, beats):
    wings = noise(seconds, 1.6, 4.0, 0.6)
    return [s * (0.5 + 0.5 * math.sin(2 * math.pi * beats * i / RATE)) for i, s in enumerate(wings)]

write("hit1", mix(thump(160, 60, 0.25, 0.9, 14.0), noise(0.06, 1.2, 60.0, 0.3)))
write("hit2", mix(thump(220, 90, 0.2, 0.7, 18.0), noise(0.1, 1.5, 35.0, 0.5)))
write("hit3", mix(noise(0.15, 2.0, 25.0, 0.15), thump(400, 250, 0.08, 0.4, 30.0)))
write("hit4", sweep(950, 620, 0.18, 0.8) + sweep(620, 800, 0.1, 0.6))
write("hit5", flutter(0.35, 18))
# The kick landing: a deep punch with a sharp slap on top.
write("kick", mix(thump(180, 45, 0.3, 1.0, 10.0), noise(0.04, 1.6, 80.0, 0.1), noise(0.12, 0.8, 30.0, 0.7)))
