#!/usr/bin/env python3
"""Writes the UI sprites into assets/sprites/: the crosshairs, the round button, the ability
icons and the loading spinner's frames (standard library only, deterministic)."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sprites")


def png(path, size, alpha_at):
    rows = bytearray()
    for y in range(size):
        rows.append(0)  # no filter
        for x in range(size):
            a = max(0.0, min(1.0, alpha_at(x + 0.5 - size / 2, y + 0.5 - size / 2)))
            rows += bytes((255, 255, 255, int(round(a * 255))))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    with open(path, "wb") as f:
        f.write(data + chunk(b"IEND", b""))


def dot(x, y):
    return 9.0 - math.hypot(x, y) * 1.2


def ring(x, y):
    r = math.hypot(x, y)
    return 1.0 - abs(r - 22.0) / 3.0 + (1.0 if r < 4 else 0.0)


def round_button(x, y):
    # A disc with a soft edge and a brighter rim: tinted by the button's colour.
    r = math.hypot(x, y)
    edge = max(0.0, min(1.0, 62.0 - r))
    rim = max(0.0, min(1.0, (r - 54.0) / 3.0))
    return edge * (0.72 + 0.28 * rim)


def edge(distance):
    """Coverage of a shape from the signed distance of a pixel centre to its edge."""
    return 0.5 - distance


def cross(x, y):
    # A plus sign with arms 16 wide.
    return edge(min(max(abs(x) - 8, abs(y) - 26), max(abs(x) - 26, abs(y) - 8)))


def grenade(x, y):
    body = math.hypot(x, y - 6) - 20
    cap = max(abs(x) - 7, abs(y + 18) - 5)
    lever = max(abs(x - 11) - 3, abs(y + 14) - 9)
    return edge(min(body, cap, lever))


def video_badge(x, y):
    # A rounded frame with a play triangle cut out of it.
    frame = math.hypot(max(abs(x) - 20, 0), max(abs(y) - 12, 0)) - 8
    play = max(-x - 7, x - 9 + abs(y) * 0.9, abs(y) - 9)
    return edge(max(frame, -play))


SPINNER_FRAMES = 8


def spinner(frame):
    """A ring of dots whose bright head steps round clockwise, trailing a fading tail."""
    def alpha(x, y):
        out = 0.0
        for k in range(SPINNER_FRAMES):
            angle = 2 * math.pi * k / SPINNER_FRAMES
            cx, cy = 22.0 * math.sin(angle), -22.0 * math.cos(angle)
            behind = (frame - k) % SPINNER_FRAMES
            level = max(0.15, 1.0 - behind / (SPINNER_FRAMES - 1.0))
            out = max(out, level * min(1.0, 5.5 - math.hypot(x - cx, y - cy)))
        return out
    return alpha


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    png(os.path.join(OUT, "crosshair_dot.png"), 16, dot)
    png(os.path.join(OUT, "crosshair_grab.png"), 64, ring)
    png(os.path.join(OUT, "button_round.png"), 128, round_button)
    png(os.path.join(OUT, "icon_health.png"), 64, cross)
    png(os.path.join(OUT, "icon_grenade.png"), 64, grenade)
    png(os.path.join(OUT, "video_badge.png"), 64, video_badge)
    for f in range(SPINNER_FRAMES):
        png(os.path.join(OUT, f"spinner_{f}.png"), 64, spinner(f))
