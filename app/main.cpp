// The keda command: starts the system, runs it from a key script, or creates
// new Books.
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "app/session.h"
#include "companions/check.h"
#include "companions/demo.h"
#include "companions/newbooks.h"
#include "companions/passwords.h"
#include "frame/library/store.h"

namespace {

constexpr const char* kUsage =
    "usage: keda [--data DIR] [--today DDMMYYYY]          start the system\n"
    "       keda --data DIR --keys FILE [--screen OUT]    run headless from a key script\n"
    "       keda init DIR [--country AUST|NZ|UK|US] [--title TEXT] [--passwords-from-stdin]\n"
    "                                                     create new, empty Books in DIR\n"
    "       keda demo DIR                                 create the demo company in DIR\n"
    "       keda check DIR                                check the Books in DIR, change nothing\n"
    "       keda --help | --version\n";

int usageError(const std::string& what) {
  std::cerr << "keda: " << what << "\n" << kUsage;
  return 2;
}

std::string envOr(const char* name, const std::string& fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

// One line from standard input; the echo is off for secrets on a terminal.
bool readLine(const std::string& prompt, std::string& out, bool secret) {
  bool tty = isatty(STDIN_FILENO);
  if (tty) std::cout << prompt << std::flush;
  termios saved{};
  if (tty && secret && tcgetattr(STDIN_FILENO, &saved) == 0) {
    termios quiet = saved;
    quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
    tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  bool ok = static_cast<bool>(std::getline(std::cin, out));
  if (tty && secret) {
    tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::cout << "\n";
  }
  if (!out.empty() && out.back() == '\r') out.pop_back();
  return ok;
}

// Asks until the password is acceptable (on a terminal), or fails at once.
bool askPassword(const std::string& who, std::string& out) {
  for (;;) {
    if (!readLine("The " + who + " password (three characters): ", out, true)) return false;
    std::string problem = keda::passwordProblem(out);
    if (problem.empty()) return true;
    std::cerr << "keda: " << problem << "\n";
    if (!isatty(STDIN_FILENO)) return false;
  }
}

int runInit(const std::vector<std::string>& args) {
  keda::NewBooksOptions o;
  std::string dir;
  bool titleGiven = false;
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
    } else if (a == "--passwords-from-stdin") {
      // the default when standard input is not a terminal
    } else if (dir.empty() && a.rfind("--", 0) != 0) {
      dir = a;
    } else {
      return usageError("unknown argument '" + a + "'");
    }
  }
  if (dir.empty()) return usageError("init needs a directory");
  if (!titleGiven && !readLine("The title of the Books: ", o.title, false))
    return usageError("no title given");
  if (!askPassword("Operator's", o.operatorPassword) ||
      !askPassword("Supervisor's", o.supervisorPassword))
    return usageError("two passwords are needed: three characters each, first and last different");
  o.today = keda::SystemClock().today();
  try {
    keda::createBooks(dir, o);
  } catch (const std::exception& e) {
    std::cerr << "keda: " << e.what() << "\n";
    return 2;
  }
  std::cout << "New Books created in " << dir << "\n";
  return 0;
}

int runDemo(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].rfind("--", 0) == 0) return usageError("demo needs a directory");
  try {
    keda::createDemo(args[0], keda::SystemClock().today());
  } catch (const std::exception& e) {
    std::cerr << "keda: " << e.what() << "\n";
    return 2;
  }
  std::cout << "Demo Books created in " << args[0]
            << ": Operator's password OPR, Supervisor's password SUP\n";
  return 0;
}

int runSystem(const std::vector<std::string>& args) {
  keda::SessionOptions o;
  o.dataDir = envOr("KEDA_DATA", "./BOOKS");
  std::string today = envOr("KEDA_TODAY", "");
  std::string keysFile, screenFile;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (i + 1 >= args.size()) return usageError("unknown argument '" + a + "'");
    if (a == "--data") o.dataDir = args[++i];
    else if (a == "--today") today = args[++i];
    else if (a == "--keys") keysFile = args[++i];
    else if (a == "--screen") screenFile = args[++i];
    else return usageError("unknown argument '" + a + "'");
  }
  if (!today.empty()) {
    o.today = keda::parseDayMonthYear(today);
    if (!o.today) return usageError("--today takes a date as DDMMYYYY, not '" + today + "'");
  }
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
    if (args.size() != 2 || args[1].rfind("--", 0) == 0) return usageError("check needs a directory");
    return keda::checkBooksIn(args[1], std::cout, std::cerr);
  }
  return runSystem(args);
}
