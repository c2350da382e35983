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
