#!/usr/bin/env python3
"""Writes the SVG sources of the traffic-sign and road-marking question pictures.

Every picture is drawn here from simple shapes (our own drawing, after the shapes and
colours that GB 5768 prescribes).  Run from any directory:

    python3 gen_signs.py          # writes <name>.svg next to this script

make_signs.sh runs this script and then renders every SVG to content/image/<name>.png.
Only the Python standard library is used.
"""
import math
import os

W, H = 400, 260
CX, CY = 200, 130

# colours
YEL = "#FFC20E"      # warning yellow
BLK = "#1A1A1A"
RED = "#D7141A"
BLU = "#1B55A6"
GRN = "#00744A"
WHT = "#FFFFFF"
EDGE = "#9A9A9A"     # hairline that shows a white sign rim on the white page
GREY_NUM = "#8C8C8C"
ASPH = "#6E7174"     # asphalt
ASPH_DK = "#63666A"
LINE_W = "#F5F5F2"   # white road paint
LINE_Y = "#F4C21B"   # yellow road paint
WALK = "#CFCBC2"     # pavement
GRASS = "#93B86B"

FONT_CJK = "Noto Sans CJK SC"
FONT_NUM = "DejaVu Sans Condensed"

OUT = {}


def svg(name, body, bg=WHT):
    OUT[name] = (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" '
        f'viewBox="0 0 {W} {H}">\n'
        f'<rect width="{W}" height="{H}" fill="{bg}"/>\n{body}\n</svg>\n'
    )


def pts(seq):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in seq)


def poly(seq, fill=BLK, extra=""):
    return f'<polygon points="{pts(seq)}" fill="{fill}" {extra}/>'


def line(x1, y1, x2, y2, w, col=BLK, cap="round"):
    return (f'<line x1="{x1:.1f}" y1="{y1:.1f}" x2="{x2:.1f}" y2="{y2:.1f}" '
            f'stroke="{col}" stroke-width="{w}" stroke-linecap="{cap}"/>')


def path(d, fill="none", stroke=None, w=0, cap="butt", join="miter", extra=""):
    s = f'<path d="{d}" fill="{fill}"'
    if stroke:
        s += (f' stroke="{stroke}" stroke-width="{w}" stroke-linecap="{cap}" '
              f'stroke-linejoin="{join}"')
    return s + f' {extra}/>'


def text(x, y, s, size, fill=BLK, font=FONT_CJK, weight="bold", extra=""):
    return (f'<text x="{x}" y="{y}" font-family="{font}" font-size="{size}" '
            f'font-weight="{weight}" fill="{fill}" text-anchor="middle" {extra}>{s}</text>')


def circle(cx, cy, r, fill, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {extra}/>'


# ---------------------------------------------------------------- sign frames

def tri(side, cy_centroid, up=True):
    h = side * math.sqrt(3) / 2
    if up:
        top = cy_centroid - 2 * h / 3
        return [(CX, top), (CX - side / 2, top + h), (CX + side / 2, top + h)]
    bot = cy_centroid + 2 * h / 3
    return [(CX, bot), (CX - side / 2, bot - h), (CX + side / 2, bot - h)]


TRI_C = 160          # centroid of the warning triangles (the triangle box is centred)


def warning(name, symbol):
    """Yellow triangle, black band, yellow field; symbol is clipped to the field."""
    rnd = 'stroke-linejoin="round"'
    field = tri(160, TRI_C)
    body = [
        poly(tri(206, TRI_C), YEL, f'stroke="{EDGE}" stroke-width="14" {rnd}'),
        poly(tri(206, TRI_C), YEL, f'stroke="{YEL}" stroke-width="12" {rnd}'),
        poly(tri(194, TRI_C), BLK, f'stroke="{BLK}" stroke-width="6" {rnd}'),
        poly(field, YEL, f'stroke="{YEL}" stroke-width="4" {rnd}'),
        f'<clipPath id="field"><polygon points="{pts(field)}" stroke="#000" '
        f'stroke-width="4" {rnd}/></clipPath>',
        f'<g clip-path="url(#field)">{symbol}</g>',
    ]
    svg(name, "\n".join(body))


R_OUT, R_RING_IN = 100, 79


def ring_sign(name, symbol, bar=True, inner=WHT, after=""):
    """Prohibition disc: white rim, red ring, inner field, symbol, red bar."""
    body = [
        circle(CX, CY, R_OUT, WHT, f'stroke="{EDGE}" stroke-width="1"'),
        circle(CX, CY, R_OUT - 3.5, RED),
        circle(CX, CY, R_RING_IN, inner),
        f'<clipPath id="inner"><circle cx="{CX}" cy="{CY}" r="{R_RING_IN}"/></clipPath>',
        f'<g clip-path="url(#inner)">{symbol}</g>',
    ]
    if bar:
        d = R_RING_IN * math.cos(math.radians(45)) + 4
        body.append(f'<g clip-path="url(#inner)">{line(CX - d, CY - d, CX + d, CY + d, 15, RED, "butt")}</g>')
    body.append(after)
    svg(name, "\n".join(body))


def blue_disc(name, symbol):
    body = [
        circle(CX, CY, R_OUT, WHT, f'stroke="{EDGE}" stroke-width="1"'),
        circle(CX, CY, R_OUT - 3.5, BLU),
        symbol,
    ]
    svg(name, "\n".join(body))


def panel(x, y, w, h, col, r=10, border=True):
    s = [f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{WHT}" '
         f'stroke="{EDGE}" stroke-width="1"/>',
         f'<rect x="{x + 3}" y="{y + 3}" width="{w - 6}" height="{h - 6}" rx="{r - 2}" fill="{col}"/>']
    if border:
        s.append(f'<rect x="{x + 9}" y="{y + 9}" width="{w - 18}" height="{h - 18}" rx="{r - 5}" '
                 f'fill="none" stroke="{WHT}" stroke-width="3"/>')
    return "\n".join(s)


# ---------------------------------------------------------------- shared symbols

def arrow_up(cx, tip, tail, shaft, head_w, head_l, col):
    """Straight arrow pointing up (polygon)."""
    hs, hw = shaft / 2, head_w / 2
    return poly([(cx, tip), (cx + hw, tip + head_l), (cx + hs, tip + head_l), (cx + hs, tail),
                 (cx - hs, tail), (cx - hs, tip + head_l), (cx - hw, tip + head_l)], col)


def car_rear(cx, cy, w, col, win):
    """Car seen from behind (or front): roof with window, body, lamps, wheels."""
    s = w / 40.0
    def P(x, y):
        return (cx + x * s, cy + y * s)
    roof = [P(-13, -20), P(13, -20), P(18, -6), P(-18, -6)]
    winp = [P(-10.5, -17), P(10.5, -17), P(14, -8.5), P(-14, -8.5)]
    parts = [
        poly(roof, col, f'stroke="{col}" stroke-width="{3 * s:.1f}" stroke-linejoin="round"'),
        poly(winp, win),
        f'<rect x="{cx - 20 * s:.1f}" y="{cy - 7 * s:.1f}" width="{40 * s:.1f}" height="{15 * s:.1f}" '
        f'rx="{3 * s:.1f}" fill="{col}"/>',
        f'<rect x="{cx - 18 * s:.1f}" y="{cy + 6 * s:.1f}" width="{8 * s:.1f}" height="{8 * s:.1f}" '
        f'rx="{1.5 * s:.1f}" fill="{col}"/>',
        f'<rect x="{cx + 10 * s:.1f}" y="{cy + 6 * s:.1f}" width="{8 * s:.1f}" height="{8 * s:.1f}" '
        f'rx="{1.5 * s:.1f}" fill="{col}"/>',
        f'<rect x="{cx - 16 * s:.1f}" y="{cy - 3 * s:.1f}" width="{7 * s:.1f}" height="{4 * s:.1f}" '
        f'rx="{1 * s:.1f}" fill="{win}"/>',
        f'<rect x="{cx + 9 * s:.1f}" y="{cy - 3 * s:.1f}" width="{7 * s:.1f}" height="{4 * s:.1f}" '
        f'rx="{1 * s:.1f}" fill="{win}"/>',
    ]
    return "\n".join(parts)


def horn(col):
    """Trumpet-shaped horn, mouthpiece left, flared bell right."""
    return "\n".join([
        f'<rect x="146" y="120" width="10" height="20" rx="3" fill="{col}"/>',
        path("M 154 125 L 188 125 C 204 123 218 112 226 96 L 234 96 L 234 164 L 226 164 "
             "C 218 148 204 137 188 135 L 154 135 Z", col),
    ])


def ground(y, x1=100, x2=300, w=5):
    return line(x1, y, x2, y, w, BLK, "butt")


# ================================================================= warning signs

warning("sign_warn_sharp_left",
        path("M 214 202 L 214 150 Q 214 127 192 127 L 188 127", stroke=BLK, w=14) +
        poly([(164, 127), (190, 109), (190, 145)]))

warning("sign_warn_crossroad",
        f'<rect x="193" y="96" width="14" height="120" fill="{BLK}"/>'
        f'<rect x="156" y="150" width="88" height="14" fill="{BLK}"/>')

# two children walking to the left hand in hand, big heads, short bodies
children = "\n".join([
    circle(180, 117, 10, BLK),
    line(180, 130, 178, 156, 13),
    line(178, 156, 168, 176, 9), line(168, 176, 162, 183, 8),
    line(178, 156, 188, 172, 9), line(188, 172, 187, 185, 8),
    line(179, 135, 168, 151, 7),
    line(180, 135, 192, 149, 7), line(192, 149, 204, 151, 6),
    circle(219, 125, 9.5, BLK),
    line(219, 137, 218, 160, 12),
    line(218, 160, 209, 178, 9), line(209, 178, 203, 185, 8),
    line(218, 160, 227, 176, 9), line(227, 176, 226, 187, 8),
    line(218, 142, 206, 151, 6),
    line(219, 142, 230, 157, 7),
    ground(195, 150, 250, 4),
])
warning("sign_warn_children", children)

car_r = car_rear(200, 0, 46, BLK, YEL)
slippery = "\n".join([
    f'<g transform="translate(200,128) rotate(-14) translate(-200,0)">{car_r}</g>',
    path("M 192 152 C 176 164 206 172 188 186 S 196 200 184 206", stroke=BLK, w=5, cap="round"),
    path("M 216 150 C 200 162 230 172 212 186 S 220 200 208 206", stroke=BLK, w=5, cap="round"),
])
warning("sign_warn_slippery", slippery)


def car_side(col, win):
    """Small car seen from the side, facing right, origin at the middle of its floor."""
    return "\n".join([
        path("M -24 0 L -24 -10 Q -23 -13 -18 -13 L -11 -13 L -5 -22 L 8 -22 L 15 -13 "
             "L 21 -12 Q 25 -11 25 -6 L 25 0 Z", col),
        poly([(-9, -14), (-4.5, -20), (1, -20), (1, -14)], win),
        poly([(4, -14), (4, -20), (7, -20), (11.5, -14)], win),
        circle(-13, 1, 6, col, f'stroke="{win}" stroke-width="1.8"'),
        circle(14, 1, 6, col, f'stroke="{win}" stroke-width="1.8"'),
    ])


ang = math.degrees(math.atan2(64, 84))
steep = "\n".join([
    poly([(164, 136), (164, 200), (248, 200)]),
    f'<g transform="translate(208,170) rotate({ang:.1f}) translate(0,-9) scale(1.3)">{car_side(BLK, YEL)}</g>',
    text(185, 193, "10%", 15, YEL, FONT_NUM),
])
warning("sign_warn_steep_down", steep)

loco = "\n".join([
    # boiler, smoke stack, cab, roof, frame, buffer, wheels
    f'<rect x="168" y="150" width="48" height="24" rx="5" fill="{BLK}"/>',
    poly([(174, 152), (184, 152), (183, 138), (188, 132), (170, 132), (175, 138)]),
    f'<rect x="194" y="143" width="8" height="8" rx="3" fill="{BLK}"/>',
    f'<rect x="212" y="138" width="24" height="40" fill="{BLK}"/>',
    f'<rect x="208" y="132" width="32" height="7" rx="2" fill="{BLK}"/>',
    f'<rect x="218" y="144" width="12" height="11" fill="{YEL}"/>',
    f'<rect x="164" y="172" width="74" height="7" fill="{BLK}"/>',
    poly([(164, 176), (170, 176), (170, 190), (157, 190)]),
    circle(181, 187, 8, BLK), circle(199, 187, 8, BLK), circle(225, 186, 10, BLK),
    circle(181, 187, 2, YEL), circle(199, 187, 2, YEL), circle(225, 186, 2.5, YEL),
])
warning("sign_warn_rail_unguarded", loco)

warning("sign_warn_narrow_right",
        line(181, 200, 181, 116, 10, BLK, "butt") +
        path("M 223 204 L 223 172 L 209 150 L 209 116", stroke=BLK, w=10))

ped = "\n".join([
    circle(203, 106, 8.5, BLK),
    line(202, 117, 197, 148, 11),
    line(197, 148, 186, 168, 8), line(186, 168, 178, 176, 7),
    line(197, 148, 210, 164, 8), line(210, 164, 212, 178, 7),
    line(201, 123, 188, 141, 6),
    line(201, 123, 214, 138, 6),
] + [poly([(x, 198), (x + 9, 185), (x + 17, 185), (x + 8, 198)]) for x in range(150, 250, 16)])
warning("sign_warn_pedestrian", ped)

rocks = "\n".join([
    poly([(120, 210), (120, 100), (178, 100), (183, 112), (178, 122), (190, 132), (186, 146),
          (197, 158), (193, 172), (203, 186), (200, 210)]),
    poly([(212, 128), (222, 124), (228, 132), (224, 141), (213, 140)]),
    poly([(224, 154), (233, 151), (238, 159), (231, 166), (222, 162)]),
    poly([(214, 176), (226, 173), (233, 182), (227, 192), (215, 190), (211, 183)]),
    ground(200, 100, 300, 5),
])
warning("sign_warn_falling_rocks", rocks)

tunnel = "\n".join([
    path("M 152 202 L 152 158 Q 152 126 200 124 Q 248 126 248 158 L 248 202 Z", BLK),
    path("M 176 202 L 176 168 A 24 24 0 0 1 224 168 L 224 202 Z", YEL),
    f'<rect x="197.5" y="174" width="5" height="9" fill="{BLK}"/>',
    f'<rect x="197.5" y="190" width="5" height="12" fill="{BLK}"/>',
])
warning("sign_warn_tunnel", tunnel)

# ================================================================= prohibition signs

# stop: red octagon (flat top), white rim line, white 停
oct_pts = [(CX + 103 * math.cos(math.radians(22.5 + 45 * i)),
            CY + 103 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
oct_in = [(CX + 93 * math.cos(math.radians(22.5 + 45 * i)),
           CY + 93 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
oct_red = [(CX + 89 * math.cos(math.radians(22.5 + 45 * i)),
            CY + 89 * math.sin(math.radians(22.5 + 45 * i))) for i in range(8)]
svg("sign_stop", "\n".join([
    poly(oct_pts, RED, f'stroke="{EDGE}" stroke-width="1"'),
    poly(oct_in, WHT),
    poly(oct_red, RED),
    text(CX, CY + 40, "停", 116, WHT),
]))

# yield: inverted triangle, red border, white field, black 让
tri_out = tri(214, 130 - 214 * math.sqrt(3) / 2 / 6, up=False)
rnd = 'stroke-linejoin="round"'
yc = 130 - 214 * math.sqrt(3) / 2 / 6
svg("sign_yield", "\n".join([
    poly(tri(210, yc, False), WHT, f'stroke="{EDGE}" stroke-width="14" {rnd}'),
    poly(tri(210, yc, False), WHT, f'stroke="{WHT}" stroke-width="12" {rnd}'),
    poly(tri(198, yc, False), RED, f'stroke="{RED}" stroke-width="6" {rnd}'),
    poly(tri(142, yc, False), WHT, f'stroke="{WHT}" stroke-width="4" {rnd}'),
    text(CX, yc + 21, "让", 60, BLK),
]))

# no entry: red disc, white horizontal bar
svg("sign_no_entry", "\n".join([
    circle(CX, CY, R_OUT, WHT, f'stroke="{EDGE}" stroke-width="1"'),
    circle(CX, CY, R_OUT - 3.5, RED),
    f'<rect x="{CX - 72}" y="{CY - 14}" width="144" height="28" fill="{WHT}"/>',
]))

ring_sign("sign_no_left_turn",
          path("M 216 200 L 216 132 Q 216 110 194 110 L 178 110", stroke=BLK, w=17) +
          poly([(146, 110), (180, 86), (180, 134)]))

ring_sign("sign_no_uturn",
          path("M 224 200 L 224 118 A 25 25 0 0 0 174 118 L 174 146", stroke=BLK, w=16) +
          poly([(174, 178), (152, 144), (196, 144)]))

ring_sign("sign_no_overtaking",
          car_rear(171, 139, 52, BLK, WHT) + car_rear(229, 139, 52, BLK, WHT))

ring_sign("sign_speed_limit_40", text(CX, CY + 33, "40", 94, BLK, FONT_NUM), bar=False)

# end of 40 km/h limit: white disc, thin black ring, grey number, black diagonal lines
end_lines = "".join(
    line(CX + 110 + k, CY - 110 + k, CX - 110 + k, CY + 110 + k, 3, BLK, "butt")
    for k in (-22, -11, 0, 11, 22))
svg("sign_end_speed_limit_40", "\n".join([
    circle(CX, CY, R_OUT, WHT, f'stroke="{EDGE}" stroke-width="1"'),
    circle(CX, CY, R_OUT - 6, "none", f'stroke="{BLK}" stroke-width="5"'),
    text(CX, CY + 33, "40", 94, GREY_NUM, FONT_NUM),
    f'<clipPath id="inner"><circle cx="{CX}" cy="{CY}" r="{R_OUT - 8}"/></clipPath>',
    f'<g clip-path="url(#inner)">{end_lines}</g>',
]))

d45 = R_RING_IN * math.cos(math.radians(45)) + 4
ring_sign("sign_no_parking",
          line(CX - d45, CY - d45, CX + d45, CY + d45, 15, RED, "butt") +
          line(CX + d45, CY - d45, CX - d45, CY + d45, 15, RED, "butt"),
          bar=False, inner=BLU)

ring_sign("sign_no_long_parking", "", bar=True, inner=BLU)

ring_sign("sign_no_honking", horn(BLK))

ring_sign("sign_height_limit_3_5", "\n".join([
    text(CX, CY + 19, "3.5m", 56, BLK, FONT_NUM),
    poly([(186, 68), (214, 68), (200, 84)]),
    poly([(186, 192), (214, 192), (200, 176)]),
]), bar=False)

ring_sign("sign_no_motor_vehicles", car_rear(200, 136, 92, BLK, WHT))

ring_sign("sign_meet_yield",
          arrow_up(177, 62, 185, 18, 42, 32, BLK).replace("<polygon", '<polygon transform="rotate(180 177 123.5)"') +
          arrow_up(224, 65, 190, 13, 34, 28, RED),
          bar=False)

# ================================================================= mandatory signs

blue_disc("sign_go_straight", arrow_up(200, 50, 200, 24, 74, 46, WHT))

blue_disc("sign_keep_right",
          f'<g transform="rotate(135 200 130)">{arrow_up(200, 58, 196, 24, 70, 44, WHT)}</g>')


def roundabout():
    out = []
    R = 44
    for k in range(3):
        a0 = math.radians(100 + 120 * k)
        a1 = a0 + math.radians(80)
        p0 = (CX + R * math.cos(a0), CY - R * math.sin(a0))
        p1 = (CX + R * math.cos(a1), CY - R * math.sin(a1))
        out.append(path(f"M {p0[0]:.1f} {p0[1]:.1f} A {R} {R} 0 0 0 {p1[0]:.1f} {p1[1]:.1f}",
                        stroke=WHT, w=15))
        t = (-math.sin(a1), -math.cos(a1))          # counter-clockwise tangent (screen)
        n = (math.cos(a1), -math.sin(a1))           # outward normal
        tip = (p1[0] + 28 * t[0], p1[1] + 28 * t[1])
        b1 = (p1[0] + 19 * n[0] - 1 * t[0], p1[1] + 19 * n[1] - 1 * t[1])
        b2 = (p1[0] - 19 * n[0] - 1 * t[0], p1[1] - 19 * n[1] - 1 * t[1])
        out.append(poly([tip, b1, b2], WHT))
    return "\n".join(out)


blue_disc("sign_roundabout", roundabout())
blue_disc("sign_min_speed_50", text(CX, CY + 33, "50", 94, WHT, FONT_NUM))
blue_disc("sign_sound_horn", horn(WHT))

svg("sign_motor_vehicle_lane", "\n".join([
    panel(95, 40, 210, 180, BLU, border=False),
    car_rear(200, 132, 118, WHT, BLU),
]))

# ================================================================= guide and service signs

svg("sign_parking_area", "\n".join([
    panel(105, 35, 190, 190, BLU, r=12),
    text(CX, 192, "P", 170, WHT, "DejaVu Sans"),
]))

svg("sign_expressway_exit", "\n".join([
    panel(60, 40, 280, 180, GRN, r=12),
    text(CX, 118, "出口", 64, WHT),
    text(CX, 190, "1 km", 56, WHT, FONT_NUM),
]))

pump = "\n".join([
    f'<rect x="165" y="70" width="52" height="118" rx="6" fill="{WHT}"/>',
    f'<rect x="174" y="82" width="34" height="26" rx="2" fill="{BLU}"/>',
    f'<rect x="155" y="186" width="72" height="12" rx="2" fill="{WHT}"/>',
    path("M 217 90 L 228 90 Q 234 90 234 96 L 234 160 Q 234 168 240 168 Q 246 168 246 160 "
         "L 246 108 L 238 98", stroke=WHT, w=7, cap="round", join="round"),
])
svg("sign_gas_station", "\n".join([
    panel(120, 30, 160, 200, BLU, r=10),
    pump,
]))

# ================================================================= road markings

def dashes_h(y, x0, x1, dash, gap, w, col, phase=0):
    out, x = [], x0 - phase
    while x < x1:
        a, b = max(x, x0), min(x + dash, x1)
        if b > a:
            out.append(f'<rect x="{a:.1f}" y="{y - w / 2:.1f}" width="{b - a:.1f}" height="{w}" fill="{col}"/>')
        x += dash + gap
    return "\n".join(out)


def dashes_v(x, y0, y1, dash, gap, w, col, phase=0):
    out, y = [], y0 - phase
    while y < y1:
        a, b = max(y, y0), min(y + dash, y1)
        if b > a:
            out.append(f'<rect x="{x - w / 2:.1f}" y="{a:.1f}" width="{w}" height="{b - a:.1f}" fill="{col}"/>')
        y += dash + gap
    return "\n".join(out)


def hline(y, x0, x1, w, col):
    return f'<rect x="{x0}" y="{y - w / 2}" width="{x1 - x0}" height="{w}" fill="{col}"/>'


def vline(x, y0, y1, w, col):
    return f'<rect x="{x - w / 2}" y="{y0}" width="{w}" height="{y1 - y0}" fill="{col}"/>'


def car_top(cx, cy, heading, body="#2F6DB5", length=58, width=28):
    """Car seen from above; heading in degrees, 0 = to the right, 90 = up the picture."""
    L, Wd = length, width
    parts = [
        f'<rect x="{-L / 2}" y="{-Wd / 2}" width="{L}" height="{Wd}" rx="7" fill="{body}" '
        f'stroke="#1E1E1E" stroke-width="1.2"/>',
        # windscreen (front = +x) and rear window
        path(f"M {L * 0.12} {-Wd / 2 + 3} L {L * 0.3} {-Wd / 2 + 4} L {L * 0.3} {Wd / 2 - 4} "
             f"L {L * 0.12} {Wd / 2 - 3} Z", "#26323D"),
        path(f"M {-L * 0.3} {-Wd / 2 + 4.5} L {-L * 0.38} {-Wd / 2 + 5.5} L {-L * 0.38} {Wd / 2 - 5.5} "
             f"L {-L * 0.3} {Wd / 2 - 4.5} Z", "#26323D"),
        f'<rect x="{-L * 0.28}" y="{-Wd / 2 + 4}" width="{L * 0.42}" height="{Wd - 8}" rx="3" '
        f'fill="{body}" stroke="#000" stroke-opacity="0.25" stroke-width="1"/>',
        # head lamps at the front (+x), red tail lamps at the back
        f'<rect x="{L / 2 - 4.5}" y="{-Wd / 2 + 2}" width="4" height="6" rx="1" fill="#FFF3B0"/>',
        f'<rect x="{L / 2 - 4.5}" y="{Wd / 2 - 8}" width="4" height="6" rx="1" fill="#FFF3B0"/>',
        f'<rect x="{-L / 2 + 0.5}" y="{-Wd / 2 + 2}" width="3" height="6" rx="1" fill="#E0201A"/>',
        f'<rect x="{-L / 2 + 0.5}" y="{Wd / 2 - 8}" width="3" height="6" rx="1" fill="#E0201A"/>',
    ]
    return (f'<g transform="translate({cx},{cy}) rotate({-heading})">' + "".join(parts) + "</g>")


def road_h(y0, y1, verge=GRASS):
    return (f'<rect width="{W}" height="{H}" fill="{verge}"/>'
            f'<rect x="0" y="{y0}" width="{W}" height="{y1 - y0}" fill="{ASPH}"/>')


# 1 double solid yellow centre line
svg("marking_solid_yellow_double", "\n".join([
    road_h(45, 215),
    hline(54, 0, W, 4, LINE_W), hline(206, 0, W, 4, LINE_W),
    hline(125, 0, W, 5, LINE_Y), hline(135, 0, W, 5, LINE_Y),
    car_top(110, 172, 0, "#C8362F"),
    car_top(300, 89, 180, "#2F6DB5"),
]))

# 2 white dashed lane line between two lanes of the same direction
svg("marking_dashed_white", "\n".join([
    road_h(45, 215),
    hline(54, 0, W, 4, LINE_W), hline(206, 0, W, 4, LINE_W),
    dashes_h(130, 0, W, 70, 50, 5, LINE_W, phase=20),
    car_top(90, 92, 0, "#2F6DB5"),
    car_top(255, 170, 0, "#C8362F"),
]))

# 3 yellow solid + dashed centre line; dashed side next to the lower (rightward) lane
svg("marking_solid_dashed_yellow", "\n".join([
    road_h(45, 215),
    hline(54, 0, W, 4, LINE_W), hline(206, 0, W, 4, LINE_W),
    hline(125, 0, W, 5, LINE_Y),
    dashes_h(135, 0, W, 50, 34, 5, LINE_Y, phase=10),
    car_top(110, 172, 0, "#C8362F"),
    car_top(300, 89, 180, "#2F6DB5"),
]))

# 4 zebra crossing across a two-lane street
zebra = "\n".join(hline(y + 5, 172, 236, 10, LINE_W) for y in range(66, 196, 20))
svg("marking_zebra_crossing", "\n".join([
    road_h(55, 205, WALK),
    hline(55, 0, W, 3, "#A8A49C"), hline(205, 0, W, 3, "#A8A49C"),
    dashes_h(130, 0, 150, 40, 26, 4, LINE_Y, phase=0),
    dashes_h(130, 258, W, 40, 26, 4, LINE_Y, phase=0),
    zebra,
    car_top(70, 167, 0, "#C8362F"),
]))

# 5 stop line at an intersection
stop_scene = "\n".join([
    f'<rect width="{W}" height="{H}" fill="{WALK}"/>',
    f'<rect x="0" y="20" width="{W}" height="110" fill="{ASPH}"/>',
    f'<rect x="135" y="120" width="130" height="{H - 120}" fill="{ASPH}"/>',
    dashes_h(75, 0, 112, 36, 24, 4, LINE_Y), dashes_h(75, 272, W, 36, 24, 4, LINE_Y, phase=12),
    vline(200, 150, H, 4, LINE_Y),
    hline(152, 201, 264, 7, LINE_W),
    car_top(232, 198, 90, "#C8362F"),
    car_top(60, 100, 0, "#2F6DB5"),
])
svg("marking_stop_line", stop_scene)


def road_arrow_straight(cx, ytip, ytail):
    return arrow_up(cx, ytip, ytail, 8, 24, 30, LINE_W)


def road_arrow_turn(cx, ytip, ytail, left=True):
    """Lane arrow: shaft upward, head bent to the left (or right)."""
    sgn = -1 if left else 1
    sx = cx - sgn * 8
    d = (f"M {sx} {ytail} L {sx} {ytip + 34} Q {sx} {ytip + 14} {sx + sgn * 14} {ytip + 14}")
    head = [(sx + sgn * 38, ytip + 14), (sx + sgn * 12, ytip), (sx + sgn * 12, ytip + 28)]
    return path(d, stroke=LINE_W, w=8) + poly(head, LINE_W)


guide = "\n".join([
    f'<rect width="{W}" height="{H}" fill="{WALK}"/>',
    f'<rect x="20" y="0" width="300" height="{H}" fill="{ASPH}"/>',
    f'<rect x="0" y="0" width="{W}" height="34" fill="{ASPH}"/>',
    vline(114, 40, H, 4, LINE_Y), vline(105, 40, H, 4, LINE_Y),
    hline(40, 116, 314, 6, LINE_W),
    vline(178, 43, H, 4, LINE_W), vline(246, 43, H, 4, LINE_W),
    vline(314, 37, H, 4, LINE_W),
    road_arrow_turn(146, 92, 200, left=True),
    road_arrow_straight(212, 88, 200),
    road_arrow_turn(280, 92, 200, left=False),
    car_top(62, 150, 270, "#2F6DB5"),
])
svg("marking_guide_arrows", guide)

# 7 yellow grid (no-stopping box) in front of a side entrance
gx0, gy0, gx1, gy1 = 130, 62, 290, 198
grid_lines = []
for k in range(-200, 400, 26):
    grid_lines.append(line(gx0 + k, gy0, gx0 + k + 136, gy1, 3, LINE_Y, "butt"))
    grid_lines.append(line(gx0 + k, gy1, gx0 + k + 136, gy0, 3, LINE_Y, "butt"))
yellow_grid = "\n".join([
    f'<rect width="{W}" height="{H}" fill="{WALK}"/>',
    f'<rect x="0" y="55" width="{W}" height="150" fill="{ASPH}"/>',
    f'<rect x="130" y="0" width="160" height="60" fill="{ASPH}"/>',
    f'<rect x="120" y="0" width="10" height="55" fill="#A8A49C"/>',
    f'<rect x="290" y="0" width="10" height="55" fill="#A8A49C"/>',
    dashes_h(130, 0, 128, 36, 24, 4, LINE_Y), dashes_h(130, 292, W, 36, 24, 4, LINE_Y, phase=6),
    f'<clipPath id="grid"><rect x="{gx0}" y="{gy0}" width="{gx1 - gx0}" height="{gy1 - gy0}"/></clipPath>',
    f'<g clip-path="url(#grid)">{"".join(grid_lines)}</g>',
    f'<rect x="{gx0}" y="{gy0}" width="{gx1 - gx0}" height="{gy1 - gy0}" fill="none" '
    f'stroke="{LINE_Y}" stroke-width="5"/>',
    car_top(60, 170, 0, "#C8362F"),
    car_top(345, 92, 180, "#2F6DB5"),
])
svg("marking_yellow_grid", yellow_grid)

# 8 diversion area: a wedge of white chevrons where the road splits in two
wedge = [(200, 262), (150, -2), (250, -2)]
tipy = 200
wl = [(200, tipy), (158, 0)]
wr = [(200, tipy), (242, 0)]
chev = []
for k in range(0, 14):
    y = tipy + 10 - k * 24
    chev.append(path(f"M 150 {y - 50} L 200 {y} L 250 {y - 50}", stroke=LINE_W, w=6))
diversion = "\n".join([
    f'<rect width="{W}" height="{H}" fill="{GRASS}"/>',
    poly([(40, H), (40, 0), (360, 0), (360, H)], ASPH),
    vline(48, 0, H, 4, LINE_W), vline(352, 0, H, 4, LINE_W),
    f'<clipPath id="wedge"><polygon points="{pts([(200, tipy), (158, 0), (242, 0)])}"/></clipPath>',
    f'<g clip-path="url(#wedge)">{"".join(chev)}</g>',
    path(f"M 158 0 L 200 {tipy} L 242 0", stroke=LINE_W, w=5, join="miter"),
    dashes_v(124, 0, H, 40, 30, 4, LINE_W, phase=10),
    dashes_v(276, 0, H, 40, 30, 4, LINE_W, phase=10),
    car_top(200, 238, 90, "#C8362F"),
    car_top(86, 60, 90, "#2F6DB5"),
    car_top(316, 80, 90, "#E0A526"),
])
svg("marking_diversion", diversion)


# 9 pedestrian crossing ahead: white diamonds before the zebra crossing
def diamond(cx, cy, L, Wd):
    return path(f"M {cx - L / 2} {cy} L {cx} {cy - Wd / 2} L {cx + L / 2} {cy} L {cx} {cy + Wd / 2} Z",
                stroke=LINE_W, w=4, join="miter")


zebra2 = "\n".join(hline(y + 5, 214, 264, 10, LINE_W) for y in range(56, 206, 20))
svg("marking_pedestrian_ahead_diamond", "\n".join([
    road_h(48, 212, WALK),
    hline(48, 0, W, 3, "#A8A49C"), hline(212, 0, W, 3, "#A8A49C"),
    dashes_h(130, 0, 190, 40, 26, 4, LINE_Y, phase=0),
    dashes_h(130, 278, W, 40, 26, 4, LINE_Y, phase=20),
    zebra2,
    diamond(122, 171, 76, 38),
    diamond(340, 89, 76, 38),
    car_top(40, 171, 0, "#C8362F"),
]))

# 10 bus lane: yellow dashed lane line and yellow 公交专用 (read from near to far)
chars = ["公", "交", "专", "用"]          # nearest first; traffic goes up the picture
bus_txt = []
for i, ch in enumerate(chars):
    yb = 250 - i * 56
    bus_txt.append(f'<text x="0" y="0" font-family="{FONT_CJK}" font-size="40" font-weight="bold" '
                   f'fill="{LINE_Y}" text-anchor="middle" '
                   f'transform="translate(318,{yb}) scale(1,1.3)">{ch}</text>')
bus = "\n".join([
    f'<rect width="{W}" height="{H}" fill="{WALK}"/>',
    f'<rect x="0" y="0" width="362" height="{H}" fill="{ASPH}"/>',
        vline(362, 0, H, 3, "#A8A49C"),
    vline(98, 0, H, 4, LINE_Y), vline(107, 0, H, 4, LINE_Y),
    dashes_v(50, 0, H, 40, 30, 4, LINE_W, phase=25),
    dashes_v(180, 0, H, 40, 30, 4, LINE_W, phase=10),
    dashes_v(272, 0, H, 60, 40, 5, LINE_Y, phase=10),
    "\n".join(bus_txt),
    car_top(144, 120, 90, "#2F6DB5"),
    car_top(226, 200, 90, "#E0A526"),
    car_top(76, 60, 270, "#C8362F"),
])
svg("marking_bus_lane", bus)


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    for name, content in OUT.items():
        assert "dh" not in name, name
        with open(os.path.join(here, name + ".svg"), "w", encoding="utf-8") as f:
            f.write(content)
    print(f"{len(OUT)} SVG files written to {here}")
