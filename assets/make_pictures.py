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

def pointer(x, y, n=64):
    # The map's heading mark: a narrow dart with a notched tail and a dark
    # rim, so its nose reads at 26 pixels on any ground.
    pts = [(n / 2, 3), (n * 0.80, n - 4), (n / 2, n * 0.70), (n * 0.20, n - 4)]
    def seg(px, py, ax, ay, bx, by):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
        return math.hypot(px - ax - t * dx, py - ay - t * dy)
    inside = False
    for i in range(len(pts)):
        (ax, ay), (bx, by) = pts[i], pts[i - 1]
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    d = min(seg(x, y, *pts[i], *pts[i - 1]) for i in range(len(pts)))
    d = -d if inside else d
    if d > 0:
        return (40, 30, 20, 0)
    a = int(255 * coverage(d))
    return (40, 30, 20, a) if d > -4 else (255, 255, 255, 255)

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
png("arrow", 64, 64, pointer)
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

# Backdrops for the board behind the rooster choice's rooster, 240x150: a
# farm by day, the fight ring, a sunset over the hills.
def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))

def farm(x, y, w=240, h=150):
    # The barn to the right: the rooster stands before the board's left half.
    if math.hypot(x - 112, y - 30) <= 16: return (255, 224, 90, 255)  # sun
    hill = 92 + 8 * math.sin(x / 23.0) + 5 * math.sin(x / 9.0 + 1)
    barn = 150 <= x <= 206 and 66 <= y <= 112
    roof = 144 <= x <= 212 and 44 <= y < 66 and abs(x - 178) <= (y - 44) * 1.55
    door = 170 <= x <= 186 and 86 <= y <= 112
    if door:
        cross = abs((x - 170) - (y - 86) * 16 / 26) < 1.5 or abs((186 - x) - (y - 86) * 16 / 26) < 1.5
        return (250, 245, 235, 255) if cross else (120, 30, 25, 255)
    if roof: return (90, 50, 40, 255)
    if barn: return (190, 45, 35, 255)
    fence = 104 <= y <= 118 and (abs(y - 108) <= 1.2 or abs(y - 115) <= 1.2 or (x % 14) < 2.5) and x < 140
    if fence: return (235, 225, 200, 255)
    if y >= hill: return mix((110, 180, 70), (70, 140, 50), (y - hill) / 50) + (255,)
    return mix((120, 190, 240), (200, 230, 250), y / hill) + (255,)

def arena(x, y, w=240, h=150):
    # Stands with a crowd behind a sand ring under two spotlights.
    ring = math.hypot((x - 120) / 105, (y - 118) / 30)
    light = max(0.0, 1 - abs((x - 70) - (y - 10) * 0.4) / 28) + max(0.0, 1 - abs((x - 170) + (y - 10) * 0.4) / 28)
    if ring <= 1:
        c = (225, 190, 120) if ring < 0.93 else (150, 60, 40)
    elif y < 84:
        row = int(y // 12)
        seat = (x + row * 5) % 10
        head = math.hypot(seat - 5, (y % 12) - 5) <= 3
        palette = [(230, 80, 70), (250, 200, 60), (80, 140, 230), (240, 240, 240), (90, 200, 120)]
        c = palette[(int(x // 10) * 7 + row * 3) % 5] if head else (60, 40, 50)
    else:
        c = (110, 70, 50)
    return mix(c, (255, 250, 220), light * 0.35) + (255,)

def sunset(x, y, w=240, h=150):
    near = 118 + 10 * math.sin(x / 31.0 + 2)
    far = 96 + 14 * math.sin(x / 47.0) + 4 * math.sin(x / 11.0)
    if y >= near: return (40, 30, 55, 255)
    if y >= far: return (90, 50, 90, 255)
    if math.hypot(x - 120, y - 96) <= 30: return mix((255, 240, 150), (255, 170, 80), (y - 66) / 30) + (255,)
    return mix((70, 60, 150), (250, 140, 80), y / 100) + (255,)

png("backdrop_farm", 240, 150, farm)
png("backdrop_arena", 240, 150, arena)
png("backdrop_sunset", 240, 150, sunset)
