/*
 * Holds the help text to what the program shows. One test feeds the help parser a small book
 * written in place; the others read the real help file and, where captions or keys matter, the
 * resource script, both found beside the tests. The script is reduced to captions, menu items and
 * accelerators, cleaned of their markup, and these are then searched for in the topics' text. A
 * renamed button, menu item or key therefore fails here until the help names it too.
 */
#include "ui/helpbook.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <sstream>

#include "tests/model/testsupport.h"
#include "ui/commandstate.h"

namespace {

std::string ReadText(const char* name) { return ReadBytes(BesideTests(name)); }

std::vector<HelpTopic> BuiltHelp() { return ReadHelpBook(ReadText("tallory-help.txt")); }

// The title must match exactly. The pointer returned points into the caller's vector, so that
// vector must outlive it and stay unchanged; null means no such topic.
const HelpTopic* TopicTitled(const std::vector<HelpTopic>& topics, const std::string& title) {
  for (const HelpTopic& topic : topics)
    if (topic.title == title) return &topic;
  return nullptr;
}

// A caption or menu item as the user reads it: without its key's "&", the
// shortcut after a tab, the trailing "..." and the audit's arrows.
std::string Shown(std::string text) {
  std::string shown;
  // The script is read as raw text, so the tab before a shortcut is still a backslash and a t, not
  // a tab character. Without one, find gives npos and the whole text is kept.
  for (char c : text.substr(0, text.find("\\t")))
    if (c != '&') shown += c;
  // Arrows go before the trimming, since taking one away can leave a space at the end: "Next ->"
  // becomes "Next " and then "Next".
  for (const char* arrow : {"<-", "->"})
    for (size_t at; (at = shown.find(arrow)) != std::string::npos;) shown.erase(at, 2);
  while (!shown.empty() && (shown.back() == '.' || shown.back() == ' ')) shown.pop_back();
  while (!shown.empty() && shown.front() == ' ') shown.erase(0, 1);
  return shown;
}

// Gives an empty string when the line has no quote or the quote is not closed, which callers use
// to pass over lines without a caption.
std::string FirstQuoted(const std::string& line) {
  size_t open = line.find('"');
  size_t close = open == std::string::npos ? open : line.find('"', open + 1);
  return close == std::string::npos ? "" : line.substr(open + 1, close - open - 1);
}

// Splits at white space alone: commas stay on their words and a quoted caption with spaces falls
// apart, so captions are taken with FirstQuoted instead.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// What the resource script gives the user to read: each dialog's caption
// and the captions of its buttons, check boxes, radio buttons and group
// boxes; the menu items with the command macro each sends; the accelerators.
struct ResourceTexts {
  // Keyed by the dialog's name in the script. A caption is listed once for each control that
  // carries it.
  std::map<std::string, std::vector<std::string>> dialogCaptions;
  std::map<std::string, std::string> menuItemOf;  // command macro -> item
  std::vector<std::string> menuTexts;
  std::vector<std::pair<std::string, std::string>> accelerators;  // key as help names it, command macro
};

// Turns an accelerator line into the spelling used in help: "^c" gives Ctrl+c, "c" with CONTROL
// also gives Ctrl+c, and "c" with ALT gives Alt+C. Just the Alt form changes the letter to upper
// case. Anything else comes back as written, without its comma.
std::string AcceleratorKey(const std::vector<std::string>& words) {
  std::string key = words[0];
  if (!key.empty() && key.back() == ',') key.pop_back();
  if (key == "VK_F1") return "F1";
  std::string letter = FirstQuoted(key);
  bool alt = false, control = false;
  for (const std::string& word : words) {
    alt = alt || word == "ALT";
    control = control || word == "CONTROL";
  }
  if (letter.size() == 2 && letter[0] == '^') return "Ctrl+" + letter.substr(1);
  if (letter.size() == 1 && control) return "Ctrl+" + letter;
  if (letter.size() == 1 && alt) return "Alt+" + std::string(1, static_cast<char>(std::toupper(letter[0])));
  return key;
}

// Reads line by line, remembering the block it is in. BEGIN and END are not tracked: a block lasts
// until the next line whose second word is DIALOG, MENU or ACCELERATORS.
ResourceTexts ReadResources() {
  ResourceTexts texts;
  std::istringstream script(ReadText("tallory.rc"));
  std::string block, name;
  for (std::string line; std::getline(script, line);) {
    // getline removes the line feed only, so a file with Windows line ends leaves a carriage
    // return here.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> words = Words(line);
    if (words.empty() || words[0].rfind("//", 0) == 0) continue;
    if (words.size() >= 2 && (words[1] == "DIALOG" || words[1] == "MENU" || words[1] == "ACCELERATORS")) {
      name = words[0];
      block = words[1];
      continue;
    }
    std::string quoted = Shown(FirstQuoted(line));
    if (block == "DIALOG") {
      static const char* const kControls[] = {"CAPTION",  "PUSHBUTTON",  "DEFPUSHBUTTON",   "AUTOCHECKBOX",
                                              "CHECKBOX", "RADIOBUTTON", "AUTORADIOBUTTON", "GROUPBOX"};
      // The first word must equal a control's name, and its first quoted text is the caption.
      // Captions shorter than two characters are left out, as a single letter would be found in
      // nearly any topic.
      for (const char* control : kControls)
        if (words[0] == control && quoted.size() >= 2) texts.dialogCaptions[name].push_back(quoted);
    } else if (block == "MENU" && (words[0] == "POPUP" || words[0] == "MENUITEM") && !quoted.empty()) {
      texts.menuTexts.push_back(quoted);
      // A POPUP sends no command. For a MENUITEM the command must be the last word on its line;
      // separators have no quoted text and were passed over above.
      if (words[0] == "MENUITEM") texts.menuItemOf[words.back()] = quoted;
    } else if (block == "ACCELERATORS" && words[0] != "BEGIN" && words[0] != "END") {
      // The command is the second word, so each line in this block other than BEGIN and END must
      // have at least two.
      std::string command = words[1];
      if (command.back() == ',') command.pop_back();
      texts.accelerators.push_back({AcceleratorKey(words), command});
    }
  }
  return texts;
}

}  // namespace

TEST(HelpBook, ReadsTopicsTheirContextsAndParagraphs) {
  // The sample mixes plain and Windows line ends; the text comes out with \r\n throughout and
  // without blank lines at its end. "@-" marks a topic without a context, and "@7" shows that a
  // title may be missing.
  std::vector<HelpTopic> topics = ReadHelpBook(
      "@- Contents\n\nFirst paragraph.\n\n- item one\n- item two\n\n"
      "@350 New accounts\r\nType a name.\r\n\r\n\r\n"
      "@7\n");
  ASSERT_EQ(topics.size(), 3u);
  EXPECT_EQ(topics[0].context, kNoHelpContext);
  EXPECT_EQ(topics[0].title, "Contents");
  EXPECT_EQ(topics[0].text, "First paragraph.\r\n\r\n- item one\r\n- item two");
  EXPECT_EQ(topics[1].context, 350);
  EXPECT_EQ(topics[1].title, "New accounts");
  EXPECT_EQ(topics[1].text, "Type a name.");
  EXPECT_EQ(topics[2].context, 7);
  EXPECT_EQ(topics[2].title, "");

  // The result is an index into the topics. Index 0, the contents, doubles as the answer for an
  // unknown context, which is why the next test treats 0 as a missing topic.
  EXPECT_EQ(HelpTopicFor(topics, 350), 1u);
  EXPECT_EQ(HelpTopicFor(topics, 999), 0u);  // unknown: the contents
  EXPECT_EQ(HelpTopicFor(topics, kNoHelpContext), 0u);
  EXPECT_TRUE(ReadHelpBook("text before any topic\n").empty());
}

// The help contexts that the program's Help buttons pass, with a word that
// the topic they open must be about, and the dialogs whose captions and
// buttons the topic must name as the program shows them.
TEST(HelpBook, EveryHelpButtonHasItsTopicNamingItsDialogsButtons) {
  std::vector<HelpTopic> topics = BuiltHelp();
  // Must stop the test, not just record a failure, since topics[0] is read next and an empty book
  // has none.
  ASSERT_GT(topics.size(), 10u) << "tallory-help.txt is missing beside the tests";
  EXPECT_EQ(topics[0].context, kNoHelpContext);
  ResourceTexts resources = ReadResources();
  ASSERT_FALSE(resources.dialogCaptions.empty()) << "tallory.rc is missing beside the tests";
  struct Case {
    int context;
    // Matched with case in mind against the title. Some leave out the first letter, so "mport"
    // fits both Import and import. Context 600 has two rows because its title must hold both
    // words.
    const char* subject;
    std::vector<std::string> dialogs;
    std::vector<std::string> setByCode;  // captions the program gives a dialog as it opens
  };
  const Case cases[] = {
      {100, "Audit", {"AuditDialog"}, {}},
      {150, "Graph", {"GraphDialog"}, {}},
      {200, "Starting balance", {"StartingBalanceDialog"}, {}},
      {250, "Settings", {"PrintSettingsDialog", "MainWindowSettingsDialog", "TransactionSettingsDialog"}, {}},
      {300, "entries", {"EntryDialog"}, {"Add Account Entries", "Enter", "Quit"}},
      {350, "New", {"NewAccountDialog"}, {}},
      {450, "Purg", {"PurgeDialog"}, {}},
      {500, "comments", {"CustomizeDialog"}, {}},
      {550, "reminders", {"RemindersDialog", "AddRemindersDialog"}, {"OK"}},
      {600, "What If", {"WhatIfDialog", "CalcDialog", "CalendarDialog"}, {}},
      {600, "calculator", {}, {}},
      {650, "password", {"FilePasswordDialog", "FilePasswordAlreadyDialog", "PasswordDialog"}, {}},
      {700, "mport", {"ImportPreviewDialog", "CsvColumnsDialog"}, {}},
      {750, "econcil", {"ReconcileDialog", "FindDifferenceDialog"}, {}},
      {800, "Backups", {"RestoreBackupDialog"}, {}},
      {850, "Transfer", {"TransferDialog"}, {}},
  };
  for (const Case& help : cases) {
    size_t index = HelpTopicFor(topics, help.context);
    ASSERT_NE(index, 0u) << "no topic for context " << help.context;
    const HelpTopic& topic = topics[index];
    EXPECT_NE(topic.title.find(help.subject), std::string::npos) << help.context << ": " << topic.title;
    EXPECT_GT(topic.text.size(), 200u) << topic.title;
    std::vector<std::string> captions = help.setByCode;
    for (const std::string& dialog : help.dialogs) {
      // Checked before the lookup below, because operator[] on a missing name would add an empty
      // list and the dialog would pass with nothing compared.
      ASSERT_TRUE(resources.dialogCaptions.count(dialog)) << dialog << " is not in tallory.rc";
      for (const std::string& caption : resources.dialogCaptions[dialog]) captions.push_back(caption);
    }
    for (const std::string& caption : captions)
      EXPECT_NE(topic.text.find(caption), std::string::npos) << topic.title << " does not name \"" << caption << "\"";
  }
}

// Every menu item is described somewhere; each accelerator has its line in
// the keys topic, naming the menu item of its command; the toolbar's
// buttons are named in their order.
TEST(HelpBook, NamesEveryMenuItemKeyAndToolbarButton) {
  std::vector<HelpTopic> topics = BuiltHelp();
  ResourceTexts resources = ReadResources();
  ASSERT_FALSE(resources.menuTexts.empty()) << "tallory.rc is missing beside the tests";
  std::string all;
  // The line ends between titles and texts keep a menu item from matching across the join of two
  // pieces.
  for (const HelpTopic& topic : topics) all += topic.title + "\r\n" + topic.text + "\r\n";
  for (const std::string& item : resources.menuTexts)
    EXPECT_NE(all.find(item), std::string::npos) << "no topic names the menu item \"" << item << "\"";

  const HelpTopic* keys = TopicTitled(topics, "Keys and toolbar");
  ASSERT_NE(keys, nullptr);
  // With no accelerators read, the loop below would pass without checking anything.
  ASSERT_GE(resources.accelerators.size(), 10u);
  for (const auto& [key, command] : resources.accelerators) {
    // The two spaces and the tab fix both ends of the key, so "F1" cannot match a line for "F10".
    size_t line = keys->text.find("  " + key + "\t");
    ASSERT_NE(line, std::string::npos) << "no line for " << key;
    // On the topic's last line no \r follows; the count is then very large and substr stops at the
    // end of the text.
    std::string meaning = keys->text.substr(line, keys->text.find('\r', line) - line);
    EXPECT_NE(meaning.find(resources.menuItemOf[command]), std::string::npos)
        << meaning << " does not name \"" << resources.menuItemOf[command] << "\"";
  }

  // Each search starts just past the previous match, so the tooltips must appear in toolbar order,
  // not merely somewhere in the topic.
  size_t after = 0;
  for (const ToolbarButton& button : kToolbarButtons) {
    if (button.command == 0) continue;
    size_t at = keys->text.find(button.tooltip, after);
    ASSERT_NE(at, std::string::npos) << "the toolbar's " << button.tooltip << " is not named in its place";
    after = at + 1;
  }
}

// A screen reader's user learns from the contents where to read about it,
// and there which keys move through the register's lines.
TEST(HelpBook, ScreenReaderTopicNamesTheRegistersMovingKeys) {
  std::vector<HelpTopic> topics = BuiltHelp();
  const char kTitle[] = "Using Tallory 95 with a screen reader or high contrast";
  const HelpTopic* topic = TopicTitled(topics, kTitle);
  ASSERT_NE(topic, nullptr);
  EXPECT_NE(topics[0].text.find(kTitle), std::string::npos);
  // The two leading spaces matter: "Page Down" has one space before "Down", so its line cannot
  // stand in for the line of the Down key.
  for (const char* key : {"Down", "Up", "Page Down", "Page Up", "Home", "End"})
    EXPECT_NE(topic->text.find(std::string("  ") + key + "\t"), std::string::npos) << key;
}
