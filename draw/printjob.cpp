#include "draw/printjob.h"

#include <algorithm>

namespace {

// Each failure or a Cancel ends the spooler job with AbortDoc, so that no
// half-printed document is left open.
PrintResult PrintOnePage(PrintTarget& target, PageContent& content) {
  if (!target.StartPage()) return PrintResult::kFailed;
  content.PaintPage();
  if (!target.EndPage()) return PrintResult::kFailed;
  if (target.Cancelled()) return PrintResult::kCancelled;
  return PrintResult::kPrinted;
}

}  // namespace

PrintResult PrintPages(PrintTarget& target, PageContent& content, int copies, bool collate) {
  copies = std::max(copies, 1);
  if (!target.StartDocument()) return PrintResult::kFailed;
  const int documents = collate ? copies : 1;
  const int repeats = collate ? 1 : copies;
  for (int document = 0; document < documents; ++document) {
    content.StartCopy();
    for (int page = 0; page < content.PageCount(); ++page) {
      for (int repeat = 0; repeat < repeats; ++repeat) {
        PrintResult result = PrintOnePage(target, content);
        if (result != PrintResult::kPrinted) {
          target.AbortDocument();
          return result;
        }
      }
      content.NextPage();
    }
  }
  // The spooler dispatches messages while it ends the document: a Cancel
  // that comes meanwhile is too late once the document has been spooled.
  if (target.EndDocument()) return PrintResult::kPrinted;
  target.AbortDocument();
  return target.Cancelled() ? PrintResult::kCancelled : PrintResult::kFailed;
}
