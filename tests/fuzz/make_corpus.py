#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets.

corpus/profile/: the default profile file, good files at the edges of the
layout (empty name, 255-character name, values at their bounds) and one
file of each kind the reader refuses.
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
]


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


if __name__ == "__main__":
    main()
