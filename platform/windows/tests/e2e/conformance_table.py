"""The conformance table (tests/support/conformance.txt), which says how it
is written: named keys, and rows of a key script with the screen, the
transcript and the exit code it must leave."""
import re

REPEATED = re.compile(r"^(.+)\*(\d+)$")
SIZE = re.compile(r"^(\d+)x(\d+)$")
ESCAPES = {"e": b"\x1b", "r": b"\r", "n": b"\n", "t": b"\t", "\\": b"\\"}


class TableError(Exception):
    pass


def repeated(word):
    """WORD*N as N copies of WORD; any other word as it is."""
    m = REPEATED.match(word)
    return m.group(1) * int(m.group(2)) if m else word


def unescape(text):
    """The bytes of `text`: its characters in UTF-8, its escapes as bytes."""
    out, i = b"", 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            out += c.encode()
        elif text[i + 1:i + 2] in ESCAPES:
            out += ESCAPES[text[i + 1]]
            i += 1
        elif text[i + 1:i + 2] == "x" and re.match(r"[0-9A-Fa-f]{2}$", text[i + 2:i + 4]):
            out += bytes([int(text[i + 2:i + 4], 16)])
            i += 3
        else:
            raise TableError(f"bad escape in {text}")
        i += 1
    return out


def is_named(word):
    return len(word) > 2 and word[0] == "<" and word[-1] == ">"


class Table:
    def __init__(self, path):
        self.keys = {}  # name: (terminal bytes or None, pipe bytes or None, page key or None)
        self.rows = []
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        row = None
        for number, line in enumerate(lines + [""], 1):
            if line.startswith("#"):
                continue
            try:
                if not line.strip():
                    if row is not None:
                        self.check(row)
                        self.rows.append(row)
                    row = None
                elif row is not None:
                    self.field(row, line)
                elif line.startswith("row:"):
                    row = {"name": line[4:].strip(), "line": number, "steps": []}
                elif line.startswith("key "):
                    self.key(line)
                else:
                    raise TableError("neither a key nor a row")
            except TableError as e:
                raise TableError(f"{path}:{number}: {e}") from None

    def key(self, line):
        fields = line.split()
        if len(fields) != 5:
            raise TableError("a key takes a name, its terminal, pipe and page keys")
        _, name, terminal, pipe, page = fields
        terminal = None if terminal == "-" else unescape(terminal)
        pipe = terminal if pipe == "=" else None if pipe == "-" else unescape(pipe)
        self.keys[name] = (terminal, pipe, None if page == "-" else page)

    def check_script(self, words):
        for word in words:
            m = REPEATED.match(word)
            unit = m.group(1) if m else word
            if is_named(unit) and unit[1:-1] not in self.keys:
                raise TableError(f"no key {unit}")

    def field(self, row, line):
        name, colon, value = line.partition(":")
        if not colon:
            raise TableError('not "field: value"')
        words = value.split()
        if name in ("keys", "bytes"):
            self.check_script(words)
            row[name] = words
        elif name == "type":
            size = SIZE.match(words[0]) if words else None
            step = {"size": (int(size.group(1)), int(size.group(2))) if size else None,
                    "keys": words[1:] if size else words}
            if any(is_named(w) for w in step["keys"]):
                raise TableError("a step types text only")
            row["steps"].append(step)
        elif name in ("screen", "transcript"):
            row.setdefault(name, []).append(" ".join(words))
        elif name == "cursor":
            if len(words) != 2:
                raise TableError("a cursor is ROW COLUMN")
            row["cursor"] = (int(words[0]), int(words[1]))
        elif name == "words":
            row["words"] = [int(w, 16) for w in words]
        elif name == "exit":
            if len(words) != 1:
                raise TableError("an exit code is one number")
            row["exit"] = int(words[0])
        else:
            raise TableError(f"no field {name}")

    def check(self, row):
        if "exit" not in row:
            raise TableError(f'row "{row["name"]}" has no exit code')
        if "keys" not in row and "bytes" not in row:
            raise TableError(f'row "{row["name"]}" has no keys or bytes')
        if ("screen" in row) != ("cursor" in row):
            raise TableError(f'row "{row["name"]}" needs a screen and a cursor, or neither')
        if "screen" not in row and "transcript" not in row:
            raise TableError(f'row "{row["name"]}" checks nothing')
        if any(test_name(other) == test_name(row) for other in self.rows):
            raise TableError(f'two rows named "{row["name"]}"')

    def bursts(self, words, source):
        """The bursts a terminal or a pipe ("terminal", "pipe") gets for
        `words`, one a word; None when a key cannot come from there."""
        out = []
        for word in words:
            m = REPEATED.match(word)
            unit, count = (m.group(1), int(m.group(2))) if m else (word, 1)
            if is_named(unit):
                terminal, pipe, _ = self.keys[unit[1:-1]]
                sent = terminal if source == "terminal" else pipe
                if sent is None:
                    return None
            else:
                sent = unescape(unit)
            out.append(sent * count)
        return out

    def row_bursts(self, row, source):
        return self.bursts(row.get("bytes", row.get("keys")), source)

    def on_screen(self):
        """The rows a console runs: a screen, and a script a terminal can send."""
        return [r for r in self.rows if "screen" in r and self.row_bursts(r, "terminal") is not None]

    def in_transcript(self):
        """The rows a pipe runs: a transcript, a script a pipe can send, no size."""
        return [r for r in self.rows if "transcript" in r and
                not any(s["size"] for s in r["steps"]) and self.row_bursts(r, "pipe") is not None]


def expected_text(lines):
    """The row's screen or transcript lines, each WORD*N written out."""
    return [" ".join(repeated(w) for w in line.split()) for line in lines]


def typed_text(step):
    return "".join(repeated(w) for w in step["keys"])


def test_name(row):
    """A name of letters, digits and underscores."""
    return re.sub(r"[^A-Za-z0-9]+", "_", row["name"]).strip("_")
