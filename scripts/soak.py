#!/usr/bin/env python3
"""Soak test of gemora-engine: many whole games through one engine process.

The computer plays against itself at depths 1 to 3 (openings seeded with
`seed`), with people's moves, refused moves, take-back storms, random
profiles (values at the setters' bounds included), and saves and loads of
profiles between moves. The script keeps its own model of the game, written
from the rules independently of the engine, and checks after every step:

- `state`, `history` and `showboard` equal the model's: the grid, the
  history records, both scores (recomputed here from the profile), the
  capture counts, the move number and the last move; every score lies
  within +-1073741824;
- each placement's answer (line length, pairs captured) equals the model's,
  and at depth 1 or less the computer's choice and `nodes` equal a search
  made here; at depths 2 and 3, `choose` agrees with the `genmove` that
  follows it;
- taking everything back gives the empty game exactly, each take-back
  restoring the position before its move (its answer too); the moves are
  then played again and must give the same answers;
- `profile` equals the model's profile after every profile command, a
  refused command or file changes nothing, and a save then a load gives the
  same profile and sets the depth in use to the stored depth.

  scripts/soak.py                   a short round (the test command's)
  scripts/soak.py --long            about ten minutes of games
  scripts/soak.py --games N --seed S [--minutes M] [--engine PATH]

A run is determined by its seed: a failure prints the seed, the game and
the last lines sent, and exits with status 1.
"""
import argparse
import collections
import os
import random
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import time

VG = 1073741824  # the value of a win, and the clamp of every score
MAXIMO = 268435455  # the largest value the profile's setters accept
SIN = 40000  # no point
R = 15
CENTRAL = "Movimiento inválido : sitúe su gema fuera del cuadrado central."
OCUPADA = "Movimiento inválido : casilla ya ocupada."
NO_UNDO = "No hay movimientos que deshacer."

DIR_CAPTURA = [(-1, -1), (-1, 0), (-1, 1), (1, -1), (1, 0), (1, 1), (0, -1), (0, 1)]
DIR_VECINAS = [(-1, -1), (-1, 0), (-1, 1), (1, -1), (1, 0), (1, 1), (0, 1), (0, -1)]
EJES = [((-1, -1), (1, 1)), ((-1, 1), (1, -1)), ((-1, 0), (1, 0)), ((0, -1), (0, 1))]


class Fallo(Exception):
    pass


# ---------------------------------------------------------------- the model


def cp1252(texto):
    """Windows-1252 bytes; its five undefined bytes stand for themselves."""
    r = bytearray()
    for ch in texto:
        o = ord(ch)
        if o < 0x80 or 0xA0 <= o <= 0xFF or o in (0x81, 0x8D, 0x8F, 0x90, 0x9D):
            r.append(o)
        else:
            try:
                r += ch.encode("cp1252")
            except UnicodeEncodeError:
                r += b"?"
    return bytes(r)


class Perfil:
    def __init__(self):
        self.por_defecto()

    def por_defecto(self):
        self.baremo = [None, [1, 50, 100], [2, 0, 400], [3, 3500, 6000], [4500, 6000, 400000]]
        self.capturas = [None, 7000, 7000, 7000, 7000]
        self.prof = 2
        self.id = "Por defecto"

    def copia(self):
        p = Perfil()
        p.baremo = [None] + [list(v) for v in self.baremo[1:]]
        p.capturas = list(self.capturas)
        p.prof = self.prof
        p.id = self.id
        return p

    def linea(self, n, k):
        return VG if n > 4 else 0 if n < 1 else self.baremo[n][k]

    def captura(self, n):
        return VG if n > 4 else 0 if n < 1 else self.capturas[n]

    def fijar_linea(self, n, k, v):
        if 1 <= n <= 4 and 0 <= k <= 2 and 0 <= v <= MAXIMO:
            self.baremo[n][k] = v

    def fijar_captura(self, n, v):
        if 1 <= n <= 4 and 0 <= v <= MAXIMO:
            self.capturas[n] = v

    def fijar_profundidad(self, p):
        if p > 1:
            self.prof = p

    def texto(self):
        visible = "".join(" " if ord(ch) < 0x20 or 0x7F <= ord(ch) <= 0x9F else ch for ch in self.id)
        r = ["profundidad %d" % self.prof, "id " + visible,
             "capturas " + " ".join(str(self.captura(n)) for n in range(1, 5))]
        for n in range(1, 5):
            r.append("linea %d %s" % (n, " ".join(str(self.linea(n, k)) for k in range(3))))
        return "\n".join(r)

    def archivo(self):
        """The bytes of the profile file, as the engine writes it."""
        nombre = cp1252(self.id)[:255] + b"\0"
        vals = [self.capturas[n] for n in range(1, 5)] + [self.baremo[n][k] for n in range(1, 5) for k in range(3)]
        return struct.pack("<ii", self.prof, len(nombre)) + nombre + b"".join(struct.pack("<i", v) for v in vals)


class Tablero:
    """The game as the rules define it, kept independently of the engine."""

    def __init__(self, perfil):
        self.ia = perfil
        self.nueva()

    def nueva(self):
        self.g = [[2] * 31 for _ in range(31)]
        self.jugada = 1
        self.uf = self.uc = SIN
        self.p = [0, 0]
        self.cap = [0, 0]
        self.hist = []  # (jugada, tipo, a, b, ficha)

    def ficha(self, f, c):
        return self.g[f + R][c + R] if -R <= f <= R and -R <= c <= R else 2

    def libre(self, f, c):
        return -R <= f <= R and -R <= c <= R and self.g[f + R][c + R] == 2

    def fijar(self, lado, v):
        self.p[lado] = max(-VG, min(VG, v))

    def racha(self, f, c, df, dc, color):
        n = 0
        f += df
        c += dc
        while self.ficha(f, c) == color:
            n += 1
            f += df
            c += dc
        return n, (2 if self.ficha(f, c) == 2 else 1)

    def rechazo(self, f, c):
        if self.jugada == 3 and -2 <= f <= 2 and -2 <= c <= 2:
            return CENTRAL
        if not self.libre(f, c):
            return OCUPADA
        return None

    def revaluar(self, f, c, lado):
        for df, dc in DIR_VECINAS:
            ff, cc = f + df, c + dc
            color = self.ficha(ff, cc)
            if color == 2:
                continue
            largo = 0
            while self.ficha(ff, cc) == color:
                largo += 1
                ff += df
                cc += dc
            e = 2 if self.libre(ff, cc) else 1
            self.fijar(color, self.p[color] - self.ia.linea(largo, e))
            if color != lado and e == 2:
                self.fijar(color, self.p[color] + self.ia.linea(largo, 1))

    def poner(self, f, c, lado):
        j = self.jugada
        self.hist += [(j, 5, self.uf, self.uc, None), (j, 3, self.p[0], self.p[1], None),
                      (j, 4, self.cap[0], self.cap[1], None)]
        enemigo = 1 - lado
        quitadas = []
        for df, dc in DIR_CAPTURA:
            n, e = self.racha(f, c, df, dc, enemigo)
            if n == 2 and e == 1:
                quitadas += [(f + df, c + dc), (f + 2 * df, c + 2 * dc)]
        self.revaluar(f, c, lado)
        linea = 0
        for (a1, b1), (a2, b2) in EJES:
            a, e1 = self.racha(f, c, a1, b1, lado)
            b, e2 = self.racha(f, c, a2, b2, lado)
            n = a + b + 1
            self.fijar(lado, self.p[lado] + self.ia.linea(n, (e1 == 2) + (e2 == 2)))
            linea = max(linea, n)
        self.fijar(0, -self.p[0])
        self.fijar(1, -self.p[1])
        for qf, qc in quitadas:
            self.hist.append((j, 1, qf, qc, enemigo))
            self.g[qf + R][qc + R] = 2
            self.revaluar(qf, qc, enemigo)
        self.fijar(1, -self.p[1])
        self.fijar(0, -self.p[0])
        self.g[f + R][c + R] = lado
        hechas = len(quitadas) // 2
        self.fijar(lado, self.p[lado] + self.ia.captura(hechas + self.cap[lado]))
        self.cap[lado] += hechas
        self.uf, self.uc = f, c
        self.hist.append((j, 0, f, c, lado))
        self.jugada += 1
        return linea, hechas

    def deshacer(self):
        """Takes back the newest placement: (last move, changed points)."""
        uf = uc = SIN
        cambiadas = []
        while self.hist and self.hist[-1][0] == self.jugada - 1:
            j, t, a, b, fi = self.hist.pop()
            if t == 0:
                self.g[a + R][b + R] = 2
            elif t == 1:
                self.g[a + R][b + R] = fi
            elif t == 3:
                self.fijar(0, a)
                self.fijar(1, b)
            elif t == 4:
                self.cap = [a, b]
            elif t == 5:
                self.uf, self.uc = a, b
                uf, uc = a, b
            if t in (0, 1) and (a, b) not in cambiadas:
                cambiadas.append((a, b))
        self.jugada -= 1
        return uf, uc, cambiadas

    def candidatas(self):
        r = []
        for f in range(-R + 1, R):
            for c in range(-R + 1, R):
                if self.g[f + R][c + R] == 2 and any(
                        self.ficha(f + df, c + dc) != 2 for df, dc in DIR_CAPTURA):
                    r.append((f, c))
        return r

    def elegir_profundidad_1(self, lado):
        """The look-ahead at depth 1 or less: (choice or None, nodes)."""
        mejor, eleccion, nodos = -VG, None, 0
        for f, c in self.candidatas():
            if mejor >= VG:
                break
            self.poner(f, c, lado)
            nodos += 1
            if self.p[lado] >= VG:
                self.deshacer()
                return (f, c), nodos
            valor = self.p[lado] - self.p[1 - lado]
            if valor > mejor:
                mejor, eleccion = valor, (f, c)
            self.deshacer()
        return eleccion, nodos

    def state(self):
        return "jugada %d ultima %d %d puntos %d %d capturas %d %d registros %d" % (
            self.jugada, self.uf, self.uc, self.p[0], self.p[1], self.cap[0], self.cap[1], len(self.hist))

    def history(self):
        return "\n".join("%d %d %d %d %s" % (j, t, a, b, fi if t in (0, 1) else "-")
                         for j, t, a, b, fi in self.hist)

    def showboard(self):
        return "\n".join("".join("." if v == 2 else str(v) for v in fila) for fila in self.g)


# ---------------------------------------------------------------- the engine


class Motor:
    def __init__(self, ruta, plazo):
        self.proc = subprocess.Popen([ruta], stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.plazo = plazo
        self.buf = b""
        self.ultimas = collections.deque(maxlen=30)
        self.ordenes = 0

    def orden(self, linea, id_=None):
        """Sends one line; returns (success, result text)."""
        texto = linea if id_ is None else "%d %s" % (id_, linea)
        self.ultimas.append("> " + texto)
        self.ordenes += 1
        try:
            self.proc.stdin.write(texto.encode("utf-8") + b"\n")
            self.proc.stdin.flush()
        except BrokenPipeError:
            raise Fallo("the engine closed its input (exit status %s)" % self.proc.poll())
        limite = time.monotonic() + self.plazo
        while b"\n\n" not in self.buf:
            resto = limite - time.monotonic()
            if resto <= 0 or not select.select([self.proc.stdout], [], [], resto)[0]:
                raise Fallo("no answer within %d s to: %s" % (self.plazo, texto))
            trozo = os.read(self.proc.stdout.fileno(), 1 << 16)
            if not trozo:
                raise Fallo("the engine ended (exit status %s) on: %s" % (self.proc.wait(), texto))
            self.buf += trozo
        crudo, self.buf = self.buf.split(b"\n\n", 1)
        try:
            r = crudo.decode("utf-8")
        except UnicodeDecodeError:
            raise Fallo("an answer that is not UTF-8: %r" % crudo)
        self.ultimas.append("< " + r.replace("\n", "\n  "))
        marca = "" if id_ is None else str(id_)
        if r[:1] not in ("=", "?") or not r[1:].startswith(marca):
            raise Fallo("badly framed answer %r to %r" % (r, texto))
        cuerpo = r[1 + len(marca):]
        if cuerpo and not cuerpo.startswith(" "):
            raise Fallo("badly framed answer %r to %r" % (r, texto))
        if r[0] == "?" and ("\n" in cuerpo or not cuerpo):
            raise Fallo("a failure message that is not one line: %r" % r)
        return r[0] == "=", cuerpo[1:]

    def cerrar(self):
        try:
            self.proc.stdin.write(b"quit\n")
            self.proc.stdin.close()
            self.proc.wait(timeout=10)
        except (BrokenPipeError, subprocess.TimeoutExpired):
            self.proc.kill()
        return self.proc.returncode


# ---------------------------------------------------------------- the soak

NOMBRE_LETRAS = ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ._-#=?"
                 "ñÑáéíóúüÜ€œŒ¿¡£ž\t\x01\x7f\x81")


class Soak:
    def __init__(self, args):
        self.rnd = random.Random(args.seed)
        self.args = args
        self.motor = Motor(args.engine, args.timeout)
        self.ia = Perfil()
        self.tab = Tablero(self.ia)
        self.profundidad = 2  # the depth in use, as the engine holds it
        self.carpeta = tempfile.mkdtemp(prefix="gemora_soak_")
        self.guardados = []  # (path, Perfil) saved this run
        self.n = collections.Counter()

    # -- helpers

    def pedir(self, linea, exito=True, texto=None):
        id_ = self.rnd.randrange(1000) if self.rnd.random() < 0.1 else None
        ok, r = self.motor.orden(linea, id_)
        if ok != exito or (texto is not None and r != texto):
            raise Fallo("%r answered %s %r, expected %s %r" % (
                linea, "=" if ok else "?", r, "=" if exito else "?", texto))
        return r

    def comprobar(self, completo=True):
        st = self.pedir("state")
        if st != self.tab.state():
            raise Fallo("state is %r, the model says %r" % (st, self.tab.state()))
        for v in self.tab.p:
            if not -VG <= v <= VG:
                raise Fallo("score out of the clamp: %d" % v)
        if completo:
            if self.pedir("showboard") != self.tab.showboard():
                raise Fallo("showboard differs from the model's grid")
            if self.pedir("history") != self.tab.history():
                raise Fallo("history differs from the model's records")
        self.n["checks"] += 1

    def jugar(self, lado, f, c, contar="moves"):
        motivo = self.tab.rechazo(f, c)
        if motivo:
            self.pedir("play %d %d %d" % (lado, f, c), False, motivo)
            return None
        linea, hechas = self.tab.poner(f, c, lado)
        self.pedir("play %d %d %d" % (lado, f, c), True, "%d %d" % (linea, hechas))
        self.partida.append((lado, f, c))
        self.huellas.append(self.ia.texto())
        self.n[contar] += 1
        return linea, hechas

    def computadora(self, lado):
        jugada = self.tab.jugada
        cands = self.tab.candidatas()
        primera = cands[0] if cands else (0, 0)
        if jugada >= 4 and self.profundidad > 1 and self.rnd.random() < 0.3:
            eleccion = self.pedir("choose %d %d %d" % (lado, primera[0], primera[1]))
        else:
            eleccion = None
        if jugada >= 4 and self.profundidad <= 1:
            esperada, nodos = self.tab.elegir_profundidad_1(lado)
            esperada = esperada or primera
        else:
            esperada, nodos = None, 0 if jugada < 4 else None
        r = self.pedir("genmove %d" % lado)
        f, c, linea, hechas = map(int, r.split())
        if esperada is not None and (f, c) != esperada:
            raise Fallo("genmove %d at depth %d chose %d %d, the model's search %d %d" % (
                lado, self.profundidad, f, c, esperada[0], esperada[1]))
        if eleccion is not None and eleccion != "%d %d" % (f, c):
            raise Fallo("choose gave %s but genmove played %d %d" % (eleccion, f, c))
        if jugada == 1 and (f, c) != (0, 0):
            raise Fallo("the first computer move is %d %d" % (f, c))
        if jugada == 2 and self.tab.libre(f, c) and (abs(f), abs(c)) != (1, 1):
            raise Fallo("the second move %d %d is not next to the centre diagonally" % (f, c))
        if jugada == 3 and not (f in (-3, 0, 3) and c in (-3, 0, 3) and (f, c) != (0, 0)):
            raise Fallo("the third move %d %d is not an opening point" % (f, c))
        if self.tab.rechazo(f, c):
            raise Fallo("genmove played %d %d, which the rules refuse" % (f, c))
        esperado = self.tab.poner(f, c, lado)
        if (linea, hechas) != esperado:
            raise Fallo("genmove %d %d gave line %d captures %d, the model %d %d" % (
                f, c, linea, hechas, esperado[0], esperado[1]))
        if nodos is not None:
            self.pedir("nodes", True, str(nodos))
        self.partida.append((lado, f, c))
        self.huellas.append(self.ia.texto())
        self.n["moves"] += 1
        self.n["computer moves"] += 1
        return linea, hechas

    def deshacer(self, completo=True):
        if not self.partida:
            self.pedir("undo", False, NO_UNDO)
            self.comprobar(False)
            return
        uf, uc, cambiadas = self.tab.deshacer()
        self.partida.pop()
        self.huellas.pop()
        texto = " ".join(str(x) for x in [uf, uc, len(cambiadas)] + [v for p in cambiadas for v in p])
        self.pedir("undo", True, texto)
        self.n["take-backs"] += 1
        self.comprobar(completo)

    def todo_atras(self):
        """Takes every move back, checks the empty game, plays them again."""
        jugadas = list(self.partida)
        antes = self.tab.state()
        # With the profile each move was played under, the same game again.
        mismo_perfil = all(h == self.ia.texto() for h in self.huellas)
        while self.partida:
            self.deshacer(completo=False)
        if self.tab.state() != "jugada 1 ultima 40000 40000 puntos 0 0 capturas 0 0 registros 0":
            raise Fallo("the model did not come back to the empty game")
        self.comprobar(True)
        for lado, f, c in jugadas:
            if self.jugar(lado, f, c, "replayed moves") is None:
                raise Fallo("a move played before is refused when played again: %d %d %d" % (lado, f, c))
            self.comprobar(False)
        if mismo_perfil and self.tab.state() != antes:
            raise Fallo("playing the moves again gives %r instead of %r" % (self.tab.state(), antes))
        self.comprobar(True)
        self.n["full take-backs"] += 1

    # -- the profile

    def valor(self):
        return self.rnd.choice([0, 0, MAXIMO, MAXIMO, MAXIMO + 1, -1, self.rnd.randrange(1, 1000),
                                self.rnd.randrange(1, 400001), self.rnd.randrange(MAXIMO + 1),
                                -self.rnd.randrange(1, 2 ** 31), 2 ** 31 - 1])

    def nombre(self):
        largo = self.rnd.choice([0, 1, 5, 12, 40, 255, 255, 256])
        return "".join(self.rnd.choice(NOMBRE_LETRAS) for _ in range(largo))

    def comprobar_perfil(self):
        if self.pedir("profile") != self.ia.texto():
            raise Fallo("profile is not the model's:\n%s" % self.ia.texto())
        self.pedir("depth", True, str(self.profundidad))

    def cambiar_perfil(self):
        self.n["profile commands"] += 1
        que = self.rnd.randrange(10)
        if que <= 2:
            n = self.rnd.choice([1, 2, 3, 4, 1, 2, 3, 4, 0, 5, -1])
            k = self.rnd.choice([0, 1, 2, 0, 1, 2, 3, -1])
            v = self.valor()
            if 0 <= k <= 2:
                self.pedir("profile_line %d %d %d" % (n, k, v), True, "")
                self.ia.fijar_linea(n, k, v)
            else:
                self.pedir("profile_line %d %d %d" % (n, k, v), False, "open ends must be 0, 1 or 2: %d" % k)
        elif que <= 4:
            n = self.rnd.choice([1, 2, 3, 4, 1, 2, 3, 4, 0, 5])
            v = self.valor()
            self.pedir("profile_capture %d %d" % (n, v), True, "")
            self.ia.fijar_captura(n, v)
        elif que == 5:
            p = self.rnd.choice([-3, 0, 1, 2, 3, 5, 10, 10, 11, 1000, 2 ** 31 - 1])
            self.pedir("profile_depth %d" % p, True, "")
            self.ia.fijar_profundidad(p)
        elif que == 6:
            nombre = self.nombre()
            if len(nombre) > 255:
                self.pedir("profile_name " + nombre, False, "name longer than 255 characters")
            else:
                self.pedir("profile_name " + nombre, True, "")
                self.ia.id = nombre
        elif que == 7:
            self.guardar_y_cargar()
        elif que == 8:
            self.cargar_otro()
        else:
            if self.rnd.random() < 0.3:
                self.pedir("profile_default", True, "")
                self.ia.por_defecto()
            else:
                self.cargar_malo()
        self.comprobar_perfil()

    def guardar_y_cargar(self):
        ruta = os.path.join(self.carpeta, "p%d.gia" % len(self.guardados))
        if not 2 <= self.ia.prof <= 10:
            # A depth the loader would refuse is not saved, and no file is made.
            self.pedir("profile_save " + ruta, False,
                       "No se graba el oponente en %s: la profundidad (%d) no está entre 2 y 10"
                       % (ruta, self.ia.prof))
            if os.path.exists(ruta):
                raise Fallo("a refused save left a file")
            return
        self.pedir("profile_save " + ruta, True, "")
        with open(ruta, "rb") as f:
            if f.read() != self.ia.archivo():
                raise Fallo("the saved file is not the profile's bytes")
        self.guardados.append((ruta, self.ia.copia()))
        self.n["saves"] += 1
        self.cargar(ruta, self.ia.copia())

    def cargar(self, ruta, perfil):
        if 2 <= perfil.prof <= 10:
            self.pedir("profile_load " + ruta, True, "")
            self.ia.__dict__.update(perfil.copia().__dict__)
            self.profundidad = perfil.prof
            self.comprobar_perfil()
            # Back to the game's depth: a loaded depth of 10 would take ages.
            self.profundidad = self.partida_profundidad
            self.pedir("depth %d" % self.profundidad, True, "")
        else:
            # A depth the reader refuses: nothing changes.
            self.pedir("profile_load " + ruta, False,
                       "El archivo %s no es un oponente válido: la profundidad (%d) no está entre 2 y 10"
                       % (ruta, perfil.prof))
        self.n["loads"] += 1

    def cargar_otro(self):
        if not self.guardados:
            return self.guardar_y_cargar()
        ruta, perfil = self.rnd.choice(self.guardados)
        self.cargar(ruta, perfil)

    def cargar_malo(self):
        b = bytearray(self.ia.archivo())
        que = self.rnd.randrange(6)
        if que == 0:
            b = b[:self.rnd.randrange(len(b))]
        elif que == 1:
            b += b"x"
        elif que == 2:
            b[0:4] = struct.pack("<i", self.rnd.choice([1, 0, -1, 11, 2 ** 31 - 1]))
        elif que == 3:
            b[4:8] = struct.pack("<i", self.rnd.choice([0, -5, 257, 300, len(b)]))
        elif que == 4:
            b[-4:] = struct.pack("<i", self.rnd.choice([-1, MAXIMO + 1, -2 ** 31]))
        else:
            ruta = os.path.join(self.carpeta, "no", "existe.gia")
            self.pedir("profile_load " + ruta, False, "Cannot open file " + ruta)
            if 2 <= self.ia.prof <= 10:
                self.pedir("profile_save " + ruta, False, "Cannot create file " + ruta)
            else:  # the profile is refused before the file is tried
                self.pedir("profile_save " + ruta, False,
                           "No se graba el oponente en %s: la profundidad (%d) no está entre 2 y 10"
                           % (ruta, self.ia.prof))
            return
        ruta = os.path.join(self.carpeta, "malo.gia")
        with open(ruta, "wb") as f:
            f.write(b)
        r = self.pedir("profile_load " + ruta, False)
        if not r.startswith("El archivo %s no es un oponente válido: " % ruta):
            raise Fallo("unexpected refusal: %r" % r)
        self.n["refused loads"] += 1

    # -- a game

    def partida_nueva(self, numero):
        self.partida = []
        self.huellas = []  # the profile each move was played under
        self.pedir("clear_board", True, "")
        self.tab.nueva()
        self.comprobar(True)
        self.partida_profundidad = self.rnd.choices([1, 2, 3], weights=self.args.depths)[0]
        self.profundidad = self.partida_profundidad
        self.pedir("depth %d" % self.profundidad, True, "")
        if self.rnd.random() < 0.8:
            for _ in range(self.rnd.randrange(1, 6)):
                self.cambiar_perfil()
        self.pedir("seed %d" % self.rnd.randrange(-2 ** 31, 2 ** 31), True, "")

        lado = self.rnd.randrange(2)
        hasta = self.rnd.randrange(self.args.max_moves // 2, self.args.max_moves + 1)
        while len(self.partida) < hasta:
            x = self.rnd.random()
            if x < 0.72:
                res = self.computadora(lado)
            elif x < 0.82:
                res = self.persona(lado)
            elif x < 0.88:
                for _ in range(self.rnd.randrange(1, 8)):
                    self.deshacer()
                self.n["storms"] += 1
                res = None
            elif x < 0.95:
                self.cambiar_perfil()
                res = None
            else:
                self.rechazadas(lado)
                res = None
            if res is not None:
                lado = 1 - lado
                self.comprobar(True)
                if res[0] >= 5 or max(self.tab.cap) >= 5:
                    self.n["wins"] += 1
                    break  # a win: the caller ends the game
            if self.partida and len(self.partida) % self.args.unwind_every == 0 and res is not None:
                self.todo_atras()
        if self.partida:
            self.todo_atras()
        self.n["games"] += 1

    def persona(self, lado):
        if self.rnd.random() < 0.5:
            cands = self.tab.candidatas()
            if cands:
                f, c = self.rnd.choice(cands)
                return self.jugar(lado, f, c)
        f, c = self.rnd.randint(-R, R), self.rnd.randint(-R, R)
        return self.jugar(lado, f, c)

    def rechazadas(self, lado):
        """Lines that must fail and change nothing."""
        ocupadas = [(f - R, c - R) for f in range(31) for c in range(31) if self.tab.g[f][c] != 2]
        lineas = [("play %d 16 0" % lado, OCUPADA), ("play %d -2147483648 5" % lado, OCUPADA),
                  ("play 2 0 0", "invalid side (0 or 1): 2"), ("play %d 1" % lado, "missing argument"),
                  ("genmove 1 2", "too many arguments"), ("depth 11", "depth above 10: 11"),
                  ("profile_line 1 3 5", "open ends must be 0, 1 or 2: 3"),
                  ("frobnicate", "unknown command: frobnicate")]
        if ocupadas:
            f, c = self.rnd.choice(ocupadas)
            lineas.append(("play %d %d %d" % (lado, f, c), self.tab.rechazo(f, c)))
        linea, msg = self.rnd.choice(lineas)
        self.pedir(linea, False, msg)
        self.comprobar(True)
        self.comprobar_perfil()
        self.n["refused lines"] += 1

    def correr(self):
        t0 = time.monotonic()
        fin = t0 + 60 * self.args.minutes if self.args.minutes else None
        try:
            numero = 0
            while numero < self.args.games and (fin is None or time.monotonic() < fin):
                self.numero = numero
                self.partida_nueva(numero)
                numero += 1
        except Fallo as e:
            print("soak: FAILED in game %d (seed %d): %s" % (self.numero, self.args.seed, e), file=sys.stderr)
            print("last lines:\n  " + "\n  ".join(self.motor.ultimas), file=sys.stderr)
            self.motor.cerrar()
            return 1
        finally:
            shutil.rmtree(self.carpeta, ignore_errors=True)
        estado = self.motor.cerrar()
        if estado != 0:
            print("soak: the engine exited with status %s after quit" % estado, file=sys.stderr)
            return 1
        n = self.n
        print("soak: seed %d: %d games (%d won), %d moves (%d by the computer) and %d moves played again, "
              "%d take-backs checked (%d full take-backs to the empty game, %d storms), "
              "%d profile commands (%d saves, %d loads, %d refused files), %d refused lines, "
              "%d commands in %.0f s" % (
                  self.args.seed, n["games"], n["wins"], n["moves"], n["computer moves"], n["replayed moves"],
                  n["take-backs"], n["full take-backs"], n["storms"], n["profile commands"], n["saves"],
                  n["loads"], n["refused loads"], n["refused lines"], self.motor.ordenes, time.monotonic() - t0))
        return 0


def main():
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    a = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    a.add_argument("--engine", default=os.path.join(raiz, "build", "bin", "gemora-engine"))
    a.add_argument("--games", type=int, default=None, help="number of games (short round: 80)")
    a.add_argument("--seed", type=int, default=None, help="random seed (short round: 1)")
    a.add_argument("--minutes", type=float, default=None, help="stop starting games after this time")
    a.add_argument("--long", action="store_true", help="about ten minutes of longer games")
    a.add_argument("--max-moves", type=int, default=None, help="moves per game at most")
    a.add_argument("--unwind-every", type=int, default=1,
                   help="take everything back after every N-th move (default: every move)")
    a.add_argument("--timeout", type=float, default=120, help="seconds an answer may take")
    args = a.parse_args()
    if args.long:
        args.games = args.games or 10 ** 9
        args.minutes = args.minutes or 10
        args.max_moves = args.max_moves or 90
        args.seed = args.seed if args.seed is not None else random.SystemRandom().randrange(10 ** 9)
        args.depths = [4, 4, 2]
    else:
        args.games = args.games or 80
        args.max_moves = args.max_moves or 40
        args.seed = args.seed if args.seed is not None else 1
        args.depths = [5, 4, 1]
    if not os.access(args.engine, os.X_OK):
        print("soak: no engine program at %s (build it first)" % args.engine, file=sys.stderr)
        return 2
    return Soak(args).correr()


if __name__ == "__main__":
    sys.exit(main())
