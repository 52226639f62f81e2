"""A small driver for gemora-engine over its text protocol, shared by the
benchmark scripts."""
import subprocess


class EngineError(RuntimeError):
    pass


class Engine:
    def __init__(self, path):
        self.proc = subprocess.Popen([path], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                     encoding="utf-8", bufsize=1)

    def ask(self, line):
        """Sends one command; returns (success, result text)."""
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()
        lines = []
        while True:
            out = self.proc.stdout.readline()
            if out == "":
                raise EngineError("engine closed during: " + line)
            if out == "\n":
                break
            lines.append(out.rstrip("\n"))
        text = "\n".join(lines)
        return text.startswith("="), text[2:] if len(text) > 1 else ""

    def send(self, line):
        """Sends one command; returns the result text, raises on a failure answer."""
        ok, text = self.ask(line)
        if not ok:
            raise EngineError(f"{line!r} failed: ? {text}")
        return text

    def load(self, moves):
        """Starts a new game and plays the moves, a list of (side, row, column)."""
        self.send("clear_board")
        for side, row, col in moves:
            self.send(f"play {side} {row} {col}")

    def close(self):
        """Asks the engine to quit; one that does not within ten seconds is killed."""
        try:
            self.proc.stdin.write("quit\n")
            self.proc.stdin.close()
        except OSError:
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def read_position(path):
    """A position file: one move per line, 'SIDE ROW COLUMN'; '#' starts a comment.
    Returns the moves and the side to move (the line '# to move: S')."""
    moves, to_move = [], None
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if line.startswith("# to move:"):
            to_move = int(line.split(":")[1])
        elif line and not line.startswith("#"):
            moves.append(tuple(int(x) for x in line.split()))
    return moves, to_move
