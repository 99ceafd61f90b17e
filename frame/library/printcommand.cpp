// Running the printer command: the job written to a pipe without blocking,
// the child watched against the time limit, the keys looked at for Esc.
#include "frame/library/printcommand.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cerrno>
#include <chrono>
#include <csignal>

#include "frame/library/keyboard.h"
#include "frame/library/library.h"
#include "frame/library/screen.h"

extern char** environ;

namespace keda {

namespace {

using RealTime = std::chrono::steady_clock;  // the command runs in real time

// How often the child, the pipe and the keys are looked at.
constexpr int kLookMilliseconds = 10;
// A job taken at once shows no waiting line.
constexpr auto kQuietWait = std::chrono::milliseconds(250);
// How long an ended command has to finish before it is killed.
constexpr auto kEndingGrace = std::chrono::milliseconds(500);

constexpr std::string_view kWaitingLine = "Waiting for the printer ... Esc to give up";

// SIGPIPE ignored while the job is written: a command that stops reading must
// not end keda. The setting before is put back.
class PipeSignalIgnored {
 public:
  PipeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &previous_);
  }
  ~PipeSignalIgnored() { sigaction(SIGPIPE, &previous_, nullptr); }
  PipeSignalIgnored(const PipeSignalIgnored&) = delete;
  PipeSignalIgnored& operator=(const PipeSignalIgnored&) = delete;

 private:
  struct sigaction previous_ {};
};

class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() { close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// The command's process. Leaving the scope before it has been reaped (given
// up, timed out, an exception) ends its whole process group and reaps it, so
// that no command is left running or as a zombie.
class Child {
 public:
  ~Child() {
    if (running()) end();
  }
  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // Starts /bin/sh -c command with stdin the read end of the pipe, its output
  // going nowhere, every signal at its default and in a process group of its
  // own. False when it could not be started.
  bool start(const std::string& command, int stdinFd) {
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    if (posix_spawn_file_actions_init(&files) != 0) return false;
    if (posix_spawnattr_init(&attributes) != 0) {
      posix_spawn_file_actions_destroy(&files);
      return false;
    }
    sigset_t all;
    sigset_t none;
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    sigemptyset(&none);
    bool ready =
        posix_spawn_file_actions_adddup2(&files, stdinFd, 0) == 0 &&
        posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0) == 0 &&
        posix_spawn_file_actions_adddup2(&files, 1, 2) == 0 &&
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGDEF |
                                                  POSIX_SPAWN_SETSIGMASK) == 0 &&
        posix_spawnattr_setpgroup(&attributes, 0) == 0 &&
        posix_spawnattr_setsigdefault(&attributes, &all) == 0 &&
        posix_spawnattr_setsigmask(&attributes, &none) == 0;
    if (ready) {
      std::string shell = "sh", option = "-c", text = command;
      char* argv[] = {shell.data(), option.data(), text.data(), nullptr};
      ready = posix_spawn(&pid_, "/bin/sh", &files, &attributes, argv, environ) == 0;
      if (!ready) pid_ = -1;
    }
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
    return ready;
  }

  bool running() const { return pid_ > 0 && !reaped_; }

  // True once the command has ended (and is reaped); a look, never a wait.
  bool ended() {
    if (!running()) return true;
    int status = 0;
    const pid_t answer = ::waitpid(pid_, &status, WNOHANG);
    if (answer == pid_ || (answer < 0 && errno == ECHILD)) {
      reaped_ = true;
      succeeded_ = answer == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    return reaped_;
  }

  bool succeeded() const { return reaped_ && succeeded_; }

  // The command has ended but is not reaped yet.
  bool exited() {
    siginfo_t info{};
    return ::waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == pid_;
  }

  // Asks the process group to stop, kills what is left after a moment, and
  // reaps the command. The command is reaped last: until then its number
  // cannot be another's, so the signals reach only what it started.
  void end() {
    if (!running()) return;
    ::kill(-pid_, SIGTERM);
    const auto killAt = RealTime::now() + kEndingGrace;
    while (!exited() && RealTime::now() < killAt) ::poll(nullptr, 0, kLookMilliseconds);
    ::kill(-pid_, SIGKILL);  // also whatever the command left running
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
  }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  bool succeeded_ = false;
};

// Writes what the pipe takes now; the pipe is closed once the whole job is in
// it (the command then sees its end) or when the command no longer reads.
void feed(Descriptor& pipe, std::string_view job, size_t& written, bool& refused) {
  if (!pipe.open()) return;
  pollfd look{pipe.get(), POLLOUT, 0};
  if (::poll(&look, 1, kLookMilliseconds) <= 0) return;
  while (written < job.size()) {
    const ssize_t n = ::write(pipe.get(), job.data() + written, job.size() - written);
    if (n > 0) {
      written += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
    refused = true;  // EPIPE: the command stopped reading
    break;
  }
  pipe.close();
}

}  // namespace

PrinterRun runPrinterCommand(Library& lib, const std::string& command, std::string_view job,
                             int timeLimitSeconds) {
  PipeSignalIgnored ignorePipe;
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return PrinterRun::Failed;
  Descriptor readEnd(ends[0]);
  Descriptor writeEnd(ends[1]);
  Child child;
  if (!child.start(command, readEnd.get())) return PrinterRun::Failed;
  readEnd.close();
  ::fcntl(writeEnd.get(), F_SETFL, ::fcntl(writeEnd.get(), F_GETFL) | O_NONBLOCK);

  const auto started = RealTime::now();
  const auto deadline = started + std::chrono::seconds(timeLimitSeconds);
  const Screen before = lib.screen;
  bool waitingShown = false;
  size_t written = 0;
  bool refused = false;
  for (;;) {
    if (writeEnd.open())
      feed(writeEnd, job, written, refused);
    else
      ::poll(nullptr, 0, kLookMilliseconds);
    if (child.ended()) break;
    if (lib.keys && escPressed(lib)) {
      child.end();
      return PrinterRun::GivenUp;
    }
    const auto now = RealTime::now();
    if (now >= deadline) {
      child.end();
      return PrinterRun::TimedOut;
    }
    if (!waitingShown && now - started >= kQuietWait) {
      waitingShown = true;
      showMessage(lib, kWaitingLine);
      refreshScreen(lib);
      if (lib.onPause) lib.onPause();  // the line stays while the printer works
    }
  }
  if (!child.succeeded() || refused || written < job.size()) return PrinterRun::Failed;
  if (waitingShown) {
    lib.screen = before;
    refreshScreen(lib);
  }
  return PrinterRun::Taken;
}

}  // namespace keda
