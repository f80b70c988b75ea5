/*
 * Reads OFX statements, both the 1.x form with header lines and the XML form, into statement
 * lines, left-out rows and a ledger balance. ReadOfx settles the encoding first, then walks the
 * tags once, with flags for the element it is in deciding which values are kept. Each transaction
 * goes through Finish into the statement last opened. Balances, account names and the choice of a
 * statement wait until the whole body is read. Helpers answer an empty string for success and a
 * message otherwise, and the first message ends the reading.
 */
#include "statements/ofxreader.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

// The byte order mark is only looked for at the very start, before white space is skipped. Text of
// nothing but white space gives an empty view.
std::string_view WithoutLeadingSpace(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  size_t start = text.find_first_not_of(" \t\r\n");
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// The prefix must be given in upper case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && Upper(text.substr(0, prefix.size())) == prefix;
}

// The value of `key` in the header lines (OFX 1.x) or the XML declaration.
std::string HeaderValue(std::string_view header, std::string_view key) {
  // The key includes its separator, and the value comes back in upper case: "CHARSET:" on a line
  // "charset:1252" gives "1252". A missing key and an empty value both give "".
  std::string upper = Upper(header);
  size_t at = upper.find(key);
  if (at == std::string::npos) return std::string();
  size_t start = at + key.size();
  size_t end = upper.find_first_of("\r\n\"' ?>", start);
  return upper.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// Tag names compare without regard to case.
bool TagIs(std::string_view name, std::string_view upper) {
  if (name.size() != upper.size()) return false;
  // Compares in place, without an upper-case copy of each name; `upper` must already be in
  // capitals.
  for (size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) != upper[i]) return false;
  }
  return true;
}

// name and value are views into the scanned text and hold only as long as it does.
struct Tag {
  std::string_view name;
  bool closing = false;
  std::string_view value;  // the text up to the next tag, or a CDATA section's
  bool cdata = false;      // then taken as it stands, without entities
  int32_t line = 0;
};

// Walks the tags of the body, counting lines as it goes.
class TagScanner {
 public:
  TagScanner(std::string_view text, int32_t firstLine) : text_(text), line_(firstLine) {}

  // Answers false at the end; `error` is set when a tag is not closed.
  bool Next(Tag& tag, std::string& error) {
    for (;;) {
      size_t open = text_.find('<', position_);
      if (open == std::string_view::npos) return false;
      // Moving up to the "<" first makes line_ the line the tag itself stands on, even when blank
      // lines come before it.
      Advance(open);
      size_t close = text_.find('>', open);
      if (close == std::string_view::npos) {
        error = LineMessage(line_, "a tag is not closed with \">\".");
        return false;
      }
      std::string_view inside = text_.substr(open + 1, close - open - 1);
      tag.line = line_;
      Advance(close + 1);
      if (inside.empty() || inside[0] == '?' || inside[0] == '!') continue;  // declarations, comments
      tag.closing = inside[0] == '/';
      if (tag.closing) inside.remove_prefix(1);
      // Cuts off attributes and the slash of an empty element, so "MEMO/" reads as MEMO. The
      // leading slash of a closing tag has to be gone by now, or the name would be empty.
      size_t nameEnd = inside.find_first_of(" \t\r\n/");
      tag.name = inside.substr(0, nameEnd);
      size_t start = text_.find_first_not_of(" \t\r\n", position_);
      tag.cdata = start != std::string_view::npos && text_.substr(start, 9) == "<![CDATA[";
      size_t cdataEnd = tag.cdata ? text_.find("]]>", start + 9) : std::string_view::npos;
      if (cdataEnd != std::string_view::npos) {
        // 9 and 3 are the lengths of "<![CDATA[" and "]]>". Going past the whole section keeps a
        // "<" inside it from being taken for a tag.
        tag.value = text_.substr(start + 9, cdataEnd - start - 9);
        Advance(cdataEnd + 3);
        return true;
      }
      // A section that never ends is read like plain text.
      tag.cdata = false;
      // The value ends at the next tag of whatever kind, since OFX 1.x elements may have no
      // closing tag: in "<NAME>Shop<MEMO>Food" the name is "Shop". position_ stays before the
      // value, and the next call finds its tag from there.
      size_t next = text_.find('<', position_);
      tag.value = Trimmed(text_.substr(position_, next == std::string_view::npos ? std::string_view::npos
                                                                                 : next - position_));
      return true;
    }
  }

 private:
  // The scanner moves through here alone, which is why each line break is counted once.
  void Advance(size_t to) {
    for (size_t i = position_; i < to; ++i)
      if (text_[i] == '\n') ++line_;
    position_ = to;
  }

  std::string_view text_;
  size_t position_ = 0;
  int32_t line_;
};

// An element's text: entities resolved, in the program's code page.
std::string DecodeValue(std::string_view raw, bool utf8) {
  std::string out;
  size_t i = 0;
  while (i < raw.size()) {
    size_t amp = raw.find('&', i);
    out += ToCodePage(raw.substr(i, amp == std::string_view::npos ? std::string_view::npos : amp - i), utf8);
    if (amp == std::string_view::npos) break;
    size_t semicolon = raw.find(';', amp);
    // The semicolon must stand within 9 characters of the ampersand, which leaves names of up to
    // 8. Otherwise the name is empty and the ampersand is ordinary text, as in "AT&T".
    std::string_view name =
        semicolon == std::string_view::npos || semicolon - amp > 9 ? std::string_view() : raw.substr(amp + 1, semicolon - amp - 1);
    static const struct {
      const char* name;
      uint32_t codePoint;
    } kNamed[] = {{"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
    bool known = false;
    for (const auto& named : kNamed) {
      if (name == named.name) {
        AppendCodePoint(out, named.codePoint);
        known = true;
      }
    }
    if (!known && name.size() >= 2 && name[0] == '#') {
      bool hex = name[1] == 'x' || name[1] == 'X';
      uint32_t value = 0;
      // At least one digit must follow "#" or "#x".
      known = name.size() > (hex ? 2u : 1u);
      for (size_t k = hex ? 2 : 1; k < name.size() && known; ++k) {
        char c = name[k];
        int digit = c >= '0' && c <= '9' ? c - '0' : hex && c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                 : hex && c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        // The value is tested before it is multiplied, so it cannot overflow 32 bits however many
        // digits follow. "#x41" gives 4, then 65.
        known = digit >= 0 && value <= 0x10FFFF;
        value = value * (hex ? 16 : 10) + static_cast<uint32_t>(digit);
      }
      if (known) AppendCodePoint(out, value);
    }
    if (known) {
      i = semicolon + 1;
    } else {
      // Only the ampersand is written; the characters after it are read again as text, so an
      // unknown "&foo;" comes out unchanged.
      out += '&';
      i = amp + 1;
    }
  }
  return out;
}

// What one <STMTTRN> said, each field with the line it stood on.
struct Field {
  // present tells an element that was there but empty from one that was missing.
  std::string text;
  int32_t line = 0;
  bool present = false;
};

struct Transaction {
  int32_t line = 0;
  Field type, posted, user, amount, checkNumber, name, memo;
};

// Uses the first eight characters, which must all be digits, and ignores the time after them:
// "20240131120000" is 31 January 2024. That test also keeps std::stoi from throwing. fallbackLine
// gives the message a line when the field was missing.
std::string ReadOfxDate(const Field& field, int32_t fallbackLine, StatementDate& date) {
  int32_t line = field.present ? field.line : fallbackLine;
  const std::string& text = field.text;
  if (text.size() < 8 || text.find_first_not_of("0123456789") < 8)
    return LineMessage(line, DateMessage(DateReading::kNotADate, text));
  date.year = std::stoi(text.substr(0, 4));
  date.month = std::stoi(text.substr(4, 2));
  date.day = std::stoi(text.substr(6, 2));
  DateReading reading = CheckDate(date);
  if (reading != DateReading::kRead) return LineMessage(line, DateMessage(reading, text));
  return std::string();
}

std::string ReadAmount(const Field& field, int64_t& cents) {
  // In OFX the last point or comma always marks the cents.
  AmountReading reading = ReadStatementCents(field.text, cents, DecimalMark::kLastMark);
  return reading == AmountReading::kRead ? std::string() : LineMessage(field.line, AmountMessage(reading, field.text));
}

// Adds the transaction either to the lines or to the left-out rows, or adds nothing and answers a
// message.
std::string Finish(const Transaction& transaction, Statement& statement) {
  // DTUSER stands in only when DTPOSTED is missing altogether; an empty DTPOSTED is reported as a
  // bad date.
  const Field& posted = transaction.posted.present ? transaction.posted : transaction.user;
  if (!posted.present) return LineMessage(transaction.line, "the transaction has no date (DTPOSTED).");
  if (!transaction.amount.present) return LineMessage(transaction.line, "the transaction has no amount (TRNAMT).");
  StatementDate date;
  std::string error = ReadOfxDate(posted, transaction.line, date);
  int64_t cents = 0;
  if (error.empty()) error = ReadAmount(transaction.amount, cents);
  if (!error.empty()) return error;
  bool numbered = !transaction.checkNumber.text.empty();
  // The memo serves as payee only when there is no name; with both, the memo is not kept in the
  // entry.
  const std::string& payee = transaction.name.text.empty() ? transaction.memo.text : transaction.name.text;
  if (OnlyAComment(transaction.type.text, cents, numbered)) {
    std::string text = transaction.name.text;
    if (!transaction.memo.text.empty()) text += (text.empty() ? "" : "  ") + transaction.memo.text;
    statement.leftOut.push_back({transaction.line, text, kCommentOnly});
    return std::string();
  }
  int32_t type = TypeOfLine(transaction.type.text, cents, numbered);
  statement.lines.push_back({CandidateEntry(date, cents, type, transaction.checkNumber.text, payee), transaction.line});
  return std::string();
}

// One statement aggregate (STMTRS, CCSTMTRS, INVSTMTRS) with its account and
// balance.
struct ParsedStatement {
  // The account is completed from id and type after the whole file has been read.
  OfxAccount account;
  bool investment = false;
  Field id, type;
  Statement statement;
  Field balance, asOf;
  // Still set at the end of the file when the list was never closed, which marks a download cut
  // short.
  bool tranListOpen = false;
};

const char kIncomplete[] =
    "This file is incomplete: it ends before its statement is closed (</BANKTRANLIST> or </OFX> is missing). "
    "Download the statement again.";

const char kInvestment[] =
    "This is an investment account's statement: Tallory 95 imports bank and credit card statements.";

// An empty balance is no balance: Reconcile then starts from none.
std::string ReadLedgerBalance(ParsedStatement& parsed) {
  Statement& statement = parsed.statement;
  if (!parsed.balance.present || parsed.balance.text.empty()) return std::string();
  std::string error = ReadAmount(parsed.balance, statement.ledgerBalance);
  if (error.empty() && parsed.asOf.present) error = ReadOfxDate(parsed.asOf, parsed.asOf.line, statement.ledgerDate);
  // Without its date the balance stands at the last transaction.
  for (const StatementLine& line : statement.lines) {
    // With a DTASOF the loop ends on its first round and the bank's date stands.
    if (parsed.asOf.present) break;
    StatementDate date{ReadNumber(line.entry.year), ReadNumber(line.entry.month), ReadNumber(line.entry.day)};
    const StatementDate& latest = statement.ledgerDate;
    // Compares year, then month, then day, so the lines need not be in date order.
    if (std::tie(date.year, date.month, date.day) > std::tie(latest.year, latest.month, latest.day))
      statement.ledgerDate = date;
  }
  statement.hasLedgerBalance = error.empty();
  return error;
}

}  // namespace

bool LooksLikeOfx(std::string_view bytes) {
  std::string_view text = WithoutLeadingSpace(bytes);
  if (StartsWithNoCase(text, "OFXHEADER") || StartsWithNoCase(text, "<OFX>")) return true;
  if (!StartsWithNoCase(text, "<?XML")) return false;
  // For XML the OFX mark must come within the first 4096 characters, so a long file of another
  // kind is not searched to its end.
  std::string start = Upper(text.substr(0, 4096));
  return start.find("<?OFX") != std::string::npos || start.find("<OFX>") != std::string::npos;
}

std::string ReadOfx(std::string_view bytes, const std::string& accountId, Statement& statement,
                    std::vector<OfxAccount>& accounts) {
  // Both results are emptied first, and statement is filled only at the very end, so an error
  // leaves the caller an empty one.
  statement = Statement();
  accounts.clear();
  size_t bodyStart = bytes.find('<');
  if (bodyStart == std::string_view::npos) return "This file has no <OFX> section.";
  std::string_view header = bytes.substr(0, bodyStart);
  bool sgml = StartsWithNoCase(WithoutLeadingSpace(bytes), "OFXHEADER");
  // Banks write UTF-8 under a header that says 1252; such bytes are read as
  // what they are, as in QIF and CSV files.
  bool utf8 = LooksLikeUtf8(bytes);
  if (sgml) {
    std::string encoding = HeaderValue(header, "ENCODING:");
    std::string charset = HeaderValue(header, "CHARSET:");
    // 65001 is the Windows code page number of UTF-8.
    utf8 = utf8 || encoding == "UTF-8" || charset == "UTF-8" || charset == "65001";
  } else {
    size_t declarationEnd = bytes.find("?>");
    std::string encoding = HeaderValue(bytes.substr(0, declarationEnd), "ENCODING=\"");
    // XML that names no encoding is UTF-8 by the standard.
    utf8 = utf8 || encoding.empty() || encoding == "UTF-8";
  }
  // Starts counting with the header, so messages give line numbers of the file and not of the
  // body.
  int32_t line = 1;
  for (char c : header)
    if (c == '\n') ++line;
  TagScanner scanner(bytes.substr(bodyStart), line);
  Tag tag;
  std::string error;
  std::vector<ParsedStatement> parsed;
  // Transactions outside a statement aggregate belong to one without an account.
  auto current = [&parsed]() -> ParsedStatement& {
    if (parsed.empty()) parsed.emplace_back();
    return parsed.back();
  };
  // These say which element the walk is inside. open stands for a transaction that has begun and
  // is not finished yet.
  bool sawOfx = false, closedOfx = false, inLedger = false, inAccount = false, inStatus = false, open = false;
  // An account list names accounts outside any statement.
  bool inAggregate = false;
  Transaction transaction;
  Field statusCode, severity, statusMessage;
  while (error.empty() && scanner.Next(tag, error)) {
    if (TagIs(tag.name, "OFX")) {
      sawOfx = true;
      closedOfx = closedOfx || tag.closing;
    }
    if (TagIs(tag.name, "STMTTRN")) {
      // A new opening tag finishes the transaction before it as well as a closing one does, so
      // files that leave out </STMTTRN> lose nothing. After a closing tag open is false, and the
      // next opening tag does not finish it twice.
      if (open) error = Finish(transaction, current().statement);
      open = !tag.closing;
      transaction = Transaction();
      transaction.line = tag.line;
      continue;
    }
    if (TagIs(tag.name, "STMTRS") || TagIs(tag.name, "CCSTMTRS") || TagIs(tag.name, "INVSTMTRS")) {
      if (!tag.closing) parsed.push_back({});
      inAggregate = !tag.closing;
      // Set here because the type may never be given; an ACCTTYPE replaces it after the walk.
      if (!tag.closing && TagIs(tag.name, "CCSTMTRS")) parsed.back().account.type = "CREDITCARD";
      if (!tag.closing && TagIs(tag.name, "INVSTMTRS")) parsed.back().investment = true;
      continue;
    }
    if (TagIs(tag.name, "BANKTRANLIST")) current().tranListOpen = !tag.closing;
    if (TagIs(tag.name, "LEDGERBAL")) inLedger = !tag.closing;
    // An account named inside a transaction, or outside any statement, must not replace the
    // statement's own.
    if (TagIs(tag.name, "BANKACCTFROM") || TagIs(tag.name, "CCACCTFROM") || TagIs(tag.name, "INVACCTFROM"))
      inAccount = !tag.closing && !open && inAggregate;
    if (TagIs(tag.name, "STATUS")) {
      inStatus = !tag.closing;
      // Judged at the closing tag, when code, severity and message have all been read, whatever
      // their order.
      if (tag.closing && Upper(severity.text) == "ERROR") {
        error = "The bank's file reports an error (" + statusCode.text + ")" +
                (statusMessage.text.empty() ? "." : ": " + statusMessage.text);
      }
      // Each status starts blank, so a message from an earlier one cannot turn up in a later
      // error.
      if (!tag.closing) statusCode = severity = statusMessage = Field();
      continue;
    }
    if (tag.closing) continue;
    // Only the elements kept are decoded.
    Field* field = nullptr;
    // BALAMT and DTASOF count only inside LEDGERBAL; the same tags in another balance are passed
    // over.
    if (inLedger && TagIs(tag.name, "BALAMT")) field = &current().balance;
    else if (inLedger && TagIs(tag.name, "DTASOF")) field = &current().asOf;
    else if (inStatus && TagIs(tag.name, "CODE")) field = &statusCode;
    else if (inStatus && TagIs(tag.name, "SEVERITY")) field = &severity;
    else if (inStatus && TagIs(tag.name, "MESSAGE")) field = &statusMessage;
    else if (inAccount && TagIs(tag.name, "ACCTID")) field = &current().id;
    else if (inAccount && TagIs(tag.name, "ACCTTYPE")) field = &current().type;
    else if (!open) continue;
    else if (TagIs(tag.name, "TRNTYPE")) field = &transaction.type;
    else if (TagIs(tag.name, "DTPOSTED")) field = &transaction.posted;
    else if (TagIs(tag.name, "DTUSER")) field = &transaction.user;
    else if (TagIs(tag.name, "TRNAMT")) field = &transaction.amount;
    else if (TagIs(tag.name, "CHECKNUM")) field = &transaction.checkNumber;
    else if (TagIs(tag.name, "NAME")) field = &transaction.name;
    else if (TagIs(tag.name, "MEMO")) field = &transaction.memo;
    // Text from a CDATA section skips the entity decoding, so "&amp;" in it stays as written. When
    // an element comes twice, the later one replaces the earlier.
    if (field != nullptr)
      *field = Field{tag.cdata ? ToCodePage(Trimmed(tag.value), utf8) : DecodeValue(tag.value, utf8), tag.line, true};
  }
  // A download cut short must not pass for a statement with fewer lines.
  bool cut = !closedOfx || std::any_of(parsed.begin(), parsed.end(), [](const ParsedStatement& p) {
    return p.tranListOpen;
  });
  // Comes before the last transaction is finished, so a file that stops in the middle of one is
  // reported as incomplete and not as lacking a date or an amount.
  if (error.empty() && sawOfx && cut) error = kIncomplete;
  // Finishes a last transaction without a closing tag in a file that is otherwise complete.
  if (error.empty() && open) error = Finish(transaction, current().statement);
  if (error.empty() && !sawOfx) error = "This file has no <OFX> section.";
  // Has to follow the last Finish, because a balance without a date takes that of the latest line.
  for (size_t i = 0; i < parsed.size() && error.empty(); ++i) error = ReadLedgerBalance(parsed[i]);
  if (!error.empty()) return error;
  for (size_t i = 0; i < parsed.size(); ++i) {
    ParsedStatement& each = parsed[i];
    // A statement without an account number is chosen by its place in the file.
    each.account.id = each.id.text.empty() ? "(statement " + std::to_string(i + 1) + ")" : each.id.text;
    if (!each.type.text.empty()) each.account.type = Upper(each.type.text);
    // Comes last, so an ACCTTYPE cannot hide that this is an investment account.
    if (each.investment) each.account.type = "INVESTMENT";
    // Two statements of one account would be read as one, or one of them lost.
    for (size_t k = 0; k < i; ++k)
      if (parsed[k].account.id == each.account.id)
        return "This file holds more than one statement of the account " + each.account.id + ".";
  }
  if (parsed.empty()) return "This file holds no bank or credit card statement.";
  if (!accountId.empty()) {
    for (ParsedStatement& each : parsed) {
      // The whole id must agree, letter for letter.
      if (each.account.id != accountId) continue;
      if (each.investment) return kInvestment;
      statement = std::move(each.statement);
      return std::string();
    }
    return "This file holds no statement of the account " + accountId + ".";
  }
  // Trades, positions and their cash lines make no register.
  if (std::all_of(parsed.begin(), parsed.end(), [](const ParsedStatement& p) { return p.investment; }))
    return kInvestment;
  // One statement is handed over at once. With several, statement stays empty and accounts lists
  // them, investment accounts included; the caller then asks again with one of the ids.
  if (parsed.size() == 1) statement = std::move(parsed[0].statement);
  if (parsed.size() > 1)
    for (const ParsedStatement& each : parsed) accounts.push_back(each.account);
  return std::string();
}

std::string AccountLabel(const OfxAccount& account) {
  static const struct {
    const char* type;
    const char* words;
  } kTypes[] = {{"CHECKING", "Checking"},    {"SAVINGS", "Savings"},          {"MONEYMRKT", "Money market"},
                {"CREDITLINE", "Credit line"}, {"CD", "Certificate of deposit"}, {"CREDITCARD", "Credit card"},
                {"INVESTMENT", "Investment"}};
  // Remains for a type that is missing or not in the table.
  std::string label = "Account";
  for (const auto& known : kTypes)
    if (account.type == known.type) label = known.words;
  if (account.id.rfind("(statement ", 0) == 0) return label + " " + account.id;
  // Shows the last four characters at most: a CHECKING account 123456789 reads "Checking ending in
  // 6789".
  std::string digits = account.id.size() > 4 ? account.id.substr(account.id.size() - 4) : account.id;
  return digits.empty() ? label : label + " ending in " + digits;
}
