"""Pictures of practice and of the children's profiles: the practice tile's icon (a day's page
with a star and the arrow of coming back), the parents' tile for each child's letters, the round
buttons' glyphs (add, change, remove), and the animal faces a child picks as its own picture.
Same conventions as icons.py: layers of (mask, fill) in a square of side s centred on (cx, cy)."""
from .gfx import WHITE, hexc, mix, union, sub, inter, dilate
from .icons import Box, BLUE, GRN, GOLD, DGOLD, RED, PAPER, GREY, ORNG, PINK, star

NAVY = hexc("#27334F")
EYE = hexc("#2B3A55")
BLUSH = hexc("#FF9DB0", 170)


def icon_latihan(c, cx, cy, s, accent):
    """A day's page of a calendar with a star on it, and the round arrow of a letter coming back."""
    b = Box(cx, cy, s)
    page = c.rrect(b.B(-0.4, -0.34, 0.3, 0.42), b.L(0.08))
    top = inter(page, c.rrect(b.B(-0.4, -0.34, 0.3, -0.12), b.L(0.08)))
    rings = union(c.rrect(b.B(-0.24, -0.44, -0.16, -0.24), b.L(0.04)), c.rrect(b.B(0.06, -0.44, 0.14, -0.24), b.L(0.04)))
    L = [(page, PAPER), (top, RED), (rings, NAVY)]
    L.append((star(c, *b.P(-0.05, 0.14), b.L(0.2), inner=0.5), DGOLD))
    L.append((star(c, *b.P(-0.05, 0.12), b.L(0.18), inner=0.5), GOLD))
    # the arrow, round the lower right corner
    ax, ay, r = *b.P(0.26, 0.24), b.L(0.17)
    disc = c.circle(ax, ay, r * 1.32)
    arc = c.arc(ax, ay, r * 0.72, 200, 470, b.L(0.07))
    tip = c.poly(b.Ps([(0.26 - 0.02, 0.24 - 0.2), (0.26 + 0.13, 0.24 - 0.12), (0.26 - 0.02, 0.24 - 0.02)]), round_w=b.L(0.02))
    L += [(disc, GRN), (union(arc, tip), WHITE)]
    return L


def icon_mastery(c, cx, cy, s, accent):
    """Three letter squares as the parents' view tints them, new, practising and mastered, the
    last with a tick."""
    b = Box(cx, cy, s)
    L = []
    for x, y, col in ((-0.24, -0.2, GREY), (0.24, -0.2, ORNG), (0, 0.22, GRN)):
        sq = c.rrect(b.B(x - 0.2, y - 0.2, x + 0.2, y + 0.2), b.L(0.07))
        L.append((sq, WHITE))
        L.append((c.rrect(b.B(x - 0.16, y - 0.16, x + 0.16, y + 0.16), b.L(0.05)), col))
    L.append((c.line(b.Ps([(-0.09, 0.23), (-0.02, 0.3), (0.1, 0.14)]), b.L(0.06)), WHITE))
    return L


# Glyphs of the round buttons (white masks).
def g_plus(c, cx, cy, s):
    b = Box(cx, cy, s)
    return union(c.line(b.Ps([(-0.28, 0), (0.28, 0)]), b.L(0.17)), c.line(b.Ps([(0, -0.28), (0, 0.28)]), b.L(0.17)))


def g_swap(c, cx, cy, s):
    """Two arrows turning round each other: another picture."""
    b = Box(cx, cy, s)
    th = b.L(0.11)
    upper = union(c.arc(cx, cy, b.L(0.27), 200, 330, th),
                  c.poly(b.Ps([(0.16, -0.26), (0.36, -0.1), (0.14, -0.02)]), round_w=b.L(0.03)))
    lower = union(c.arc(cx, cy, b.L(0.27), 20, 150, th),
                  c.poly(b.Ps([(-0.16, 0.26), (-0.36, 0.1), (-0.14, 0.02)]), round_w=b.L(0.03)))
    return union(upper, lower)


def g_bin(c, cx, cy, s):
    b = Box(cx, cy, s)
    body = c.poly(b.Ps([(-0.22, -0.1), (0.22, -0.1), (0.17, 0.34), (-0.17, 0.34)]), round_w=b.L(0.04))
    ribs = union(*[c.line(b.Ps([(x, -0.02), (x * 0.85, 0.26)]), b.L(0.045)) for x in (-0.08, 0, 0.08)])
    lid = union(c.rrect(b.B(-0.3, -0.24, 0.3, -0.15), b.L(0.04)), c.rrect(b.B(-0.08, -0.32, 0.08, -0.22), b.L(0.03)))
    return union(sub(body, ribs), lid)


# ---------------------------------------------------------------------------
# animal faces: each a list of layers on a square of side s
# ---------------------------------------------------------------------------
def eyes(c, b, y, dx, r):
    L = []
    for x in (-dx, dx):
        L.append((c.circle(*b.P(x, y), b.L(r)), EYE))
        L.append((c.circle(*b.P(x + r * 0.35, y - r * 0.35), b.L(r * 0.36)), WHITE))
    return L


def cheeks(c, b, y, dx, r):
    return [(union(c.circle(*b.P(-dx, y), b.L(r)), c.circle(*b.P(dx, y), b.L(r))), BLUSH)]


def kucing(c, cx, cy, s):
    """A cat: orange, pointed ears, whiskers."""
    b = Box(cx, cy, s)
    fur, inner = hexc("#FFA94D"), hexc("#FFD8B0")
    head = c.ellipse(b.B(-0.4, -0.26, 0.4, 0.4))
    ears = union(c.poly(b.Ps([(-0.38, -0.08), (-0.32, -0.44), (-0.08, -0.22)]), round_w=b.L(0.06)),
                 c.poly(b.Ps([(0.38, -0.08), (0.32, -0.44), (0.08, -0.22)]), round_w=b.L(0.06)))
    inner_ears = union(c.poly(b.Ps([(-0.31, -0.14), (-0.29, -0.34), (-0.15, -0.21)])),
                       c.poly(b.Ps([(0.31, -0.14), (0.29, -0.34), (0.15, -0.21)])))
    stripes = union(*[c.line(b.Ps([(x, -0.27), (x * 0.8, -0.14)]), b.L(0.05)) for x in (-0.09, 0, 0.09)])
    muzzle = c.ellipse(b.B(-0.18, 0.08, 0.18, 0.32))
    nose = c.poly(b.Ps([(-0.05, 0.1), (0.05, 0.1), (0, 0.16)]), round_w=b.L(0.03))
    whisk = union(*[c.line(b.Ps([(sx * 0.2, 0.18 + dy), (sx * 0.44, 0.14 + dy * 2)]), b.L(0.018))
                    for sx in (-1, 1) for dy in (-0.03, 0.03)])
    L = [(union(head, ears), fur), (inner_ears, inner), (inter(stripes, head), mix(fur, hexc("#C76A1A"), 0.6)),
         (muzzle, hexc("#FFF1E0"))]
    L += eyes(c, b, -0.02, 0.16, 0.06) + cheeks(c, b, 0.12, 0.26, 0.06)
    L += [(nose, hexc("#E5567A")), (whisk, mix(EYE, WHITE, 0.3))]
    return L


def kelinci(c, cx, cy, s):
    """A rabbit: white with long pink-lined ears."""
    b = Box(cx, cy, s)
    fur, inner = hexc("#F4F1FA"), hexc("#FFB3C7")
    head = c.ellipse(b.B(-0.34, -0.12, 0.34, 0.44))
    ears = union(c.ellipse(b.B(-0.26, -0.5, -0.06, 0.0)), c.ellipse(b.B(0.06, -0.5, 0.26, 0.0)))
    inner_ears = union(c.ellipse(b.B(-0.21, -0.44, -0.11, -0.06)), c.ellipse(b.B(0.11, -0.44, 0.21, -0.06)))
    edge = dilate(union(head, ears), c.s(b.L(0.02)))
    L = [(edge, hexc("#C9C3DA")), (union(head, ears), fur), (inner_ears, inner)]
    L += eyes(c, b, 0.1, 0.13, 0.055) + cheeks(c, b, 0.24, 0.22, 0.06)
    L.append((c.ellipse(b.B(-0.05, 0.2, 0.05, 0.26)), hexc("#E5567A")))
    L.append((union(c.rrect(b.B(-0.05, 0.3, -0.005, 0.38), b.L(0.01)), c.rrect(b.B(0.005, 0.3, 0.05, 0.38), b.L(0.01))), WHITE))
    return L


def beruang(c, cx, cy, s):
    """A bear: brown, round ears, a light muzzle."""
    b = Box(cx, cy, s)
    fur, light = hexc("#B9773F"), hexc("#E9C49A")
    ears = union(c.circle(*b.P(-0.28, -0.26), b.L(0.13)), c.circle(*b.P(0.28, -0.26), b.L(0.13)))
    inner = union(c.circle(*b.P(-0.28, -0.26), b.L(0.07)), c.circle(*b.P(0.28, -0.26), b.L(0.07)))
    head = c.ellipse(b.B(-0.4, -0.3, 0.4, 0.42))
    muzzle = c.ellipse(b.B(-0.18, 0.06, 0.18, 0.34))
    L = [(union(head, ears), fur), (inner, light), (muzzle, light)]
    L += eyes(c, b, -0.02, 0.16, 0.06)
    L.append((c.ellipse(b.B(-0.07, 0.09, 0.07, 0.18)), EYE))
    L.append((c.arc(*b.P(0, 0.2), b.L(0.06), 20, 160, b.L(0.025)), EYE))
    return L


def burung_hantu(c, cx, cy, s):
    """An owl: purple, big eyes in pale rings, a small beak, ear tufts."""
    b = Box(cx, cy, s)
    body, belly = hexc("#8E6CEF"), hexc("#D9CCFF")
    shape = union(c.ellipse(b.B(-0.38, -0.3, 0.38, 0.44)),
                  c.poly(b.Ps([(-0.36, -0.1), (-0.3, -0.44), (-0.1, -0.26)]), round_w=b.L(0.05)),
                  c.poly(b.Ps([(0.36, -0.1), (0.3, -0.44), (0.1, -0.26)]), round_w=b.L(0.05)))
    L = [(shape, body), (c.ellipse(b.B(-0.22, 0.08, 0.22, 0.42)), belly)]
    for x in (-0.15, 0.15):
        L.append((c.circle(*b.P(x, -0.04), b.L(0.15)), WHITE))
    L += eyes(c, b, -0.04, 0.15, 0.075)
    L.append((c.poly(b.Ps([(-0.06, 0.08), (0.06, 0.08), (0, 0.18)]), round_w=b.L(0.03)), GOLD))
    for x, y in ((-0.1, 0.26), (0.1, 0.26), (0, 0.33)):
        L.append((c.arc(*b.P(x, y), b.L(0.045), 20, 160, b.L(0.022)), mix(body, WHITE, 0.3)))
    return L


def anak_ayam(c, cx, cy, s):
    """A chick: yellow, a tuft on top, a small orange beak, little wings."""
    b = Box(cx, cy, s)
    body = hexc("#FFD23F")
    shape = c.ellipse(b.B(-0.38, -0.3, 0.38, 0.44))
    tuft = union(c.ellipse(b.B(-0.08, -0.44, 0.02, -0.24)), c.ellipse(b.B(0.0, -0.4, 0.1, -0.24)))
    wings = union(c.ellipse(b.B(-0.46, 0.06, -0.26, 0.3)), c.ellipse(b.B(0.26, 0.06, 0.46, 0.3)))
    L = [(union(tuft, wings), DGOLD), (shape, body)]
    L += eyes(c, b, -0.02, 0.15, 0.06) + cheeks(c, b, 0.12, 0.25, 0.065)
    L.append((c.poly(b.Ps([(-0.09, 0.06), (0.09, 0.06), (0, 0.17)]), round_w=b.L(0.04)), ORNG))
    return L


def ikan(c, cx, cy, s):
    """A fish: blue, a striped body and a fan tail."""
    b = Box(cx, cy, s)
    body, fin = hexc("#4FB3F6"), hexc("#1F77C4")
    shape = c.ellipse(b.B(-0.42, -0.26, 0.26, 0.26))
    tail = c.poly(b.Ps([(0.18, 0), (0.46, -0.24), (0.46, 0.24)]), round_w=b.L(0.08))
    top_fin = c.poly(b.Ps([(-0.2, -0.2), (0.02, -0.36), (0.08, -0.18)]), round_w=b.L(0.05))
    stripes = union(*[c.line(b.Ps([(x, -0.24), (x + 0.03, 0.24)]), b.L(0.05)) for x in (-0.08, 0.06)])
    L = [(union(tail, top_fin), fin), (shape, body), (inter(stripes, shape), mix(body, WHITE, 0.45))]
    L.append((c.circle(*b.P(-0.24, -0.04), b.L(0.07)), WHITE))
    L.append((c.circle(*b.P(-0.24, -0.04), b.L(0.045)), EYE))
    L.append((c.circle(*b.P(-0.22, -0.06), b.L(0.016)), WHITE))
    L.append((c.arc(*b.P(-0.32, 0.08), b.L(0.05), 300, 420, b.L(0.025)), EYE))
    return L


# The pictures a child may take, in the order the parents' corner offers them: (file name,
# face). The names are the animals' names in Indonesian.
ANIMALS = [("kucing", kucing), ("kelinci", kelinci), ("beruang", beruang), ("burung_hantu", burung_hantu),
           ("anak_ayam", anak_ayam), ("ikan", ikan)]
