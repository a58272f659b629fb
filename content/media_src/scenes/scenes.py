"""Road situations (400x260): top views of roads and vehicles, and one behind-the-wheel view.
Right-hand traffic: a vehicle heading to the right of the picture keeps to the lower half
of a two-way road."""
from common import *
import lamps

W, H = 400, 260

GRASS = "#9cc77a"
PAVE = "#d9d6cc"


def hroad(y0, y1, x0=0, x1=W, fill=ROAD):
    return rect(x0, y0, x1 - x0, y1 - y0, fill=fill)


def edge_lines_h(y0, y1, x0=0, x1=W):
    return line(x0, y0 + 3, x1, y0 + 3, stroke="#f2f2f2", width=2.5) + \
        line(x0, y1 - 3, x1, y1 - 3, stroke="#f2f2f2", width=2.5)


def sidewalk_h(y0, y1, x0=0, x1=W):
    g = [rect(x0, y0, x1 - x0, y1 - y0, fill=PAVE)]
    x = x0
    while x < x1:
        g.append(line(x, y0, x, y1, stroke="#c4c0b4", width=1))
        x += 20
    return "".join(g)


# ------------------------------------------------------------------ overtaking

def scene_overtake_left():
    g = [rect(0, 0, W, H, fill=GRASS)]
    for x in (30, 120, 250, 360):
        g.append(tree_top(x, 30, 14))
        g.append(tree_top(x + 40, 232, 13))
    g.append(hroad(66, 194))
    g.append(edge_lines_h(66, 194))
    g.append(dashed(0, 130, W, 130, color="#f5c400", width=3.5, dash="22 14"))
    # path of the overtaking car
    g.append(path("M50,162 C110,162 110,98 165,98 L300,98 C350,98 350,162 395,162",
                  stroke="#ffffff", stroke_width=3, stroke_dasharray="8 6", opacity=0.9))
    g.append(arrow_path([(388, 162), (396, 162)], color="#ffffff", width=3, head=11))
    # slow truck ahead in the right-hand lane
    g.append(truck_top(250, 162, 0, cab="#2a7f3e"))
    # the overtaking car: where it started (faded) and where it is now (left lane, beside the truck)
    g.append(f'<g opacity="0.35">{car_top(70, 162, 0, "#d9322b", left=True)}</g>')
    g.append(car_top(215, 98, 0, "#d9322b"))
    # direction arrows of the two lanes
    g.append(arrow_path([(30, 98), (8, 98)], color="#e8e8e8", width=3, head=9, opacity=0.6))
    return svg(W, H, "".join(g))


# ------------------------------------------------------------------ bus stop

def bus_stop_sign(x, y):
    return (rect(x - 2, y, 4, 18, fill="#666") +
            rect(x - 16, y - 14, 32, 16, fill="#1e63b5", rx=2) +
            text(x, y - 2, "公交", size=10, fill="#fff", weight="bold"))


def scene_bus_stop():
    g = [rect(0, 0, W, H, fill=GRASS)]
    g.append(sidewalk_h(0, 56))
    g.append(sidewalk_h(196, 260))
    g.append(hroad(56, 196))
    g.append(edge_lines_h(56, 196))
    g.append(dashed(0, 126, W, 126, color="#f5c400", width=3.5, dash="22 14"))
    # bus stop bay markings (yellow) and text on the road
    g.append(rect(168, 140, 196, 52, stroke="#f5c400", stroke_width=2.5, stroke_dasharray="10 6"))
    # shelter on the pavement
    g.append(rect(232, 214, 110, 22, fill="#8fb3cf", stroke="#5d7f99", stroke_width=1.5, rx=2))
    g.append(text(287, 230, "公交车站", size=13, fill="#1c3a57", weight="bold"))
    g.append(bus_stop_sign(200, 210))
    # people waiting / getting on
    for i, (x, y, c) in enumerate(((352, 206, "#e07b39"), (222, 232, "#5a8f3b"), (366, 224, "#7b5bb5"))):
        g.append(person_top(x, y, -90, shirt=c, scale=1.5))
    g.append(person_top(334, 206, 180, shirt="#c0392b", scale=1.5))
    # the bus, stopped at the stop, right indicator on
    g.append(bus_top(268, 166, 0, "#2e8fd0", right=True))
    # a car coming from behind in the same lane
    g.append(car_top(70, 160, 0, "#d9322b"))
    g.append(car_top(330, 92, 180, "#f0f0f0"))
    return svg(W, H, "".join(g))


# ------------------------------------------------------------------ school bus

def stop_octagon(x, y, r=13):
    pts = [(x + r * math.cos(math.radians(22.5 + 45 * k)), y + r * math.sin(math.radians(22.5 + 45 * k)))
           for k in range(8)]
    return (poly(pts, fill="#d7141a", stroke="#ffffff", stroke_width=1.8) +
            text(x, y + 5, "停", size=13, fill="#fff", weight="bold"))


def child(x, y, ang, shirt, s=1.7):
    # small person with a yellow cap
    return (group(ellipse(0, 0, 3.8, 6.8, fill=shirt, stroke=darker(shirt), stroke_width=0.8) +
                  rect(-5.5, -4.5, 4, 9, fill="#2a5db0", rx=1.5) +
                  circle(0.5, 0, 3.5, fill="#ffd21f", stroke="#d4a600", stroke_width=0.8), x, y, ang, s))


def scene_school_bus():
    g = [rect(0, 0, W, H, fill=GRASS)]
    g.append(sidewalk_h(0, 50))
    g.append(sidewalk_h(196, 260))
    g.append(hroad(50, 196))
    g.append(edge_lines_h(50, 196))
    g.append(dashed(0, 123, W, 123, color="#f5c400", width=3.5, dash="22 14"))
    # school bus, stopped, hazard lights, stop arm out on its left side
    bx, by = 250, 162
    g.append(bus_top(bx, by, 0, "#f6c21a", roof_text="校车", text_color="#2b2b2b", hazard=True))
    g.append(line(bx + 30, by - 15, bx + 30, by - 34, stroke="#333", width=3))
    g.append(circle(bx + 30, by - 47, 19, fill="#ff2a2a", opacity=0.25))
    g.append(stop_octagon(bx + 30, by - 47, 14))
    # children getting off at the door (front right) and walking on the pavement
    for i, (x, y, a, c) in enumerate(((290, 206, 90, "#e74c3c"), (266, 218, 150, "#3b7dd8"),
                                      (310, 224, 40, "#27ae60"), (240, 232, 180, "#8e44ad"))):
        g.append(child(x, y, a, c))
    # an adult guide
    g.append(person_top(336, 208, 180, shirt="#f39c12", scale=1.5))
    # car behind, stopped
    g.append(car_top(112, 162, 0, "#d9322b", brake=True))
    g.append(car_top(40, 162, 0, "#7a8a99", brake=True))
    return svg(W, H, "".join(g))


# ------------------------------------------------------------------ roundabout

def ring_pose(cx, cy, r, phi_deg):
    """Position on a ring and the heading of a car circulating anticlockwise (as seen)."""
    p = math.radians(phi_deg)
    return cx + r * math.cos(p), cy + r * math.sin(p), phi_deg - 90


def scene_roundabout_entry():
    cx, cy, R, ri = 240, 130, 100, 46
    g = [rect(0, 0, W, H, fill=GRASS)]
    rw = 64  # approach road width
    g.append(rect(0, cy - rw / 2, W, rw, fill=ROAD))
    g.append(rect(cx - rw / 2, 0, rw, H, fill=ROAD))
    g.append(circle(cx, cy, R, fill=ROAD))
    g.append(circle(cx, cy, R - 2, stroke="#f2f2f2", stroke_width=2, stroke_dasharray="0"))
    # repaint approaches over the outer line
    g.append(rect(0, cy - rw / 2 + 2, cx - R + 30, rw - 4, fill=ROAD))
    g.append(rect(cx + R - 30, cy - rw / 2 + 2, W, rw - 4, fill=ROAD))
    g.append(rect(cx - rw / 2 + 2, 0, rw - 4, cy - R + 30, fill=ROAD))
    g.append(rect(cx - rw / 2 + 2, cy + R - 30, rw - 4, H, fill=ROAD))
    # splitter islands and centre lines of the approaches
    for (x1, y1, x2, y2) in ((0, cy, cx - R - 4, cy), (cx + R + 4, cy, W, cy),
                             (cx, 0, cx, cy - R - 4), (cx, cy + R + 4, cx, H)):
        g.append(line(x1, y1, x2, y2, stroke="#f5c400", width=3))
    for k in range(4):
        a = k * 90
        g.append(group(poly([(R - 20, -3), (R + 8, -7), (R + 8, 7), (R - 20, 3)], fill="#cfcfc8"),
                       cx, cy, a))
    # central island
    g.append(circle(cx, cy, ri, fill="#7db35c", stroke="#e0e0d8", stroke_width=4))
    g.append(tree_top(cx - 8, cy - 6, 16))
    g.append(tree_top(cx + 16, cy + 14, 10))
    # give-way lines (double dashed) at our entry
    ex = cx - math.sqrt(R * R - 16 ** 2) - 2
    for d in (0, 6):
        g.append(dashed(ex - d - 4, cy + 3, ex - d - 4, cy + rw / 2 - 2, color="#fff", width=2.5, dash="6 4"))
    # circulation arrows
    rm = (R + ri) / 2
    for phi in (60, 150, 240, 330):
        a0, a1 = math.radians(phi + 16), math.radians(phi - 16)
        x0, y0 = cx + rm * math.cos(a0), cy + rm * math.sin(a0)
        x1, y1 = cx + rm * math.cos(a1), cy + rm * math.sin(a1)
        g.append(curve_arrow(f"M{f(x0)},{f(y0)} A{rm},{rm} 0 0 0 {f(x1)},{f(y1)}", (x1, y1),
                             phi - 16 - 90 - 8, color="#ffffff", width=3, head=9, opacity=0.75))
    # cars already circulating
    for phi, col in ((205, "#2f6fd6"), (35, "#f0f0f0"), (290, "#e0a21a")):
        x, y, hd = ring_pose(cx, cy, rm + 4, phi)
        g.append(car_top(x, y, hd, col))
    # our car waiting at the entry (lower lane of the west approach, heading right)
    g.append(car_top(ex - 36, cy + 16, 0, "#d9322b", brake=True))
    g.append(car_top(ex - 96, cy + 16, 0, "#7a8a99"))
    return svg(W, H, "".join(g))


# ------------------------------------------------------------------ uncontrolled intersection

def crossroads(cx=200, cy=130, w=92, corner=22):
    g = [rect(0, 0, W, H, fill=GRASS)]
    g.append(rect(0, cy - w / 2 - 14, W, w + 28, fill=PAVE))
    g.append(rect(cx - w / 2 - 14, 0, w + 28, H, fill=PAVE))
    g.append(rect(0, cy - w / 2, W, w, fill=ROAD))
    g.append(rect(cx - w / 2, 0, w, H, fill=ROAD))
    # rounded corners
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = cx + sx * w / 2, cy + sy * w / 2
            g.append(path(f"M{x},{y + sy * corner} L{x},{y} L{x + sx * corner},{y} "
                          f"Q{x},{y} {x},{y + sy * corner} Z", fill=ROAD))
            g.append(path(f"M{x},{y + sy * corner} A{corner},{corner} 0 0 {1 if sx * sy > 0 else 0} "
                          f"{x + sx * corner},{y}", stroke=ROAD, stroke_width=2))
    stop = w / 2 + 8
    g.append(line(0, cy, cx - stop, cy, stroke="#f5c400", width=3))
    g.append(line(cx + stop, cy, W, cy, stroke="#f5c400", width=3))
    g.append(line(cx, 0, cx, cy - stop, stroke="#f5c400", width=3))
    g.append(line(cx, cy + stop, cx, H, stroke="#f5c400", width=3))
    return "".join(g)


def scene_uncontrolled_intersection():
    cx, cy = 200, 124
    g = [crossroads(cx, cy)]
    for x, y in ((40, 30), (330, 28), (60, 226), (360, 228)):
        g.append(tree_top(x, y, 15))
    # our car from below heading up (right-hand lane), the other car from the right heading left
    g.append(arrow_path([(223, 190), (223, 60)], color="#ffffff", width=3, head=11, dash="8 6", opacity=0.85))
    g.append(arrow_path([(300, 101), (100, 101)], color="#ffffff", width=3, head=11, dash="8 6", opacity=0.85))
    g.append(car_top(223, 216, -90, "#d9322b"))
    g.append(car_top(310, 101, 180, "#2f6fd6"))
    return svg(W, H, "".join(g))


# ------------------------------------------------------------------ fog

def rear_fog_symbol(c="#ffa31a"):
    g = [path("M2,-26 Q-40,-26 -40,0 Q-40,26 2,26 Z", fill=c)]
    for y in (-16, 0, 16):
        g.append(line(10, y, 44, y, stroke=c, width=5, stroke_linecap="round"))
    g.append(path("M27,-32 q-6,8 0,16 q6,8 0,16 q-6,8 0,16 q6,8 0,16", stroke=c, stroke_width=4,
                  stroke_linecap="round"))
    return "".join(g)


def scene_fog_road():
    vx, vy = 200, 118
    defs = ('<linearGradient id="fog" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#e9ecee" stop-opacity="1"/>'
            '<stop offset="0.52" stop-color="#e9ecee" stop-opacity="0.95"/>'
            '<stop offset="0.8" stop-color="#e9ecee" stop-opacity="0.55"/>'
            '<stop offset="1" stop-color="#e9ecee" stop-opacity="0.25"/></linearGradient>'
            '<filter id="blur"><feGaussianBlur stdDeviation="2.2"/></filter>'
            '<filter id="glow"><feGaussianBlur stdDeviation="5"/></filter>'
            '<filter id="g2"><feGaussianBlur stdDeviation="2"/></filter>')
    g = [rect(0, 0, W, H, fill="#d9dde0"), rect(0, vy, W, H - vy, fill="#9aa39a")]

    def px(xb, y, yb=260):
        return vx + (xb - vx) * (y - vy) / (yb - vy)
    g.append(poly([(px(-140, 260), 260), (px(540, 260), 260), (px(540, vy + 1), vy + 1), (px(-140, vy + 1), vy + 1)],
                  fill="#6f7478"))
    for xb in (-110, 510):
        g.append(poly([(px(xb - 5, 260), 260), (px(xb + 5, 260), 260), (px(xb + 5, vy + 1), vy + 1),
                       (px(xb - 5, vy + 1), vy + 1)], fill="#f0f0f0"))
    # centre line, dashed yellow, drawn receding to the horizon
    y, seg = 260.0, 40.0
    while y > vy + 3:
        y2 = max(y - seg, vy + 2)
        g.append(poly([(px(196, y), y), (px(204, y), y), (px(204, y2), y2), (px(196, y2), y2)], fill="#e8c020"))
        y = y2 - seg * 0.8
        seg *= 0.6
    # roadside delineator posts
    for yb in (250, 196, 160, 140):
        for xb in (-150, 550):
            x = px(xb, yb)
            hh = (yb - vy) * 0.35
            g.append(rect(x - hh * 0.08, yb - hh, hh * 0.16, hh, fill="#f4f4f4"))
            g.append(rect(x - hh * 0.08, yb - hh * 0.85, hh * 0.16, hh * 0.16, fill="#ff7a00"))
    # trees fading into the fog
    for x, s in ((40, 1.0), (350, 0.9), (90, 0.6), (300, 0.55)):
        g.append(ellipse(x, vy - 18 * s, 26 * s, 34 * s, fill="#7d8d7c"))
    # car ahead in our lane, lights on
    cx, cy = 240, 150
    car = [rect(cx - 27, cy - 26, 54, 28, fill="#3f4f63", rx=6),
           rect(cx - 20, cy - 22, 40, 11, fill="#202a36", rx=3),
           rect(cx - 30, cy - 6, 60, 14, fill="#354457", rx=4),
           rect(cx - 26, cy + 8, 10, 5, fill="#222"), rect(cx + 16, cy + 8, 10, 5, fill="#222")]
    g.append("".join(car))
    # tail lamps and rear fog lamp glowing
    for x in (cx - 24, cx + 24):
        g.append(circle(x, cy - 2, 9, fill="#ff3020", opacity=0.7, filter="url(#glow)"))
        g.append(rect(x - 5, cy - 4, 10, 5, fill="#ff5a4a"))
    g.append(circle(cx - 14, cy + 5, 13, fill="#ff2010", opacity=0.85, filter="url(#glow)"))
    g.append(circle(cx - 14, cy + 5, 3.2, fill="#ffd0c8"))
    # fog over everything far away
    g.append(rect(0, 0, W, 205, fill="url(#fog)"))
    # our fog light beams on the road ahead (wide, low)
    g.append(poly([(120, 205), (280, 205), (330, 168), (70, 168)], fill="#fff7cf", opacity=0.35,
                  filter="url(#g2)"))
    # dashboard
    g.append(path("M0,200 Q200,182 400,200 L400,260 L0,260 Z", fill="#24272b"))
    g.append(path("M0,200 Q200,182 400,200", stroke="#3b4046", stroke_width=3))
    g.append(path("M120,262 Q200,206 280,262", stroke="#111315", stroke_width=16))
    g.append(rect(155, 214, 90, 40, fill="#0d0f11", rx=8, stroke="#40454c", stroke_width=1.5))
    g.append(text(200, 242, "40", size=22, fill="#cfd6dd", weight="bold"))
    g.append(text(226, 242, "km/h", size=8, fill="#8a939c"))
    g.append(group(lamps.fog_front(), 60, 228, scale=0.32))
    g.append(group(rear_fog_symbol(), 108, 228, scale=0.32))
    g.append(group(lamps.fog_front(), 60, 228, scale=0.32, opacity=0.6, filter="url(#g2)"))
    g.append(group(rear_fog_symbol(), 108, 228, scale=0.32, opacity=0.6, filter="url(#g2)"))
    # hazard warning lamp: fog calls for it as well as the fog lamps
    g.append(group(lamps.hazard(), 300, 228, scale=0.32))
    g.append(group(lamps.hazard(), 300, 228, scale=0.32, opacity=0.6, filter="url(#g2)"))
    return svg(W, H, "".join(g), defs=defs)


# ------------------------------------------------------------------ expressway breakdown

def warning_triangle_top(x, y, s=1.0):
    return group(poly([(0, -11), (10, 7), (-10, 7)], fill="#ff3b1f", stroke="#b01a00", stroke_width=1.5) +
                 poly([(0, -4), (4.5, 4), (-4.5, 4)], fill="#ffd9c0"), x, y, 0, s)


def guardrail_h(y, x0=0, x1=W):
    g = [rect(x0, y - 3, x1 - x0, 6, fill="#b9bec4", stroke="#8a9096", stroke_width=1)]
    x = x0 + 8
    while x < x1:
        g.append(rect(x - 2, y - 4, 4, 8, fill="#6c737a"))
        x += 32
    return "".join(g)


def scene_expressway_breakdown():
    g = [rect(0, 0, W, H, fill="#8fbc6c")]
    g.append(rect(0, 0, W, 24, fill="#7aa85a"))
    g.append(guardrail_h(26))
    g.append(rect(0, 32, W, 168, fill=ROAD))
    g.append(line(0, 36, W, 36, stroke="#f5c400", width=2.5))
    for y in (78, 120):
        g.append(dashed(0, y, W, y, color="#f2f2f2", width=2.5, dash="24 16"))
    g.append(line(0, 163, W, 163, stroke="#f2f2f2", width=3))   # emergency lane line
    g.append(line(0, 197, W, 197, stroke="#f2f2f2", width=2))
    g.append(guardrail_h(206))
    # traffic in the lanes
    g.append(car_top(150, 57, 0, "#2f6fd6"))
    g.append(truck_top(260, 99, 0, cab="#c0392b"))
    g.append(car_top(40, 141, 0, "#f0f0f0"))
    # broken-down car in the emergency lane, hazard lights on
    g.append(car_top(338, 181, 0, "#e0a21a", hazard=True))
    # warning triangle far behind
    g.append(warning_triangle_top(74, 181, 1.1))
    # distance
    g.append(line(74, 183 + 12, 74, 218 - 4, stroke="#333", width=1))
    g.append(arrow_path([(200, 230), (78, 230)], color="#222", width=2, head=8))
    g.append(arrow_path([(250, 230), (310, 230)], color="#222", width=2, head=8))
    g.append(line(314, 181 + 14, 314, 238, stroke="#333", width=1))
    g.append(text(225, 236, "150 米", size=15, fill="#111", weight="bold"))
    # people standing behind the guardrail, outside the road
    for x, c in ((352, "#7b5bb5"), (378, "#3b7dd8")):
        g.append(person_top(x, 228, -90, shirt=c, scale=1.5))
    g.append(arrow_path([(20, 99), (54, 99)], color="#ffffff", width=3, head=9, opacity=0.6))
    return svg(W, H, "".join(g))


# ------------------------------------------------------------------ mountain road

def scene_mountain_meeting():
    defs = ('<linearGradient id="drop" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#4a4036"/><stop offset="0.35" stop-color="#7b8f6a"/>'
            '<stop offset="1" stop-color="#a8c896"/></linearGradient>'
            '<linearGradient id="rock" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#8a7a66"/><stop offset="1" stop-color="#6a5b4a"/></linearGradient>')
    g = [rect(0, 0, W, H, fill="url(#drop)")]
    # mountain side (top): rock face
    g.append(rect(0, 0, W, 100, fill="url(#rock)"))
    import random
    rnd = random.Random(7)
    for i in range(26):
        x = rnd.uniform(-10, 400)
        y = rnd.uniform(5, 80)
        s = rnd.uniform(10, 24)
        col = mix("#9c8b74", "#5e4f40", rnd.uniform(0, 1))
        g.append(poly([(x, y), (x + s, y + s * 0.2), (x + s * 1.1, y + s * 0.8), (x + s * 0.2, y + s)], fill=col,
                      opacity=0.9))
    for x in range(0, 420, 22):
        g.append(tree_top(x + 6, 12 + (x * 7) % 18, 9, color="#4f7f3a"))
    g.append(rect(0, 96, W, 6, fill="#5a4c3e"))
    # narrow road without centre line
    g.append(rect(0, 100, W, 74, fill=ROAD))
    # cliff edge (bottom): low kerb, jagged drop, valley far below
    edge = [(0, 176)]
    x = 0
    while x < W:
        x += rnd.uniform(8, 18)
        edge.append((x, 176 + rnd.uniform(4, 12)))
    edge += [(W, 176), (W, 174), (0, 174)]
    face = [(x, y + 22 + (x * 13) % 9) for x, y in edge[:-3]][::-1]
    g.append(poly(edge[:-3] + face, fill="#5a4a3a"))
    g.append(poly(edge, fill="#3a322a"))
    g.append(rect(0, 172, W, 5, fill="#d8d2c4"))
    for x in range(10, 400, 36):
        g.append(rect(x, 170, 12, 8, fill="#eeeeee", stroke="#999", stroke_width=0.6))
    # the valley below: small trees and a river, seen far down
    g.append(path("M0,236 C80,226 140,250 220,238 C300,226 340,246 400,236 L400,248 C340,258 300,238 220,250 "
                  "C140,262 80,238 0,248 Z", fill="#7fb2d6"))
    for x, y in ((30, 210), (70, 222), (150, 206), (260, 214), (330, 204), (370, 220), (200, 226)):
        g.append(tree_top(x, y, 5, color="#5f8f4a"))
    g.append(label(52, 40, "山体", size=13))
    g.append(label(352, 206, "悬崖", size=13))
    # the two cars about to meet
    g.append(car_top(130, 156, 0, "#d9322b"))
    g.append(car_top(278, 118, 180, "#2f6fd6"))
    return svg(W, H, "".join(g), defs=defs)


# ------------------------------------------------------------------ motorcycle

def wheel(x, y, r):
    g = [circle(x, y, r, fill="#1b1b1b"), circle(x, y, r * 0.68, fill="#9aa2aa"),
         circle(x, y, r * 0.6, fill="#2c3136")]
    for k in range(5):
        a = math.radians(k * 72 + 10)
        g.append(line(x, y, x + math.cos(a) * r * 0.6, y + math.sin(a) * r * 0.6, stroke="#9aa2aa", width=3))
    g.append(circle(x, y, r * 0.16, fill="#c9ced3"))
    return "".join(g)


def helmet(x, y, r, color, facing=1):
    """Full-face helmet, facing right when facing=1."""
    s = facing
    return (circle(x, y, r, fill=color, stroke=darker(color, 0.3), stroke_width=1.5) +
            path(f"M{x + s * r * 0.15},{y - r * 0.35} L{x + s * r * 0.98},{y - r * 0.3} "
                 f"Q{x + s * r * 1.08},{y + r * 0.1} {x + s * r * 0.9},{y + r * 0.3} L{x + s * r * 0.1},{y + r * 0.22} Z",
                 fill="#23313f") +
            path(f"M{x + s * r * 0.2},{y - r * 0.25} L{x + s * r * 0.7},{y - r * 0.22}", stroke="#8fb0c8",
                 stroke_width=2, stroke_linecap="round") +
            path(f"M{x - s * r * 0.9},{y + r * 0.35} Q{x},{y + r * 1.15} {x + s * r * 0.88},{y + r * 0.5}",
                 stroke=darker(color, 0.3), stroke_width=3) +
            path(f"M{x - s * r * 0.7},{y - r * 0.65} Q{x},{y - r * 1.05} {x + s * r * 0.6},{y - r * 0.75}",
                 stroke=lighter(color, 0.5), stroke_width=2.5, stroke_linecap="round", opacity=0.8))


def limb(points, color, width):
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
    return path(d, stroke=color, stroke_width=width, stroke_linecap="round", stroke_linejoin="round")


def scene_motorcycle_helmet():
    g = [rect(0, 0, W, H, fill="#cfe6f5"), rect(0, 150, W, 80, fill="#a6cf86"),
         rect(0, 226, W, 34, fill="#6f7478"), line(0, 246, W, 246, stroke="#f2f2f2", width=3,
                                                    stroke_dasharray="26 18")]
    for x in (40, 90, 330, 380):
        g.append(ellipse(x, 140, 22, 30, fill="#6da35a"))
        g.append(rect(x - 3, 160, 6, 18, fill="#7a5a3a"))
    rw, fw = (118, 200), (300, 200)
    # motorcycle
    g.append(wheel(*rw, 28))
    g.append(wheel(*fw, 28))
    g.append(path("M92,186 Q118,160 150,176", stroke="#c0392b", stroke_width=6))       # rear mudguard
    g.append(path("M280,178 Q300,162 322,180", stroke="#c0392b", stroke_width=6))     # front mudguard
    g.append(limb([(300, 200), (276, 128)], "#9aa2aa", 7))                            # fork
    g.append(limb([(118, 200), (176, 196), (214, 178)], "#555", 6))                   # swing arm
    g.append(path("M168,172 L236,172 L246,200 L190,206 Z", fill="#4a4f55"))          # engine
    g.append(limb([(130, 194), (214, 202)], "#9aa2aa", 6))                            # exhaust
    g.append(limb([(86, 190), (130, 194)], "#7d858c", 8))
    g.append(path("M200,150 Q220,136 262,140 L270,156 L214,172 Z", fill="#c0392b"))   # tank
    g.append(path("M120,160 L218,156 Q222,170 210,172 L126,176 Z", fill="#222"))     # seat
    g.append(path("M96,166 L134,160 L132,176 L100,178 Z", fill="#c0392b"))            # tail
    g.append(rect(88, 166, 8, 6, fill="#ff3b30", rx=1.5))
    g.append(path("M266,132 L292,124 Q304,134 294,150 L270,152 Z", fill="#c0392b"))   # fairing
    g.append(ellipse(298, 138, 6, 9, fill="#fff6c0", stroke="#999", stroke_width=1))  # headlight
    g.append(limb([(264, 124), (250, 116)], "#333", 5))                               # handlebar
    # passenger (behind) legs
    g.append(limb([(150, 156), (184, 168), (176, 198)], "#8a7656", 13))
    g.append(limb([(176, 199), (188, 201)], "#222", 7))
    # passenger body
    g.append(limb([(150, 158), (158, 112)], "#3b7dd8", 22))
    g.append(limb([(160, 120), (186, 140), (200, 142)], "#3b7dd8", 9))
    g.append(circle(202, 142, 5, fill="#f0c39a"))
    g.append(helmet(162, 92, 16, "#f4f4f4"))
    # rider body (leaning forward), arms to the handlebar
    g.append(limb([(196, 158), (212, 110)], "#e67e22", 24))
    # rider legs
    g.append(limb([(198, 156), (238, 170), (226, 198)], "#4f7fb8", 14))
    g.append(limb([(224, 199), (238, 201)], "#222", 7))
    g.append(limb([(214, 116), (240, 128), (252, 118)], "#e67e22", 10))
    g.append(circle(253, 118, 5.5, fill="#333"))
    g.append(helmet(220, 88, 17, "#d62c2c"))
    return svg(W, H, "".join(g))


# ------------------------------------------------------------------ railway crossing

def train_top(x, y, n=3, L=120, Wd=30):
    """Train heading right; x is the front of the locomotive."""
    g = []
    for i in range(n):
        x1 = x - (i + 1) * (L + 6)
        col = "#2d6a4f" if i == 0 else "#3f8a67"
        g.append(rect(x1, y - Wd / 2, L, Wd, fill=col, rx=5 if i else 4, stroke=darker(col), stroke_width=1.5))
        if i == 0:
            g.append(path(f"M{x - 14},{y - Wd / 2} Q{x + 2},{y - Wd / 2} {x + 2},{y} Q{x + 2},{y + Wd / 2} "
                          f"{x - 14},{y + Wd / 2} Z", fill=col))
            g.append(rect(x - 18, y - Wd / 2 + 4, 6, Wd - 8, fill="#1c2b36"))
            g.append(rect(x1 + 10, y - 6, L - 40, 12, fill=lighter(col, 0.15), rx=2))
            g.append(rect(x - 6, y - 12, 5, 5, fill="#fff7b0"))
            g.append(rect(x - 6, y + 7, 5, 5, fill="#fff7b0"))
        else:
            for k in range(4):
                g.append(rect(x1 + 10 + k * 27, y - 5, 18, 10, fill=lighter(col, 0.2), rx=2))
        if i:
            g.append(rect(x1 + L, y - 5, 6, 10, fill="#333"))
    return "".join(g)


def railway(y, x0=0, x1=W):
    g = [rect(x0, y - 26, x1 - x0, 52, fill="#a39a8c")]
    x = x0 + 4
    while x < x1:
        g.append(rect(x, y - 20, 7, 40, fill="#6e5a44"))
        x += 15
    g.append(rect(x0, y - 13, x1 - x0, 4, fill="#5c6166"))
    g.append(rect(x0, y + 9, x1 - x0, 4, fill="#5c6166"))
    return "".join(g)


def barrier(px, py, length, ang, down=True):
    """Striped barrier arm pivoting at (px, py)."""
    n = 8
    seg = length / n
    body = "".join(rect(i * seg, -3.5, seg, 7, fill="#e02020" if i % 2 == 0 else "#ffffff") for i in range(n))
    body = rect(-2, -4.5, length + 4, 9, fill="#444", rx=2) + body
    return group(body, px, py, ang) + rect(px - 7, py - 7, 14, 14, fill="#555", rx=2)


def crossing_lights(x, y, on_left=True):
    g = [rect(x - 12, y - 6, 24, 12, fill="#222", rx=5)]
    g.append(circle(x - 6, y, 4.5, fill="#ff2a1a" if on_left else "#4a1410"))
    g.append(circle(x + 6, y, 4.5, fill="#4a1410" if on_left else "#ff2a1a"))
    if on_left:
        g.append(circle(x - 6, y, 10, fill="#ff2a1a", opacity=0.4))
    else:
        g.append(circle(x + 6, y, 10, fill="#ff2a1a", opacity=0.4))
    return "".join(g)


def railway_base(ry=96, rx0=150, rw=100):
    g = [rect(0, 0, W, H, fill=GRASS)]
    g.append(rect(rx0, 0, rw, H, fill=ROAD))
    g.append(railway(ry))
    # road surface across the rails (crossing panels)
    g.append(rect(rx0, ry - 22, rw, 44, fill="#7b7f83"))
    g.append(rect(rx0, ry - 13, rw, 4, fill="#5c6166"))
    g.append(rect(rx0, ry + 9, rw, 4, fill="#5c6166"))
    cx = rx0 + rw / 2
    g.append(line(cx, 0, cx, ry - 40, stroke="#f5c400", width=3))
    g.append(line(cx, ry + 40, cx, H, stroke="#f5c400", width=3))
    g.append(line(cx, ry + 78, rx0 + rw, ry + 78, stroke="#ffffff", width=5))   # stop line
    g.append(line(rx0, ry - 78, cx, ry - 78, stroke="#ffffff", width=5))
    return "".join(g)


def scene_railway_crossing():
    ry = 96
    g = [railway_base(ry)]
    g.append(train_top(118, ry, 3))
    # barriers down across the road on both sides of the track
    g.append(barrier(262, ry + 48, 110, 180))
    g.append(barrier(138, ry - 48, 110, 0))
    g.append(crossing_lights(276, ry + 64, True))
    g.append(crossing_lights(124, ry - 64, True))
    # car stopped before the stop line
    g.append(car_top(224, ry + 112, -90, "#d9322b", brake=True))
    g.append(car_top(224, ry + 170, -90, "#7a8a99", brake=True))
    g.append(arrow_path([(20, ry - 38), (70, ry - 38)], color="#ffffff", width=3, head=10, opacity=0.8))
    return svg(W, H, "".join(g))


def build():
    return {
        "scene_overtake_left": scene_overtake_left(),
        "scene_bus_stop": scene_bus_stop(),
        "scene_school_bus": scene_school_bus(),
        "scene_roundabout_entry": scene_roundabout_entry(),
        "scene_uncontrolled_intersection": scene_uncontrolled_intersection(),
        "scene_fog_road": scene_fog_road(),
        "scene_expressway_breakdown": scene_expressway_breakdown(),
        "scene_mountain_meeting": scene_mountain_meeting(),
        "scene_motorcycle_helmet": scene_motorcycle_helmet(),
        "scene_railway_crossing": scene_railway_crossing(),
    }
