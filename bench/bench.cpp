// Speed and memory of the account model.
//
//   tallory_bench [--sizes N,N,...]   made-up accounts (default 1000 to 1000000
//                                     entries): read, sort, balances, write, memory,
//                                     audit searches and graph series
//   tallory_bench FILE                one account file: read, sort and balance it
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/accountgen.h"
#include "bench/analysisbench.h"
#include "model/account.h"
#include "model/accountfile.h"
#include "model/sortlib.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// A figure from /proc/self/status, in KiB.
long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
  return 0;
}

class ConsoleUi : public AccountFileUi {
 public:
  void ShowMessage(const char* text, const char* caption) override { std::cerr << caption << ": " << text << "\n"; }
  int AskPasswordForOpen(const std::function<bool(const std::string&)>& isPassword, std::string& password) override {
    std::string typed;
    while (std::cerr << "Password: " && std::getline(std::cin, typed)) {
      if (isPassword(typed)) {
        password = typed;
        return 1;
      }
      std::cerr << "Incorrect.\n";
    }
    return 0;
  }
};

RunningBalance BalanceAll(const DLL<Entry>& entries, int32_t startingBalance) {
  RunningBalance running = StartRunningBalance(startingBalance);
  for (int32_t i = 1; i <= entries.count; ++i) AdvanceRunningBalance(running, entries.Get(i));
  return running;
}

// An account read, sorted chronologically and balanced, with the time of
// each step.
struct Measured {
  DLL<Entry> entries;
  int32_t startingBalance = 0;
  RunningBalance last{0, 0};
  double readSeconds = 0, sortSeconds = 0, balanceSeconds = 0;
  long accountKiB = 0;
};

bool ReadSortBalance(const std::string& path, Measured& m) {
  ConsoleUi ui;
  int32_t isProtected = 0;
  char password[15] = "";
  long baseKiB = StatusKiB("VmRSS:");
  auto start = Clock::now();
  if (!ReadAccountFile(ui, path, m.entries, m.startingBalance, password, isProtected)) return false;
  m.readSeconds = SecondsSince(start);
  m.accountKiB = StatusKiB("VmRSS:") - baseKiB;
  start = Clock::now();
  SortTheEntries(nullptr, &m.entries, kSortByDate);
  m.sortSeconds = SecondsSince(start);
  start = Clock::now();
  m.last = BalanceAll(m.entries, m.startingBalance);
  m.balanceSeconds = SecondsSince(start);
  return true;
}

// One size, in a process of its own so that its peak memory is its own.
void MeasureSize(int32_t size) {
  std::string folder = "/tmp/tallory-bench-" + std::to_string(getpid());
  std::string generated = folder + "-in.tly", written = folder + "-out.tly";
  uint64_t fileBytes = WriteGeneratedAccount(generated, size, 1998);
  if (fileBytes == 0) {
    std::cerr << "cannot write " << generated << "\n";
    return;
  }
  Measured m;
  if (!ReadSortBalance(generated, m)) return;
  auto start = Clock::now();
  int writtenOk = WriteAccountFile(written, m.entries, m.startingBalance, "", 0);
  double writeSeconds = SecondsSince(start);

  std::printf("%9d entries %11.1f MiB file | read %8.4f s | sort %8.4f s | balances %8.4f s | write %8.4f s |"
              " account %8.1f MiB (%.2f x file) | peak %8.1f MiB | balance %s%s\n",
              m.entries.count, fileBytes / 1048576.0, m.readSeconds, m.sortSeconds, m.balanceSeconds, writeSeconds,
              m.accountKiB / 1024.0, m.accountKiB * 1024.0 / static_cast<double>(fileBytes),
              StatusKiB("VmHWM:") / 1024.0, FormatCents(m.last.balance).c_str(), writtenOk ? "" : " (write failed)");
  MeasureAnalysis(m.entries, m.startingBalance);
  std::fflush(stdout);
  unlink(generated.c_str());
  unlink(written.c_str());
}

int MeasureFile(const std::string& path) {
  Measured m;
  if (!ReadSortBalance(path, m)) return 1;
  std::printf("entries %d\nfinal balance %s\nfinal cleared balance %s\n", m.entries.count,
              FormatCents(m.last.balance).c_str(), FormatCents(m.last.cleared).c_str());
  std::printf("read %.4f s, sort %.4f s, balances %.4f s, peak %.1f MiB\n", m.readSeconds, m.sortSeconds,
              m.balanceSeconds, StatusKiB("VmHWM:") / 1024.0);
  return 0;
}

std::vector<int32_t> ParseSizes(const std::string& list) {
  std::vector<int32_t> sizes;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) sizes.push_back(static_cast<int32_t>(std::stol(item)));
  return sizes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int32_t> sizes = {1000, 10000, 100000, 1000000};
  if (argc == 3 && std::string(argv[1]) == "--sizes") {
    sizes = ParseSizes(argv[2]);
  } else if (argc == 2 && argv[1][0] != '-') {
    return MeasureFile(argv[1]);
  } else if (argc != 1) {
    std::cerr << "usage: tallory_bench [--sizes N,N,...] | tallory_bench FILE\n";
    return 2;
  }
  for (int32_t size : sizes) {
    pid_t child = fork();
    if (child == 0) {
      MeasureSize(size);
      _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return 1;
  }
  return 0;
}
