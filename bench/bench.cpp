// Speed and memory of the account model.
//
//   tallory_bench [--sizes N,N,...]   made-up accounts (default 1000 to 1000000
//                                     entries): read, sort, balances, write, memory,
//                                     audit searches and graph series, and a
//                                     protected copy read back; then a statement
//                                     of 10,000 lines imported into 100,000 entries,
//                                     and 4,000 identical fares matched, and
//                                     4,000 checks whose entries carry other numbers
//   tallory_bench --matching N        only those two, with N lines each
//   tallory_bench FILE                one account file: read, sort and balance it
//
// Times are CPU times of the process. Beside the account's read, chronological
// sort and balances stands a plain read-and-sum of the same file: its lines
// read with the standard library and the amounts summed, the least any reader
// of the file does; the ratio of the two is printed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/accountgen.h"
#include "bench/analysisbench.h"
#include "bench/importbench.h"
#include "model/account.h"
#include "model/accountfile.h"
#include "model/protectedlines.h"
#include "model/sortlib.h"

namespace {

double CpuSeconds() {
  timespec now;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct CpuClock {
  double start = CpuSeconds();
  double Seconds() const { return CpuSeconds() - start; }
};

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
  ConsoleUi() = default;
  // Types `password` instead of asking for one.
  explicit ConsoleUi(std::string password) : typed_(std::move(password)), scripted_(true) {}
  void ShowMessage(const char* text, const char* caption) override { std::cerr << caption << ": " << text << "\n"; }
  int AskPasswordForOpen(const std::function<bool(const std::string&)>& isPassword, std::string& password) override {
    if (scripted_) {
      if (!isPassword(typed_)) return 0;
      password = typed_;
      return 1;
    }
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
  // Every line of the account is read.
  bool AskYesNo(const std::string& text) override {
    std::cerr << text << "\nYes.\n";
    return true;
  }

 private:
  std::string typed_;
  bool scripted_ = false;
};

// The floor: each line read with std::getline, the last two words taken as
// type and amount, and the amounts summed into the final balance.
struct PlainSum {
  int32_t entries = 0;
  Cents balance = 0;
  double seconds = 0;
};

PlainSum PlainReadAndSum(const std::string& path) {
  PlainSum sum;
  CpuClock clock;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  sum.balance = std::atoll(line.c_str());
  while (std::getline(in, line)) {
    size_t end = line.find_last_not_of(" \r");
    if (end == std::string::npos) break;
    size_t amount = line.rfind(' ', end);
    size_t type = line.rfind(' ', amount - 1);
    if (amount == std::string::npos || type == std::string::npos) continue;
    Cents cents = std::atoll(line.c_str() + amount + 1);
    int32_t code = TypeOfFileWord(std::string_view(line).substr(type + 1, amount - type - 1));
    sum.balance += IsDebit(code) ? -cents : (IsCredit(code) ? cents : 0);
    ++sum.entries;
  }
  sum.seconds = clock.Seconds();
  return sum;
}

// The better of two runs, one on each side of the measured reading.
void Better(PlainSum& best, const PlainSum& other) {
  if (other.seconds < best.seconds) best = other;
}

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
  long processKiB = 0;  // the process before reading
  double Total() const { return readSeconds + sortSeconds + balanceSeconds; }
};

bool ReadSortBalance(const std::string& path, Measured& m, AccountFileUi& ui) {
  int32_t isProtected = 0;
  char password[15] = "";
  long baseKiB = StatusKiB("VmRSS:");
  m.processKiB = baseKiB;
  CpuClock read;
  if (!ReadAccountFile(ui, path, m.entries, m.startingBalance, password, isProtected)) return false;
  m.readSeconds = read.Seconds();
  m.accountKiB = StatusKiB("VmRSS:") - baseKiB;
  CpuClock sort;
  SortTheEntries(nullptr, &m.entries, kSortByDate);
  m.sortSeconds = sort.Seconds();
  CpuClock balances;
  m.last = BalanceAll(m.entries, m.startingBalance);
  m.balanceSeconds = balances.Seconds();
  return true;
}

// A protected copy of the account, read back: the key derivation once, then
// one pass over the lines.
void MeasureProtected(const std::string& path, const Measured& m) {
  const char kPassword[] = "Secret";
  CpuClock write;
  int written = WriteAccountFile(path, m.entries, m.startingBalance, kPassword, 1);
  double writeSeconds = write.Seconds();
  unsigned char key[kKeyBytes];
  CpuClock derive;
  DeriveKey(kPassword, "sixteen byte salt", kKeyDerivationIterations, key);
  double deriveSeconds = derive.Seconds();
  WipeBytes(key, sizeof key);
  Measured back;
  ConsoleUi typist(kPassword);
  if (!written || !ReadSortBalance(path, back, typist)) {
    std::printf("          protected copy could not be written and read back\n");
    return;
  }
  std::printf("          protected: write %8.4f s | read %8.4f s = key derivation %8.4f s + %8.4f s for the lines%s\n",
              writeSeconds, back.readSeconds, deriveSeconds, back.readSeconds - deriveSeconds,
              back.last.balance == m.last.balance ? "" : " (balance differs)");
}

// The account read, sorted and balanced between two plain read-and-sums of
// the same file; the better of the two stands beside it.
bool ReadBesidePlain(const std::string& path, Measured& m, PlainSum& plain, AccountFileUi& ui) {
  plain = PlainReadAndSum(path);
  if (!ReadSortBalance(path, m, ui)) return false;
  Better(plain, PlainReadAndSum(path));
  return true;
}

// The account as the program saves it, in chronological order; read back, it
// comes in reverse order.
void MeasureSaved(const std::string& path) {
  Measured saved;
  ConsoleUi ui;
  PlainSum plain;
  if (!ReadBesidePlain(path, saved, plain, ui)) return;
  std::printf("          as saved: read %8.4f s | sort %8.4f s | balances %8.4f s |"
              " plain read-and-sum %8.4f s, ratio %5.2f\n",
              saved.readSeconds, saved.sortSeconds, saved.balanceSeconds, plain.seconds, saved.Total() / plain.seconds);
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
  ConsoleUi ui;
  PlainSum plain;
  if (!ReadBesidePlain(generated, m, plain, ui)) return;
  CpuClock write;
  int writtenOk = WriteAccountFile(written, m.entries, m.startingBalance, "", 0);
  double writeSeconds = write.Seconds();

  std::printf("%9d entries %11.1f MiB file | read %8.4f s | sort %8.4f s | balances %8.4f s | write %8.4f s |"
              " plain read-and-sum %8.4f s, ratio %5.2f | account %8.1f MiB (%.2f x file) | peak %8.1f MiB"
              " (%.2f x file) | balance %s%s\n",
              m.entries.count, fileBytes / 1048576.0, m.readSeconds, m.sortSeconds, m.balanceSeconds, writeSeconds,
              plain.seconds, m.Total() / plain.seconds, m.accountKiB / 1024.0,
              m.accountKiB * 1024.0 / static_cast<double>(fileBytes), StatusKiB("VmHWM:") / 1024.0,
              StatusKiB("VmHWM:") * 1024.0 / static_cast<double>(fileBytes), FormatCents(m.last.balance).c_str(),
              writtenOk && plain.balance == m.last.balance ? "" : " (write failed or sums differ)");
  if (writtenOk) MeasureSaved(written);
  MeasureAnalysis(m.entries, m.startingBalance);
  MeasureProtected(written, m);
  std::fflush(stdout);
  unlink(generated.c_str());
  unlink(written.c_str());
}

int MeasureFile(const std::string& path) {
  Measured m;
  ConsoleUi ui;
  std::ifstream probe(path, std::ios::binary | std::ios::ate);
  double fileBytes = static_cast<double>(probe.tellg());
  bool isProtected = false;
  PlainSum plain;
  probe.seekg(0);
  std::string marker;
  probe >> marker;
  isProtected = marker == "talloryp";
  if (!(isProtected ? ReadSortBalance(path, m, ui) : ReadBesidePlain(path, m, plain, ui))) return 1;
  std::printf("entries %d\nfinal balance %s\nfinal cleared balance %s\n", m.entries.count,
              FormatCents(m.last.balance).c_str(), FormatCents(m.last.cleared).c_str());
  std::printf("read %.4f s, sort %.4f s, balances %.4f s (CPU): %.4f s\n", m.readSeconds, m.sortSeconds,
              m.balanceSeconds, m.Total());
  if (!isProtected)
    std::printf("plain read-and-sum %.4f s (CPU), final balance %s: ratio %.2f\n", plain.seconds,
                FormatCents(plain.balance).c_str(), m.Total() / plain.seconds);
  long peakKiB = StatusKiB("VmHWM:");
  std::printf("peak %.1f MiB, file %.1f MiB: %.2f x file; above the process before reading (%.1f MiB): %.2f x file\n",
              peakKiB / 1024.0, fileBytes / 1048576.0, peakKiB * 1024.0 / fileBytes, m.processKiB / 1024.0,
              (peakKiB - m.processKiB) * 1024.0 / fileBytes);
  return 0;
}

std::vector<int32_t> ParseSizes(const std::string& list) {
  std::vector<int32_t> sizes;
  std::stringstream in(list);
  std::string item;
  while (std::getline(in, item, ',')) sizes.push_back(static_cast<int32_t>(std::stol(item)));
  return sizes;
}

// In a process of its own, for its peak memory.
bool Alone(void (*measure)(int32_t), int32_t count) {
  pid_t child = fork();
  if (child == 0) {
    measure(count);
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int MeasureMatching(int32_t count) {
  return Alone(MeasureIdenticalFares, count) && Alone(MeasureMisnumberedChecks, count) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int32_t> sizes = {1000, 10000, 100000, 1000000};
  if (argc == 3 && std::string(argv[1]) == "--sizes") {
    sizes = ParseSizes(argv[2]);
  } else if (argc == 3 && std::string(argv[1]) == "--matching") {
    return MeasureMatching(std::atoi(argv[2]));
  } else if (argc == 2 && argv[1][0] != '-') {
    return MeasureFile(argv[1]);
  } else if (argc != 1) {
    std::cerr << "usage: tallory_bench [--sizes N,N,...] | tallory_bench --matching N | tallory_bench FILE\n";
    return 2;
  }
  for (int32_t size : sizes)
    if (!Alone(MeasureSize, size)) return 1;
  MeasureImport(10000, 100000);
  return MeasureMatching(4000);
}
