#!/usr/bin/env python3
"""Makes the small promotion clip (our own drawing: a sun crossing a field),
encoded by the ffmpeg command-line tool. Run from this folder:
python3 make_video.py"""
import math, subprocess

# The shape of the promotion tile (2:1), so the tile crops none of it.
W, H, FRAMES, FPS = 96, 48, 24, 12

def frame(i):
    sx = 12 + (W - 24) * i / (FRAMES - 1)
    sy = 18 - 8 * math.sin(math.pi * i / (FRAMES - 1))
    out = bytearray()
    for y in range(H):
        for x in range(W):
            if math.hypot(x - sx, y - sy) < 8:
                out += bytes((250, 200, 40))
            elif y > 34:
                out += bytes((90, 170, 70))
            else:
                out += bytes((126, 200, 227))
    return bytes(out)

cmd = ["ffmpeg", "-y", "-loglevel", "error", "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{W}x{H}",
       "-r", str(FPS), "-i", "-", "-an", "-c:v", "mpeg4", "-q:v", "4", "-pix_fmt", "yuv420p",
       "-movflags", "+faststart", "videos/promo.mp4"]
subprocess.run(cmd, input=b"".join(frame(i) for i in range(FRAMES)), check=True)
