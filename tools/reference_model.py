#!/usr/bin/env python3
"""A second, deliberately plain model of the solve command, written from the
method's rules with exact rational arithmetic: every extended-precision result
is rounded to a 64-bit significand and every stored number to IEEE single.

Used to cross-check gradijent-cli on random tasks (tools/compare_with_model.py).
It is slow and simple on purpose; it shares no code with the C++ core."""

from decimal import Decimal, ROUND_HALF_EVEN, ROUND_HALF_UP, getcontext
from fractions import Fraction

getcontext().prec = 400


class Fault(Exception):
    pass


INVALID = "Invalid floating point operation"
DIVZERO = "Floating point division by zero"
OVERFLOW = "Floating point overflow"


# A number is (value, negative) where value is a Fraction and negative is the
# sign bit (it matters only for zero).
def num(v):
    v = Fraction(v)
    return (v, v < 0)


ZERO = (Fraction(0), False)


def is_zero(a):
    return a[0] == 0


def neg(a):
    return (-a[0], not a[1])


def _round(a, bits, emin, limit_exp):
    v, negative = a
    if v == 0:
        return a
    m = abs(v)
    e = m.numerator.bit_length() - m.denominator.bit_length()
    if Fraction(2) ** e > m:
        e -= 1
    while Fraction(2) ** (e + 1) <= m:
        e += 1
    e = max(e, emin)
    q = Fraction(2) ** (e - bits + 1)
    n = m / q
    fl = n.numerator // n.denominator
    rem = n - fl
    if rem > Fraction(1, 2) or (rem == Fraction(1, 2) and fl % 2 == 1):
        fl += 1
    r = fl * q
    if r >= Fraction(2) ** limit_exp:
        raise Fault(OVERFLOW)
    return (r if not negative else -r, negative)


def ext(a):
    return _round(a, 64, -16382, 16384)


def f32(a):
    return _round(a, 24, -126, 128)


def add(a, b):
    s = a[0] + b[0]
    if s == 0:
        return (Fraction(0), a[1] and b[1]) if (is_zero(a) and is_zero(b)) else ZERO
    return ext((s, s < 0))


def sub(a, b):
    return add(a, neg(b))


def mul(a, b):
    p = a[0] * b[0]
    return ext((p, a[1] != b[1]))


def div(a, b):
    if is_zero(b):
        raise Fault(INVALID if is_zero(a) else DIVZERO)
    q = a[0] / b[0]
    return ext((q, a[1] != b[1]))


def power(base, n):
    if n == 0:
        return num(1)
    result = num(1)
    square = base
    while n:
        if n & 1:
            result = mul(result, square)
        n >>= 1
        if n:
            square = mul(square, square)
    return result


# ---------------------------------------------------------------- numbers as text

def number_text(a):
    v, negative = a
    sign = "-" if negative else ""
    d = Decimal(abs(v.numerator)) / Decimal(v.denominator)
    if d == 0:
        return sign + "0.00000"
    e = d.adjusted()
    d18 = d.quantize(Decimal(1).scaleb(e - 17), rounding=ROUND_HALF_EVEN)
    if d18 >= Decimal("1e36"):
        e2 = d18.adjusted()
        m = d18.scaleb(-e2).quantize(Decimal("0.00001"), rounding=ROUND_HALF_UP)
        if m >= 10:
            m = (m / 10).quantize(Decimal("0.00001"), rounding=ROUND_HALF_UP)
            e2 += 1
        return "%s%sE%s%02d" % (sign, m, "+" if e2 >= 0 else "-", abs(e2))
    return sign + str(d18.quantize(Decimal("0.00001"), rounding=ROUND_HALF_UP))


def read_number(text):
    i, n = 0, len(text)
    while i < n and text[i] == " ":
        i += 1
    negative = False
    if i < n and text[i] in "+-":
        negative = text[i] == "-"
        i += 1
    digits, frac, point = "", 0, False
    while i < n:
        c = text[i]
        if c.isdigit() and c.isascii():
            digits += c
            frac += 1 if point else 0
        elif c == "." and not point:
            point = True
        else:
            break
        i += 1
    ok = True
    exp = 0
    if i < n and text[i] in "Ee":
        i += 1
        eneg = False
        if i < n and text[i] in "+-":
            eneg = text[i] == "-"
            i += 1
        start = i
        while i < n and text[i].isdigit() and text[i].isascii():
            exp = exp * 10 + int(text[i])
            i += 1
        ok = i > start and digits != ""
        exp = -exp if eneg else exp
    if i != n:
        ok = False
    if not ok:
        return ext(num(int(digits) if digits else 0))
    if not digits:
        return ZERO
    v = Fraction(int(digits)) * Fraction(10) ** (exp - frac)
    return ext((-v if negative else v, negative))


def single(text):
    return f32(read_number(text))


# ---------------------------------------------------------------- term arrays

def is_var(c):
    return c in "XYxy"


def boundary(t, i):
    return i >= 1 and i < len(t) and t[i] in "+-" and t[i - 1] != "^"


def count_terms(t):
    return 1 + sum(1 for i in range(1, len(t)) if boundary(t, i))


def count_slots(t):
    n = len(t)
    count = 1 if n >= 2 and is_var(t[0]) and is_var(t[1]) else 0
    i = 1
    while i < n:
        if boundary(t, i):
            count += 1
        elif is_var(t[i]) and i + 1 < n and is_var(t[i + 1]):
            count += 1
            i += 1
        i += 1
    return count + 1


def term_coefficient_text(term):
    if term == "":
        return ""
    ps = [p for p in (term.find("X"), term.find("Y")) if p >= 0]
    if not ps:
        return term
    p = min(ps)
    if p == 0:
        return "1"
    pre = term[:p]
    return "1" if pre == "+" else "-1" if pre == "-" else pre


def parse_coefficients(t):
    coefs = [ZERO] * count_terms(t)
    if t == "":
        return coefs
    k, start = 0, 0
    for i in range(1, len(t) + 1):
        if i == len(t) or boundary(t, i):
            if k < len(coefs):
                coefs[k] = single(term_coefficient_text(t[start:i]))
            k += 1
            start = i
    return coefs


def parse_exponents(t):
    exps = [0] * count_slots(t)
    k = [0]

    def write(v):
        if k[0] < len(exps):
            exps[k[0]] = v % 256
        k[0] += 1

    n, p = len(t), 0

    def read_exponent(p):
        p += 1
        if p >= n:
            return p
        if t[p] in "+-":
            s = t[p]
            p += 1
            v = int(t[p]) if p < n and t[p].isdigit() else 0
            write(-v if s == "-" else v)
        elif t[p].isdigit():
            write(int(t[p]))
        return p

    while p < n:
        c = t[p]
        if is_var(c):
            p += 1
            if p >= n:
                write(1)
                break
            nx = t[p]
            if nx in "+-":
                write(1)
            elif nx == "^":
                p = read_exponent(p)
            elif is_var(nx):
                p += 1
                if p >= n or t[p] in "+-":
                    write(1)
                    write(1)
                elif t[p] == "^":
                    p = read_exponent(p)
            p += 1
        elif c.isdigit() or c in ".,":
            while p < n and (t[p].isdigit() or t[p] in ".,"):
                p += 1
            if p >= n:
                write(0)
                break
            if t[p] in "+-":
                write(0)
        else:
            p += 1
    return exps


def arrays(t):
    return parse_coefficients(t), parse_exponents(t)


def at(lst, i, default):
    return lst[i] if i < len(lst) else default


def evaluate(t, coefs, exps, x, y):
    value, ti, e, last, i, n = ZERO, 0, 0, -1, 0, len(t)
    coord = lambda c: x if c in "Xx" else y
    while i < n:
        ch = t[i]
        if is_var(ch):
            v = coord(ch)
            if i == n - 1:
                value = f32(add(value, mul(power(v, at(exps, e, 0)), at(coefs, ti, ZERO))))
            else:
                nx = t[i + 1]
                if is_var(nx):
                    value = f32(add(value, mul(mul(at(coefs, ti, ZERO), v), coord(nx))))
                    e += 1
                    i += 1
                elif nx in "^+-":
                    value = f32(add(value, mul(power(v, at(exps, e, 0)), at(coefs, ti, ZERO))))
                else:
                    i += 1
        elif boundary(t, i):
            last = e
            ti += 1
            e += 1
        elif ch in "<>":
            pass
        else:
            if at(exps, e, 0) == 0 and e != last:
                value = f32(add(value, at(coefs, ti, ZERO)))
            last = e
        i += 1
    return value


def partial(t, d, coefs, exps, x, y):
    coord = lambda c: x if c in "Xx" else y
    v = coord(d)
    total, ti, e, n = ZERO, 0, 0, len(t)
    for i in range(n):
        ch = t[i]
        if ch == d:
            p = at(exps, e, 0)
            if p == 0:
                continue
            L = None
            if i == n - 1:
                if i >= 1 and is_var(t[i - 1]):
                    L = t[i - 1]
            elif i == 0:
                if is_var(t[1]):
                    L = t[1]
            elif is_var(t[i - 1]):
                L = t[i - 1]
            elif is_var(t[i + 1]):
                L = t[i + 1]
            if L is not None:
                term = f32(mul(at(coefs, ti, ZERO), coord(L)))
                e += 1
            else:
                term = f32(mul(power(v, p - 1), mul(num(p), at(coefs, ti, ZERO))))
            total = f32(add(total, term))
        elif boundary(t, i):
            ti += 1
            e += 1
    return total


def flip_signs(t):
    s = "".join(("-" if c == "+" else "+") if c in "+-" and not (i >= 1 and t[i - 1] == "^")
                else c for i, c in enumerate(t))
    if s and (s[0].isdigit() or s[0] in ".," or is_var(s[0])):
        s = "-" + s
    return s


def normalize_constraint(line):
    rel = min([p for p in (line.find("<"), line.find(">")) if p >= 0], default=-1)
    if rel < 0:
        return line
    less = line[rel] == "<"
    left = line[:rel]
    rs = rel + 1
    if rs < len(line) and line[rs] == "=":
        rs += 1
    right = line[rs:]
    if left.endswith("="):
        left = left[:-1]
    if less:
        right = flip_signs(right)
        if right and right[0] not in "+-":
            right = "+" + right
        return left + right
    left = flip_signs(left)
    if not left:
        return right
    if left[0] not in "+-":
        left = "+" + left
    return right + left


# ---------------------------------------------------------------- algebra

def all_terms(t):
    """The terms as the three-term splitting cuts them, without a limit."""
    n = len(t)
    if n == 0:
        return []
    if n == 1:
        return [t]
    out, start = [], 0
    for p in range(1, n):
        if boundary(t, p):
            out.append(t[start:p])
            start = p
        elif p == n - 1:
            out.append(t[start:])
    return out


def three_terms(t):
    ts = all_terms(t)[:3]
    return ts + ["N"] * (3 - len(ts))


def after_third(t):
    count = 0
    for p in range(1, len(t)):
        if boundary(t, p):
            count += 1
            if count == 3:
                return t[:p], t[p:]
    return t, "N"


def groups_of_three(t):
    out = []
    while True:
        head, rest = after_third(t)
        out += [x for x in three_terms(head) if x != "N"]
        if rest == "N":
            return out
        t = rest


def signed(piece):
    return piece if piece[:1] in ("+", "-") else "+" + piece


def read_h_term(term):
    if term == "":
        return ZERO, ""
    if term in ("h", "+h", "h^1", "+h^1"):
        return num(1), "h"
    if term in ("-h", "-h^1"):
        return num(-1), "h"
    if term in ("h^2", "+h^2"):
        return num(1), "h^2"
    if term == "-h^2":
        return num(-1), "h^2"
    if len(term) >= 3 and term[-3:] in ("h^1", "h^2"):
        return single(term[:-3]), term[-3:]
    if term[-1] == "h":
        return single(term[:-1]), "h"
    return single(term), "N"


def multiply_h_parts(a, b):
    deg = lambda p: 1 if p in ("h", "h^1") else 2 if p == "h^2" else 0
    d = deg(a) + deg(b)
    return "" if d == 0 else "h" if d == 1 else "h^%d" % d


def build_line_point(cur, grad):
    s = number_text(cur)
    if grad[0] > 0:
        d = number_text(grad)
        return d + "h" if cur[0] == 0 else s + "+" + d + "h"
    if grad[0] == 0:
        return s
    d = number_text(grad)
    return d + "h" if cur[0] == 0 else s + d + "h"


def multiply_by_h_term(p, t, doubled):
    t1, t2, _ = three_terms(p)
    wt, ht = read_h_term(t)
    if doubled:
        wt = f32(mul(num(2), wt))

    def times(term):
        w, hp = read_h_term(term)
        return number_text(f32(mul(w, wt))) + multiply_h_parts(hp, ht)

    if t1 != "N":
        t1 = times(t1)
    if t2 != "N":
        return t1 + signed(times(t2))
    return t1


def multiply_linear(a, b):
    b1, b2, _ = three_terms(b)
    r = ""
    if b1 != "N":
        r = multiply_by_h_term(a, b1, False)
    if b2 != "N":
        r += signed(multiply_by_h_term(a, b2, False))
    return r


def square_term(t):
    if t in ("x", "X", "-x", "-X", "+x", "+X"):
        return "X^2"
    if t in ("y", "Y", "-y", "-Y", "+y", "+Y"):
        return "Y^2"
    if t in ("h", "H", "-h", "-H", "+h", "+H"):
        return "h^2"
    if t == "":
        return ""
    last = t[-1]
    if last in "XYhxyH":
        c = single(t[:-1])
        var = {"x": "X", "X": "X", "y": "Y", "Y": "Y", "h": "h", "H": "h"}[last]
        return number_text(f32(mul(c, c))) + var + "^2"
    if last.isdigit() or last in "+,-.":
        c = single(t)
        return number_text(f32(mul(c, c)))
    return t


def square_linear(p):
    t1, t2, _ = three_terms(p)
    r = square_term(t1)
    if t2 != "N":
        m = multiply_by_h_term(t1, t2, True)
        q = square_term(t2)
        r += signed(m) + signed(q)
    return r


def scale_h_polynomial(p, k):
    f = single(k)
    out = ""
    for i, term in enumerate(groups_of_three(p)):
        d, hp = read_h_term(term)
        if hp == "N":
            hp = ""
        piece = number_text(f32(mul(d, f))) + hp
        out = piece if i == 0 else out + signed(piece)
    return out


def substitute_line(F, lx, ly, C, E):
    result, t, s, i, n = "", 0, 0, 0, len(F)
    while i < n:
        ch = F[i]
        if ch in "XY":
            V = lx if ch == "X" else ly
            k = number_text(C[t])
            if i + 1 < n and F[i + 1] in "XY":
                W = lx if F[i + 1] == "X" else ly
                piece = scale_h_polynomial(multiply_linear(V, W), k)
                s += 1
                i += 1
            else:
                ex = E[s]
                if ex == 2:
                    piece = scale_h_polynomial(square_linear(V), k)
                elif ex == 1:
                    piece = scale_h_polynomial(V, k)
                else:
                    piece = None
            if piece is not None:
                result = result + (signed(piece) if result else piece)
        elif boundary(F, i):
            t += 1
            s += 1
        i += 1
    return result


def optimal_step(line):
    a, b = ZERO, ZERO
    if len(line) > 1:
        for term in all_terms(line):
            c, hp = read_h_term(term)
            if hp in ("h", "h^1"):
                a = f32(add(a, c))
            elif hp == "h^2":
                b = f32(add(b, mul(num(2), c)))
    return f32(div(neg(a), b))


def read_xy_term(t, v):
    if t in ("+x", "+X", "x", "X"):
        return num(1), "X"
    if t in ("-x", "-X"):
        return num(-1), "X"
    if t in ("+y", "+Y", "y", "Y"):
        return num(1), "Y"
    if t in ("-y", "-Y"):
        return num(-1), "Y"
    if t and t[-1] in "XYxy":
        return single(t[:-1]), t[-1]
    return single(t), v


def multiply_variables(a, b):
    if a == b and a != "N":
        return a + "^2"
    if a == "N" and b == "N":
        return ""
    if a in ("x", "y", "X", "Y") and b == "N":
        return a
    if a == "N" and b in ("x", "y", "X", "Y"):
        return b
    return a + b


def doubled_cross_products(A, b):
    kb, vb = read_xy_term(b, "N")
    kb = f32(mul(num(2), kb))
    r = ""
    for idx, a in enumerate(all_terms(A)):
        k, v = read_xy_term(a, "N")
        piece = number_text(f32(mul(k, kb))) + multiply_variables(v, vb)
        r = piece if idx == 0 else r + signed(piece)
    return signed(r) if r else r


def square_polynomial(P):
    ts = all_terms(P)
    if not ts:
        return square_term("N")
    r = square_term(ts[0])
    for j in range(1, len(ts)):
        before = "".join(ts[:j])
        r += doubled_cross_products(before, ts[j])
        r += signed(square_term(ts[j]))
    return r


def split_coefficient(t):
    def rd(s):
        return single(s.replace(",", ".", 1))
    px, py = t.find("X"), t.find("Y")
    if px >= 0 and py >= 0:
        p = min(px, py)
        pre = t[:p]
        if p == 0 or pre == "+":
            return num(1), "XY"
        if pre == "-":
            return num(-1), "XY"
        return rd(pre), t[p:]
    if px >= 0 or py >= 0:
        p = max(px, py)
        pre = t[:p]
        if p == 0:
            return num(1), t
        if pre == "+":
            return num(1), t[p:]
        if pre == "-":
            return num(-1), t[p:]
        return rd(pre), t[p:]
    return rd(t), ""


def scale_polynomial(P, K):
    k = single(K)
    out = ""
    for idx, term in enumerate(groups_of_three(P)):
        q, v = split_coefficient(term)
        piece = number_text(f32(mul(q, k))) + v
        out = piece if idx == 0 else out + signed(piece)
    return out


# ---------------------------------------------------------------- input rules

import re

_NUM = r"(?:\d+(?:\.\d*)?|\.\d+)"
_QBODY = r"(?:%s?(?:XY|YX)|%s?[XY](?:\^\+?[12])?|%s)" % (_NUM, _NUM, _NUM)
_LBODY = r"(?:%s?[XY]|%s)" % (_NUM, _NUM)
_OBJECTIVE = re.compile(r"[+-]?%s(?:[+-]%s)*" % (_QBODY, _QBODY))
_SIDE = r"(?:[+-]?%s(?:[+-]%s)*)" % (_LBODY, _LBODY)
_LINE = re.compile(r"(%s?)(<=|>=|=<|=>|<|>)(%s?)" % (_SIDE, _SIDE))
_ONE_SIDE = re.compile(_SIDE)
_NUMBER = re.compile(r"[+-]?" + _NUM)


def check_input(objective, lines, x0, y0, accuracy, constant):
    if sum(1 for l in lines if l != "") > 4:
        return "Dozvoljena su najvise 4 ogranicenja!"
    if not _OBJECTIVE.fullmatch(objective):
        return ("Funkcija cilja nije ispravno zapisana!\r"
                "Dozvoljeni clanovi su: a, aX, aY, aX^2, aY^2, aXY.")
    for k in range(4):
        line = lines[k] if k < len(lines) else ""
        if line == "":
            continue
        m = _LINE.fullmatch(line)
        ok = bool(_ONE_SIDE.fullmatch(line)) or bool(m and (m.group(1) or m.group(3)))
        if not ok:
            return ("Ogranicenje %d nije ispravno zapisano!\r"
                    "Dozvoljeni clanovi su: a, aX, aY; relacije: <, >, <=, >=." % (k + 1))
    for text, msg in ((x0, "Pocetna tacka X nije ispravan broj!"),
                      (y0, "Pocetna tacka Y nije ispravan broj!"),
                      (accuracy, "Tacnost nije ispravan broj!"),
                      (constant, "Konstanta nije ispravan broj!")):
        if not _NUMBER.fullmatch(text):
            return msg
    return ""


# ---------------------------------------------------------------- the solve

RULE = "-" * 57
FILLER = ". . .      . . ."


def trim(s):
    i, j = 0, len(s)
    while i < j and ord(s[i]) <= 32:
        i += 1
    while j > i and ord(s[j - 1]) <= 32:
        j -= 1
    return s[i:j]


def solve(objective, constraints, x0, y0, accuracy, constant, maximize, max_iterations=100000):
    """Returns dict(messages, fault, log, solution, iterations, status)."""
    out = {"messages": [], "fault": None, "log": [], "solution": "", "iterations": ""}
    log = out["log"]
    if objective == "" or not constraints or x0 == "" or y0 == "" or accuracy == "" or constant == "":
        out["messages"].append("Jedno ili vise polja za unos je prazno !\rUnesite podatke u sva polja.")
        return out, 1
    objective = objective.upper()
    lines = [trim(c.upper()) for c in constraints]
    for j in range(len(lines)):
        if lines[j] == "":
            for a in range(j + 1, len(lines)):
                if lines[a] != "":
                    lines[j], lines[a] = lines[a], ""
                    break
    x0, y0, objective, accuracy, constant = trim(x0), trim(y0), trim(objective), trim(accuracy), trim(constant)
    msg = check_input(objective, lines, x0, y0, accuracy, constant)
    if msg:
        out["messages"].append(msg)
        return out, 1
    try:
        cons = ["N"] * 4
        for k in range(4):
            if k < len(lines) and lines[k] != "":
                cons[k] = lines[k]
        cx, cy = single(x0), single(y0)
        obj = objective
        oc, oe = arrays(obj)
        carr = [None] * 4
        for k in range(4):
            if cons[k] != "N":
                cons[k] = normalize_constraint(cons[k])
                carr[k] = arrays(cons[k])
        acc = single(accuracy)
        fvalue = evaluate(obj, oc, oe, cx, cy)
        for k in range(4):
            if cons[k] != "N" and evaluate(cons[k], *carr[k], cx, cy)[0] > 0:
                out["messages"].append("Pocetna tacka ne ispunjava ogranicenja!")
                return out, 1

        def gradient_and_step():
            gx = partial(obj, "X", oc, oe, cx, cy)
            gy = partial(obj, "Y", oc, oe, cx, cy)
            lt = substitute_line(obj, build_line_point(cx, gx), build_line_point(cy, gy), oc, oe)
            return gx, gy, optimal_step(lt)

        gx, gy, step = gradient_and_step()
        log[:] = [RULE, "Iteracija 0:", "Pocetna tacka je:", "X0=%s ; Y0=%s" % (x0, y0),
                  "F(X0,Y0)=" + number_text(fvalue), "Vrijednost parc. izvoda (gradijenata):",
                  "dx=%s ; dy=%s" % (number_text(gx), number_text(gy)), "Optimalni pomjeraj h je:",
                  "Iz: dF/dh=0 --->>> h=" + number_text(step), RULE]
        it, last_change = 0, ZERO
        while True:
            it += 1
            if step[0] < 0:
                step = neg(step)
            if maximize:
                cx = f32(add(cx, mul(gx, step)))
                cy = f32(add(cy, mul(gy, step)))
            else:
                cx = f32(sub(cx, mul(gx, step)))
                cy = f32(sub(cy, mul(gy, step)))
            fnext = evaluate(obj, oc, oe, cx, cy)
            if it == 1:
                log += ["Iteracija 1", "Nove tacke su:",
                        "X1=%s ; Y1=%s" % (number_text(cx), number_text(cy)),
                        "Nova vrijednost funkcije je:", "F(X1,Y1)=" + number_text(fnext)]
            change = f32(sub(fnext, fvalue))
            fvalue = fnext
            if change[0] < 0:
                change = neg(change)
            if it == 1:
                last_change = change
            else:
                p = last_change
                last_change = change
                if change[0] > p[0]:
                    out["messages"].append("Sa ovim parametrima zadatak DIVERGIRA jer\rprirastaj fc-ije RASTE!")
                    out["solution"], out["iterations"] = "Zadatak DIVERGIRA !", str(it)
                    log.append("ZADATAK DIVERGIRA !")
                    return out, 3
            if change[0] <= acc[0]:
                if it > 2:
                    log += [FILLER, FILLER, FILLER, RULE]
                if it > 1:
                    log.append("Iteracija %d (zadnja iteracija)" % it)
                log += ["Ispunjen je uslov za kraj algoritma:",
                        "| F(X%d,Y%d)-F(X%d,Y%d) |=%s<=%s" % (it, it, it - 1, it - 1, number_text(change), accuracy),
                        "Rjesenje je:", "X=%s ; Y=%s" % (number_text(cx), number_text(cy)),
                        "Kraj algoritma !", RULE]
                out["solution"] = "(X,Y)=%s ; %s" % (number_text(cx), number_text(cy))
                out["iterations"] = str(it)
                return out, 0
            if it == 1:
                log += ["Pa je:", "| F(X1,Y1)-F(X0,Y0) |=%s>%s" % (number_text(change), accuracy),
                        "Algoritam se nastavlja ...", RULE]
            if it >= max_iterations:
                out["messages"].append("Algoritam je prekinut nakon %d iteracija\rjer uslov za kraj nije ispunjen." % max_iterations)
                out["solution"], out["iterations"] = "Algoritam prekinut !", str(it)
                log.append("ALGORITAM PREKINUT !")
                return out, 4
            appended = False
            for k in range(4):
                if cons[k] != "N" and evaluate(cons[k], *carr[k], cx, cy)[0] > 0:
                    obj += signed(scale_polynomial(square_polynomial(cons[k]), constant))
                    appended = True
            if appended:
                oc, oe = arrays(obj)
            gx, gy, step = gradient_and_step()
    except Fault as fault:
        out["fault"] = str(fault)
        return out, 5
