// The keda command: starts the system, runs it from a key script, or creates
// new Books.
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "app/session.h"
#include "books/check.h"
#include "books/demo.h"
#include "books/newbooks.h"
#include "books/rebuildcommand.h"
#include "frame/library/store.h"
#include "frame/records/passwords.h"

namespace {

constexpr const char* kUsage =
    "usage: keda [--data DIR] [--today DDMMYYYY]          start the system\n"
    "       keda --data DIR --keys FILE [--screen OUT]    run headless from a key script\n"
    "       keda init DIR [--country AUST|NZ|UK|US] [--title TEXT] [--passwords-from-stdin]\n"
    "                 [--today DDMMYYYY]                  create new, empty Books in DIR\n"
    "       keda demo DIR [--today DDMMYYYY]              create the demo company in DIR\n"
    "       keda check DIR                                check the Books in DIR, change nothing\n"
    "       keda rebuild DIR                              rebuild the Books in DIR, then check\n"
    "       keda --help | --version\n";

int usageError(const std::string& what) {
  std::cerr << "keda: " << what << "\n" << kUsage;
  return 2;
}

std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

void say(const std::string& what) { std::cerr << "keda: " << what << "\n"; }

// A refusal that is not about the command line: the message alone.
int refused(int status, const std::string& what) {
  say(what);
  return status;
}

// The problem with its first letter in lower case, to follow a colon.
std::string lowerFirst(std::string problem) {
  if (!problem.empty()) problem[0] = static_cast<char>(std::tolower(problem[0]));
  return problem;
}

// The working date: --today when given, else KEDA_TODAY, else the clock. A
// bad date is reported under the name it came by (status 2; a bad --today is a
// usage error). `given` is the text of --today, empty when it was not given.
bool workingDate(const std::string& given, bool todayGiven, std::optional<keda::CalendarDate>& out,
                 int& status) {
  std::string text = given;
  std::string source = "--today";
  if (!todayGiven) {
    text = envOr("KEDA_TODAY", "");
    source = "KEDA_TODAY (in the environment)";
  }
  out.reset();
  if (text.empty()) return true;
  out = keda::parseDayMonthYear(text);
  if (out) return true;
  std::string problem = source + " takes a date as DDMMYYYY, not '" + text + "'";
  status = todayGiven ? usageError(problem) : refused(2, problem);
  return false;
}

keda::CalendarDate orClock(const std::optional<keda::CalendarDate>& d) {
  return d ? *d : keda::SystemClock().today();
}

// One line from standard input, after the prompt when it is a terminal; the
// echo is off there for secrets.
bool readLine(const std::string& prompt, std::string& out, bool secret) {
  bool tty = isatty(STDIN_FILENO);
  if (tty) std::cout << prompt << std::flush;
  termios saved{};
  bool quiet = tty && secret && tcgetattr(STDIN_FILENO, &saved) == 0;
  if (quiet) {
    termios noEcho = saved;
    noEcho.c_lflag &= static_cast<tcflag_t>(~ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &noEcho);
  }
  bool ok = static_cast<bool>(std::getline(std::cin, out));
  if (quiet) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cout << "\n";
  }
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return ok;
}

// How keda init takes its answers. Asking (at a terminal), a refused answer is
// said and asked again, and what was already answered is kept; otherwise the
// title comes from --title, the two passwords are the first two lines of
// standard input, and a refused answer ends init with status 1.
struct InitAnswers {
  bool asking = false;
  int line = 0;  // lines read from standard input

  // The title typed at the terminal; false when the user gave up (end of input).
  bool title(std::string& out) {
    for (;;) {
      std::string prompt = "The title of the Books (at most " + std::to_string(keda::kTitleLength) +
                           " characters): ";
      if (!readLine(prompt, out, false)) return false;
      std::string problem = keda::titleProblem(out);
      if (problem.empty()) return true;
      say(problem);
    }
  }

  // One password that keeps the rules; `other` (when given) is the password it
  // must differ from. False, with the reason said, when there is none.
  bool password(const std::string& who, std::string& out, const std::string* other) {
    for (;;) {
      ++line;
      if (!readLine("The " + who + " password (three characters): ", out, true)) {
        say(asking ? "no password given: no Books were made"
                   : "two passwords are needed on standard input, one a line: the Operator's, "
                     "then the Supervisor's");
        return false;
      }
      std::string problem = keda::passwordProblem(out);
      if (problem.empty() && other) problem = keda::passwordPairProblem(*other, out);
      if (problem.empty()) return true;
      if (!asking) {
        say("the " + who + " password (line " + std::to_string(line) +
            " of standard input): " + lowerFirst(problem));
        return false;
      }
      say(problem);
    }
  }
};

int runInit(const std::vector<std::string>& args) {
  keda::NewBooksOptions o;
  std::string dir;
  bool titleGiven = false;
  bool passwordsFromStdin = false;
  std::string today;
  bool todayGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) return false;
      out = args[++i];
      return true;
    };
    if (a == "--country") {
      if (!value(o.country)) return usageError("--country needs a value");
      if (o.country != "AUST" && o.country != "NZ" && o.country != "UK" && o.country != "US")
        return usageError("the country is AUST, NZ, UK or US");
    } else if (a == "--title") {
      if (!value(o.title)) return usageError("--title needs a value");
      titleGiven = true;
    } else if (a == "--today") {
      if (!value(today)) return usageError("--today needs a date as DDMMYYYY");
      todayGiven = true;
    } else if (a == "--passwords-from-stdin") {
      passwordsFromStdin = true;
    } else if (dir.empty() && a.rfind("--", 0) != 0) {
      dir = a;
    } else {
      return usageError("unknown argument '" + a + "'");
    }
  }
  if (dir.empty()) return usageError("init needs a directory");
  std::optional<keda::CalendarDate> date;
  int status = 0;
  if (!workingDate(today, todayGiven, date, status)) return status;
  // Everything that can be refused without an answer is refused before the
  // user types anything.
  if (titleGiven) {
    std::string problem = keda::titleProblem(o.title);
    if (!problem.empty()) return refused(2, "--title: " + problem);
  }
  if (std::filesystem::exists(std::filesystem::path(dir) / "BOOKS.DB"))
    return refused(2, dir + " already holds Books");
  InitAnswers answers;
  answers.asking = isatty(STDIN_FILENO) && !passwordsFromStdin;
  if (!titleGiven) {
    if (!answers.asking)
      return usageError(
          "init needs --title TEXT when it does not ask (standard input holds only "
          "the two passwords)");
    if (!answers.title(o.title)) return refused(1, "no title given: no Books were made");
  }
  if (!answers.password("Operator's", o.operatorPassword, nullptr) ||
      !answers.password("Supervisor's", o.supervisorPassword, &o.operatorPassword))
    return 1;
  o.today = orClock(date);
  try {
    keda::createBooks(dir, o);
  } catch (const std::exception& e) {
    return refused(2, e.what());
  }
  std::cout << "New Books created in " << dir << "\n";
  return 0;
}

int runDemo(const std::vector<std::string>& args) {
  std::string dir, today;
  bool todayGiven = false;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--today") {
      if (i + 1 >= args.size()) return usageError("--today needs a date as DDMMYYYY");
      today = args[++i];
      todayGiven = true;
    } else if (dir.empty() && args[i].rfind("--", 0) != 0) {
      dir = args[i];
    } else {
      return usageError("unknown argument '" + args[i] + "'");
    }
  }
  if (dir.empty()) return usageError("demo needs a directory");
  std::optional<keda::CalendarDate> date;
  int status = 0;
  if (!workingDate(today, todayGiven, date, status)) return status;
  try {
    keda::createDemo(dir, orClock(date));
  } catch (const std::exception& e) {
    std::cerr << "keda: " << e.what() << "\n";
    return 2;
  }
  std::cout << "Demo Books created in " << dir << ": Operator's password "
            << keda::kDemoOperatorPassword << ", Supervisor's password "
            << keda::kDemoSupervisorPassword << "\n";
  return 0;
}

int runSystem(const std::vector<std::string>& args) {
  keda::SessionOptions o;
  o.dataDir = envOr("KEDA_DATA", "./BOOKS");
  std::string today, keysFile, screenFile;
  bool todayGiven = false;
  // The options of a start and what each must be followed by.
  struct Option {
    const char* name;
    const char* needs;
    std::string* value;
  } const options[] = {
      {"--data", "a directory", &o.dataDir},
      {"--today", "a date as DDMMYYYY", &today},
      {"--keys", "a key script", &keysFile},
      {"--screen", "a file for the screens", &screenFile},
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const Option* option = nullptr;
    for (const Option& candidate : options)
      if (args[i] == candidate.name) option = &candidate;
    if (!option) return usageError("unknown argument '" + args[i] + "'");
    if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
      return usageError(std::string(option->name) + " needs " + option->needs);
    *option->value = args[++i];
    if (option->value == &today) todayGiven = true;
  }
  int status = 0;
  if (!workingDate(today, todayGiven, o.today, status)) return status;
  std::ofstream screenStream;
  if (!keysFile.empty()) {
    std::ifstream k(keysFile, std::ios::binary);
    if (!k) return usageError("cannot read the key script " + keysFile);
    std::stringstream text;
    text << k.rdbuf();
    o.headless = true;
    o.keyScript = text.str();
    o.screenOut = &std::cout;
    if (!screenFile.empty()) {
      screenStream.open(screenFile, std::ios::binary | std::ios::app);
      if (!screenStream) return usageError("cannot write the screen file " + screenFile);
      o.screenOut = &screenStream;
    }
  } else if (!screenFile.empty()) {
    return usageError("--screen goes with --keys");
  }
  return keda::runSession(o, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kUsage;
    return 0;
  }
  if (!args.empty() && args[0] == "--version") {
    std::cout << "keda 0.1.0\n";
    return 0;
  }
  if (!args.empty() && args[0] == "init") return runInit({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "demo") return runDemo({args.begin() + 1, args.end()});
  if (!args.empty() && args[0] == "check") {
    if (args.size() != 2 || args[1].rfind("--", 0) == 0)
      return usageError("check needs a directory");
    return keda::checkBooksIn(args[1], std::cout, std::cerr);
  }
  if (!args.empty() && args[0] == "rebuild") {
    if (args.size() != 2 || args[1].rfind("--", 0) == 0)
      return usageError("rebuild needs a directory");
    return keda::rebuildBooksIn(args[1], std::cout, std::cerr);
  }
  return runSystem(args);
}
