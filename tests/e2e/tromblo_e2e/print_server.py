"""A print server of a test's own: a private cupsd with one cups-pdf queue.

The server runs in the foreground from a folder of its own (configuration,
spool, cache, state, logs and the queue's PDF output), listens only on a
socket in that folder, and is reached by pointing CUPS_SERVER at the socket,
so the machine's own print server and printers are never touched.

cups-pdf reads its settings from /etc/cups/cups-pdf-<instance>.conf, the
instance being named in the queue's device; the server writes its own file
there under a name of its own, and removes it on close.
"""

import os
import shutil
import subprocess
import tempfile
from pathlib import Path

from .waiting import wait_until

BACKEND = Path("/usr/lib/cups/backend/cups-pdf")
PPD = Path("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")
CUPS_PDF_SETTINGS = Path("/etc/cups")


class Unavailable(Exception):
    """The print server cannot run on this machine; the text says why."""


class PrintServer:
    QUEUE = "Tromblo-PDF"

    def __init__(self):
        for needed in (shutil.which("cupsd") or "cupsd", BACKEND, PPD):
            if not Path(needed).exists():
                raise FileNotFoundError("no %s: run scripts/install-deps.sh" % needed)
        # cupsd runs a backend that only root may run (cups-pdf's mode is 0700)
        # as root, and only when cupsd is root itself.
        if os.geteuid() != 0:
            raise Unavailable("cups-pdf's backend runs only under a print server started by root")
        self.folder = Path(tempfile.mkdtemp(prefix="tromblo-cups-"))
        # The filters run as the unprivileged lp user and read the spool and the queue's PPD.
        self.folder.chmod(0o755)
        self.instance = self.folder.name
        self.socket = self.folder / "socket"
        self.output = self.folder / "pdf"
        self.logs = self.folder / "log"
        for name in ("etc", "spool/tmp", "cache", "state", "log", "pdf"):
            (self.folder / name).mkdir(parents=True)
        self.settings = CUPS_PDF_SETTINGS / ("cups-pdf-%s.conf" % self.instance)
        self.process = None
        self._configure()
        self.env = dict(os.environ, CUPS_SERVER=str(self.socket))
        self._start()
        try:
            self.command("lpadmin", "-p", self.QUEUE, "-E", "-v", "cups-pdf:/" + self.instance,
                         "-P", str(PPD))
            self.command("lpadmin", "-d", self.QUEUE)
        except BaseException:
            self.close()
            raise

    def _configure(self):
        root = self.folder
        (root / "etc" / "cups-files.conf").write_text(
            "ServerRoot {0}/etc\nRequestRoot {0}/spool\nTempDir {0}/spool/tmp\n"
            "CacheDir {0}/cache\nStateDir {0}/state\nAccessLog {0}/log/access_log\n"
            "ErrorLog {0}/log/error_log\nPageLog {0}/log/page_log\nSystemGroup root\n"
            "FileDevice No\nSandboxing Relaxed\n".format(root))
        # Anyone on the socket may do anything: the socket is the test's own.
        (root / "etc" / "cupsd.conf").write_text(
            "Listen %s\nLogLevel info\nBrowsing No\nWebInterface No\n"
            "PageLogFormat %%{job-name}\n"
            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n"
            % self.socket)
        self.settings.write_text(
            "Out {0}/pdf\nAnonDirName {0}/pdf\nSpool {0}/spool/cups-pdf\nLog {0}/log\n"
            "Grp root\n".format(root))

    def _start(self):
        self.process = subprocess.Popen(
            ["cupsd", "-f", "-c", str(self.folder / "etc" / "cupsd.conf"),
             "-s", str(self.folder / "etc" / "cups-files.conf")],
            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)

        def answers():
            if self.process.poll() is not None:
                reason = self.process.stderr.read().decode(errors="replace").strip()
                self.close()
                raise Unavailable("cupsd cannot start here: %s" % (reason or self.error_log()))
            status = subprocess.run(["lpstat", "-r"], env=self.env, capture_output=True,
                                    text=True, timeout=10)
            return status.stdout.strip() == "scheduler is running"

        try:
            wait_until(answers, 20)
        except TimeoutError:
            reason = self.error_log()
            self.close()
            raise Unavailable("cupsd does not answer on its socket: %s" % reason) from None

    def command(self, *args):
        """Runs a CUPS command against this server."""
        return subprocess.run(args, env=self.env, capture_output=True, text=True, check=True,
                              timeout=30).stdout

    def reject(self):
        self.command("cupsreject", self.QUEUE)

    def disable(self):
        self.command("cupsdisable", self.QUEUE)

    def enable(self):
        self.command("cupsenable", self.QUEUE)

    def queued_jobs(self):
        return self.command("lpstat", "-o", self.QUEUE).splitlines()

    def job_names(self):
        """The names of the jobs the queue has printed, in order."""
        page_log = self.logs / "page_log"
        return page_log.read_text().splitlines() if page_log.exists() else []

    def printed(self, timeout=60):
        """The PDF files the queue has written, once it has written one."""

        def written():
            # cups-pdf writes the file in place, then finishes the job.
            done = self.command("lpstat", "-W", "completed", "-o", self.QUEUE)
            files = sorted(self.output.glob("*.pdf"))
            return files if files and done.strip() else None

        try:
            return wait_until(written, timeout)
        except TimeoutError:
            raise TimeoutError("no PDF from the queue: %s" % self.error_log()) from None

    def error_log(self):
        """The end of the server's log, without the lines of the test's own polling."""
        path = self.logs / "error_log"
        if not path.exists():
            return "(no log)"
        lines = [line for line in path.read_text(errors="replace").splitlines()
                 if "Limiting Get-Jobs" not in line]
        return "\n".join(lines[-20:])

    def close(self):
        """Ends the server and removes everything of it; twice does no harm."""
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        if self.process is not None:
            self.process.stderr.close()
        self.settings.unlink(missing_ok=True)
        shutil.rmtree(self.folder, ignore_errors=True)
