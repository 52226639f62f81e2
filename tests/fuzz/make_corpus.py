#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets.

corpus/profile/: the default profile file, good files at the edges of the
layout (empty name, 255-character name, values at their bounds) and one
file of each kind the reader refuses.
corpus/game/: game files, good ones (empty, captures, a won game, profile
changes, CRLF and comments) and one of each kind the reader refuses.
corpus/protocol/: one line per file: every command of the engine program,
with and without an id, and the framing cases (blank, comment, CRLF, bad
numbers, unknown command).

The files are committed; run this again (python3 tests/fuzz/make_corpus.py)
after changing it. It removes the old seeds first.
"""
import os
import shutil
import struct

AQUI = os.path.dirname(os.path.abspath(__file__))


def le32(v):
    return struct.pack("<i", v)


def perfil(prof=2, nombre=b"Por defecto", capturas=(7000,) * 4,
           lineas=(1, 50, 100, 2, 0, 400, 3, 3500, 6000, 4500, 6000, 400000), n=None):
    campo = nombre + b"\0"
    return (le32(prof) + le32(len(campo) if n is None else n) + campo +
            b"".join(le32(v) for v in capturas) + b"".join(le32(v) for v in lineas))


def con(b, pos, bytes_):
    return b[:pos] + bytes_ + b[pos + len(bytes_):]


DEFECTO = perfil()
assert len(DEFECTO) == 84

PERFILES = {
    # Accepted.
    "default": DEFECTO,
    "empty_name": perfil(nombre=b""),
    "name_255": perfil(nombre=b"x" * 255),
    "name_cp1252": perfil(nombre="Señor Müller €5 œ".encode("cp1252") + b"\x81\x8d\x8f\x90\x9d\x01\x7f"),
    "depth_10_values_at_bounds": perfil(prof=10, capturas=(0, 268435455, 0, 268435455),
                                        lineas=(268435455, 0) * 6),
    # Refused.
    "empty": b"",
    "seven_bytes": DEFECTO[:7],
    "one_byte_short": DEFECTO[:83],
    "one_byte_long": DEFECTO + b"x",
    "name_length_0": con(DEFECTO, 4, le32(0)),
    "name_length_257": perfil(nombre=b"y" * 256),
    "name_length_negative": con(DEFECTO, 4, le32(-12)),
    "name_length_past_end": con(DEFECTO, 4, le32(200)),
    "name_without_zero": con(DEFECTO, 19, b"!"),
    "name_with_inner_zero": con(DEFECTO, 10, b"\0"),
    "depth_1": con(DEFECTO, 0, le32(1)),
    "depth_11": con(DEFECTO, 0, le32(11)),
    "depth_negative": con(DEFECTO, 0, le32(-2147483648)),
    "capture_negative": con(DEFECTO, 20, le32(-1)),
    "line_value_2_28": con(DEFECTO, 80, le32(268435456)),
}

ORDENES = [
    # Every command.
    "protocol_version", "name", "version", "list_commands", "known_command play",
    "known_command frobnicate", "quit", "clear_board",
    "play 0 0 0", "play 1 0 1", "play 0 3 0", "play 1 0 2", "play 0 0 3",
    "play 1 -15 15", "play 0 15 -15", "play 1 2 2", "play 0 16 0",
    "play 1 -2147483648 2147483647",
    "choose 0 40000 40000", "choose 1 0 0", "genmove 0", "genmove 1", "undo", "nodes",
    "state", "history", "candidates", "showboard",
    "depth", "depth 1", "depth 2", "depth 0", "depth -5", "depth 3", "depth 10", "depth 11",
    "seed 17", "seed -1", "profile", "profile_default",
    "profile_line 1 0 5", "profile_line 4 2 268435455", "profile_line 2 1 268435456",
    "profile_line 3 3 5", "profile_line 5 0 1", "profile_line 1 1 -1",
    "profile_capture 1 0", "profile_capture 4 268435455", "profile_capture 2 268435456",
    "profile_capture 0 9", "profile_depth 7", "profile_depth 1", "profile_depth 1000",
    "profile_name Campeón", "profile_name ", "profile_name  two  spaces ",
    "profile_name \tCtrl\x01\u0085!", "profile_name " + "n" * 255,
    "profile_save perfil.gia", "profile_load perfil.gia", "profile_load no_existe.gia",
    "profile_save .", "profile_load .",
    # A zero byte names no file: these must fail although p exists. (The
    # seeds run shortest first, so p is saved before, with a valid depth.)
    "profile_save p", "profile_load p\0", "profile_load p\0.bak", "profile_save nuevo.gia\0",
    # Framing.
    "", "   \t ", "# a comment", "12 name", "007 protocol_version", "\tname\r",
    "99999999999 name", "42", "frobnicate 1", "name now", "known_command",
    "play 0", "play 0 5 5 5", "play 2 5 5", "play -0 +5 5", "play 0 5 5x", "play 0 - 5",
    "play 0 2147483648 0", "3 undo", "5 genmove 1\r",
    # Game files.
    "savegame partida.gpa", "loadgame partida.gpa", "loadgame no_existe.gpa", "savegame .",
    "loadgame p.gia", "loadgame partida.gpa\0",
    # The expert's view, at a small node budget.
    "nodelimit 2000", "analyze 0 50", "analyze 1 1", "analyze 2 50", "analyze 0 0", "analyze 0 600001",
]


PERFIL_DEFECTO = (b"perfil\nnombre Por defecto\nprofundidad 2\ncapturas 7000 7000 7000 7000\n"
                  b"linea 1 1 50 100\nlinea 2 2 0 400\nlinea 3 3 3500 6000\nlinea 4 4500 6000 400000\n")


def partida(jugadas, cabecera=b"computadora verde jugador 0 2", perfil=PERFIL_DEFECTO, fin=b"fin\n"):
    """A game file: the header's five values, the profile, the moves."""
    c = cabecera.split(b" ")
    t = (b"gemora-partida 1\ncontrincante " + c[0] + b"\ncolor-oponente " + c[1] + b"\nturno-inicial " + c[2] +
         b"\nempieza " + c[3] + b"\nprofundidad-en-uso " + c[4] + b"\n" + perfil)
    for j in jugadas:
        t += j if isinstance(j, bytes) else b"jugada %d %d %d\n" % j
    return t + fin


CAPTURA = [(0, 0, 0), (1, 0, 1), (0, 3, 0), (1, 0, 2), (0, 0, 3)]
GANADA = [(0, 0, 3), (1, 10, 10), (0, 0, 4), (1, 10, 11), (0, 0, 5), (1, 10, 12), (0, 0, 6), (1, 11, 10),
          (0, 0, 7)]
OTRO = PERFIL_DEFECTO.replace(b"Por defecto", b"Rival%09100%25").replace(b"capturas 7000", b"capturas 9")

PARTIDAS = {
    "vacia": partida([]),
    "captura": partida(CAPTURA),
    "ganada": partida(GANADA),
    "ganada_y_sigue": partida(GANADA + [(1, 7, 7)]),
    "cambio_de_perfil": partida(CAPTURA[:2] + [OTRO] + CAPTURA[2:] + [PERFIL_DEFECTO]),
    "persona_amarillo": partida([(1, 0, 0), (0, 4, 4)], b"persona amarillo perdedor 1 5"),
    "crlf_y_comentarios": b"# comentario\r\n\r\n" + partida(CAPTURA).replace(b"\n", b"\r\n"),
    "version_3": partida(CAPTURA).replace(b"partida 1", b"partida 3"),
    "revisada": partida([b"jugada %d %d %d\nrevision %d %d %s 0 0\n" % (j + (600 - 50 * i, 550 - 100 * i, m))
                         for i, (j, m) in enumerate(zip(CAPTURA, [b"-", b"imprecision", b"error", b"grave"]))]
                        + [b"jugada 0 0 3\n"]).replace(b"partida 1", b"partida 2"),
    "revision_en_version_1": partida([(0, 0, 0), b"revision 500 500 - 0 1\n"]),
    "sin_fin": partida(CAPTURA, fin=b""),
    "ocupada": partida(CAPTURA + [(1, 0, 0)]),
    "cuadrado_central": partida([(0, 0, 0), (1, 0, 1), (0, 2, -2)]),
    "fuera": partida([(0, 16, 0)]),
    "lado_2": partida([(2, 0, 0)]),
    "primera_del_otro": partida([(1, 0, 0)]),
    "valor_malo": partida(CAPTURA, perfil=PERFIL_DEFECTO.replace(b"7000 7000 7000 7000", b"-1 0 0 268435456")),
    "nombre_escape_malo": partida([], perfil=PERFIL_DEFECTO.replace(b"Por defecto", b"%G0%")),
    "profundidad_11": partida([], b"computadora verde jugador 0 11"),
    "numero_largo": partida([(0, 0, 0), b"jugada 1 0 99999999999\n"]),
}


def escribir(carpeta, nombre, datos):
    with open(os.path.join(carpeta, nombre), "wb") as f:
        f.write(datos)


def main():
    carpeta = os.path.join(AQUI, "corpus", "profile")
    shutil.rmtree(carpeta, ignore_errors=True)
    os.makedirs(carpeta)
    for nombre, datos in PERFILES.items():
        escribir(carpeta, nombre + ".gia", datos)

    carpeta = os.path.join(AQUI, "corpus", "protocol")
    shutil.rmtree(carpeta, ignore_errors=True)
    os.makedirs(carpeta)
    for i, linea in enumerate(ORDENES):
        palabra = "".join(c if c.isalnum() or c == "_" else "-" for c in linea.split(" ")[0].strip())[:20]
        escribir(carpeta, "%03d_%s.txt" % (i, palabra or "blank"), linea.encode("utf-8") + b"\n")

    carpeta = os.path.join(AQUI, "corpus", "game")
    shutil.rmtree(carpeta, ignore_errors=True)
    os.makedirs(carpeta)
    for nombre, datos in PARTIDAS.items():
        escribir(carpeta, nombre + ".gpa", datos)


if __name__ == "__main__":
    main()
