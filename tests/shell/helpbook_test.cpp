/*
 * Checks a help text that marks each topic with an @ line, first on a small literal and then on
 * the real tallory-help.txt. ReadHelpBook turns the bytes into a list of topics, and HelpTopicFor
 * turns a context number into a position in that list. Position 0 doubles as the answer for an
 * unknown context, so the contents topic has to come first.
 */
#include "shell/helpbook.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

std::vector<HelpTopic> BuiltHelp() {
  // The path is relative, so the tests must run in the folder that holds the file. If it can't be
  // opened, the string is empty.
  std::ifstream stream("tallory-help.txt", std::ios::binary);
  return ReadHelpBook(std::string(std::istreambuf_iterator<char>(stream), {}));
}

}  // namespace

TEST(HelpBook, ReadsTopicsTheirContextsAndParagraphs) {
  std::vector<HelpTopic> topics = ReadHelpBook(
      "@- Contents\n\nFirst paragraph.\n\n- item one\n- item two\n\n"
      "@350 New accounts\r\nType a name.\r\n\r\n\r\n"
      "@7\n");
  ASSERT_EQ(topics.size(), 3u);
  EXPECT_EQ(topics[0].context, kNoHelpContext);
  EXPECT_EQ(topics[0].title, "Contents");
  // Line ends of \n and \r\n both come out as \r\n, and blank lines at the end of a topic are
  // dropped.
  EXPECT_EQ(topics[0].text, "First paragraph.\r\n\r\n- item one\r\n- item two");
  EXPECT_EQ(topics[1].context, 350);
  EXPECT_EQ(topics[1].title, "New accounts");
  EXPECT_EQ(topics[1].text, "Type a name.");
  EXPECT_EQ(topics[2].context, 7);
  EXPECT_EQ(topics[2].title, "");

  EXPECT_EQ(HelpTopicFor(topics, 350), 1u);
  EXPECT_EQ(HelpTopicFor(topics, 999), 0u);  // unknown: the contents
  EXPECT_EQ(HelpTopicFor(topics, kNoHelpContext), 0u);
  EXPECT_TRUE(ReadHelpBook("text before any topic\n").empty());
}

// The help contexts that the program's Help buttons pass, with a word that
// the topic they open must be about.
TEST(HelpBook, EveryHelpButtonHasItsTopic) {
  std::vector<HelpTopic> topics = BuiltHelp();
  ASSERT_GT(topics.size(), 10u) << "tallory-help.txt is missing beside the tests";
  EXPECT_EQ(topics[0].context, kNoHelpContext);
  // 600 is listed twice because the title of its topic must contain both words.
  const std::pair<int, const char*> contexts[] = {
      {100, "Audit"},          {150, "Graph"},     {200, "Starting balance"}, {250, "Settings"},
      {300, "entries"},        {350, "New"},       {450, "Purg"},             {500, "comments"},
      {550, "reminders"},      {600, "What If"},   {600, "calculator"},       {650, "password"}};
  for (auto [context, subject] : contexts) {
    size_t index = HelpTopicFor(topics, context);
    ASSERT_NE(index, 0u) << "no topic for context " << context;
    EXPECT_NE(topics[index].title.find(subject), std::string::npos) << context << ": " << topics[index].title;
    EXPECT_GT(topics[index].text.size(), 200u) << topics[index].title;
  }
}
