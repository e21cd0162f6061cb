#!/usr/bin/env python3
"""Builds every character picture from the parts in selka.svg.

Usage: compose.py <build dir> <pictures dir> [main|space|splash|intro|best|worst ...]

Each picture is written as an SVG into the build dir (kept for a look), rendered
with rsvg-convert and finished with ImageMagick (masks, crops, palettes).
"""
import math
import pathlib
import random
import re
import subprocess
import sys
from dataclasses import dataclass, field

HERE = pathlib.Path(__file__).resolve().parent
PARTS_SVG = (HERE / "selka.svg").read_text(encoding="utf-8")
PARTS = re.search(r"^<defs id=\"parts\">.*?^</defs>", PARTS_SVG, re.S | re.M).group(0)

SKY_VIOLET = "#6633CC"

# hair colours: base gradient (top, middle, bottom), back hair (top, bottom), shine (top, bottom), line
PALETTES = {
    "pink": (("#FFB4DA", "#FF94C9", "#EE6FAE"), ("#F07CB8", "#D9559B"), ("#FFF0F8", "#FFC6E4"), "#C4468A"),
    "magenta": (("#FF6CC0", "#F0399F", "#C81E82"), ("#D02A8C", "#A0106A"), ("#FFD0EC", "#FF8ACB"), "#8A0A56"),
}


def palette_defs(name):
    base, back, shine, line = PALETTES[name]
    return (
        '<defs id="palette">'
        f'<linearGradient id="hair-fill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{base[0]}"/>'
        f'<stop offset="0.45" stop-color="{base[1]}"/><stop offset="1" stop-color="{base[2]}"/></linearGradient>'
        f'<linearGradient id="hair-back-fill" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{back[0]}"/>'
        f'<stop offset="1" stop-color="{back[1]}"/></linearGradient>'
        f'<linearGradient id="hair-shine" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{shine[0]}"/>'
        f'<stop offset="1" stop-color="{shine[1]}"/></linearGradient>'
        f'<linearGradient id="hair-line" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{line}"/>'
        f'<stop offset="1" stop-color="{line}"/></linearGradient>'
        "</defs>"
    )


def document(width, height, body, palette="pink", defs=""):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
        f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">\n'
        f"{palette_defs(palette)}\n{PARTS}\n<defs>{defs}</defs>\n{body}\n</svg>\n"
    )


def use(part, transform="", extra=""):
    t = f' transform="{transform}"' if transform else ""
    return f'<use xlink:href="#{part}"{t}{extra}/>'


# ---------------------------------------------------------------- geometry

SHOULDER_L = (-46.0, 74.0)   # her right shoulder, on the viewer's left
SHOULDER_R = (46.0, 74.0)
UPPER_ARM = 44.0             # shoulder to elbow
FOREARM = 46.0               # elbow to the middle of the hand
STAR_REACH = 118.0           # wand grip to the middle of the star


def rotate(v, degrees):
    a = math.radians(degrees)
    return (v[0] * math.cos(a) - v[1] * math.sin(a), v[0] * math.sin(a) + v[1] * math.cos(a))


def along(point, angle, length):
    d = rotate((0.0, length), angle)
    return (point[0] + d[0], point[1] + d[1])


@dataclass
class Arm:
    """An arm by its two angles in degrees (0 = hanging down, positive = towards the viewer's left)."""
    upper: float
    bend: float = 0.0          # forearm angle relative to the upper arm

    @property
    def lower(self):
        return self.upper + self.bend

    def elbow(self, shoulder):
        return along(shoulder, self.upper, UPPER_ARM)

    def hand(self, shoulder):
        return along(self.elbow(shoulder), self.lower, FOREARM)


SLEEVE_LINE = 'fill="none" stroke="#9C8CCB" stroke-width="3.2" stroke-linejoin="round"'
SLEEVE_FILL = 'fill="url(#sleeve-fill)"'


def upper_arm_svg(arm, shoulder):
    t = f"translate({shoulder[0]},{shoulder[1]}) rotate({arm.upper:.3f})"
    return use("sleeve-upper", t, " " + SLEEVE_LINE) + use("sleeve-upper", t, " " + SLEEVE_FILL)


def forearm_svg(arm, shoulder):
    elbow, hand = arm.elbow(shoulder), arm.hand(shoulder)
    t = f"translate({elbow[0]:.3f},{elbow[1]:.3f}) rotate({arm.lower:.3f})"
    out = ""
    if math.cos(math.radians(arm.lower)) < -0.3:
        # a raised forearm: the wide sleeve's cloth hangs down from it
        at = along(elbow, arm.lower, FOREARM * 0.35)
        out += use("sleeve-drape", f"translate({at[0]:.2f},{at[1]:.2f}) rotate({(arm.lower - 180) * 0.12:.2f})")
    out += use("sleeve-lower", t, " " + SLEEVE_LINE)
    out += use("sleeve-lower", t, " " + SLEEVE_FILL)
    out += use("cuff", t)
    out += use("hand", f"translate({hand[0]:.3f},{hand[1]:.3f}) rotate({arm.lower:.3f})")
    return out


@dataclass
class Wand:
    """A wand given by its star centre and its tilt (0 = star straight up), in model units."""
    star: tuple
    tilt: float
    glint: float = 1.0        # size of the glint on the star, 0 for none
    glint_turn: float = 0.0

    @staticmethod
    def held(hand, tilt, **kw):
        return Wand(along(hand, tilt + 180, STAR_REACH), tilt, **kw)

    def transform(self):
        return f"translate({self.star[0]:.3f},{self.star[1]:.3f}) rotate({self.tilt:.3f}) translate(0,{STAR_REACH})"

    def svg(self):
        out = use("wand", self.transform())
        if self.glint > 0:
            out += use("sparkle", f"translate({self.star[0]:.3f},{self.star[1]:.3f}) "
                                  f"rotate({self.glint_turn:.1f}) scale({0.9 * self.glint:.3f})")
        return out


@dataclass
class Pose:
    face: str = "face-smile"
    arm_left: Arm = field(default_factory=lambda: Arm(16, 4))     # the viewer's left arm
    arm_right: Arm = field(default_factory=lambda: Arm(-16, -4))
    wand: Wand = None
    wings: bool = False
    feet: bool = False
    third_eye: bool = True
    writing: bool = True
    hair_sway: float = 0.0     # degrees
    skirt_sway: float = 0.0    # degrees of skew about the waist
    hem_sway: float = 0.0      # further degrees of skew of the hem
    halo: str = ""             # extra transform for the halo
    extras_front: str = ""


def figure(p: Pose):
    parts = []
    if p.wings:
        parts.append(use("wing", "translate(-26,96) rotate(-6) scale(1.35)"))
        parts.append(use("wing", "translate(26,96) scale(-1,1) rotate(-6) scale(1.35)"))
    parts.append(f'<g id="sway-hair">{use("hair-back", f"rotate({p.hair_sway:.2f} 0 -40)")}</g>')
    if p.feet:
        parts.append(use("feet"))
    parts.append(use("robe"))
    parts.append(f'<g transform="translate(0,148) skewX({p.skirt_sway:.2f}) translate(0,-148)">'
                 f'{use("robe-skirt")}'
                 f'{use("robe-hem", f"translate(0,286) skewX({p.hem_sway:.2f}) translate(0,-286)")}'
                 f'{use("robe-stars")}</g>')
    parts.append(use("sash"))
    parts.append(upper_arm_svg(p.arm_left, SHOULDER_L))
    parts.append(upper_arm_svg(p.arm_right, SHOULDER_R))
    parts.append(use("neck"))
    parts.append(use("capelet"))
    if p.writing:
        parts.append(use("chest-writing"))
    parts.append(use("head"))
    parts.append(use("fringe-shadow"))
    if p.third_eye:
        parts.append(use("third-eye"))
    if f'id="{p.face}-under"' in PARTS:
        parts.append(use(f"{p.face}-under"))
    parts.append(use("hair-front"))
    parts.append(use(p.face))
    parts.append(use("hair-locks", f"rotate({p.hair_sway * 0.6:.2f} 0 0)"))
    parts.append(use("hair-pin", "translate(45,-40) rotate(12)"))
    parts.append(use("halo", p.halo))
    if p.wand is not None:
        parts.append(p.wand.svg())
    parts.append(forearm_svg(p.arm_left, SHOULDER_L))
    parts.append(forearm_svg(p.arm_right, SHOULDER_R))
    parts.append(p.extras_front)
    return "\n".join(parts)


def placed(p: Pose, x, y, scale, ident="selka"):
    return f'<g id="{ident}" transform="translate({x:.3f},{y:.3f}) scale({scale:.4f})">\n{figure(p)}\n</g>'


def to_model(pixel, x, y, scale):
    return ((pixel[0] - x) / scale, (pixel[1] - y) / scale)


# ---------------------------------------------------------------- rendering

def run(*args):
    subprocess.run([str(a) for a in args], check=True)


def render(svg_text, name, build, width, height):
    svg_path = build / f"{name}.svg"
    png_path = build / f"{name}.png"
    svg_path.write_text(svg_text, encoding="utf-8")
    run("rsvg-convert", "-w", width, "-h", height, svg_path, "-o", png_path)
    return png_path


def opaque_over_black(rgba, name, build):
    """Frame and mask from a transparent render: the mask white (sky) where the coverage is
    below half, the frame black there; where the frame shows, its edge pixels keep the colour
    drawn there unblended, since the mask shows them whole over whatever sky lies behind (a
    blend with any one colour would ring the figure where the sky is lighter or darker)."""
    cover = build / f"{name}-cover.png"
    colour = build / f"{name}-colour.png"
    frame = build / f"{name}-frame.png"
    mask = build / f"{name}-mask.png"
    run("convert", rgba, "-alpha", "extract", "-threshold", "50%", "-type", "Grayscale", cover)
    run("convert", rgba, "-alpha", "off", colour)
    run("convert", colour, cover, "-compose", "Multiply", "-composite", "-alpha", "off", frame)
    run("convert", cover, "-negate", mask)
    return frame, mask


# ---------------------------------------------------------------- the main window

def sparkle(x, y, size, turn=0.0, colour="#FFFFFF"):
    if size <= 0.05:
        return ""
    return (f'<g transform="translate({x:.2f},{y:.2f}) rotate({turn:.1f}) scale({size:.3f})">'
            f'<path d="M 0,-10 Q 2,-2 10,0 Q 2,2 0,10 Q -2,2 -10,0 Q -2,-2 0,-10 Z" fill="{colour}"/></g>')


def main_logo(i=0):
    glint = (0.5, 0.9, 0.6, 0.25)[i]
    glints = sparkle(585, 23, glint * 0.7, 0, "#FFFFFF") + sparkle(468, 50, (0.2, 0.45, 0.8, 0.5)[i] * 0.7, 45, "#FFE0F0")
    return """
<g id="title-logo" font-family="MotoyaLMaru" stroke-linejoin="round">
  <defs>
    <linearGradient id="logo-fill" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#FFFFFF"/><stop offset="0.55" stop-color="#FFE0F0"/><stop offset="1" stop-color="#FF9ACD"/>
    </linearGradient>
  </defs>
  <use xlink:href="#hair-pin" transform="translate(585,23) scale(0.8)"/>
  <g font-size="25">
    <text x="459" y="36" fill="none" stroke="#C2308A" stroke-width="5">セルカの</text>
    <text x="459" y="36" fill="url(#logo-fill)">セルカの</text>
  </g>
  <g font-size="40">
    <text x="476" y="78" fill="none" stroke="#C2308A" stroke-width="6">星占い</text>
    <text x="476" y="78" fill="url(#logo-fill)">星占い</text>
  </g>
  <g font-family="DejaVu Sans Condensed" font-size="8.4" text-anchor="middle">
    <text x="527.5" y="96.5" fill="none" stroke="#3A1880" stroke-width="2.6">Copyright (C) 2026 Selka Works</text>
    <text x="527.5" y="96.5" fill="#FFF4FF">Copyright (C) 2026 Selka Works</text>
  </g>
</g>""" + glints


def date_caption():
    return """
<g id="date-caption">
  <path d="M 503.5,135.5 L 503.5,121.5 Q 503.5,117.5 507.5,117.5 L 553.5,117.5 Q 557.5,117.5 557.5,121.5 L 557.5,135.5 Z"
        fill="#3A1880" stroke="#A88AF0" stroke-width="1"/>
  <text x="505.2" y="130.3" font-family="IPAPGothic" font-size="10.8" fill="#FFFFFF">占う日(D):</text>
</g>"""


MAIN_X, MAIN_Y, MAIN_SCALE = 250.0, 112.0, 0.86


def main_frame(i):
    """Frame i (0..3) of the floating loop."""
    phase = 2 * math.pi * i / 4
    bob = -1.0 - math.sin(phase - math.pi / 2)          # 0, -1, -2, -1 pixels
    sway = math.sin(phase)
    arm_left = Arm(60 + 2 * sway, 100)
    arm_right = Arm(-22 - sway, -128 - 1.5 * sway)
    tilt = -14 + 2 * sway
    glint = (0.55, 1.0, 0.7, 0.35)[i]
    palm = arm_right.hand(SHOULDER_R)
    ball = use("crystal-ball", f"translate({palm[0] + 3:.2f},{palm[1] - 29 + 1.2 * math.cos(phase):.2f})")
    pose = Pose(face="face-smile", arm_left=arm_left, arm_right=arm_right, extras_front=ball,
                wand=Wand.held(arm_left.hand(SHOULDER_L), tilt, glint=glint, glint_turn=22.5 * i),
                hair_sway=1.2 * sway, skirt_sway=1.4 * sway, hem_sway=4.0 * sway)
    around = []
    # twinkles around the wand and the figure, each on its own phase
    spots = [(-196, -140, 0.0, 1.0), (-120, -168, 0.5, 0.8), (-206, -64, 0.25, 0.8), (-90, -128, 0.75, 0.7),
             (160, 30, 0.0, 0.9), (196, -60, 0.5, 0.8), (126, -112, 0.25, 0.7), (-160, 120, 0.75, 0.8),
             (-130, 236, 0.5, 0.7), (150, 200, 0.0, 0.8), (-60, -190, 0.6, 0.6)]
    for k, (sx, sy, ph, top) in enumerate(spots):
        size = max(0.0, math.sin(2 * math.pi * (i / 4 + ph))) * top
        colour = TWINKLE if k % 3 else "#FFFFFF"
        around.append(sparkle(sx, sy, size * 1.1, 45 * (k % 2), colour))
        around.append(sparkle(sx, sy, size * 0.55, 45 * (k % 2)))
    # stardust falling from the hem
    for k, dx in enumerate((-70, -38, -6, 30, 64)):
        step = (i + k) % 4
        around.append(sparkle(dx + 6 * math.sin(k * 2.1), 312 + 9 * step, 0.55 - 0.11 * step, 0, TWINKLE if k % 2 else "#FFFFFF"))
    body = (f'<g transform="translate(0,{bob:.2f})">'
            f'{placed(pose, MAIN_X, MAIN_Y, MAIN_SCALE)}'
            f'<g transform="translate({MAIN_X},{MAIN_Y}) scale({MAIN_SCALE})">{"".join(around)}</g></g>'
            f"{main_logo(i)}{date_caption()}")
    return document(616, 400, body, "pink")


def make_main(build, assets):
    frames, masks = [], []
    for i in range(4):
        rgba = render(main_frame(i), f"main-{i}", build, 616, 400)
        frame, mask = opaque_over_black(rgba, f"main-{i}", build)
        frames.append(frame)
        masks.append(mask)
    out = assets / "main" / "selka_sheet.png"
    out.parent.mkdir(parents=True, exist_ok=True)
    run("convert", "(", *frames, "+append", ")", "(", *masks, "+append", ")", "-append",
        "+repage", "-alpha", "off", "-strip", "-define", "png:color-type=2", f"PNG24:{out}")
    return out


# ---------------------------------------------------------------- the sky strip

SKY_PALETTE = [
    (0x66, 0x33, 0xCC), (0x5A, 0x2B, 0xB8), (0x6E, 0x3C, 0xD2), (0x77, 0x46, 0xD8), (0x82, 0x52, 0xDE),
    (0x8F, 0x60, 0xE4), (0x9E, 0x72, 0xEA), (0xB0, 0x88, 0xF0), (0xD2, 0xAA, 0xF0), (0xE6, 0xD4, 0xFA),
    (0xFF, 0xFF, 0xFF), (0xFF, 0xF0, 0xC8), (0xC8, 0xDC, 0xFF), (0xF6, 0xC0, 0xEC), (0xC2, 0x9E, 0xF4),
    (0x4E, 0x24, 0xA4),
]
TWINKLE = "#D2AAF0"


def read_ppm(path):
    data = path.read_bytes()
    m = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", data)
    w, h = int(m.group(1)), int(m.group(2))
    return w, h, bytearray(data[m.end():])


def write_ppm(path, w, h, pixels):
    path.write_bytes(b"P6\n%d %d\n255\n" % (w, h) + bytes(pixels))


BAYER4 = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def ordered_remap(w, h, pixels, palette, spread=10.0):
    """Nearest palette colour after a 4x4 ordered-dither offset; the pattern tiles every
    4 pixels, so a strip whose width is a multiple of 4 still wraps without a seam."""
    cache = {}
    out = bytearray(len(pixels))
    for y in range(h):
        row = BAYER4[y % 4]
        for x in range(w):
            i = 3 * (y * w + x)
            off = (row[x % 4] / 16.0 - 0.47) * spread
            key = (min(255, max(0, int(pixels[i] + off))) >> 1, min(255, max(0, int(pixels[i + 1] + off))) >> 1,
                   min(255, max(0, int(pixels[i + 2] + off))) >> 1)
            best = cache.get(key)
            if best is None:
                r, g, b = key[0] * 2, key[1] * 2, key[2] * 2
                best = min(palette, key=lambda c: (c[0] - r) ** 2 * 0.8 + (c[1] - g) ** 2 + (c[2] - b) ** 2 * 0.7)
                cache[key] = best
            out[i:i + 3] = bytes(best)
    return out


def space_svg():
    rnd = random.Random(20260101)
    W, H = 1000, 400
    cx, cy, angle = 500.0, 200.0, -35.0
    along = (math.cos(math.radians(angle)), math.sin(math.radians(angle)))
    across = (-along[1], along[0])
    items = []
    # the glow of the band
    items.append(f'<g transform="rotate({angle} {cx} {cy})">'
                 f'<ellipse cx="{cx}" cy="{cy}" rx="430" ry="95" fill="#8C5CE2" opacity="0.55" filter="url(#b40)"/>'
                 f'<ellipse cx="{cx}" cy="{cy}" rx="380" ry="52" fill="#A47AEC" opacity="0.6" filter="url(#b22)"/>'
                 f'<ellipse cx="{cx + 30}" cy="{cy - 6}" rx="260" ry="24" fill="#C4A0F4" opacity="0.55" filter="url(#b14)"/>'
                 '</g>')
    # clouds along the band
    for _ in range(90):
        t = rnd.uniform(-380, 380)
        d = rnd.gauss(0, 34)
        x, y = cx + along[0] * t + across[0] * d, cy + along[1] * t + across[1] * d
        r = rnd.uniform(10, 34)
        items.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{r:.1f}" fill="#B890F0" opacity="{rnd.uniform(0.2, 0.45):.2f}" filter="url(#b10)"/>')
    # dark dust: a lane along one side of the core, broken into thin streaks
    for _ in range(60):
        t = rnd.uniform(-340, 340)
        d = 6 + 7 * math.sin(t / 70.0) + rnd.gauss(0, 4)
        x, y = cx + along[0] * t + across[0] * d, cy + along[1] * t + across[1] * d
        items.append(f'<ellipse cx="{x:.1f}" cy="{y:.1f}" rx="{rnd.uniform(18, 44):.1f}" ry="{rnd.uniform(2, 4.5):.1f}" '
                     f'transform="rotate({angle + rnd.uniform(-8, 8):.1f} {x:.1f} {y:.1f})" fill="#5A2BB8" '
                     f'opacity="{rnd.uniform(0.25, 0.5):.2f}" filter="url(#b2)"/>')
    # stars
    def star_colour():
        v = rnd.random()
        if v < 0.28:
            return TWINKLE
        if v < 0.34:
            return "#FFF0C8"
        if v < 0.40:
            return "#C8DCFF"
        if v < 0.46:
            return "#F6C0EC"
        return "#FFFFFF"
    for _ in range(520):
        t = rnd.uniform(-380, 380)
        d = rnd.gauss(0, 45)
        x, y = cx + along[0] * t + across[0] * d, cy + along[1] * t + across[1] * d
        items.append(f'<rect x="{x:.0f}" y="{y:.0f}" width="1" height="1" fill="{star_colour()}" opacity="{rnd.uniform(0.55, 1):.2f}"/>')
    for _ in range(430):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H)
        size = 1 if rnd.random() < 0.8 else 2
        items.append(f'<rect x="{x:.0f}" y="{y:.0f}" width="{size}" height="{size}" fill="{star_colour()}"/>')
    for _ in range(26):
        x, y = rnd.randrange(0, W), rnd.randrange(0, H)
        arm = rnd.choice((2, 3, 3, 4))
        c = TWINKLE if rnd.random() < 0.5 else "#E6D4FA"
        items.append(f'<rect x="{x - arm}" y="{y}" width="{2 * arm + 1}" height="1" fill="{c}"/>'
                     f'<rect x="{x}" y="{y - arm}" width="1" height="{2 * arm + 1}" fill="{c}"/>'
                     f'<rect x="{x}" y="{y}" width="1" height="1" fill="#FFFFFF"/>')
    for _ in range(7):
        x, y = rnd.randrange(0, W), rnd.randrange(0, H)
        items.append(f'<circle cx="{x + 0.5}" cy="{y + 0.5}" r="4" fill="{TWINKLE}" opacity="0.5" filter="url(#b2)"/>'
                     f'<rect x="{x - 5}" y="{y}" width="11" height="1" fill="{TWINKLE}"/>'
                     f'<rect x="{x}" y="{y - 5}" width="1" height="11" fill="{TWINKLE}"/>'
                     f'<rect x="{x - 1}" y="{y}" width="3" height="1" fill="#FFFFFF"/>'
                     f'<rect x="{x}" y="{y - 1}" width="1" height="3" fill="#FFFFFF"/>')
    blur = "".join(f'<filter id="b{s}" x="-100%" y="-100%" width="300%" height="300%"><feGaussianBlur stdDeviation="{s}"/></filter>'
                   for s in (2, 6, 10, 14, 22, 40))
    sky = "".join(items)
    # the strip wraps: everything is drawn again one strip width to either side
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{W}" height="{H}" '
            f'viewBox="0 0 {W} {H}" shape-rendering="crispEdges"><defs>{blur}<g id="sky">{sky}</g></defs>'
            f'<rect width="{W}" height="{H}" fill="{SKY_VIOLET}"/>'
            f'<use xlink:href="#sky" x="-{W}"/><use xlink:href="#sky"/><use xlink:href="#sky" x="{W}"/></svg>\n')


def make_space(build, assets):
    png = render(space_svg(), "space", build, 1000, 400)
    ppm = build / "space.ppm"
    run("convert", png, "-alpha", "off", ppm)
    w, h, pixels = read_ppm(ppm)
    write_ppm(ppm, w, h, ordered_remap(w, h, pixels, SKY_PALETTE))
    out = assets / "main" / "space.png"
    out.parent.mkdir(parents=True, exist_ok=True)
    run("convert", ppm, "-strip", "-define", "png:color-type=2", f"PNG24:{out}")
    return out


# ---------------------------------------------------------------- the announcements

def wand_with_star_at(star_px, hand, x, y, scale, **kw):
    """A wand whose star centre falls on picture pixel star_px, held at model point hand."""
    star = to_model(star_px, x, y, scale)
    tilt = math.degrees(math.atan2(star[0] - hand[0], hand[1] - star[1]))
    return Wand(star, tilt, **kw)


def sunburst(cx, cy, rays, colour, opacity, radius=900):
    wedges = []
    for k in range(rays):
        a0 = 2 * math.pi * k / rays
        a1 = a0 + math.pi / rays
        wedges.append(f"M {cx},{cy} L {cx + radius * math.cos(a0):.1f},{cy + radius * math.sin(a0):.1f} "
                      f"L {cx + radius * math.cos(a1):.1f},{cy + radius * math.sin(a1):.1f} Z")
    return f'<path d="{" ".join(wedges)}" fill="{colour}" opacity="{opacity}"/>'


PEOPLE = [  # x, scale, hair, shirt, style
    (22, 0.95, "#5A3A22", "#6CC4FF", "bob"), (82, 1.05, "#1E1E2A", "#FF8A5C", "spiky"),
    (146, 0.92, "#F2C04A", "#8FE07A", "tails"), (208, 1.08, "#8A4A24", "#FF7AA8", "bob"),
    (292, 1.0, "#2A2030", "#FFD24A", "spiky"), (356, 0.94, "#D8702A", "#A88CFF", "tails"),
    (420, 1.06, "#4A2A1A", "#5CD6C0", "bob"), (482, 0.96, "#1E1E2A", "#FF9A4A", "spiky"),
]


def person(x, scale, hair, shirt, style, arms_up):
    hair_shape = {
        "bob": "M -21,-4 C -24,-30 24,-30 21,-4 L 22,8 Q 16,2 14,-8 Q 0,-2 -14,-8 Q -16,2 -22,8 Z",
        "spiky": "M -20,-6 L -24,-16 L -14,-20 L -12,-30 L -2,-24 L 6,-32 L 10,-22 L 22,-24 L 18,-12 L 22,-4 Q 8,-12 -20,-6 Z",
        "tails": "M -20,-2 C -24,-30 24,-30 20,-2 Q 0,-14 -20,-2 Z M -19,-8 Q -34,-6 -32,12 Q -24,6 -19,0 Z M 19,-8 Q 34,-6 32,12 Q 24,6 19,0 Z",
    }[style]
    arms = ""
    if arms_up:
        arms = (f'<path d="M -22,30 Q -34,8 -30,-12" fill="none" stroke="{shirt}" stroke-width="9" stroke-linecap="round"/>'
                f'<circle cx="-30" cy="-14" r="5" fill="#FFE0CC" stroke="#C88A78" stroke-width="1.2"/>'
                f'<path d="M 22,30 Q 34,8 30,-12" fill="none" stroke="{shirt}" stroke-width="9" stroke-linecap="round"/>'
                f'<circle cx="30" cy="-14" r="5" fill="#FFE0CC" stroke="#C88A78" stroke-width="1.2"/>')
    scale *= 0.78
    return (f'<g transform="translate({x},{320 - 62 * scale:.1f}) scale({scale})">'
            f'{arms}'
            f'<path d="M -30,70 C -30,34 -18,22 0,22 C 18,22 30,34 30,70 Z" fill="{shirt}" stroke="#00000040" stroke-width="1.2"/>'
            f'<circle cx="0" cy="2" r="21" fill="#FFE4D2" stroke="#C88A78" stroke-width="1.3"/>'
            f'<path d="{hair_shape}" fill="{hair}" stroke="#00000050" stroke-width="1.2" stroke-linejoin="round"/>'
            '<path d="M -11,4 Q -7,-1 -3,4 M 3,4 Q 7,-1 11,4" fill="none" stroke="#3A2030" stroke-width="2" stroke-linecap="round"/>'
            '<path d="M -6,11 Q 0,19 6,11 Z" fill="#D0506A" stroke="#A03A50" stroke-width="1.2" stroke-linejoin="round"/>'
            '<ellipse cx="-13" cy="10" rx="4" ry="2.4" fill="#FF9EB0" opacity="0.6"/>'
            '<ellipse cx="13" cy="10" rx="4" ry="2.4" fill="#FF9EB0" opacity="0.6"/>'
            "</g>")


BEST_SCALE = 0.62
BEST_X, BEST_Y = 250.0, 80.0 - 10 * BEST_SCALE   # the face's middle (model y 10) at (250, 80)
BEST_STAR = (141.0, 15.0)


def best_svg():
    arm_l, arm_r = Arm(125, 40), Arm(-125, -40)
    hand = arm_l.hand(SHOULDER_L)
    wand = wand_with_star_at(BEST_STAR, hand, BEST_X, BEST_Y, BEST_SCALE, glint=1.3)
    pose = Pose(face="face-joy", arm_left=arm_l, arm_right=arm_r, wand=wand, wings=True, writing=False)
    confetti = []
    rnd = random.Random(7)
    for _ in range(26):
        cx, cy = rnd.uniform(10, 490), rnd.uniform(10, 240)
        if abs(cx - 250) < 95 and cy < 240:
            continue
        confetti.append(sparkle(cx, cy, rnd.uniform(0.4, 0.8), rnd.choice((0, 45)),
                                rnd.choice(("#FFFFFF", "#FF9ACD", "#FFB040", "#9AD8FF"))))
    people = "".join(person(x, s, h, c, st, k % 3 == 1) for k, (x, s, h, c, st) in enumerate(PEOPLE))
    # flat colours: the window later ORs the picture with a pale tint, and flat areas stay flat
    body = ('<rect width="500" height="320" fill="#FFE23A"/>'
            f'{sunburst(250, 80, 18, "#FFF074", 1.0)}'
            '<circle cx="250" cy="80" r="70" fill="#FFF6B8"/>'
            f'{"".join(confetti)}'
            f'{placed(pose, BEST_X, BEST_Y, BEST_SCALE)}'
            f'<g id="people">{people}</g>')
    return document(500, 320, body, "magenta")


WORST_SCALE = 0.8
WORST_X, WORST_Y = 254.5, 61.0 - 12 * WORST_SCALE   # the eyes (model y 12) on y 61
WORST_FACE = (192, 24, 125, 80)


def worst_svg(face="face-shock", ground="maroon"):
    arm_l, arm_r = Arm(80, 35), Arm(-80, -35)
    # the wand tumbles away to the lower left, out of her reach
    falling = Wand(to_model((58, 236), WORST_X, WORST_Y, WORST_SCALE), -146.0, glint=0)
    motion = ('<g fill="none" stroke="#FFB0C8" stroke-width="2.4" stroke-linecap="round" opacity="0.6">'
              '<path d="M 126,146 Q 118,160 114,176"/><path d="M 104,140 Q 92,156 86,176"/><path d="M 82,172 Q 72,186 68,200"/></g>'
              '<g fill="#FFE27A" opacity="0.8">' + sparkle(96, 214, 0.5) + sparkle(30, 200, 0.35) + sparkle(80, 262, 0.4) + '</g>')
    grounds = {
        "maroon": ('<radialGradient id="worst-ground" cx="0.5" cy="0.25" r="0.8"><stop offset="0" stop-color="#6A1426"/>'
                   '<stop offset="0.6" stop-color="#4A0A1A"/><stop offset="1" stop-color="#2A0410"/></radialGradient>', "#8A2A40"),
        "red": ('<radialGradient id="worst-ground" cx="0.5" cy="0.25" r="0.8"><stop offset="0" stop-color="#FF2A2A"/>'
                '<stop offset="0.6" stop-color="#E00A14"/><stop offset="1" stop-color="#B00010"/></radialGradient>', "#FF7060"),
    }
    gradient, streak = grounds[ground]
    streaks = []
    for k in range(26):
        a = 2 * math.pi * k / 26
        streaks.append(f"M {254.5 + 70 * math.cos(a):.1f},{64 + 60 * math.sin(a):.1f} "
                       f"L {254.5 + 600 * math.cos(a):.1f},{64 + 600 * math.sin(a):.1f}")
    pose = Pose(face=face, arm_left=arm_l, arm_right=arm_r, writing=False,
                halo="translate(66,52) rotate(38 0 -94)")
    clouds = "".join(f'<circle cx="{x}" cy="{y}" r="{r}"/>' for x, y, r in (
        (-10, 330, 50), (50, 318, 40), (110, 334, 46), (170, 322, 34), (330, 324, 36), (390, 316, 44),
        (450, 332, 42), (510, 318, 46)))
    body = (f'<defs>{gradient}</defs><rect width="500" height="320" fill="url(#worst-ground)"/>'
            f'<path d="{" ".join(streaks)}" stroke="{streak}" stroke-width="2" opacity="0.35"/>'
            f'<g fill="none" stroke="#5A1A2E" stroke-width="4">{clouds}</g><g fill="#240410">{clouds}</g>'
            f'{motion}'
            f'<g id="falling-wand" transform="translate({WORST_X},{WORST_Y}) scale({WORST_SCALE})">{falling.svg()}</g>'
            f'{placed(pose, WORST_X, WORST_Y, WORST_SCALE)}')
    return document(500, 320, body, "magenta")


def make_best(build, assets):
    png = render(best_svg(), "best", build, 500, 320)
    out = assets / "best" / "best.png"
    out.parent.mkdir(parents=True, exist_ok=True)
    run("convert", png, "-alpha", "off", "-strip", "-define", "png:color-type=2", f"PNG24:{out}")


def make_worst(build, assets):
    png = render(worst_svg(), "worst", build, 500, 320)
    out = assets / "worst" / "worst.png"
    out.parent.mkdir(parents=True, exist_ok=True)
    run("convert", png, "-alpha", "off", "-strip", "-define", "png:color-type=2", f"PNG24:{out}")
    scream = render(worst_svg("face-scream", "red"), "ohno-full", build, 500, 320)
    x, y, w, h = WORST_FACE
    run("convert", scream, "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-alpha", "off",
        "-strip", "-define", "png:color-type=2", f"PNG24:{assets / 'worst' / 'ohno.png'}")


# ---------------------------------------------------------------- the introduction

ZODIAC = "\u2648\u2649\u264A\u264B\u264C\u264D\u264E\u264F\u2650\u2651\u2652\u2653"


def zodiac_wheel(cx, cy, colour, opacity):
    parts = [f'<g id="zodiac-wheel" fill="none" stroke="{colour}" stroke-width="1.6" opacity="{opacity}">']
    for r, w in ((138, 2.2), (131, 1.2), (100, 1.6), (93, 1.0), (28, 1.2)):
        parts.append(f'<circle cx="{cx}" cy="{cy}" r="{r}" stroke-width="{w}"/>')
    for k in range(12):
        a = math.radians(-90 + 30 * k + 15)
        parts.append(f'<path d="M {cx + 100 * math.cos(a):.1f},{cy + 100 * math.sin(a):.1f} '
                     f'L {cx + 131 * math.cos(a):.1f},{cy + 131 * math.sin(a):.1f}"/>')
    for k in range(36):
        a = math.radians(10 * k)
        parts.append(f'<path d="M {cx + 131 * math.cos(a):.1f},{cy + 131 * math.sin(a):.1f} '
                     f'L {cx + 138 * math.cos(a):.1f},{cy + 138 * math.sin(a):.1f}" stroke-width="1"/>')
    for flip in (1, -1):
        pts = [(cx + 88 * math.cos(math.radians(-90 * flip + 120 * k)), cy + 88 * math.sin(math.radians(-90 * flip + 120 * k)))
               for k in range(3)]
        parts.append('<path d="M ' + " L ".join(f"{x:.1f},{y:.1f}" for x, y in pts) + ' Z" stroke-width="2"/>')
    parts.append(f'<path d="M {cx},{cy - 88} L {cx},{cy + 88} M {cx - 76.2},{cy - 44} L {cx + 76.2},{cy + 44} '
                 f'M {cx - 76.2},{cy + 44} L {cx + 76.2},{cy - 44}" stroke-width="0.8"/>')
    parts.append("</g>")
    parts.append(f'<g font-family="DejaVu Sans" font-size="21" fill="{colour}" opacity="{opacity}" text-anchor="middle">')
    for k, sign in enumerate(ZODIAC):
        a = math.radians(-90 + 30 * k)
        parts.append(f'<text x="{cx + 115.5 * math.cos(a):.1f}" y="{cy + 115.5 * math.sin(a) + 7.5:.1f}">{sign}</text>')
    parts.append("</g>")
    return "".join(parts)


def corner_signs(colour, opacity):
    spots = ((34, 34, "+"), (346, 34, "\u00F7"), (34, 262, "\u00D7"), (346, 262, "\u2212"))
    out = [f'<g id="corner-signs" opacity="{opacity}">']
    for x, y, sign in spots:
        out.append(f'<circle cx="{x}" cy="{y}" r="17" fill="none" stroke="{colour}" stroke-width="1.6"/>'
                   f'<text x="{x}" y="{y + 8}" font-family="DejaVu Sans" font-size="23" fill="{colour}" text-anchor="middle">{sign}</text>')
    out.append("</g>")
    return "".join(out)


INTRO_SCALE = 0.575
INTRO_X, INTRO_Y = 490.0, 251.0 - 317 * INTRO_SCALE   # the soles on y 251


def intro_svg():
    arm_l, arm_r = Arm(16, 112), Arm(-12, -150)
    wand = Wand.held(arm_l.hand(SHOULDER_L), -6.0, glint=0.9)
    pose = Pose(face="face-smile", arm_left=arm_l, arm_right=arm_r, wand=wand, feet=True)
    stars = []
    rnd = random.Random(3)
    for _ in range(40):
        x, y = rnd.uniform(0, 568), rnd.uniform(0, 296)
        stars.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="{rnd.uniform(0.5, 1.1):.2f}" fill="#B89AF0" opacity="{rnd.uniform(0.3, 0.7):.2f}"/>')
    body = ('<defs><radialGradient id="intro-ground" cx="0.4" cy="0.45" r="0.75">'
            '<stop offset="0" stop-color="#3C1478"/><stop offset="1" stop-color="#1C0640"/></radialGradient>'
            '<filter id="shadow-blur" x="-50%" y="-50%" width="200%" height="200%"><feGaussianBlur stdDeviation="3"/></filter></defs>'
            '<rect width="568" height="296" fill="url(#intro-ground)"/>'
            f'{"".join(stars)}'
            f'{zodiac_wheel(190, 148, "#8A62D8", 0.42)}{corner_signs("#8A62D8", 0.42)}'
            f'<ellipse cx="{INTRO_X}" cy="250" rx="68" ry="11" fill="#7A4AD8" opacity="0.75" filter="url(#shadow-blur)"/>'
            f'<ellipse cx="{INTRO_X}" cy="250" rx="48" ry="6" fill="#9A6AF0" opacity="0.6" filter="url(#shadow-blur)"/>'
            f'{placed(pose, INTRO_X, INTRO_Y, INTRO_SCALE)}')
    return document(568, 296, body, "pink")


def make_intro(build, assets):
    png = render(intro_svg(), "intro", build, 568, 296)
    out = assets / "intro" / "background.png"
    out.parent.mkdir(parents=True, exist_ok=True)
    run("convert", png, "-alpha", "off", "-strip", "-define", "png:color-type=2", f"PNG24:{out}")


# ---------------------------------------------------------------- the splash

SPLASH_SCALE = 0.40


def splash_figure_svg(zoom):
    arm_l = Arm(60, 100)
    wand = Wand.held(arm_l.hand(SHOULDER_L), -14.0, glint=0)
    pose = Pose(face="face-smile", arm_left=arm_l, arm_right=Arm(-14, -6), wand=wand, writing=False)
    s = SPLASH_SCALE * zoom
    body = placed(pose, 340 * zoom, 50 * zoom, s)
    return document(400 * zoom, 100 * zoom, f'<rect width="{400 * zoom}" height="{100 * zoom}" fill="#FFFFFF"/>{body}', "pink")


def splash_svg(outline_png):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="400" height="100" viewBox="0 0 400 100">'
            '<defs><linearGradient id="splash-ground" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#C8AEF2"/><stop offset="0.55" stop-color="#E6DAFA"/><stop offset="1" stop-color="#FFFFFF"/>'
            '</linearGradient></defs>'
            '<rect width="400" height="100" fill="url(#splash-ground)"/>'
            f'<image xlink:href="{outline_png}" x="0" y="0" width="400" height="100"/>'
            '<g font-family="MotoyaLMaru" font-size="27" stroke-linejoin="round">'
            '<text x="18" y="40" fill="none" stroke="#FFFFFF" stroke-width="5">セルカの星占い</text>'
            '<text x="18" y="40" fill="#6A1CB4">セルカの星占い</text></g>'
            '</svg>\n')


def make_splash(build, assets):
    zoom = 4
    colour = render(splash_figure_svg(zoom), "splash-figure", build, 400 * zoom, 100 * zoom)
    lines = build / "splash-lines.png"
    # a line drawing from the figure's edges, turned into faint white strokes
    run("convert", colour, "-colorspace", "Gray", "-canny", "0x1.4+6%+18%", "-morphology", "Dilate", "Disk:1.2",
        "-resize", "25%", "-level", "0,70%", lines)
    outline = build / "splash-outline.png"
    run("convert", "-size", "400x100", "xc:white", lines, "-alpha", "off", "-compose", "CopyOpacity", "-composite",
        "-channel", "A", "-evaluate", "multiply", "0.85", "+channel",
        # a soft lavender shade under the white lines keeps them visible where the ground turns white
        "(", "-size", "400x100", "xc:#9C80DC", "(", lines, "-blur", "0x1.2", ")", "-alpha", "off",
        "-compose", "CopyOpacity", "-composite", "-channel", "A", "-evaluate", "multiply", "0.45", "+channel", ")",
        "+swap", "-background", "none", "-compose", "Over", "-flatten", outline)
    png = render(splash_svg(outline.name), "splash", build, 400, 100)
    out = assets / "splash" / "splash.png"
    out.parent.mkdir(parents=True, exist_ok=True)
    run("convert", png, "-alpha", "off", "-strip", "-define", "png:color-type=2", f"PNG24:{out}")


# ---------------------------------------------------------------- checks

def magick_value(*args):
    return subprocess.run(["convert", *[str(a) for a in args]], check=True, capture_output=True, text=True).stdout.strip()


def check_outputs(assets):
    sizes = {"main/selka_sheet.png": "2464x800", "main/space.png": "1000x400", "splash/splash.png": "400x100",
             "intro/background.png": "568x296", "best/best.png": "500x320", "worst/worst.png": "500x320",
             "worst/ohno.png": "125x80"}
    for name, size in sizes.items():
        got = magick_value(assets / name, "-format", "%wx%h", "info:")
        if got != size:
            sys.exit(f"{name}: {got}, expected {size}")
    sheet = assets / "main" / "selka_sheet.png"
    masks = magick_value(sheet, "-crop", "2464x400+0+400", "+repage", "-format", "%k", "info:")
    if masks != "2":
        sys.exit(f"selka_sheet.png: the masks hold {masks} colours, expected black and white only")
    leak = magick_value(sheet, "(", "+clone", "-crop", "2464x400+0+400", "+repage", ")",
                        "(", "-clone", "0", "-crop", "2464x400+0+0", "+repage", ")", "-delete", "0",
                        "-compose", "Multiply", "-composite", "-format", "%[fx:maxima]", "info:")
    if float(leak) != 0.0:
        sys.exit("selka_sheet.png: a frame has colour where its mask lets the sky through")
    seam = magick_value(assets / "main" / "space.png", "-format", "%k", "info:")
    if int(seam) > 16:
        sys.exit(f"space.png: {seam} colours, expected 16 at most")
    print("pictures checked")


def main():
    build = pathlib.Path(sys.argv[1]).resolve()
    assets = pathlib.Path(sys.argv[2]).resolve()
    build.mkdir(parents=True, exist_ok=True)
    wanted = set(sys.argv[3:]) or {"main", "space", "splash", "intro", "best", "worst"}
    if "space" in wanted:
        make_space(build, assets)
    if "main" in wanted:
        make_main(build, assets)
    if "intro" in wanted:
        make_intro(build, assets)
    if "splash" in wanted:
        make_splash(build, assets)
    if "best" in wanted:
        make_best(build, assets)
    if "worst" in wanted:
        make_worst(build, assets)
    check_outputs(assets)


if __name__ == "__main__":
    main()
