"""Shared drawing helpers for the scene, light, gesture and lamp pictures.

Everything is plain SVG text. Coordinates are pixels of the final picture.
"""
import math

FONT = "Noto Sans CJK SC"


def svg(w, h, body, bg=None, defs=""):
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
           f'viewBox="0 0 {w} {h}">']
    if defs:
        out.append(f"<defs>{defs}</defs>")
    if bg:
        out.append(f'<rect width="{w}" height="{h}" fill="{bg}"/>')
    out.append(body)
    out.append("</svg>\n")
    return "".join(out)


def f(v):
    """Short number formatting."""
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return s if s not in ("", "-0") else "0"
    return str(v)


def attrs(**kw):
    parts = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        parts.append(f'{k}="{f(v)}"')
    return " ".join(parts)


def rect(x, y, w, h, fill="none", rx=0, **kw):
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}" rx="{f(rx)}" fill="{fill}" {attrs(**kw)}/>'


def circle(cx, cy, r, fill="none", **kw):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="{fill}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, fill="none", **kw):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" fill="{fill}" {attrs(**kw)}/>'


def line(x1, y1, x2, y2, stroke="#000", width=1, **kw):
    return (f'<line x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}" stroke="{stroke}" '
            f'stroke-width="{f(width)}" {attrs(**kw)}/>')


def poly(points, fill="none", **kw):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon points="{pts}" fill="{fill}" {attrs(**kw)}/>'


def polyline(points, stroke="#000", width=1, **kw):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return (f'<polyline points="{pts}" fill="none" stroke="{stroke}" stroke-width="{f(width)}" '
            f'{attrs(**kw)}/>')


def path(d, fill="none", **kw):
    return f'<path d="{d}" fill="{fill}" {attrs(**kw)}/>'


def group(body, x=0, y=0, rot=0, scale=1, **kw):
    tr = []
    if x or y:
        tr.append(f"translate({f(x)},{f(y)})")
    if rot:
        tr.append(f"rotate({f(rot)})")
    if scale != 1:
        tr.append(f"scale({f(scale)})")
    t = f' transform="{" ".join(tr)}"' if tr else ""
    return f"<g{t} {attrs(**kw)}>{body}</g>"


def text(x, y, s, size=14, fill="#000", anchor="middle", weight="normal", **kw):
    return (f'<text x="{f(x)}" y="{f(y)}" font-family="{FONT}" font-size="{f(size)}" '
            f'fill="{fill}" text-anchor="{anchor}" font-weight="{weight}" {attrs(**kw)}>{s}</text>')


def label(x, y, s, size=13, fill="#222", bg="#ffffff", anchor="middle", opacity=0.85):
    """Text on a small rounded white plate, for labels inside drawings."""
    w = size * len(s) * 0.98 + 8
    if all(ord(c) < 128 for c in s):
        w = size * len(s) * 0.6 + 8
    x0 = x - w / 2 if anchor == "middle" else (x - 4 if anchor == "start" else x - w + 4)
    return (rect(x0, y - size - 1, w, size + 7, fill=bg, rx=4, opacity=opacity)
            + text(x, y + 1, s, size=size, fill=fill, anchor=anchor))


# ---------------------------------------------------------------- colours

def _hex(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def mix(c1, c2, t):
    a, b = _hex(c1), _hex(c2)
    return "#" + "".join(f"{round(a[i] + (b[i] - a[i]) * t):02x}" for i in range(3))


def lighter(c, t=0.4):
    return mix(c, "#ffffff", t)


def darker(c, t=0.35):
    return mix(c, "#000000", t)


# ---------------------------------------------------------------- vehicles (top view)
# Local coordinates: the vehicle points to +x, centre at the origin.

AMBER = "#ffb000"


def _blinker(x, y, on):
    if not on:
        return circle(x, y, 2.2, fill="#c98a00")
    return circle(x, y, 7, fill=AMBER, opacity=0.45) + circle(x, y, 3.6, fill="#ffd54a", stroke="#ff9800", stroke_width=1)


def car_top(x, y, ang=0, color="#d9322b", L=46, W=22, left=False, right=False,
            brake=False, hazard=False, head=False, scale=1):
    hl, hw = L / 2, W / 2
    dk = darker(color, 0.35)
    g = []
    # wheels
    for wx in (-hl + 8, hl - 11):
        for sy in (-1, 1):
            g.append(rect(wx - 4.5, sy * hw - 2.5 if sy > 0 else -hw - 1.5, 9, 4, fill="#222", rx=1.5))
    if head:
        g.append(poly([(hl, -hw + 3), (hl + 60, -hw - 16), (hl + 60, hw + 16), (hl, hw - 3)],
                      fill="#fff7c0", opacity=0.35))
    g.append(rect(-hl, -hw, L, W, fill=color, rx=6, stroke=dk, stroke_width=1.2))
    # windscreen, roof, rear window
    g.append(poly([(hl - 17, -hw + 3.2), (hl - 10, -hw + 2.2), (hl - 10, hw - 2.2), (hl - 17, hw - 3.2)],
                  fill="#2c3e50"))
    g.append(poly([(-hl + 4.5, -hw + 3), (-hl + 9.5, -hw + 3.8), (-hl + 9.5, hw - 3.8), (-hl + 4.5, hw - 3)],
                  fill="#2c3e50"))
    g.append(rect(-hl + 9.5, -hw + 3.6, L - 26.5, W - 7.2, fill=lighter(color, 0.18), rx=2))
    # mirrors
    g.append(ellipse(hl - 15, -hw - 1.6, 2.2, 1.6, fill=dk))
    g.append(ellipse(hl - 15, hw + 1.6, 2.2, 1.6, fill=dk))
    # lights
    g.append(rect(hl - 2.2, -hw + 2, 2.2, 4.5, fill="#fffbe0"))
    g.append(rect(hl - 2.2, hw - 6.5, 2.2, 4.5, fill="#fffbe0"))
    tail = "#ff2a2a" if brake else "#9b1b1b"
    if brake:
        g.append(circle(-hl, -hw + 4, 6, fill="#ff3030", opacity=0.45))
        g.append(circle(-hl, hw - 4, 6, fill="#ff3030", opacity=0.45))
    g.append(rect(-hl, -hw + 2, 2.4, 5, fill=tail))
    g.append(rect(-hl, hw - 7, 2.4, 5, fill=tail))
    lft = left or hazard
    rgt = right or hazard
    # left side is -y (the vehicle points +x; screen y grows downward, so its left is -y)
    g.append(_blinker(hl - 3, -hw + 1.5, lft))
    g.append(_blinker(-hl + 3, -hw + 1.5, lft))
    g.append(_blinker(hl - 3, hw - 1.5, rgt))
    g.append(_blinker(-hl + 3, hw - 1.5, rgt))
    return group("".join(g), x, y, ang, scale)


def truck_top(x, y, ang=0, cab="#1f6fb5", box="#e8e8e8", L=96, W=30, left=False, right=False,
              brake=False, hazard=False, text_s=None):
    """A lorry: cab at the front (+x), cargo box behind."""
    hl, hw = L / 2, W / 2
    g = []
    for wx in (-hl + 10, -hl + 24, hl - 12):
        for sy in (-1, 1):
            g.append(rect(wx - 6, -hw - 2 if sy < 0 else hw - 3, 12, 5, fill="#222", rx=1.5))
    cab_len = 24
    g.append(rect(-hl, -hw, L - cab_len - 2, W, fill=box, rx=2, stroke="#888", stroke_width=1.2))
    g.append(line(-hl + 4, 0, hl - cab_len - 6, 0, stroke="#c9c9c9", width=1))
    g.append(rect(hl - cab_len, -hw + 1, cab_len, W - 2, fill=cab, rx=5, stroke=darker(cab), stroke_width=1.2))
    g.append(poly([(hl - 9, -hw + 3), (hl - 4, -hw + 2.5), (hl - 4, hw - 2.5), (hl - 9, hw - 3)], fill="#2c3e50"))
    g.append(rect(hl - cab_len + 3, -hw + 4, 11, W - 8, fill=lighter(cab, 0.2), rx=2))
    g.append(rect(hl - 14, -hw - 4, 3, 4, fill="#333"))
    g.append(rect(hl - 14, hw, 3, 4, fill="#333"))
    tail = "#ff2a2a" if brake else "#9b1b1b"
    if brake:
        g.append(circle(-hl, -hw + 4, 7, fill="#ff3030", opacity=0.45))
        g.append(circle(-hl, hw - 4, 7, fill="#ff3030", opacity=0.45))
    g.append(rect(-hl, -hw + 2, 2.6, 5, fill=tail))
    g.append(rect(-hl, hw - 7, 2.6, 5, fill=tail))
    g.append(_blinker(hl - 3, -hw + 2.5, left or hazard))
    g.append(_blinker(-hl + 3, -hw + 1.5, left or hazard))
    g.append(_blinker(hl - 3, hw - 2.5, right or hazard))
    g.append(_blinker(-hl + 3, hw - 1.5, right or hazard))
    if text_s:
        g.append(text(-hl + (L - cab_len) / 2, 5, text_s, size=13, fill="#555", weight="bold"))
    return group("".join(g), x, y, ang)


def bus_top(x, y, ang=0, color="#2e9e5b", L=110, W=30, roof_text=None, text_color="#fff",
            left=False, right=False, hazard=False, brake=False):
    hl, hw = L / 2, W / 2
    g = []
    for wx in (-hl + 20, hl - 20):
        for sy in (-1, 1):
            g.append(rect(wx - 7, -hw - 2 if sy < 0 else hw - 3, 14, 5, fill="#222", rx=1.5))
    g.append(rect(-hl, -hw, L, W, fill=color, rx=5, stroke=darker(color), stroke_width=1.2))
    g.append(rect(hl - 8, -hw + 2.5, 6, W - 5, fill="#2c3e50", rx=1.5))
    g.append(rect(-hl + 3, -hw + 4, L - 16, W - 8, fill=lighter(color, 0.15), rx=3))
    for i in range(3):
        g.append(rect(-hl + 12 + i * 26, -5, 14, 10, fill=darker(color, 0.15), rx=1.5))
    if roof_text:
        g.append(rect(-hl + 16, -9, 58, 18, fill=lighter(color, 0.15)))
        g.append(text(-hl + 45, 6, roof_text, size=15, fill=text_color, weight="bold"))
    g.append(rect(hl - 10, -hw - 3.5, 3, 3.5, fill="#333"))
    g.append(rect(hl - 10, hw, 3, 3.5, fill="#333"))
    tail = "#ff2a2a" if brake else "#9b1b1b"
    g.append(rect(-hl, -hw + 2, 2.6, 5, fill=tail))
    g.append(rect(-hl, hw - 7, 2.6, 5, fill=tail))
    g.append(_blinker(hl - 3, -hw + 2, left or hazard))
    g.append(_blinker(-hl + 3, -hw + 2, left or hazard))
    g.append(_blinker(hl - 3, hw - 2, right or hazard))
    g.append(_blinker(-hl + 3, hw - 2, right or hazard))
    return group("".join(g), x, y, ang)


def person_top(x, y, ang=0, shirt="#3b6fd1", hair="#3a2a1a", step=0, scale=1):
    """A walking person seen from above, facing +x."""
    g = []
    # legs / feet alternate with step
    off = 4 * math.sin(step * math.pi / 2)
    g.append(ellipse(3 + off, -3.2, 3.5, 2, fill="#333"))
    g.append(ellipse(3 - off, 3.2, 3.5, 2, fill="#333"))
    g.append(ellipse(0, 0, 4.6, 8.2, fill=shirt, stroke=darker(shirt), stroke_width=0.8))
    g.append(circle(0.5, 0, 4.1, fill=hair))
    return group("".join(g), x, y, ang, scale)


def arrow_path(points, color="#ffffff", width=4, head=10, dash=None, opacity=1):
    """A polyline path with an arrow head at the end."""
    d = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in points)
    body = path(d, stroke=color, stroke_width=width, stroke_linecap="round",
                stroke_linejoin="round", stroke_dasharray=dash, opacity=opacity)
    (x1, y1), (x2, y2) = points[-2], points[-1]
    a = math.atan2(y2 - y1, x2 - x1)
    hx = [(x2 + math.cos(a) * head * 0.5, y2 + math.sin(a) * head * 0.5),
          (x2 + math.cos(a + 2.5) * head, y2 + math.sin(a + 2.5) * head),
          (x2 + math.cos(a - 2.5) * head, y2 + math.sin(a - 2.5) * head)]
    return body + poly(hx, fill=color, opacity=opacity)


def curve_arrow(d, end, end_angle_deg, color="#fff", width=4, head=11, dash=None, opacity=1):
    """Arbitrary SVG path with an arrow head drawn at `end` pointing at end_angle_deg."""
    a = math.radians(end_angle_deg)
    x2, y2 = end
    hx = [(x2 + math.cos(a) * head * 0.5, y2 + math.sin(a) * head * 0.5),
          (x2 + math.cos(a + 2.5) * head, y2 + math.sin(a + 2.5) * head),
          (x2 + math.cos(a - 2.5) * head, y2 + math.sin(a - 2.5) * head)]
    return (path(d, stroke=color, stroke_width=width, stroke_linecap="round", stroke_dasharray=dash,
                 opacity=opacity) + poly(hx, fill=color, opacity=opacity))


# ---------------------------------------------------------------- roads (top view)

ROAD = "#6b6f73"
VERGE = "#8fbf6a"
KERB = "#cfcfc8"


def dashed(x1, y1, x2, y2, color="#fff", width=3, dash="16 12", offset=0):
    return line(x1, y1, x2, y2, stroke=color, width=width, stroke_dasharray=dash,
                stroke_dashoffset=offset)


def tree_top(x, y, r=12, color="#4f8f3a"):
    return circle(x, y, r, fill=color, stroke=darker(color, 0.25), stroke_width=1.5) + \
        circle(x - r * 0.3, y - r * 0.3, r * 0.45, fill=lighter(color, 0.2))
