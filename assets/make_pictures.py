#!/usr/bin/env python3
"""Makes the game's small pictures (our own simple shapes) as PNG files.
Run from this folder: python3 make_pictures.py"""
import math, struct, zlib

def png(name, w, h, pixel):
    rows = b""
    for y in range(h):
        rows += b"\x00" + b"".join(bytes(pixel(x + 0.5, y + 0.5)) for x in range(w))
    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    open(f"pictures/{name}.png", "wb").write(data)

def coverage(d):  # soft edge of about one pixel
    return max(0.0, min(1.0, 0.5 - d))

def disc(r, g, b, inner=0.0):
    def f(x, y, n=64):
        c = n / 2
        d = math.hypot(x - c, y - c)
        a = coverage(d - (c - 1)) * (1.0 - coverage(d - inner) if inner else 1.0)
        return (r, g, b, int(255 * a))
    return f

def triangle(x, y, n=64):
    # Pointing up: apex at the top centre.
    t = (y - 4) / (n - 8)
    if t < 0 or t > 1:
        return (255, 255, 255, 0)
    half = t * (n / 2 - 6)
    d = abs(x - n / 2) - half
    return (255, 255, 255, int(255 * coverage(d)))

def arrow(direction):
    def f(x, y, n=64):
        c = n / 2
        rx, ry = {"up": (x, y), "down": (x, n - y), "left": (y, x), "right": (y, n - x)}[direction]
        return triangle(rx, ry, n)
    return f

def coin(x, y, n=64):
    c = n / 2
    d = math.hypot(x - c, y - c)
    a = coverage(d - (c - 2))
    shade = 200 if d < c - 10 else 255
    return (255, shade, 40, int(255 * a))

def rooster(x, y, n=96):
    # A round body, a head, a red comb and a beak: enough to read as a rooster.
    body = math.hypot((x - 44) / 28, (y - 60) / 22) <= 1
    head = math.hypot(x - 68, y - 32) <= 12
    comb = math.hypot(x - 66, y - 18) <= 7 and y < 24
    beak = 78 <= x <= 90 and abs(y - 33) <= (90 - x) / 3
    tail = math.hypot(x - 18, y - 44) <= 14 and x < 24
    legs = (abs(x - 38) <= 2 or abs(x - 52) <= 2) and 80 <= y <= 92
    if comb: return (220, 30, 30, 255)
    if beak: return (250, 180, 30, 255)
    if head or body: return (150, 70, 30, 255)
    if tail: return (40, 120, 60, 255)
    if legs: return (250, 180, 30, 255)
    return (0, 0, 0, 0)

def pin(r, g, b):
    # A map dot with a white rim and a dark edge, so it reads on grass and roofs alike.
    def f(x, y, n=32):
        c = n / 2
        d = math.hypot(x - c, y - c)
        a = coverage(d - (c - 1))
        if d < c - 7: return (r, g, b, 255)
        if d < c - 3: return (255, 255, 255, 255)
        return (30, 30, 30, int(255 * a))
    return f

def gear(x, y, n=64):
    # A cog: eight teeth round a ring with a hole.
    c = n / 2
    d = math.hypot(x - c, y - c)
    teeth = (math.cos(8 * math.atan2(y - c, x - c)) > 0.2)
    outer = c - 3 if teeth else c - 10
    a = coverage(d - outer) * (1.0 - coverage(d - 9))
    return (255, 255, 255, int(255 * a))

def rounded(w, h, r, shade=0.0):
    # White with rounded corners; `shade` darkens the lower edge so that a
    # tinted button reads as raised.
    def f(x, y):
        dx = max(r - x, 0, x - (w - r))
        dy = max(r - y, 0, y - (h - r))
        a = coverage(math.hypot(dx, dy) - r)
        v = 255 if y < h - h * 0.12 or not shade else int(255 * (1 - shade))
        return (v, v, v, int(255 * a))
    return f

def speaker(muted):
    def f(x, y, n=64):
        box = 10 <= x <= 22 and 24 <= y <= 40
        cone = 22 <= x <= 36 and abs(y - 32) <= (x - 22) * 0.9 + 8
        a = box or cone
        if muted:
            a = a or (42 <= x <= 58 and (abs((x - 42) - (y - 24)) <= 2.5 or abs((x - 42) - (40 - y)) <= 2.5))
        else:
            d = math.hypot(x - 32, y - 32)
            a = a or (x > 40 and (abs(d - 14) <= 2 or abs(d - 22) <= 2))
        return (255, 255, 255, 255 if a else 0)
    return f

def padlock(x, y, n=64):
    body = 14 <= x <= 50 and 28 <= y <= 56
    d = math.hypot(x - 32, y - 28)
    shackle = y <= 28 and 10 <= d <= 16
    hole = math.hypot(x - 32, y - 40) <= 4 or (abs(x - 32) <= 1.5 and 40 <= y <= 49)
    return (255, 255, 255, 255 if (body or shackle) and not hole else 0)

png("lock", 64, 64, padlock)
png("button", 192, 64, rounded(192, 64, 20, shade=0.25))
png("panel", 480, 320, rounded(480, 320, 28))
png("sound_on", 64, 64, speaker(False))
png("sound_off", 64, 64, speaker(True))

def wheel(segments, n=256):
    # Segment i is centred i * (360 / segments) degrees clockwise from the
    # top: a wheel turned counterclockwise by that angle brings it under a
    # pointer at the top. Each segment has a thin dark rim.
    colours = [(230, 57, 70), (244, 162, 97), (233, 196, 106), (42, 157, 143),
               (38, 70, 83), (131, 56, 236), (58, 134, 255), (255, 0, 110)]
    step = 360.0 / segments
    def f(x, y):
        c = n / 2
        dx, dy = x - c, y - c
        d = math.hypot(dx, dy)
        a = coverage(d - (c - 1))
        if a == 0:
            return (0, 0, 0, 0)
        clockwise = math.degrees(math.atan2(dx, -dy)) % 360
        i = int(((clockwise + step / 2) % 360) // step)
        off = ((clockwise + step / 2) % step)
        edge = min(off, step - off) * math.pi / 180 * d  # distance to a border, in pixels
        r, g, b = colours[i % len(colours)]
        if d > c - 6 or (edge < 1.5 and d > 8):
            r, g, b = 60, 30, 20
        return (r, g, b, int(255 * a))
    return f

png("circle", 64, 64, disc(255, 255, 255))
png("ring", 64, 64, disc(255, 255, 255, inner=24))
png("arrow", 64, 64, arrow("up"))
png("arrow_up", 64, 64, arrow("up"))
png("arrow_down", 64, 64, arrow("down"))
png("arrow_left", 64, 64, arrow("left"))
png("arrow_right", 64, 64, arrow("right"))
png("coin", 64, 64, coin)
png("dot_red", 32, 32, lambda x, y: disc(230, 40, 40)(x * 2, y * 2))
png("dot_yellow", 32, 32, lambda x, y: disc(250, 210, 40)(x * 2, y * 2))
png("dot_blue", 32, 32, lambda x, y: disc(40, 120, 230)(x * 2, y * 2))
png("dot_green", 32, 32, lambda x, y: disc(40, 190, 80)(x * 2, y * 2))
png("pin_yellow", 32, 32, pin(250, 200, 20))
png("pin_blue", 32, 32, pin(30, 110, 240))
png("pin_purple", 32, 32, pin(170, 50, 220))
png("gear", 64, 64, gear)
png("rooster", 96, 96, rooster)
png("wheel8", 256, 256, wheel(8))
