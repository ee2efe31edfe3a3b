#!/usr/bin/env python3
"""normals.exe and real6calc.exe under wine, end to end: normals in a tmux
pane (the console wine gives a terminal), read back through capture-pane,
and both between pipes and files.

The rows of the conformance table that every host runs (keys, sizes,
the screen, the transcript) and the ten lines are read from their one
source in tests/support; where wine departs from Windows,
known_differences.txt names the rows it changes.

Usage: console_e2e.py WINE_RUN PREFIX NORMALS_EXE REAL6CALC_EXE
                      CONSOLE_HELPER_EXE TESTS_SUPPORT_DIR [unittest args]
"""
import os
import select
import shlex
import shutil
import subprocess
import sys
import tempfile
import termios
import time
import unittest

import conformance_table

WINE_RUN, PREFIX, NORMALS, REAL6CALC, HELPER, SUPPORT = sys.argv[1:7]
WINE = ["sh", WINE_RUN, PREFIX]
DEADLINE_S = 30.0
# After a lone Esc, well past any console's wait for the rest of a sequence.
PAST_ESC_TIMEOUT_S = 0.5


def known_differences(path):
    """The differences a known-differences file lists (its unindented
    lines), each with the conformance rows it changes (its indented
    "row:" lines)."""
    differences = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            if not line.strip() or line.startswith("#"):
                continue
            if not line.startswith(" "):
                name = line.rstrip("\n")
                differences[name] = []
            elif line.strip().startswith("row:"):
                differences[name].append(line.strip()[4:].strip())
    return differences


DIFFERENCES = known_differences(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..",
                                             "known_differences.txt"))
KNOWN = set(DIFFERENCES)
TABLE = conformance_table.Table(os.path.join(SUPPORT, "conformance.txt"))
ESC_HAS_NO_CHARACTER = "the Esc key's character" in KNOWN
PIPE_NOT_PEEKABLE = "PeekNamedPipe on an anonymous pipe" in KNOWN
NO_GENERATED_BREAK = "GenerateConsoleCtrlEvent with Ctrl-Break" in KNOWN

# The ten lines every run prints, from their one source.
with open(os.path.join(SUPPORT, "ten_lines.txt"), encoding="utf-8") as f:
    TEN_LINES = f.read().splitlines()
TEN_LINES_TRANSCRIPT = "".join(line + "\n" for line in TEN_LINES).encode()


class Pane:
    """A tmux server of its own with one pane running COMMAND."""

    def __init__(self, make_command, columns=80, rows=25):
        self.dir = tempfile.mkdtemp(prefix="normals-e2e-")
        self.columns = columns
        self.height = rows
        self.socket = os.path.join(self.dir, "tmux")
        self.size_file = os.path.join(self.dir, "size")
        self.event = "normals-e2e-" + os.path.basename(self.dir)
        command = make_command(self)
        self.exit_file = os.path.join(self.dir, "exit")
        script = (f"{command}; echo $? > {shlex.quote(self.exit_file)}.part; "
                  f"mv {shlex.quote(self.exit_file)}.part {shlex.quote(self.exit_file)}; "
                  "exec sleep 600")
        # bash, which outlives the SIGINT that the terminal sends along with
        # Ctrl-C's byte to all its foreground processes (dash ends by it).
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", str(columns), "-y", str(rows),
                  "bash", "-c", script)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-S", self.socket, *args], check=True,
                              stdout=subprocess.PIPE).stdout.decode()

    def rows(self, escapes=False):
        text = self.tmux("capture-pane", "-p", *(["-e"] if escapes else []))
        return text.split("\n")

    def row(self, r):
        """Row r of the console's window, which may be narrower than the pane."""
        rows = self.rows()
        return rows[r][:self.columns].rstrip() if r < len(rows) else ""

    def cursor(self):
        x, y = self.tmux("display", "-p", "#{cursor_x} #{cursor_y}").split()
        return int(y), int(x)

    def console_reads_terminal(self):
        """Whether wine's console has taken the pane's terminal (its raw mode).
        It does so a moment after the program starts, even after the program
        has written: keys sent before are the terminal's own cooked line, its
        CR made LF, which the console then reads as other keys."""
        tty = self.tmux("display", "-p", "#{pane_tty}").strip()
        fd = os.open(tty, os.O_RDONLY | os.O_NOCTTY)
        try:
            return not termios.tcgetattr(fd)[3] & termios.ICANON
        finally:
            os.close(fd)

    def send(self, data):
        if isinstance(data, str):
            data = data.encode("latin-1")
        if data:
            self.wait_for(lambda q: os.path.exists(q.exit_file) or q.console_reads_terminal())
            self.tmux("send-keys", "-H", *(f"{b:02x}" for b in data))

    def ctrl_break(self):
        """Ctrl-Break, which no terminal can type: the helper in the pane
        presses it for the console."""
        with open(self.size_file, "w") as f:
            f.write("break\n")
        subprocess.run(WINE + [HELPER, "signal", self.event], check=True, timeout=DEADLINE_S)

    def type_ahead(self):
        """Ctrl-C and a line behind it, typed at once: the helper in the pane
        puts them in the console's input, and ends 123 if any of that line
        is left there when the program has ended."""
        with open(self.size_file, "w") as f:
            f.write("type-ahead\n")
        subprocess.run(WINE + [HELPER, "signal", self.event], check=True, timeout=DEADLINE_S)

    def resize(self, columns, rows):
        """The pane and the console both: wine's console on a terminal does not
        follow the terminal's size, so the helper in the pane resizes the
        console as a user resizing its window does."""
        self.tmux("resize-window", "-x", str(columns), "-y", str(rows))
        with open(self.size_file, "w") as f:
            f.write(f"{columns} {rows}\n")
        subprocess.run(WINE + [HELPER, "signal", self.event], check=True, timeout=DEADLINE_S)
        self.columns = columns
        self.height = rows

    def wait_for(self, condition):
        return self.wait_for_within(condition, DEADLINE_S)

    def wait_for_within(self, condition, seconds):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if condition(self):
                return True
            time.sleep(0.05)
        return condition(self)

    def exit_code(self):
        """The program's, or 122 from the helper: the console's modes or its
        cursor's look were not put back; 123: keys typed ahead were left."""
        deadline = time.monotonic() + DEADLINE_S
        while not os.path.exists(self.exit_file) and time.monotonic() < deadline:
            time.sleep(0.05)
        with open(self.exit_file) as f:
            return int(f.read())

    def terminal_raw(self):
        """Whether wine's console has taken the pane's terminal (out of its
        line mode): keys typed before it are the terminal's own lines."""
        tty = self.tmux("display", "-p", "#{pane_tty}").strip()
        modes = subprocess.run(["stty", "-F", tty, "-a"], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL).stdout.decode()
        return "-icanon" in modes.split()

    def dump(self):
        return "\n".join(f"{i:2} |{r}" for i, r in enumerate(self.rows()))

    def close(self):
        subprocess.run(["tmux", "-S", self.socket, "kill-server"], stderr=subprocess.DEVNULL)
        shutil.rmtree(self.dir, ignore_errors=True)


def normals_in_pane(columns=80, rows=25, attribute=None):
    """normals.exe in a pane, through the helper that can resize its console
    or, given `attribute`, the one that sets its colours first."""
    wine = " ".join(shlex.quote(a) for a in WINE)

    def command(pane):
        if attribute is not None:
            helper = f"{shlex.quote(HELPER)} colour {attribute}"
        else:
            helper = f"{shlex.quote(HELPER)} resize {pane.event} {shlex.quote('Z:' + pane.size_file)}"
        return f"{wine} {helper} {shlex.quote(NORMALS)}"
    return Pane(command, columns, rows)


def shows_ten_lines(p):
    return [p.row(r) for r in range(10)] == list(TEN_LINES)


def waits_at_row_10(p, typed=""):
    return shows_ten_lines(p) and p.row(10) == typed and p.cursor() == (10, len(typed))


def shows_typed_text(p, typed):
    row, column = p.cursor()
    text = p.row(row)
    return text != "" and typed.endswith(text) and column == len(text)


def run(program, args=(), stdin=b"", **kwargs):
    return subprocess.run(WINE + [program, *args], input=stdin, stdout=subprocess.PIPE,
                          stderr=subprocess.PIPE, timeout=DEADLINE_S, **kwargs)


class PaneTest(unittest.TestCase):
    def setUp(self):
        self.pane = None

    def tearDown(self):
        if self.pane is not None:
            self.pane.close()

    def start(self, **kwargs):
        self.pane = normals_in_pane(**kwargs)
        self.assertTrue(self.pane.wait_for(waits_at_row_10), self.pane.dump())
        return self.pane


class Console(PaneTest):
    @unittest.skipIf(NO_GENERATED_BREAK, "wine cannot press Ctrl-Break (known_differences.txt)")
    def test_ctrl_break_while_waiting_ends_with_255(self):
        self.break_off_after_ab(Pane.ctrl_break)

    def test_a_break_drops_the_keys_typed_behind_it(self):
        self.break_off_after_ab(Pane.type_ahead)

    def break_off_after_ab(self, press):
        """Types "ab", then the break as `press` gives it."""
        p = self.start()
        p.send("ab")
        self.assertTrue(p.wait_for(lambda q: waits_at_row_10(q, "ab")), p.dump())
        press(p)
        self.assert_broken_off_after_ab(p)

    def assert_broken_off_after_ab(self, p):
        self.assertEqual(p.exit_code(), 255)
        self.assertEqual(p.row(10), "ab^C")
        self.assertEqual(p.cursor(), (11, 0))
        for r in range(11, 25):
            self.assertEqual(p.row(r), "", "no report")

    def test_keys_from_the_console_in_its_own_line_mode(self):
        # Standard output a file: the transcript goes there, and the keys come
        # from the console as the lines it reads in its own mode, untouched.
        wine = " ".join(shlex.quote(a) for a in WINE)
        self.pane = p = Pane(lambda pane: f"{wine} {shlex.quote(NORMALS)} > {pane.dir}/out")
        out = os.path.join(p.dir, "out")

        def transcript(_):
            with open(out, "rb") as f:
                return f.read()
        # The rows are written out before the program waits for its line.
        self.assertTrue(p.wait_for(lambda q: os.path.exists(out) and
                                   transcript(q) == TEN_LINES_TRANSCRIPT))
        p.send("hi\x7fo\r")
        self.assertEqual(p.exit_code(), 0)
        self.assertEqual(transcript(p), TEN_LINES_TRANSCRIPT + b"ho\n")

    def test_exit_code_when_the_transcript_cannot_be_written(self):
        # Standard output a pipe whose reader goes once it has the ten lines,
        # the keys typed at the console: what the ending key writes fails,
        # which makes a success 101 and leaves a break's 255 as it is. After
        # a break the reader is taken to have gone with it, as on Linux: no
        # failure is said.
        wine = " ".join(shlex.quote(a) for a in WINE)

        def to_fifo(pane):
            os.mkfifo(os.path.join(pane.dir, "out"))
            return f"{wine} {shlex.quote(NORMALS)} > {pane.dir}/out 2> {pane.dir}/err"
        said = r"^normals: cannot write the transcript to standard output: .+\n$"
        for name, key, code, error in [("Enter", "\r", 101, said), ("a break", "\x03", 255, r"^$")]:
            with self.subTest(name):
                p = Pane(to_fifo)
                try:
                    self.assertEqual(read_and_close(os.path.join(p.dir, "out")),
                                     TEN_LINES_TRANSCRIPT)
                    p.send(key)
                    self.assertEqual(p.exit_code(), code, p.dump())
                    with open(os.path.join(p.dir, "err"), "rb") as f:
                        self.assertRegex(f.read().decode(), error)
                finally:
                    p.close()

    def test_colours_of_the_console_at_start(self):
        # Yellow on blue (1Eh), as `color 1e` leaves a console: the screen is
        # cleared in it and the lines are written in it.
        p = self.start(attribute="1e")
        rows = p.rows(escapes=True)
        self.assertRegex(rows[0], r"^\x1b\[93m\x1b\[44m 78\.75")
        self.assertNotIn("\x1b[", "".join(rows[1:11]), "one attribute throughout")
        p.send("\r")
        self.assertEqual(p.exit_code(), 0)


def read_and_close(fifo):
    """The ten lines from a pipe the program writes, the pipe then closed:
    the program waits for its key once it has written them."""
    fd = os.open(fifo, os.O_RDONLY | os.O_NONBLOCK)
    got = b""
    try:
        deadline = time.monotonic() + DEADLINE_S
        while got.count(b"\n") < len(TEN_LINES) and time.monotonic() < deadline:
            ready, _, _ = select.select([fd], [], [], 0.1)
            chunk = os.read(fd, 4096) if ready else b""
            if ready and not chunk:
                time.sleep(0.05)  # no writer yet
            got += chunk
    finally:
        os.close(fd)
    return got


def left_unread(stdin, source):
    """What normals leaves of `stdin` for the next reader, from a pipe or a file."""
    wine = " ".join(shlex.quote(a) for a in WINE)
    with tempfile.TemporaryDirectory() as d:
        with open(os.path.join(d, "in"), "wb") as f:
            f.write(stdin)
        redirect = "cat in |" if source == "pipe" else "<in"
        script = f"{redirect} sh -c '{wine} {shlex.quote(NORMALS)} >/dev/null; od -An -c'"
        return subprocess.run(["sh", "-c", script], cwd=d, stdout=subprocess.PIPE,
                              timeout=DEADLINE_S).stdout


def esc_has_no_character():
    """A lone Esc leaves the line typed so far."""
    p = normals_in_pane()
    try:
        p.wait_for(waits_at_row_10)
        p.send("x")
        p.wait_for(lambda q: waits_at_row_10(q, "x"))
        p.send("\x1b")
        return not p.wait_for_within(lambda q: waits_at_row_10(q, ""), 2.0)
    finally:
        p.close()


def pipe_not_peekable():
    """The LF after the line's CR is left in a pipe."""
    return left_unread(b"one\r\ntwo\n", "pipe").split()[0] == b"\\n"


def ctrl_c_is_no_key():
    """Ctrl-C with the console's processed input off comes as the control
    handler's event, not as a key."""
    wine = " ".join(shlex.quote(a) for a in WINE)
    p = Pane(lambda pane: f"{wine} {shlex.quote(HELPER)} ctrl-c")
    try:
        p.wait_for(lambda q: q.row(0) == "ready")
        p.send("\x03")
        return p.exit_code() == 1
    finally:
        p.close()


def break_not_generated():
    """Pressing Ctrl-Break for a console fails."""
    wine = " ".join(shlex.quote(a) for a in WINE)
    p = Pane(lambda pane: f"{wine} {shlex.quote(HELPER)} generate-break")
    try:
        return p.exit_code() == 1
    finally:
        p.close()


PROBES = {
    "GenerateConsoleCtrlEvent with Ctrl-Break": break_not_generated,
    "Ctrl-C with processed input off": ctrl_c_is_no_key,
    "the Esc key's character": esc_has_no_character,
    "PeekNamedPipe on an anonymous pipe": pipe_not_peekable,
}


class KnownDifferences(unittest.TestCase):
    def test_the_set_is_as_listed(self):
        seen = {name for name, differs in PROBES.items() if differs()}
        self.assertEqual(seen, KNOWN)

    def test_the_rows_named_are_rows_the_console_runs(self):
        rows = {row["name"]: row for row in TABLE.on_screen()}
        for difference, names in DIFFERENCES.items():
            for name in names:
                with self.subTest(difference=difference, row=name):
                    self.assertIn(name, rows)
        for name in ESC_ROWS:
            self.assertIn(b"\x1b", TABLE.row_bursts(rows[name], "terminal"), name)


# The rows a lone Esc of which wine's console does not type.
ESC_ROWS = DIFFERENCES.get("the Esc key's character", [])


def console_bursts(row):
    bursts = TABLE.row_bursts(row, "terminal")
    if ESC_HAS_NO_CHARACTER and row["name"] in ESC_ROWS:
        # Ctrl-A, the other key that erases the line (known_differences.txt).
        bursts = [b"\x01" if burst == b"\x1b" else burst for burst in bursts]
    return bursts


class ConsoleRows(PaneTest):
    """The conformance table's rows in the console: the screen each leaves."""


def console_row_test(row):
    def test(self):
        p = self.start()
        typed = ""
        for step in row["steps"]:
            if step["size"]:
                p.resize(*step["size"])
            typed += conformance_table.typed_text(step)
            p.send(b"".join(TABLE.bursts(step["keys"], "terminal")))
            self.assertTrue(p.wait_for(lambda q: shows_typed_text(q, typed)), p.dump())
        for burst in console_bursts(row):
            p.send(burst)
            if burst.endswith(b"\x1b"):
                time.sleep(PAST_ESC_TIMEOUT_S)
        self.assertEqual(p.exit_code(), row["exit"], p.dump())
        screen = conformance_table.expected_text(row["screen"])
        screen += [""] * (p.height - 10 - len(screen))
        self.assertEqual([p.row(r) for r in range(10)], TEN_LINES, p.dump())
        self.assertEqual([p.row(r) for r in range(10, p.height)], screen, p.dump())
        self.assertEqual(p.cursor(), row["cursor"], p.dump())
    return test


class PipeRows(unittest.TestCase):
    """The conformance table's rows between pipes: the transcript each writes."""


def pipe_row_test(row):
    def test(self):
        typed = "".join(conformance_table.typed_text(step) for step in row["steps"])
        r = run(NORMALS, stdin=typed.encode() + b"".join(TABLE.row_bursts(row, "pipe")))
        self.assertEqual(r.returncode, row["exit"])
        lines = conformance_table.expected_text(row["transcript"])
        self.assertEqual(r.stdout, TEN_LINES_TRANSCRIPT + "".join(l + "\n" for l in lines).encode())
        self.assertEqual(r.stderr, b"")
    return test


for table_row in TABLE.on_screen():
    setattr(ConsoleRows, "test_" + conformance_table.test_name(table_row), console_row_test(table_row))
for table_row in TABLE.in_transcript():
    setattr(PipeRows, "test_" + conformance_table.test_name(table_row), pipe_row_test(table_row))


class Pipes(unittest.TestCase):
    def test_echo_through_the_program_to_cat(self):
        wine = " ".join(shlex.quote(a) for a in WINE)
        r = subprocess.run(["sh", "-c", f"echo | {wine} {shlex.quote(NORMALS)} | cat"],
                           stdout=subprocess.PIPE, timeout=DEADLINE_S)
        self.assertEqual(r.stdout, TEN_LINES_TRANSCRIPT + b"\n")

    def test_input_past_the_line_stays_for_the_next_reader(self):
        rest = [b"t", b"w", b"o", b"\\n"]
        for name, source, left in [("pipe", "pipe", [b"\\n"] * PIPE_NOT_PEEKABLE + rest),
                                   ("file", "file", rest)]:
            with self.subTest(name):
                self.assertEqual(left_unread(b"one\r\ntwo\n", source).split(), left)

    def test_output_with_no_reader_is_a_write_error(self):
        read_end, write_end = os.pipe()
        os.close(read_end)
        try:
            r = subprocess.run(WINE + [NORMALS], input=b"\n", stdout=write_end,
                               stderr=subprocess.PIPE, timeout=DEADLINE_S)
        finally:
            os.close(write_end)
        self.assertEqual(r.returncode, 101)
        self.assertRegex(r.stderr.decode(),
                         r"^normals: cannot write the transcript to standard output: .+\n$")

    def test_unreadable_input_is_a_read_error(self):
        with tempfile.TemporaryDirectory() as d:
            write_only = os.open(os.path.join(d, "in"), os.O_WRONLY | os.O_CREAT)
            try:
                r = subprocess.run(WINE + [NORMALS], stdin=write_only, stdout=subprocess.PIPE,
                                   stderr=subprocess.PIPE, timeout=DEADLINE_S)
            finally:
                os.close(write_only)
        self.assertEqual(r.returncode, 100)
        self.assertEqual(r.stdout, TEN_LINES_TRANSCRIPT)
        self.assertRegex(r.stderr.decode(), r"^normals: cannot read standard input: .+\n$")

    def test_options(self):
        for args, code, out, err in [
                (["--version"], 0, b"normals ", b""), (["-V"], 0, b"normals ", b""),
                (["--help"], 0, b"Usage: normals", b""), (["-h", "x"], 0, b"Usage: normals", b""),
                (["/?"], 0, b"Usage: normals", b""),
                (["--bogus"], 2, b"", b"normals: unknown argument '--bogus'\nUsage: normals")]:
            with self.subTest(args):
                r = run(NORMALS, args)
                self.assertEqual(r.returncode, code)
                self.assertTrue(r.stdout.startswith(out), r.stdout)
                self.assertTrue(r.stderr.startswith(err), r.stderr)


# 1 + 1 and 10 times 1, each answer a line ending in LF.
ANSWERS = b"820000000000\n840000000020\n"


class CodePages(PaneTest):
    def test_a_pipe_from_cmd_in_code_page_850(self):
        # cmd at a console after chcp 850 echoes into the pipe in that page:
        # its bytes are the typed line, read by the console's input code page,
        # and the transcript is written in its output code page.
        wine = " ".join(shlex.quote(a) for a in WINE)
        program = "Z:" + os.path.abspath(NORMALS).replace("/", "\\")
        line = "é ß ─ü"
        self.pane = p = Pane(lambda pane: f"cd {pane.dir} && {wine} cmd /c "
                             + shlex.quote(f"chcp 850 & echo {line}| {program} > out"))
        self.assertEqual(p.exit_code(), 0, p.dump())
        with open(os.path.join(p.dir, "out"), "rb") as f:
            transcript = f.read()
        self.assertEqual(transcript, TEN_LINES_TRANSCRIPT + line.encode("cp850") + b"\n")


class Real6calcAtTheConsole(unittest.TestCase):
    def test_each_request_is_answered_before_the_next_is_typed(self):
        wine = " ".join(shlex.quote(a) for a in WINE)
        p = Pane(lambda pane: f"{wine} {shlex.quote(REAL6CALC)}")
        try:
            self.assertTrue(p.wait_for(Pane.terminal_raw), "the console never took the terminal")
            for request, answer in [("add 810000000000 810000000000", "820000000000"),
                                    ("mul10 810000000000", "840000000020"),
                                    ("bogus", "invalid")]:
                with self.subTest(request):
                    p.send(request + "\r")
                    self.assertTrue(p.wait_for(lambda q: answer in q.rows()), p.dump())
        finally:
            p.close()


class Real6calc(unittest.TestCase):
    def test_answers_each_request_while_the_pipe_is_open(self):
        # As a coprocess: each answer comes while its input is still open.
        child = subprocess.Popen(WINE + [REAL6CALC], stdin=subprocess.PIPE,
                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        try:
            for request, answer in [(b"add 810000000000 810000000000\n", b"820000000000\n"),
                                    (b"mul10 810000000000\n", b"840000000020\n")]:
                with self.subTest(request):
                    child.stdin.write(request)
                    child.stdin.flush()
                    got = b""
                    deadline = time.monotonic() + DEADLINE_S
                    while not got.endswith(b"\n") and time.monotonic() < deadline:
                        ready, _, _ = select.select([child.stdout], [], [], 0.1)
                        if ready:
                            got += os.read(child.stdout.fileno(), 4096)
                    self.assertEqual(got, answer)
            child.stdin.close()
            self.assertEqual(child.wait(timeout=DEADLINE_S), 0)
        finally:
            child.kill()
            child.wait()

    def test_line_ends_in_and_out(self):
        for name, stdin in [("LF", b"add 810000000000 810000000000\nmul10 810000000000\n"),
                            ("CR LF", b"add 810000000000 810000000000\r\nmul10 810000000000\r\n"),
                            ("no last line end", b"add 810000000000 810000000000\nmul10 810000000000")]:
            with self.subTest(name):
                r = run(REAL6CALC, stdin=stdin)
                self.assertEqual(r.returncode, 0)
                self.assertEqual(r.stdout, ANSWERS)

    def test_reasons_follow_their_answers_through_2_to_1(self):
        # cmd's 2>&1: both handles one pipe.
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "r.txt"), "wb") as f:
                f.write(b"add 810000000000 810000000000\nfoo\nmul10 810000000000\n")
            program = "Z:" + os.path.abspath(REAL6CALC).replace("/", "\\")
            r = run("cmd", ["/c", f"{program} r.txt missing.txt 2>&1"], cwd=d)
        self.assertEqual(r.stdout, b"820000000000\ninvalid\n"
                                   b"real6calc: r.txt:2: unknown request \"foo\"\n"
                                   b"840000000020\n"
                                   b"real6calc: missing.txt: No such file or directory\n")

    def test_file_names_outside_the_ansi_code_page(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "req_日本.txt"), "wb") as f:
                f.write(b"add 810000000000 810000000000\n")
            r = run(REAL6CALC, ["req_日本.txt", "нет_ß.txt"], cwd=d)
        self.assertEqual(r.stdout, b"820000000000\n")
        self.assertEqual(r.stderr, "real6calc: нет_ß.txt: No such file or directory\n".encode())
        self.assertEqual(r.returncode, 2)

    def test_files_options_and_failures(self):
        with tempfile.TemporaryDirectory() as d:
            with open(os.path.join(d, "a.txt"), "wb") as f:
                f.write(b"add 810000000000 810000000000\r\n")
            cases = [
                (["a.txt", "-", "a.txt"], b"mul10 810000000000\n", 0,
                 lambda out, err: out.count(b"\n") == 3 and err == b""),
                (["a.txt", "missing.txt"], b"", 2,
                 lambda out, err: err.startswith(b"real6calc: missing.txt: ")),
                (["-"], b"bad\r\n", 1,
                 lambda out, err: out == b"invalid\n" and
                 err.startswith(b"real6calc: (standard input):1: ")),
                (["--version"], b"", 0, lambda out, err: out.startswith(b"real6calc ")),
                (["-V"], b"", 0, lambda out, err: out.startswith(b"real6calc ")),
                (["-h"], b"", 0, lambda out, err: out.startswith(b"Usage: real6calc")),
                (["/?"], b"", 0,
                 lambda out, err: out.startswith(b"Usage: real6calc") and b"real6calc(1)" not in out),
                (["--bogus"], b"", 2, lambda out, err: b"unknown option" in err),
            ]
            for args, stdin, code, check in cases:
                with self.subTest(args):
                    r = run(REAL6CALC, args, stdin, cwd=d)
                    self.assertEqual(r.returncode, code, r.stderr)
                    self.assertTrue(check(r.stdout, r.stderr), (r.stdout, r.stderr))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0], *sys.argv[7:]], verbosity=2)
