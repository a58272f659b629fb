"""Dashboard warning and indicator lamps (200x160): symbol lit in its colour on a dark panel."""
from common import *

W, H = 200, 160
BG = "#14171b"
AMBER = "#ffa31a"
RED = "#ff3b30"
BLUE = "#3a86ff"
GREEN = "#22d062"

DEFS = ('<filter id="glow" x="-40%" y="-40%" width="180%" height="180%">'
        '<feGaussianBlur stdDeviation="4"/></filter>'
        '<radialGradient id="panel" cx="0.5" cy="0.45" r="0.75">'
        '<stop offset="0" stop-color="#262a30"/><stop offset="1" stop-color="#0b0c0e"/></radialGradient>')


def panel(symbol):
    g = [rect(0, 0, W, H, fill="#050607"),
         rect(6, 6, W - 12, H - 12, fill="url(#panel)", rx=14, stroke="#33373d", stroke_width=2),
         group(symbol, 100, 80, opacity=0.75, filter="url(#glow)"),
         group(symbol, 100, 80)]
    return svg(W, H, "".join(g), defs=DEFS)


def fuel(c=AMBER):
    return (rect(-34, -36, 38, 66, fill=c, rx=4) +
            rect(-27, -29, 24, 17, fill=BG, rx=2) +
            rect(-40, 28, 50, 8, fill=c, rx=1.5) +
            path("M4,-6 L14,-6 Q20,-6 20,0 L20,18 Q20,24 26,24 Q32,24 32,18 L32,-20 L22,-32",
                 stroke=c, stroke_width=5, stroke_linecap="round", stroke_linejoin="round") +
            rect(26, -30, 8, 14, fill=c, rx=2))


def oil(c=RED):
    return (path("M-26,-6 L4,-6 L16,-10 L44,-22 L47,-17 L18,4 L18,18 L-26,18 Z", fill=c) +
            rect(-14, -14, 12, 8, fill=c, rx=1.5) +
            path("M-26,-2 L-40,-12 Q-46,-6 -44,2 L-26,12", stroke=c, stroke_width=5,
                 stroke_linejoin="round", stroke_linecap="round") +
            path("M45,-6 Q51,4 45,9 Q39,4 45,-6 Z", fill=c))


def coolant(c=RED):
    g = [rect(-5, -42, 10, 48, fill=c, rx=5),
         circle(0, 8, 10, fill=c)]
    for y in (-34, -24, -14):
        g.append(line(8, y, 22, y, stroke=c, width=4, stroke_linecap="round"))
    for y, gap in ((24, True), (36, False)):
        d = f"M-44,{y}"
        for k in range(8):
            x0 = -44 + k * 11
            d += f" q5.5,{-5 if k % 2 == 0 else 5} 11,0"
        g.append(path(d, stroke=c, stroke_width=4, stroke_linecap="round"))
    g.append(circle(0, 8, 10, fill=c, stroke=BG, stroke_width=3))
    g.append(circle(0, 8, 8.5, fill=c))
    return "".join(g)


def seatbelt(c=RED):
    """Seated person in profile, facing left, belt across the chest."""
    g = [circle(2, -36, 10, fill=c),
         path("M-12,-22 L10,-22 Q17,-22 18,-15 L22,14 L-8,14 Q-14,14 -14,8 Z", fill=c),
         rect(-42, 1, 62, 15, fill=c, rx=4),
         rect(-42, 1, 14, 40, fill=c, rx=4),
         rect(-50, 35, 22, 7, fill=c, rx=3)]
    # belt: dark gap with the strap inside, from the shoulder down to the hip buckle
    g.append(line(22, -28, -14, 14, stroke=BG, width=10, stroke_linecap="round"))
    g.append(line(22, -28, -14, 14, stroke=c, width=4.5, stroke_linecap="round"))
    g.append(rect(-20, 10, 11, 8, fill=c, stroke=BG, stroke_width=2, rx=1.5))
    return "".join(g)


def ringed(label, c, size):
    g = [circle(0, 0, 30, stroke=c, stroke_width=5),
         path("M-38,-24 A45,45 0 0 0 -38,24", stroke=c, stroke_width=5, stroke_linecap="round"),
         path("M38,-24 A45,45 0 0 1 38,24", stroke=c, stroke_width=5, stroke_linecap="round"),
         text(0, size * 0.36, label, size=size, fill=c, weight="bold")]
    return "".join(g)


def abs_lamp():
    return ringed("ABS", AMBER, 21)


def parking_brake():
    return ringed("P", RED, 36)


def high_beam(c=BLUE):
    g = [path("M-6,-26 Q40,-26 40,0 Q40,26 -6,26 Z", fill=c)]
    for y in (-20, -10, 0, 10, 20):
        g.append(line(-46, y, -14, y, stroke=c, width=5, stroke_linecap="round"))
    return "".join(g)


def fog_front(c=GREEN):
    g = [path("M-2,-26 Q40,-26 40,0 Q40,26 -2,26 Z", fill=c)]
    for y in (-18, -4, 10):
        g.append(line(-10, y, -46, y + 12, stroke=c, width=5, stroke_linecap="round"))
    g.append(path("M-28,-32 q-6,8 0,16 q6,8 0,16 q-6,8 0,16 q6,8 0,16", stroke=c, stroke_width=4,
                  stroke_linecap="round"))
    return "".join(g)


def hazard(c=RED):
    def tri(r):
        return [(0, -r), (r * 0.866, r * 0.5), (-r * 0.866, r * 0.5)]
    return (group(poly(tri(46), stroke=c, stroke_width=7, stroke_linejoin="round") +
                  poly(tri(22), stroke=c, stroke_width=5, stroke_linejoin="round"), 0, 8))


def door_open(c=RED):
    g = [
        # car body seen from above, front at the top
        rect(-20, -44, 40, 88, fill=c, rx=13),
        poly([(-14, -22), (14, -22), (11, -12), (-11, -12)], fill=BG),
        poly([(-12, 24), (12, 24), (14, 32), (-14, 32)], fill=BG),
        rect(-11, -10, 22, 32, fill=lighter(c, 0.0), stroke=BG, stroke_width=2, rx=3),
        # opening left where the front-left door was
        rect(-22, -12, 7, 24, fill=BG),
        # the door, swung open about the front hinge
        group(rect(0, -4, 30, 8, fill=c, rx=2.5), -20, -11, rot=135),
    ]
    return "".join(g)


def battery(c=RED):
    return (rect(-28, -30, 12, 9, fill=c, rx=1.5) + rect(16, -30, 12, 9, fill=c, rx=1.5) +
            rect(-40, -22, 80, 50, fill=c, rx=5) +
            rect(-31, -1, 17, 5, fill=BG) +
            rect(14, -1, 17, 5, fill=BG) + rect(20, -7.5, 5, 18, fill=BG))


def build():
    return {
        "lamp_fuel": panel(fuel()),
        "lamp_oil_pressure": panel(oil()),
        "lamp_coolant_temp": panel(coolant()),
        "lamp_seatbelt": panel(seatbelt()),
        "lamp_abs": panel(abs_lamp()),
        "lamp_parking_brake": panel(parking_brake()),
        "lamp_high_beam": panel(high_beam()),
        "lamp_fog_front": panel(fog_front()),
        "lamp_hazard": panel(hazard()),
        "lamp_door_open": panel(door_open()),
        "lamp_battery": panel(battery()),
    }
